#pragma once

#include <QObject>
#include <QSet>
#include <functional>

class QWidget;

// Tells where one gesture of the user's ends and the next begins, from the
// input that reaches a window: a press of a mouse button while none was held,
// a key press that is not an auto-repeat, or a turn of the wheel starts a new
// gesture; the last release ends one, once its own handling is done. Changes
// that come with no input at all (a screen reader's action) end as soon as
// the event loop is free again. Keys count as held only while the window has
// the input: a popup menu or a modal dialog that opens takes their releases.
class GestureTracker : public QObject {
    Q_OBJECT

public:
    // gesture_ended is called whenever the gesture in progress, if any, is over.
    GestureTracker(QWidget* window, std::function<void()> gesture_ended);

    // A change is under way: it ends with the input that made it, or, with no
    // input held, as soon as the event loop is free.
    void change_started();

    // True while a mouse button or a key (with its auto-repeats) is held in the window.
    bool input_held() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end_when_free();
    void forget_held_keys();
    void end_if_released();

    QWidget* window_;
    std::function<void()> gesture_ended_;
    QSet<int> keys_held_;
    bool end_queued_ = false;
};
