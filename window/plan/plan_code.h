#pragma once

#include "calculator_state.h"
#include "plan_refusal.h"

#include <optional>
#include <string>
#include <string_view>

// A plan code: the calculator's whole state as one line of printable ASCII,
// for the clipboard, a chat or a forum post, and the last line of a plan file.
//
//   VKPLAN1-01234-00000-15000-00100-1200-4046E66666666666-4036000000000000-4024000000000000-9F3A12BC
//   ^ name and version                                    ^ gains: str, dex, int                ^ CRC-32
//           ^ slider positions, skills 0..3 (hundredths)
//                                   ^ lock numbers, skills 0..3 (0 unlocked)
//
// The gains are the doubles' 64-bit patterns, so a plan read back gives the
// same numbers bit for bit. The record is not carried: it follows from the
// positions. The checksum is the CRC-32 of the code's text before its last
// dash, letters in upper case.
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
