#include "undo_redo.h"

#include <QWidget>

UndoRedo::UndoRedo(QWidget* window, std::function<CalculatorState()> take)
    : take_(std::move(take)), tracker_(window, [this] { end_gesture(); })
{
}

void UndoRedo::change_starting(Gesture gesture)
{
    if (!recording_ || history_.gesture_open()) return;
    history_.begin(take_(), gesture);
    tracker_.change_started();
    emit changed();
}

void UndoRedo::end_gesture()
{
    if (!history_.gesture_open()) return;
    history_.end(take_());
    emit changed();
}

const History::Step* UndoRedo::undo()
{
    end_gesture();
    const History::Step* step = history_.undo();
    emit changed();
    return step;
}

const History::Step* UndoRedo::redo()
{
    end_gesture();
    const History::Step* step = history_.redo();
    emit changed();
    return step;
}

void UndoRedo::record(const CalculatorState& before, const CalculatorState& after, Gesture gesture)
{
    end_gesture();
    history_.begin(before, gesture);
    history_.end(after);
    emit changed();
}
