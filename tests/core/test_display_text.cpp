#include "case_name.h"
#include "cls_experience.h"
#include "display_text.h"

#include <gtest/gtest.h>

namespace {

using display_text::number_to_text;
using display_text::round_to;

struct TextCase {
    const char* name;
    double number;
    const char* text;
};

class NumberToText : public testing::TestWithParam<TextCase> {};

TEST_P(NumberToText, WritesFifteenSignificantDigits) { EXPECT_EQ(number_to_text(GetParam().number), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Cases, NumberToText,
                         testing::Values(TextCase{"zero", 0, "0"}, TextCase{"negative_zero", -0.0, "0"},
                                         TextCase{"experience_of_level_0_01", cls_experience().lvl_to_xp(0.01), "0.7"},
                                         TextCase{"level_from_position_1001", 1001 / 100.0, "10.01"},
                                         TextCase{"half", 0.5, "0.5"}, TextCase{"whole", 49, "49"},
                                         TextCase{"negative", -12.25, "-12.25"}, TextCase{"small", 0.01, "0.01"},
                                         TextCase{"largest_plain", 999881969185866, "999881969185866"},
                                         TextCase{"sixteen_digits_round", 999999999999999.9, "1E+15"},
                                         TextCase{"top_of_the_table", 2639446640557650, "2.63944664055765E+15"},
                                         TextCase{"level_149_5", 2397048480791095, "2.3970484807911E+15"},
                                         TextCase{"exact_power", 1e15, "1E+15"},
                                         TextCase{"large_exponent", 1.5e120, "1.5E+120"},
                                         TextCase{"fifteen_digit_fraction", 1.0 / 3, "0.333333333333333"},
                                         TextCase{"rounds_away_noise", 0.1 + 0.2, "0.3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumberToText, UsesTheGivenDecimalSeparator)
{
    EXPECT_EQ(number_to_text(10.64, ","), "10,64");
    EXPECT_EQ(number_to_text(2639446640557650, ","), "2,63944664055765E+15");
    EXPECT_EQ(number_to_text(1234567, ","), "1234567") << "no digit grouping";
}

struct RoundCase {
    double number;
    int decimals;
    double rounded;
};

class RoundTo : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundTo, RoundsHalfToEven) { EXPECT_EQ(round_to(GetParam().number, GetParam().decimals), GetParam().rounded); }

INSTANTIATE_TEST_SUITE_P(Cases, RoundTo,
                         testing::Values(RoundCase{0.5, 0, 0}, RoundCase{1.5, 0, 2}, RoundCase{2.5, 0, 2},
                                         RoundCase{44.8, 0, 45}, RoundCase{10.125, 2, 10.12},
                                         RoundCase{10.375, 2, 10.38}, RoundCase{1 + 70.0 / 580, 4, 1.1207},
                                         RoundCase{10.64, 2, 10.64}, RoundCase{150, 4, 150}),
                         [](const auto& info) {
                             return case_name(info.param.number) + "_to_" + std::to_string(info.param.decimals) +
                                    "_places";
                         });

TEST(RoundTo, ResultIsWrittenWithoutTrailingZeros)
{
    EXPECT_EQ(number_to_text(round_to(10.0, 2)), "10");
    EXPECT_EQ(number_to_text(round_to(10.7000001, 2)), "10.7");
}

}  // namespace
