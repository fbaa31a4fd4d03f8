#include "case_name.h"
#include "cls_experience.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct LevelCase {
    double level;
    double experience;
};

class LevelToExperience : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelToExperience, InterpolatesOnTheTable)
{
    const cls_experience record;
    EXPECT_EQ(record.lvl_to_xp(GetParam().level), GetParam().experience);
}

INSTANTIATE_TEST_SUITE_P(
    WholeAndFractionalLevels, LevelToExperience,
    testing::Values(LevelCase{0, 0}, LevelCase{1, 70}, LevelCase{12, 27800}, LevelCase{81, 2200368678},
                    LevelCase{150, 2639446640557650}, LevelCase{0.01, 0.01 * 70}, LevelCase{0.5, 35},
                    LevelCase{1.5, 360}, LevelCase{149.5, 2397048480791095}),
    [](const auto& info) { return "level_" + case_name(info.param.level); });

TEST(ExperienceTable, RisesStrictlyFromZeroToTheTop)
{
    EXPECT_EQ(cls_experience::xp_table[0], 0);
    EXPECT_EQ(cls_experience::xp_table[150], 2639446640557650);
    for (int k = 1; k <= 150; ++k) EXPECT_GT(cls_experience::xp_table[k], cls_experience::xp_table[k - 1]) << k;
}

// xp_to_lvl is private; the experience setters are how it is reached.
struct ExperienceCase {
    const char* name;
    double experience;
    double stored_experience;
    double level;
};

class ExperienceToLevel : public testing::TestWithParam<ExperienceCase> {};

TEST_P(ExperienceToLevel, ScansForTheFirstEntryAbove)
{
    const ExperienceCase& c = GetParam();
    cls_experience record;
    record.melee_xp(c.experience);
    EXPECT_EQ(record.melee_xp(), c.stored_experience);
    EXPECT_EQ(record.melee_lvl(), c.level);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExperienceToLevel,
    testing::Values(
        ExperienceCase{"zero", 0, 0, 0},
        ExperienceCase{"below_first_entry", 69, 69, 69.0 / 70},
        ExperienceCase{"exactly_an_entry", 70, 70, 1},
        ExperienceCase{"between_entries", 280, 280, 1 + 210.0 / 580},
        ExperienceCase{"midway", 360, 360, 1.5},
        ExperienceCase{"entry_of_149", 2154650321024540, 2154650321024540, 149},
        ExperienceCase{"top_entry", 2639446640557650, 2639446640557650, 150},
        ExperienceCase{"above_top_is_clamped", 3e15, 2639446640557650, 150},
        ExperienceCase{"negative_is_clamped", -5, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExperienceToLevel, JustBelowTheTopStaysInTheLastSegment)
{
    // One point below the top is 1 / 4.8e14 of a level below 150, closer than
    // doubles near 150 can tell apart; a thousand points is not.
    cls_experience record;
    record.nmagic_xp(2639446640557650 - 1000);
    EXPECT_LT(record.nmagic_lvl(), 150);
    EXPECT_GT(record.nmagic_lvl(), 149.999);
    record.nmagic_xp(2639446640557650 - 1);
    EXPECT_GT(record.nmagic_lvl(), 149.999);
}

TEST(LevelSetters, ClampAndDeriveTheExperience)
{
    struct Case { double given, level, experience; };
    for (const Case c : {Case{150.5, 150, 2639446640557650}, Case{-3, 0, 0}, Case{12.34, 12.34, 30010}}) {
        cls_experience record;
        record.ranged_lvl(c.given);
        EXPECT_EQ(record.ranged_lvl(), c.level) << c.given;
        EXPECT_DOUBLE_EQ(record.ranged_xp(), c.experience) << c.given;
    }
}

TEST(LevelSetters, EachSkillWritesOnlyItsOwnSlot)
{
    cls_experience record;
    record.melee_lvl(1);
    record.ranged_lvl(2);
    record.cmagic_lvl(3);
    record.nmagic_lvl(4);
    EXPECT_EQ(record.melee_xp(), 70);
    EXPECT_EQ(record.ranged_xp(), 650);
    EXPECT_EQ(record.cmagic_xp(), 1450);
    EXPECT_EQ(record.nmagic_xp(), 2350);
    record.cmagic_xp(70);
    EXPECT_EQ(record.cmagic_lvl(), 1);
    EXPECT_EQ(record.nmagic_lvl(), 4);
}

TEST(Uber, NewRecordReadsZero)
{
    cls_experience record;
    EXPECT_EQ(record.uber_xp(), 0);
    EXPECT_EQ(record.uber_lvl(), 0);
    EXPECT_EQ(record.mvaruber_lvl, 0);
    EXPECT_EQ(record.mvaruber_lvl_prev, 0);
}

TEST(Uber, SumsAllFourSkillsAndCapsAtTheTop)
{
    cls_experience ones;
    ones.melee_lvl(1);
    ones.ranged_lvl(1);
    ones.cmagic_lvl(1);
    ones.nmagic_lvl(1);
    EXPECT_EQ(ones.uber_xp(), 280);
    EXPECT_EQ(ones.uber_lvl(), 1 + 210.0 / 580);

    cls_experience tops;
    tops.melee_lvl(150);
    tops.ranged_lvl(150);
    tops.cmagic_lvl(150);
    tops.nmagic_lvl(150);
    EXPECT_EQ(tops.uber_xp(), 2639446640557650);
    EXPECT_EQ(tops.uber_lvl(), 150);
}

TEST(Uber, AddsMeleeRangedNmagicThenCmagic)
{
    // Fractional experiences whose sum depends on the order of addition.
    cls_experience record;
    record.melee_lvl(149.99);
    record.ranged_lvl(0.01);
    record.nmagic_lvl(0.03);
    record.cmagic_lvl(0.07);
    const double expected =
        ((record.melee_xp() + record.ranged_xp()) + record.nmagic_xp()) + record.cmagic_xp();
    EXPECT_EQ(record.uber_xp(), expected);
}

TEST(Uber, EachLevelReadShiftsThePairOnce)
{
    cls_experience record;
    record.melee_lvl(1);
    EXPECT_EQ(record.mvaruber_lvl, 0) << "a set does not touch the pair";
    EXPECT_EQ(record.uber_lvl(), 1);
    EXPECT_EQ(record.mvaruber_lvl, 1);
    EXPECT_EQ(record.mvaruber_lvl_prev, 0);

    record.ranged_lvl(1);
    EXPECT_EQ(record.mvaruber_lvl, 1);
    EXPECT_EQ(record.uber_lvl(), 1 + 70.0 / 580);
    EXPECT_EQ(record.mvaruber_lvl_prev, 1);

    record.uber_lvl();
    EXPECT_EQ(record.mvaruber_lvl_prev, record.mvaruber_lvl);
    EXPECT_EQ(record.uber_xp(), 140);
    EXPECT_EQ(record.uber_xp(), 140) << "uber_xp changes nothing";
}

TEST(RoundTrip, EverySliderPositionSurvivesBothConversions)
{
    for (int position = 0; position <= 15000; ++position) {
        const double level = position / 100.0;
        cls_experience record;
        record.melee_xp(record.lvl_to_xp(level));
        EXPECT_NEAR(record.melee_lvl(), level, 1e-9 * std::max(1.0, level)) << position;
    }
}

}  // namespace
