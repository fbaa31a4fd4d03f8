#include "plan_code.h"

#include "calculator_rules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace plan {

namespace {

// ---- Checksum ---------------------------------------------------------------

constexpr std::array<std::uint32_t, 256> crc_table = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// CRC-32 (the one of zip and PNG) of the text with its letters in upper case,
// so a code whose hexadecimal digits were lowered still reads.
std::uint32_t checksum(std::string_view text)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : text) crc = crc_table[(crc ^ static_cast<unsigned char>(upper(c))) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// ---- Finding a code in text --------------------------------------------------

// What chat and mail programs put between the characters of a long word: line
// breaks, spaces of every width, and invisible joiners and hyphens (UTF-8).
constexpr std::array<std::string_view, 12> invisible_breaks = {
    "\xC2\xA0",      // no-break space
    "\xC2\xAD",      // soft hyphen
    "\xE2\x80\x8B",  // zero-width space
    "\xE2\x80\x8C",  // zero-width non-joiner
    "\xE2\x80\x8D",  // zero-width joiner
    "\xE2\x80\xA8",  // line separator
    "\xE2\x80\xA9",  // paragraph separator
    "\xE2\x80\xAF",  // narrow no-break space
    "\xE2\x81\x9F",  // medium mathematical space
    "\xE2\x81\xA0",  // word joiner
    "\xE3\x80\x80",  // ideographic space
    "\xEF\xBB\xBF",  // byte order mark, zero-width no-break space
};

bool is_ascii_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The length of the break at the start of text, 0 when there is none.
std::size_t break_length(std::string_view text)
{
    if (text.empty()) return 0;
    if (static_cast<unsigned char>(text.front()) < 0x80) return is_ascii_space(text.front()) ? 1 : 0;
    // U+2000..U+200A, the typographic spaces, are E2 80 80..8A.
    if (text.size() >= 3 && text[0] == '\xE2' && text[1] == '\x80' && static_cast<unsigned char>(text[2]) >= 0x80 &&
        static_cast<unsigned char>(text[2]) <= 0x8A)
        return 3;
    for (std::string_view mark : invisible_breaks)
        if (text.starts_with(mark)) return mark.size();
    return 0;
}

// The text without its breaks, and without the quote marks ("> ", "> > ")
// that begin its lines, so a code broken over quoted lines is whole again.
std::string without_breaks(std::string_view text)
{
    std::string joined;
    joined.reserve(text.size());
    bool line_start = true;
    while (!text.empty()) {
        const char c = text.front();
        if (c == '\n') line_start = true;
        if (const std::size_t n = break_length(text); n > 0) {
            text.remove_prefix(n);
            continue;
        }
        text.remove_prefix(1);
        if (line_start && c == '>') continue;
        line_start = false;
        joined.push_back(c);
    }
    return joined;
}

bool starts_with_name(std::string_view text)
{
    if (text.size() < code_name.size()) return false;
    for (std::size_t i = 0; i < code_name.size(); ++i)
        if (upper(text[i]) != code_name[i]) return false;
    return true;
}

// ---- Reading the fields ------------------------------------------------------

// Reads a field of fixed width after a dash: decimal or hexadecimal digits.
class field_reader {
public:
    explicit field_reader(std::string_view code) : rest_(code) {}

    bool dash()
    {
        if (rest_.empty() || rest_.front() != '-') return false;
        rest_.remove_prefix(1);
        return true;
    }

    bool number(std::size_t width, int base, std::uint64_t& value)
    {
        if (rest_.size() < width) return false;
        value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const int digit = digit_value(rest_[i]);
            if (digit < 0 || digit >= base) return false;
            value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        }
        rest_.remove_prefix(width);
        return true;
    }

private:
    static int digit_value(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (upper(c) >= 'A' && upper(c) <= 'F') return upper(c) - 'A' + 10;
        return -1;
    }

    std::string_view rest_;
};

// What a version 1 code holds, read as it stands, before any check of what
// the calculator can reach.
struct code_fields {
    std::array<std::uint64_t, 4> positions{};
    std::array<std::int16_t, 4> locks{};
    std::array<double, 3> gains{};
};

// The fields of a version 1 code, or nothing when one is malformed or the
// checksum does not match.
std::optional<code_fields> read_fields(std::string_view code)
{
    if (code.size() < code_length) return std::nullopt;
    code = code.substr(0, code_length);
    field_reader reader(code.substr(code_name.size() + 1));
    code_fields fields;
    for (std::uint64_t& position : fields.positions)
        if (!reader.dash() || !reader.number(5, 10, position)) return std::nullopt;
    if (!reader.dash()) return std::nullopt;
    std::uint64_t value = 0;
    for (std::int16_t& lock : fields.locks) {
        if (!reader.number(1, 10, value)) return std::nullopt;
        lock = static_cast<std::int16_t>(value);
    }
    for (double& gain : fields.gains) {
        if (!reader.dash() || !reader.number(16, 16, value)) return std::nullopt;
        gain = std::bit_cast<double>(value);
    }
    if (!reader.dash() || !reader.number(8, 16, value)) return std::nullopt;
    if (checksum(code.substr(0, code_length - 9)) != value) return std::nullopt;
    return fields;
}

