#include "case_name.h"
#include "cls_experience.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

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

INSTANTIATE_TEST_SUITE_P(WholeAndFractionalLevels, LevelToExperience,
                         testing::Values(LevelCase{0, 0}, LevelCase{1, 70}, LevelCase{12, 27800},
                                         LevelCase{81, 2200368678}, LevelCase{150, 2639446640557650},
                                         LevelCase{0.01, 0.01 * 70}, LevelCase{0.5, 35}, LevelCase{1.5, 360},
                                         LevelCase{149.5, 2397048480791095}),
                         [](const auto& info) { return "level_" + case_name(info.param.level); });

TEST(ExperienceTable, RisesStrictlyFromZeroToTheTop)
{
    EXPECT_EQ(cls_experience::xp_table[0], 0);
    EXPECT_EQ(cls_experience::xp_table[150], 2639446640557650);
    for (int k = 1; k <= 150; ++k) EXPECT_GT(cls_experience::xp_table[k], cls_experience::xp_table[k - 1]) << k;
}

// The published experience table, typed again here in its own rows of ten
// levels: the program's table must hold every entry exactly, so a mistyped
// digit there fails the row it belongs to.
struct Decade {
    int first_level;
    std::vector<std::int64_t> experience;
};

void PrintTo(const Decade& row, std::ostream* out) { *out << "levels from " << row.first_level; }

class PublishedTable : public testing::TestWithParam<Decade> {};

TEST_P(PublishedTable, HoldsEveryEntryOfTheRow)
{
    const Decade& row = GetParam();
    for (std::size_t k = 0; k < row.experience.size(); ++k) {
        const std::size_t level = static_cast<std::size_t>(row.first_level) + k;
        // Every entry is a whole number below 2^53: as an integer it prints in full.
        EXPECT_EQ(static_cast<std::int64_t>(cls_experience::xp_table[level]), row.experience[k]) << "level " << level;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    RowsOfTen, PublishedTable,
    testing::Values(
        Decade{0, {0, 70, 650, 1450, 2350, 3350, 4650, 6650, 9450, 12950}},
        Decade{10, {17100, 22000, 27800, 34300, 41300, 49191, 58327, 68882, 81054, 95071}},
        Decade{20, {111190, 129706, 150954, 175317, 203567, 236338, 274352, 318449, 369600, 428936}},
        Decade{30, {497766, 577609, 670226, 777662, 902288, 1046855, 1214551, 1409080, 1634732, 1896489}},
        Decade{40, {2200128, 2552348, 2960924, 3434872, 3984651, 4622395, 5362179, 6220327, 7215779, 8370504}},
        Decade{50, {9709985, 11263782, 13066188, 15156978, 17582294, 20395661, 23659167, 27444833, 31836207, 36930200}},
        Decade{60, {42839232, 49780637, 58283859, 68700306, 81460453, 97091634, 116239830, 139696370, 168430631, 203630102}},
        Decade{70, {246749453, 299570658, 364276635, 443541456, 540640862, 659587634, 805297430, 983791930, 1202447693, 1470301002}},
        Decade{80, {1798421306, 2200368678, 2692754209, 3295926485, 4034812522, 4939947918, 6048738778, 7407007581, 9070886865, 11109138988}},
        Decade{90, {13605997839, 16664649931, 20411498744, 25001388540, 30624003540, 37511706915, 45949143550, 56285003427, 68946431776, 84456681504}},
        Decade{100, {103456737421, 126731805919, 155243764829, 190170914494, 232956672834, 285369226800, 349574605408, 428226194203, 524574390477, 642600930913}},
        Decade{110, {787183442946, 964297020188, 1181261152309, 1447042214156, 1772624014920, 2171461720855, 2660037910626, 3258543743095, 3991713387870, 4889846202719}},
        Decade{120, {5990058900910, 7337819456193, 8988826136414, 11011309319686, 13488851219194, 16523840046091, 20241701359039, 24796081467402, 30375197100145, 37209613750256}},
        Decade{130, {45581774146643, 55837670632215, 68401143827042, 83791398490705, 102644460453692, 125739461358351, 154030837466559, 188687773199113, 231142519471492, 283149583655156}},
        Decade{140, {346858237280144, 424901337970755, 520504136316754, 637617564290602, 781081513558566, 956824851411821, 1172110440282060, 1435835286648100, 1758898223446500, 2154650321024540}},
        Decade{150, {2639446640557650}}),
    [](const auto& info) {
        const Decade& row = info.param;
        const int last = row.first_level + static_cast<int>(row.experience.size()) - 1;
        return "levels_" + std::to_string(row.first_level) + "_to_" + std::to_string(last);
    });
// clang-format on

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

INSTANTIATE_TEST_SUITE_P(Cases, ExperienceToLevel,
                         testing::Values(ExperienceCase{"zero", 0, 0, 0},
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
    struct Case {
        double given, level, experience;
    };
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
    const double expected = ((record.melee_xp() + record.ranged_xp()) + record.nmagic_xp()) + record.cmagic_xp();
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
