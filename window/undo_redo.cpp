#include "undo_redo.h"

#include <QWidget>

UndoRedo::UndoRedo(QWidget* window, std::function<void()> gesture_ended) : tracker_(window, std::move(gesture_ended)) {}

void UndoRedo::change_started()
{
    tracker_.change_started();
    emit changed();
}
