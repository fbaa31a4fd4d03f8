#pragma once

#include "calculator_state.h"

#include <cstddef>
#include <deque>
#include <optional>

// What kind of gesture made a step, so an undo can say what it took back.
enum class Gesture { SliderMove, LockToggle, Advance, Reset, PlanApplied };

// The calculator's undo history: one step per gesture, each holding the state
// before and after it, so an undo or a redo puts back an exact state rather
// than replaying anything. Knows nothing of widgets.
//
// A gesture is opened by its first change (begin) and closed by end: a
// gesture that changed nothing that later results depend on leaves no step.
// At most `capacity` steps are kept, the oldest dropped first; a new step
// after an undo drops what could have been redone.
class History {
public:
    struct Step {
        CalculatorState before;
        CalculatorState after;
        Gesture gesture;
    };

    static constexpr std::size_t default_capacity = 1000;
    explicit History(std::size_t capacity = default_capacity) : capacity_(capacity) {}

    // A change is about to be made to `now`; opens a gesture unless one is open.
    void begin(const CalculatorState& now, Gesture gesture);
    bool gesture_open() const { return open_.has_value(); }
    // Closes the open gesture, if any, with the state it left: a step when it
    // changed anything. Returns whether a step was added.
    bool end(const CalculatorState& now);

    bool can_undo() const { return cursor_ > 0; }
    bool can_redo() const { return cursor_ < steps_.size(); }
    // The step to take back (its `before` is the state to put back), or null;
    // moves the cursor back over it.
    const Step* undo();
    // The step to apply again (its `after` is the state to put back), or null.
    const Step* redo();

    void clear();
    std::size_t size() const { return steps_.size(); }
    std::size_t capacity() const { return capacity_; }

private:
    struct OpenGesture {
        CalculatorState before;
        Gesture gesture;
    };

    std::size_t capacity_;
    std::deque<Step> steps_;
    std::size_t cursor_ = 0;  // steps before it are done, from it on undone
    std::optional<OpenGesture> open_;
};
