#include "display_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace display_text {

namespace {
constexpr int significant_digits = 15;
constexpr int exponent_form_from = 15;  // 10^15 and above

constexpr std::array<double, 16> powers_of_ten = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

char* put(char* out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char* put(char* out, char c, std::size_t count = 1)
{
    std::memset(out, c, count);
    return out + count;
}
}  // namespace

double round_to(double x, int decimals)
{
    const double scale = powers_of_ten[static_cast<std::size_t>(decimals)];
    return std::nearbyint(x * scale) / scale;  // default rounding mode: half to even
}

std::size_t write_number(char* out, double x, std::string_view decimal_separator)
{
    char* const start = out;
    if (x == 0) return static_cast<std::size_t>(put(out, '0') - start);
    if (std::isnan(x)) return static_cast<std::size_t>(put(out, "NaN") - start);
    if (std::isinf(x)) return static_cast<std::size_t>(put(out, x < 0 ? "-Inf" : "Inf") - start);

    // Whole numbers below 10^15 have at most 15 digits: written exactly as integers.
    if (std::fabs(x) < powers_of_ten[exponent_form_from] && x == std::floor(x)) {
        return static_cast<std::size_t>(std::to_chars(out, out + max_number_text, static_cast<long long>(x)).ptr - out);
    }

    // to_chars rounds correctly to the requested digits: "d.dddddddddddddde+XX".
    char sci[32];
    const auto written =
        std::to_chars(sci, sci + sizeof sci - 1, std::fabs(x), std::chars_format::scientific, significant_digits - 1);
    *written.ptr = '\0';
    char digits[significant_digits];
    digits[0] = sci[0];
    std::memcpy(digits + 1, sci + 2, significant_digits - 1);
    std::size_t count = significant_digits;
    while (count > 1 && digits[count - 1] == '0') --count;
    const std::string_view significant(digits, count);
    const int exponent = std::atoi(sci + 1 + significant_digits + 1);

    if (x < 0) out = put(out, '-');
    if (exponent >= exponent_form_from) {
        out = put(out, significant[0]);
        if (count > 1) out = put(put(out, decimal_separator), significant.substr(1));
        char power[8];
        const auto end = std::to_chars(power, power + sizeof power, exponent).ptr;
        out = put(out, "E+");
        if (end - power < 2) out = put(out, '0');
        out = put(out, std::string_view(power, static_cast<std::size_t>(end - power)));
    } else if (exponent >= 0) {
        const std::size_t whole_digits = static_cast<std::size_t>(exponent) + 1;
        if (count <= whole_digits) {
            out = put(put(out, significant), '0', whole_digits - count);
        } else {
            out = put(out, significant.substr(0, whole_digits));
            out = put(put(out, decimal_separator), significant.substr(whole_digits));
        }
    } else {
        out = put(put(out, '0'), decimal_separator);
        out = put(put(out, '0', static_cast<std::size_t>(-exponent - 1)), significant);
    }
    return static_cast<std::size_t>(out - start);
}

std::size_t write_box_text(char* out, double level, double experience, std::string_view decimal_separator)
{
    char* at = put(out, '(');
    at += write_number(at, level, decimal_separator);
    at = put(at, "), ");
    at += write_number(at, experience, decimal_separator);
    return static_cast<std::size_t>(at - out);
}

std::string number_to_text(double x, std::string_view decimal_separator)
{
    char text[max_number_text];
    return std::string(text, write_number(text, x, decimal_separator));
}

std::string box_text(double level, double experience, std::string_view decimal_separator)
{
    char text[max_box_text];
    return std::string(text, write_box_text(text, level, experience, decimal_separator));
}

}  // namespace display_text
