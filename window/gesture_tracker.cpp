#include "gesture_tracker.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

GestureTracker::GestureTracker(QWidget* window, std::function<void()> gesture_ended)
    : window_(window), gesture_ended_(std::move(gesture_ended))
{
    // Application-wide, ahead of the controls: a press must close the last
    // gesture before the control it reaches starts the next one.
    qApp->installEventFilter(this);
}

bool GestureTracker::input_held() const
{
    return QGuiApplication::mouseButtons() != Qt::NoButton || !keys_held_.isEmpty();
}

void GestureTracker::change_started() { end_when_free(); }

bool GestureTracker::eventFilter(QObject* watched, QEvent* event)
{
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (widget->window() != window_) {
        // A menu or dialog opened by a key press hears that key's release
        // (and its modifiers'); the window never will.
        if (event->type() != QEvent::KeyRelease) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat() && keys_held_.remove(key->key())) end_when_free();
        return false;
    }

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() == mouse->button()) gesture_ended_();  // the first button down
        break;
    }
    case QEvent::MouseButtonRelease: end_when_free(); break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat()) break;
        gesture_ended_();
        keys_held_.insert(key->key());
        break;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat()) break;
        keys_held_.remove(key->key());
        end_when_free();
        break;
    }
    case QEvent::Wheel:
        gesture_ended_();
        end_when_free();  // each turn of the wheel is a gesture of its own
        break;
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked:
        // Another window, or a modal dialog over this one, has the input now:
        // keys released there are never heard here.
        if (widget == window_) forget_held_keys();
        break;
    case QEvent::FocusOut:
        // A popup menu takes the keyboard, the keys' releases included.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) forget_held_keys();
        break;
    default: break;
    }
    return false;
}

void GestureTracker::forget_held_keys()
{
    if (keys_held_.isEmpty()) return;
    keys_held_.clear();
    end_when_free();  // as their releases would have
}

// Queued, so the release (or the screen reader's action) is handled first.
void GestureTracker::end_when_free()
{
    if (end_queued_) return;
    end_queued_ = true;
    QTimer::singleShot(0, this, [this] {
        end_queued_ = false;
        end_if_released();
    });
}

void GestureTracker::end_if_released()
{
    if (!input_held()) gesture_ended_();
}
