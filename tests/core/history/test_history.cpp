// The undo history alone: which gestures become steps, the order of undo and
// redo, and the bound.
#include "history.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The gain comes from the rebuilt record, so states at different positions can differ in results
// as well; the other gains keep their defaults.
CalculatorState at(int melee_position, int ranged_lock = 0)
{
    CalculatorState state;
    state.positions[0] = static_cast<std::int16_t>(melee_position);
    state.lock_order[1] = static_cast<std::int16_t>(ranged_lock);
    state.record = record_for(state.positions);
    state.str_gain = state.record.mvaruber_lvl * 0.64;
    return state;
}

void gesture(History& history, const CalculatorState& from, const CalculatorState& to)
{
    history.begin(from, Gesture::SliderMove);
    history.end(to);
}

TEST(History, AGestureThatChangesNothingLeavesNoStep)
{
    History history;
    CalculatorState sprang_back = at(100);
    // This field must stay out of the comparison: end() still has to find the two states equal and
    // return false.
    sprang_back.record.mvaruber_lvl_prev = 0.5;  // read by nothing later
    history.begin(at(100), Gesture::SliderMove);
    EXPECT_TRUE(history.gesture_open());
    EXPECT_FALSE(history.end(sprang_back));
    EXPECT_FALSE(history.can_undo());
    EXPECT_FALSE(history.gesture_open());
}

TEST(History, AnyDifferenceInALaterResultIsAStep)
{
    CalculatorState gains_apart = at(100);
    // This is the next double toward 1.0, so a comparison with a tolerance would miss the change.
    gains_apart.dex_gain = std::nextafter(gains_apart.dex_gain, 1.0);
    for (const CalculatorState& changed : {at(101), at(100, 1), gains_apart}) {
        History history;
        history.begin(at(100), Gesture::SliderMove);
        EXPECT_TRUE(history.end(changed));
        EXPECT_TRUE(history.can_undo());
    }
}

TEST(History, TheFirstChangeOfAGestureKeepsTheStateBeforeIt)
{
    History history;
    history.begin(at(0), Gesture::Advance);
    history.begin(at(10), Gesture::SliderMove);  // a later change of the same gesture
    history.end(at(20));
    // The second begin() came while the gesture was open, so neither its state 10 nor its
    // SliderMove replaces what the first one stored.
    const History::Step* step = history.undo();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->before.positions[0], 0);
    EXPECT_EQ(step->after.positions[0], 20);
    EXPECT_EQ(step->gesture, Gesture::Advance);
}

TEST(History, UndoAndRedoWalkTheStepsInOrder)
{
    History history;
    gesture(history, at(0), at(1));
    gesture(history, at(1), at(2));
    // undo() returns the step it moved back over: the steps are 0 to 1 and 1 to 2, so before reads
    // 1, then 0, then there is no step.
    EXPECT_EQ(history.undo()->before.positions[0], 1);
    EXPECT_EQ(history.undo()->before.positions[0], 0);
    EXPECT_EQ(history.undo(), nullptr);
    EXPECT_EQ(history.redo()->after.positions[0], 1);
    EXPECT_EQ(history.redo()->after.positions[0], 2);
    EXPECT_EQ(history.redo(), nullptr);
}

TEST(History, ANewStepAfterAnUndoDropsWhatCouldBeRedone)
{
    History history;
    gesture(history, at(0), at(1));
    gesture(history, at(1), at(2));
    history.undo();
    // The new step 1 to 5 takes the place of the undone 1 to 2, while 0 to 1 stays, hence size 2.
    gesture(history, at(1), at(5));
    EXPECT_FALSE(history.can_redo());
    EXPECT_EQ(history.size(), 2u);
    EXPECT_EQ(history.undo()->after.positions[0], 5);
}

TEST(History, TheOldestStepsGoFirstBeyondTheBound)
{
    History history(3);
    // Of the five steps, a bound of 3 keeps those starting at 2, 3 and 4, so the last one undone
    // starts at 2.
    for (int k = 0; k < 5; ++k) gesture(history, at(k), at(k + 1));
    EXPECT_EQ(history.size(), 3u);
    const History::Step* last = nullptr;
    while (const History::Step* step = history.undo()) last = step;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->before.positions[0], 2);
}

}  // namespace
