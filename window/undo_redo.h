#pragma once

#include "gesture_tracker.h"
#include "history.h"

#include <QObject>

class QWidget;

// The window's undo history, fed one step per gesture of the user's: the
// handlers say when a change starts, the gesture tracker says when the
// gesture that made it is over.
class UndoRedo : public QObject {
    Q_OBJECT

public:
    // take: the window's state now, read whenever a gesture opens or closes.
    UndoRedo(QWidget* window, std::function<CalculatorState()> take);

    // Start-up's own reset is no step: changes count from here on.
    void start_recording() { recording_ = true; }

    // A handler is about to change the state.
    void change_starting(Gesture gesture);
    // Closes the gesture in progress, recording a step if it changed anything.
    void end_gesture();

    // Whether an undo or a redo may have something to do; an open gesture
    // counts, since it becomes a step as soon as it ends.
    bool can_undo() const { return history_.can_undo() || history_.gesture_open(); }
    bool can_redo() const { return history_.can_redo() && !history_.gesture_open(); }

    // Ends the gesture in progress and moves through the history; the caller
    // puts back the step's `before` (undo) or `after` (redo).
    const History::Step* undo();
    const History::Step* redo();

    // A whole state applied at once (a pasted or opened plan), as one step.
    void record(const CalculatorState& before, const CalculatorState& after, Gesture gesture);

    const History& history() const { return history_; }

signals:
    void changed();  // what can_undo or can_redo say may have changed

private:
    std::function<CalculatorState()> take_;
    History history_;
    GestureTracker tracker_;
    bool recording_ = false;
};
