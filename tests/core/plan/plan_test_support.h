#pragma once

// What the plan tests share: a realistic state, a check that two states agree
// bit for bit with a message naming the first difference, and codes rewritten
// field by field and signed again with their own CRC-32, so a test can hand
// the decoder any value behind a checksum that matches.

#include "calculator_state.h"
#include "plan_code.h"
#include "state_simulator.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace plan_test {

inline CalculatorState played_state()
{
    state_simulator play;
    play.raise(0, 1234);
    play.raise(1, 500);
    play.toggle_lock(1);
    play.toggle_lock(0);
    play.advance(1);
    play.raise(2, 77);
    return play.state();
}

inline std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Every value a later action reads, compared bit for bit, with names.
inline testing::AssertionResult same_bits(const CalculatorState& expected, const CalculatorState& actual)
{
    const cls_experience& x = expected.record;
    const cls_experience& y = actual.record;
    const struct {
        const char* name;
        double a, b;
    } values[] = {
        {"str_gain", expected.str_gain, actual.str_gain}, {"dex_gain", expected.dex_gain, actual.dex_gain},
        {"int_gain", expected.int_gain, actual.int_gain}, {"melee_lvl", x.melee_lvl(), y.melee_lvl()},
        {"melee_xp", x.melee_xp(), y.melee_xp()},         {"ranged_lvl", x.ranged_lvl(), y.ranged_lvl()},
        {"ranged_xp", x.ranged_xp(), y.ranged_xp()},      {"cmagic_lvl", x.cmagic_lvl(), y.cmagic_lvl()},
        {"cmagic_xp", x.cmagic_xp(), y.cmagic_xp()},      {"nmagic_lvl", x.nmagic_lvl(), y.nmagic_lvl()},
        {"nmagic_xp", x.nmagic_xp(), y.nmagic_xp()},      {"mvaruber_lvl", x.mvaruber_lvl, y.mvaruber_lvl},
    };
    for (const auto& value : values)
        if (bits(value.a) != bits(value.b))
            return testing::AssertionFailure()
                   << value.name << ": " << std::hexfloat << value.a << " became " << value.b;
    if (expected.positions != actual.positions) return testing::AssertionFailure() << "positions differ";
    if (expected.lock_order != actual.lock_order) return testing::AssertionFailure() << "lock order differs";
    if (!same_results(expected, actual)) return testing::AssertionFailure() << "same_results disagrees";
    return testing::AssertionSuccess();
}

// Where each field of a version 1 code starts.
inline constexpr std::size_t position_at(int skill) { return 8 + 6 * static_cast<std::size_t>(skill); }
inline constexpr std::size_t locks_at = 32;
inline constexpr std::size_t gain_at(int attribute) { return 37 + 17 * static_cast<std::size_t>(attribute); }
inline constexpr std::size_t checksum_at = 88;

// CRC-32 bit by bit, apart from the program's table.
inline std::uint32_t crc32_of(const std::string& text)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : text) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string hex_of(double value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(bits(value)));
    return text;
}

// The code with text written over it at the given place, signed again.
inline std::string rewritten(std::string code, std::size_t at, const std::string& text)
{
    code.replace(at, text.size(), text);
    char checksum[9];
    std::snprintf(checksum, sizeof checksum, "%08X", crc32_of(code.substr(0, checksum_at - 1)));
    return code.replace(checksum_at, 8, checksum);
}

}  // namespace plan_test
