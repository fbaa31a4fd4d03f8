#pragma once

#include "calculator_state.h"

#include <array>
#include <string>

// The text of a plan, for the clipboard and for a plan file alike: a short
// summary a person can read, in the window's own words and numbers, then the
// plan code on a line of its own. Only the code is read back; the summary is
// there for the reader, so an edited summary changes nothing.
//
//   VK Calculator plan
//   Skill         Lock  Level and experience
//   Melee         1     (12.34), 27800
//   ...
//   Mana Points         78
//
//   VKPLAN1-01234-...
namespace plan {

// The first line of every plan file; the desktop knows a plan by it.
inline constexpr const char* text_title = "VK Calculator plan";

// What the window shows, as it shows it (UTF-8), for the summary.
struct shown_texts {
    struct skill_row {
        std::string name;       // the row's caption: "Melee"
        std::string lock;       // the lock box's caption: "U", or "1".."4"
        std::string level_box;  // "(12.34), 27800"
    };
    std::array<skill_row, 4> skills;
    std::string uber;                       // the Uber box
    std::array<std::string, 3> attributes;  // the Strength, Dexterity and Intelligence boxes
    std::string hit_points;
    std::string mana;
};

// The summary of what is shown, then the state's code, each line ending in "\n".
std::string plan_text(const shown_texts& shown, const CalculatorState& state);

}  // namespace plan
