#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How the calculator writes numbers into its boxes and labels. Plain C++ so
// the rules can be tested and measured without a window.
namespace display_text {

// x * 10^decimals rounded to the nearest whole number (an exact half to the
// even one), divided by 10^decimals again. decimals: 0..15.
double round_to(double x, int decimals);

// The number rounded to 15 significant digits: a plain numeral below 10^15
// (no grouping, no trailing zeros, "0" before the separator below 1), the
// exponent form "2.63944664055765E+15" from 10^15 on; zero reads "0".
std::string number_to_text(double x, std::string_view decimal_separator = ".");

// The text of a level box: "(" + level + "), " + experience.
std::string box_text(double level, double experience, std::string_view decimal_separator = ".");

// The same, written into a caller's buffer without allocating (the window
// does this on every slider notification); they return the length written.
// A separator may take up to 8 bytes of UTF-8.
inline constexpr std::size_t max_number_text = 1 + 1 + 8 + 330 + 15;  // sign, "0", separator, zeros, digits
inline constexpr std::size_t max_box_text = 2 * max_number_text + 4;
std::size_t write_number(char* out, double x, std::string_view decimal_separator);
std::size_t write_box_text(char* out, double level, double experience, std::string_view decimal_separator);

}  // namespace display_text
