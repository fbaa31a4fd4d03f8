#pragma once

#include <string_view>

namespace plan {

// Why a plan was not taken. Each reason has its own one-sentence message for
// the user; the window shows it and leaves the plan on screen as it was.
enum class refusal {
    none,  // taken
    // From the code itself.
    no_code,                // no plan code anywhere in the text
    damaged,                // cut short, a character changed, or the checksum does not match
    newer_version,          // written by a later version of the program
    position_out_of_range,  // a skill position outside 0..15000
    lock_order_broken,      // the locked skills are not numbered 1..k, each once
    gain_not_finite,        // an attribute gain is NaN or infinite
    gain_negative,          // an attribute gain below zero
    gains_off_uber_level,   // the three gains do not add up to the Uber level
    gain_off_shares,        // a gain no order of raising the skills can give
    // From a file.
    file_missing,
    file_unreadable,
    file_too_large,
    file_binary,
    file_not_utf8,
};

// The user-facing sentence for a reason. A file that cannot be read adds the
// system's own reason after it.
std::string_view message(refusal reason);

// The reason's name for logs and tests ("no_code", "damaged", ...).
std::string_view name(refusal reason);

}  // namespace plan
