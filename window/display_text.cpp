/*
 * Rounds doubles and writes them as text with at most 15 significant digits. number_to_text() lets
 * printf do the rounding, then only rearranges the resulting digits around the exponent.
 */
#include "display_text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace display_text {

namespace {
constexpr int significant_digits = 15;
constexpr int exponent_form_from = 15;  // 10^15 and above

constexpr std::array<double, 16> powers_of_ten = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
}  // namespace

// decimals indexes the table unchecked, so it must be 0..15. Ties go to even: 0.125 to 2 decimals
// becomes 12.5, then 12, then 0.12.
double round_to(double x, int decimals)
{
    const double scale = powers_of_ten[static_cast<std::size_t>(decimals)];
    return std::nearbyint(x * scale) / scale;  // default rounding mode: half to even
}

std::string number_to_text(double x, std::string_view decimal_separator)
{
    if (x == 0) return "0";
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x < 0 ? "-Inf" : "Inf";

    // printf rounds correctly to the requested digits: "d.dddddddddddddde+XX".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*e", significant_digits - 1, std::fabs(x));
    std::string digits(1, buf[0]);
    digits.append(buf + 2, significant_digits - 1);
    // Index 17 is the sign after the 'e', so "+03" reads as 3.
    const int exponent = std::atoi(buf + 2 + significant_digits);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = x < 0 ? "-" : "";
    // The exponent is taken after rounding, so 999999999999999.9 already counts as 10^15 and gives
    // "1E+15".
    if (exponent >= exponent_form_from) {
        out += digits[0];
        if (digits.size() > 1) {
            out += decimal_separator;
            out.append(digits, 1);
        }
        const std::string power = std::to_string(exponent);
        out += "E+";
        if (power.size() < 2) out += '0';
        out += power;
    } else if (exponent >= 0) {
        const std::size_t whole_digits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole_digits) {
            out += digits;
            // Puts back trimmed zeros: 1200 has digits "12" and exponent 3, so two are added.
            out.append(whole_digits - digits.size(), '0');
        } else {
            out.append(digits, 0, whole_digits);
            out += decimal_separator;
            out.append(digits, whole_digits);
        }
    } else {
        out += '0';
        out += decimal_separator;
        // 0.0012 has exponent -3, so two zeros precede "12"; small numbers get no exponent form.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

}  // namespace display_text
