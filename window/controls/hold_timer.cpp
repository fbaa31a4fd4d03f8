#include "hold_timer.h"

HoldTimer::HoldTimer(int index, int interval_ms, QObject* parent) : QObject(parent), index_(index)
{
    // A coarse timer would fire its first tick up to 5% early (950 ms for 1 s).
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(interval_ms);
    connect(&timer_, &QTimer::timeout, this, &HoldTimer::tick);
}

void HoldTimer::set_enabled(bool enabled)
{
    if (enabled && !enabled_ && !clock_stopped_)
        timer_.start();
    else if (!enabled)
        timer_.stop();
    enabled_ = enabled;
}

void HoldTimer::tick()
{
    if (on_tick) on_tick(index_);
}

void HoldTimer::stop_the_clock()
{
    clock_stopped_ = true;
    timer_.stop();
}
