#include "history.h"

void History::begin(const CalculatorState& now, Gesture gesture)
{
    if (!open_) open_ = OpenGesture{now, gesture};
}

bool History::end(const CalculatorState& now)
{
    if (!open_) return false;
    const OpenGesture gesture = *open_;
    open_.reset();
    if (same_results(gesture.before, now)) return false;

    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(cursor_), steps_.end());
    steps_.push_back({gesture.before, now, gesture.gesture});
    if (steps_.size() > capacity_) steps_.pop_front();
    cursor_ = steps_.size();
    return true;
}

const History::Step* History::undo()
{
    if (!can_undo()) return nullptr;
    return &steps_[--cursor_];
}

const History::Step* History::redo()
{
    if (!can_redo()) return nullptr;
    return &steps_[cursor_++];
}

void History::clear()
{
    steps_.clear();
    cursor_ = 0;
    open_.reset();
}
