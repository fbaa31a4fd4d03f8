#include "plan_text.h"

#include "plan_code.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace plan_test;

plan::shown_texts shown_for_played_state()
{
    plan::shown_texts shown;
    shown.skills = {{{"Melee", "2", "(13.34), 35600"},
                     {"Ranged", "1", "(6), 4650"},
                     {"Nature Magic", "U", "(0.77), 53.9"},
                     {"Combat Magic", "U", "(0), 0"}}};
    shown.uber = "(15.3601), 52042";
    shown.attributes = {"(18.67), 3061", "(13.67), 2432", "(11.12), 72"};
    shown.hit_points = "360";
    shown.mana = "105";
    return shown;
}

TEST(plan_text, is_a_readable_summary_then_the_code)
{
    const CalculatorState state = played_state();
    const std::string expected = "VK Calculator plan\n"
                                 "Skill         Lock  Level and experience\n"
                                 "Melee         2     (13.34), 35600\n"
                                 "Ranged        1     (6), 4650\n"
                                 "Nature Magic  U     (0.77), 53.9\n"
                                 "Combat Magic  U     (0), 0\n"
                                 "Uber                (15.3601), 52042\n"
                                 "Strength            (18.67), 3061\n"
                                 "Dexterity           (13.67), 2432\n"
                                 "Intelligence        (11.12), 72\n"
                                 "Hit Points          360\n"
                                 "Mana Points         105\n"
                                 "\n" +
                                 plan::encode(state) + "\n";
    EXPECT_EQ(plan::plan_text(shown_for_played_state(), state), expected);
}

// The window's own texts go in as they are, whatever the decimal separator or
// script; the columns count characters, not bytes.
TEST(plan_text, writes_the_window_texts_as_given)
{
    plan::shown_texts shown = shown_for_played_state();
    shown.skills[0] = {"Nahkampf", "2", "(13,34), 35600"};
    shown.skills[3] = {"Kampfmagie über", "U", "(0), 0"};
    shown.uber = "(15,3601), 52042";
    const std::string text = plan::plan_text(shown, played_state());
    EXPECT_NE(text.find("\nNahkampf         2     (13,34), 35600\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nKampfmagie über  U     (0), 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nUber                   (15,3601), 52042\n"), std::string::npos) << text;
}

TEST(plan_text, reads_back_as_the_state_it_was_written_from)
{
    const CalculatorState state = played_state();
    const plan::decoded read = plan::decode(plan::plan_text(shown_for_played_state(), state));
    ASSERT_TRUE(read.state) << plan::name(read.reason);
    EXPECT_TRUE(same_bits(state, *read.state));
}

}  // namespace
