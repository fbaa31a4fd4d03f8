#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// A timer with an enabled flag and an interval, ticking on the window's thread.
// Changing the interval of a running timer starts its count afresh.
class HoldTimer : public QObject {
    Q_OBJECT

public:
    HoldTimer(int index, int interval_ms, QObject* parent);

    int index() const { return index_; }
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    int interval() const { return timer_.interval(); }
    void set_interval(int ms) { timer_.setInterval(ms); }

    // One tick, as the clock gives it; public so tests can stand in for the clock.
    void tick();

    // Takes the clock away for good: the timer keeps its enabled flag and
    // interval but never ticks by itself, so a test that calls tick() is the
    // only clock, however slowly the test runs.
    void stop_the_clock();

    std::function<void(int index)> on_tick;
    void clear_handlers() { on_tick = nullptr; }

private:
    int index_;
    bool enabled_ = false;
    bool clock_stopped_ = false;
    QTimer timer_;
};