// ---- What the calculator can reach -------------------------------------------

// Each Uber level gained is credited in full to the attributes, with shares
// that add up to 1, so the gains add up to the Uber level, less the rounding
// of every step on the way there: far below this even after thousands of steps.
constexpr double gain_tolerance = 1e-6;

// The locked skills are numbered 1..k, each number once; the others are 0.
bool locks_numbered_in_order(const std::array<std::int16_t, 4>& locks)
{
    std::array<int, 5> seen{};
    int locked = 0;
    for (std::int16_t lock : locks) {
        if (lock < 0 || lock > 4) return false;
        if (lock > 0) {
            ++locked;
            ++seen[lock];
        }
    }
    for (int n = 1; n <= 4; ++n)
        if (seen[n] != (n <= locked ? 1 : 0)) return false;
    return true;
}

// Each gain is a sum of Uber levels gained times one skill's share of that
// attribute, so it lies between the least and the most share times the Uber level.
bool gains_within_shares(const std::array<double, 3>& gains, double uber_level)
{
    const std::array<double SkillRule::*, 3> shares = {&SkillRule::strength_share, &SkillRule::dexterity_share,
                                                       &SkillRule::intelligence_share};
    for (std::size_t a = 0; a < gains.size(); ++a) {
        double least = 1;
        double most = 0;
        for (const SkillRule& rule : skill_rules) {
            least = std::min(least, rule.*shares[a]);
            most = std::max(most, rule.*shares[a]);
        }
        if (gains[a] < least * uber_level - gain_tolerance || gains[a] > most * uber_level + gain_tolerance)
            return false;
    }
    return true;
}

// The state the fields give, or why the calculator could never show it.
decoded checked_state(const code_fields& fields)
{
    CalculatorState state;
    for (std::size_t i = 0; i < fields.positions.size(); ++i) {
        if (fields.positions[i] > 15000) return {std::nullopt, refusal::position_out_of_range};
        state.positions[i] = static_cast<std::int16_t>(fields.positions[i]);
    }
    if (!locks_numbered_in_order(fields.locks)) return {std::nullopt, refusal::lock_order_broken};
    state.lock_order = fields.locks;
    const std::array<double, 3>& gains = fields.gains;
    for (double gain : gains)
        if (!std::isfinite(gain)) return {std::nullopt, refusal::gain_not_finite};
    for (double gain : gains)
        if (std::signbit(gain)) return {std::nullopt, refusal::gain_negative};

    state.record = record_for(state.positions);
    const double uber_level = state.record.mvaruber_lvl;
    if (!(std::fabs(gains[0] + gains[1] + gains[2] - uber_level) <= gain_tolerance))
        return {std::nullopt, refusal::gains_off_uber_level};
    if (!gains_within_shares(gains, uber_level)) return {std::nullopt, refusal::gain_off_shares};
    state.str_gain = gains[0];
    state.dex_gain = gains[1];
    state.int_gain = gains[2];
    return {state, refusal::none};
}

// Reads the code that starts at the name, or says why it cannot.
decoded read_code(std::string_view code)
{
    std::string_view version = code.substr(code_name.size());
    const std::size_t dash = version.find('-');
    if (dash == std::string_view::npos) return {std::nullopt, refusal::damaged};
    version = version.substr(0, dash);
    const bool all_digits =
        !version.empty() && std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!all_digits || version.front() == '0') return {std::nullopt, refusal::damaged};
    if (version != "1") return {std::nullopt, refusal::newer_version};

    const std::optional<code_fields> fields = read_fields(code);
    if (!fields) return {std::nullopt, refusal::damaged};
    return checked_state(*fields);
}

}  // namespace

std::string encode(const CalculatorState& state)
{
    char text[160];  // room for any int16 and double, although a reachable state takes code_length
    const auto [p0, p1, p2, p3] = state.positions;
    const auto [l0, l1, l2, l3] = state.lock_order;
    std::snprintf(text, sizeof text, "%.*s%d-%05d-%05d-%05d-%05d-%d%d%d%d-%016llX-%016llX-%016llX",
                  static_cast<int>(code_name.size()), code_name.data(), code_version, p0, p1, p2, p3, l0, l1, l2, l3,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(state.str_gain)),
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(state.dex_gain)),
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(state.int_gain)));
    std::string code = text;
    std::snprintf(text, sizeof text, "-%08lX", static_cast<unsigned long>(checksum(code)));
    return code + text;
}

decoded decode(std::string_view text)
{
    const std::string joined = without_breaks(text);
    std::optional<decoded> first_refused;
    for (std::size_t at = 0; at < joined.size(); ++at) {
        const std::string_view rest = std::string_view(joined).substr(at);
        if (!starts_with_name(rest)) continue;
        const std::string_view after_name = rest.substr(code_name.size());
        if (after_name.empty() || after_name.front() < '0' || after_name.front() > '9') continue;  // just a word
        decoded read = read_code(rest);
        if (read.state) return read;
        if (!first_refused) first_refused = read;
    }
    return first_refused.value_or(decoded{std::nullopt, refusal::no_code});
}

}  // namespace plan
