#pragma once

#include "gesture_tracker.h"

#include <QObject>

class QWidget;

// The window's part in the engine's undo history: the engine opens a step
// when a change starts, and the gesture tracker says when the gesture that
// made it is over. Tells the window's actions when what undo and redo can do
// may have changed.
class UndoRedo : public QObject {
    Q_OBJECT

public:
    // gesture_ended: closes the engine's open step, if any.
    UndoRedo(QWidget* window, std::function<void()> gesture_ended);

    // The engine has opened a step for a change now under way.
    void change_started();
    // The engine closed a step or moved through its history.
    void history_changed() { emit changed(); }

signals:
    void changed();  // what undo or redo can do may have changed

private:
    GestureTracker tracker_;
};
