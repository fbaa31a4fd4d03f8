#include "plan_text.h"

#include "plan_code.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace plan_test;

plan::shown_texts shown_for_played_state()
{
    plan::shown_texts shown;
    shown.skills = {{{"Melee", "2", "(13.34), 36680"},
                     {"Ranged", "1", "(6), 4650"},
                     {"Nature Magic", "U", "(0.77), 53.9"},
                     {"Combat Magic", "U", "(0), 0"}}};
    shown.uber = "(14.0106), 41383.9";
    shown.attributes = {"(18.69), 11850", "(14.03), 2381", "(11.29), 240"};
    shown.hit_points = "356";
    shown.mana = "87";
    return shown;
}

TEST(plan_text, is_a_readable_summary_then_the_code)
{
    const CalculatorState state = played_state();
    const std::string expected = "VK Calculator plan\n"
                                 "Skill         Lock  Level and experience\n"
                                 "Melee         2     (13.34), 36680\n"
                                 "Ranged        1     (6), 4650\n"
                                 "Nature Magic  U     (0.77), 53.9\n"
                                 "Combat Magic  U     (0), 0\n"
                                 "Uber                (14.0106), 41383.9\n"
                                 "Strength            (18.69), 11850\n"
                                 "Dexterity           (14.03), 2381\n"
                                 "Intelligence        (11.29), 240\n"
                                 "Hit Points          356\n"
                                 "Mana Points         87\n"
                                 "\n" +
                                 plan::encode(state) + "\n";
    EXPECT_EQ(plan::plan_text(shown_for_played_state(), state), expected);
}

// The window's own texts go in as they are, whatever the decimal separator or
// script; the columns count characters, not bytes.
TEST(plan_text, writes_the_window_texts_as_given)
{
    plan::shown_texts shown = shown_for_played_state();
    shown.skills[0] = {"Nahkampf", "2", "(13,34), 36680"};
    shown.skills[3] = {"Kampfmagie über", "U", "(0), 0"};
    shown.uber = "(14,0106), 41383,9";
    const std::string text = plan::plan_text(shown, played_state());
    EXPECT_NE(text.find("\nNahkampf         2     (13,34), 36680\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nKampfmagie über  U     (0), 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nUber                   (14,0106), 41383,9\n"), std::string::npos) << text;
}

TEST(plan_text, reads_back_as_the_state_it_was_written_from)
{
    const CalculatorState state = played_state();
    const plan::decoded read = plan::decode(plan::plan_text(shown_for_played_state(), state));
    ASSERT_TRUE(read.state) << plan::name(read.reason);
    EXPECT_TRUE(same_bits(state, *read.state));
}

}  // namespace
