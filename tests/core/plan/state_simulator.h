#pragma once

// The calculator's rules played on a CalculatorState without a window, to
// make the states a user reaches: a slider raised to a position, a lock
// toggled, an advance pressed. Each step is the window's recalculation: the
// record's level set, the Uber level read, and the rise shared out.

#include "calculator_rules.h"
#include "calculator_state.h"

#include <algorithm>
#include <random>

class state_simulator {
public:
    // Raises skill i to position p; the slider stops at 15000, and a lower
    // position springs back, as on screen.
    void raise(int skill, int position)
    {
        position = std::min(position, 15000);
        if (position <= state_.positions[skill]) return;
        state_.positions[skill] = static_cast<std::int16_t>(position);
        recalculate(skill);
    }

    void toggle_lock(int skill)
    {
        std::int16_t& lock = state_.lock_order[skill];
        if (lock == 0) {
            lock = static_cast<std::int16_t>(1 + *std::max_element(state_.lock_order.begin(), state_.lock_order.end()));
            return;
        }
        for (std::int16_t& other : state_.lock_order)
            if (other > lock) --other;
        lock = 0;
    }

    // ">" (0) or ">>" (1): every locked skill in lock order, up to its limit.
    void advance(int button)
    {
        const AdvanceRule& rule = advance_rules[button];
        for (int n = 1; n <= 4; ++n)
            for (int skill = 0; skill < 4; ++skill)
                if (state_.lock_order[skill] == n && state_.positions[skill] <= rule.limit)
                    raise(skill, state_.positions[skill] + rule.step);
    }

    // One random gesture, as a user might make it.
    void random_step(std::mt19937& random)
    {
        const int skill = static_cast<int>(random() % 4);
        const int current = state_.positions[skill];
        switch (random() % 6) {
        case 0: raise(skill, current + 1); break;
        case 1: raise(skill, std::min(15000, current + 1 + static_cast<int>(random() % 50))); break;
        case 2: raise(skill, current + static_cast<int>(random() % (15001 - current))); break;
        case 3: toggle_lock(skill); break;
        default: advance(static_cast<int>(random() % 2)); break;
        }
    }

    const CalculatorState& state() const { return state_; }

private:
    void recalculate(int skill)
    {
        cls_experience& record = state_.record;
        const SkillRule& rule = skill_rules[skill];
        (record.*rule.set_level)(state_.positions[skill] / 100.0);
        record.uber_lvl();
        state_.str_gain += (record.mvaruber_lvl - record.mvaruber_lvl_prev) * rule.strength_share;
        state_.dex_gain += (record.mvaruber_lvl - record.mvaruber_lvl_prev) * rule.dexterity_share;
        state_.int_gain += (record.mvaruber_lvl - record.mvaruber_lvl_prev) * rule.intelligence_share;
    }

    CalculatorState state_;
};
