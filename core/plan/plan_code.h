#pragma once

#include "calculator_state.h"
#include "plan_refusal.h"

#include <optional>
#include <string>
#include <string_view>

// A plan code: the calculator's whole state as one line of printable ASCII,
// for the clipboard, a chat or a forum post, and the last line of a plan file.
//
//   VKPLAN1-01334-00600-00077-00000-2100-40215F05C087B4B0-4010200191D6357F-3FF4B3588C6C948A-A7F17EAC
//   |     | |                       |    |                                                  |
//   |     | positions               |    strength, dexterity and intelligence gains         CRC-32
//   |     version                   locks
//   name
//
// Positions: each skill's slider, 0..15000 hundredths of a level, skills 0..3.
// Locks: each skill's lock number, 0 when unlocked. The gains are the doubles'
// bits, so a plan read back gives the same numbers to the last bit. The record
// is not carried: it follows from the positions.
// The checksum is the CRC-32 of the code's text before its last dash, with
// its letters in upper case.
namespace plan {

inline constexpr int code_version = 1;
inline constexpr std::string_view code_name = "VKPLAN";
// The length of a version 1 code: name, version, 9 dashes and the fields.
inline constexpr std::size_t code_length = 6 + 1 + 4 * 6 + 5 + 3 * 17 + 9;

// The state's code. The record is left out; the state is written as it is.
std::string encode(const CalculatorState& state);

struct decoded {
    std::optional<CalculatorState> state;  // the plan, or nothing when it is refused
    refusal reason = refusal::none;        // why it was refused
};

// Finds a plan code anywhere in UTF-8 text, even with spaces, line breaks or
// "> " quote marks that a chat or mail program put inside it, and reads it
// back into a state whose record is record_for(positions). The first code in
// the text that can be read wins; when none can, the first one's reason is
// given. A state the calculator could never reach is refused.
decoded decode(std::string_view text);

}  // namespace plan
