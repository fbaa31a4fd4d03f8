#pragma once

#include "cls_experience.h"

#include <array>
#include <cstdint>

// Everything the calculator's later results depend on, as one value: what
// undo, redo, paste and open put back through one door, and what a plan
// carries. Plain C++, so it can be copied, compared and stored without a window.
struct CalculatorState {
    // Each skill's accepted slider position, in hundredths of a level (0..15000),
    // by skill index (0 Melee, 1 Ranged, 2 Nature Magic, 3 Combat Magic).
    std::array<std::int16_t, 4> positions{};
    // Each skill's lock number: 0 unlocked, otherwise its place 1..k among the k locked.
    std::array<std::int16_t, 4> lock_order{};
    // Attribute levels gained above the base level 10; they depend on the
    // order in which the skills were raised, so they cannot be derived.
    double str_gain = 0;
    double dex_gain = 0;
    double int_gain = 0;
    // The experience record as the window holds it.
    cls_experience record;
};

// The record a window holds after accepting these positions: each skill's
// level set from its position, and the Uber level read (twice, so the rise
// since the previous read is 0, as after a recalculation that changed nothing).
cls_experience record_for(const std::array<std::int16_t, 4>& positions);

// True when the two states give the same results from here on, bit for bit:
// positions, locks, gains and every value of the record that a later
// recalculation reads. The record's previous Uber level is left out: each
// recalculation overwrites it before reading it.
bool same_results(const CalculatorState& a, const CalculatorState& b);
