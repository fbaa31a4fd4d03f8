#include "cls_experience.h"

#include <cmath>

// The game's experience table, one entry per whole level (comment = first level of the row).
// Five entries a line, as the table is published; the formatter leaves it so.
// clang-format off
const std::array<double, 151> cls_experience::xp_table = {
    0.0, 70.0, 650.0, 1450.0, 2350.0,  // 0
    3350.0, 4650.0, 6650.0, 9450.0, 12950.0,  // 5
    17100.0, 22000.0, 27800.0, 34300.0, 41300.0,  // 10
    49191.0, 58327.0, 68882.0, 81054.0, 95071.0,  // 15
    111190.0, 129706.0, 150954.0, 175317.0, 203567.0,  // 20
    236338.0, 274352.0, 318449.0, 369600.0, 428936.0,  // 25
    497766.0, 577609.0, 670226.0, 777662.0, 902288.0,  // 30
    1046855.0, 1214551.0, 1409080.0, 1634732.0, 1896489.0,  // 35
    2200128.0, 2552348.0, 2960924.0, 3434872.0, 3984651.0,  // 40
    4622395.0, 5362179.0, 6220327.0, 7215779.0, 8370504.0,  // 45
    9709985.0, 11263782.0, 13066188.0, 15156978.0, 17582294.0,  // 50
    20395661.0, 23659167.0, 27444833.0, 31836207.0, 36930200.0,  // 55
    42839232.0, 49780637.0, 58283859.0, 68700306.0, 81460453.0,  // 60
    97091634.0, 116239830.0, 139696370.0, 168430631.0, 203630102.0,  // 65
    246749453.0, 299570658.0, 364276635.0, 443541456.0, 540640862.0,  // 70
    659587634.0, 805297430.0, 983791930.0, 1202447693.0, 1470301002.0,  // 75
    1798421306.0, 2200368678.0, 2692754209.0, 3295926485.0, 4034812522.0,  // 80
    4939947918.0, 6048738778.0, 7407007581.0, 9070886865.0, 11109138988.0,  // 85
    13605997839.0, 16664649931.0, 20411498744.0, 25001388540.0, 30624003540.0,  // 90
    37511706915.0, 45949143550.0, 56285003427.0, 68946431776.0, 84456681504.0,  // 95
    103456737421.0, 126731805919.0, 155243764829.0, 190170914494.0, 232956672834.0,  // 100
    285369226800.0, 349574605408.0, 428226194203.0, 524574390477.0, 642600930913.0,  // 105
    787183442946.0, 964297020188.0, 1181261152309.0, 1447042214156.0, 1772624014920.0,  // 110
    2171461720855.0, 2660037910626.0, 3258543743095.0, 3991713387870.0, 4889846202719.0,  // 115
    5990058900910.0, 7337819456193.0, 8988826136414.0, 11011309319686.0, 13488851219194.0,  // 120
    16523840046091.0, 20241701359039.0, 24796081467402.0, 30375197100145.0, 37209613750256.0,  // 125
    45581774146643.0, 55837670632215.0, 68401143827042.0, 83791398490705.0, 102644460453692.0,  // 130
    125739461358351.0, 154030837466559.0, 188687773199113.0, 231142519471492.0, 283149583655156.0,  // 135
    346858237280144.0, 424901337970755.0, 520504136316754.0, 637617564290602.0, 781081513558566.0,  // 140
    956824851411821.0, 1172110440282060.0, 1435835286648100.0, 1758898223446500.0, 2154650321024540.0,  // 145
    2639446640557650.0,  // 150
};
// clang-format on

namespace {
constexpr int top_level = 150;
}

// Linear interpolation between the whole levels around lvl. Levels outside
// 0..150 never come from the program; they are held to the table's ends.
double cls_experience::lvl_to_xp(double lvl) const
{
    if (!(lvl > 0)) lvl = 0;
    if (lvl > top_level) lvl = top_level;
    const double frac = lvl - std::floor(lvl);
    const int k = static_cast<int>(std::floor(lvl));
    const double cur = xp_table[k];
    const double next = lvl < top_level ? xp_table[k + 1] : xp_table[top_level];
    return cur + frac * (next - cur);
}

// The inverse of lvl_to_xp: a plain scan for the first entry strictly above
// the experience, so an experience equal to an entry maps to exactly its level.
double cls_experience::xp_to_lvl(double experience) const
{
    int k = top_level;
    for (int i = 0; i <= top_level; ++i) {
        if (xp_table[i] > experience) {
            k = i - 1;
            break;
        }
    }
    if (k < 0) k = 0;  // only a negative experience, which no caller passes
    const double cur = xp_table[k];
    const double next = k < top_level ? xp_table[k + 1] : xp_table[top_level];
    const double span = next - cur;
    const double rem = experience - cur;
    return span > 0 ? k + rem / span : top_level;
}

double cls_experience::uber_xp() const
{
    double sum = ((mvarmelee_xp + mvarranged_xp) + mvarnmagic_xp) + mvarcmagic_xp;
    if (sum > xp_table[top_level]) sum = xp_table[top_level];
    return sum;
}

double cls_experience::uber_lvl()
{
    mvaruber_lvl_prev = mvaruber_lvl;
    mvaruber_lvl = xp_to_lvl(uber_xp());
    return mvaruber_lvl;
}

void cls_experience::set_level(double vData, double& level, double& experience) const
{
    if (vData > top_level)
        level = top_level;
    else if (vData < 0)
        level = 0;
    else
        level = vData;
    experience = lvl_to_xp(level);
}

void cls_experience::set_experience(double vData, double& level, double& experience) const
{
    if (vData > xp_table[top_level])
        experience = xp_table[top_level];
    else if (vData < 0)
        experience = 0;
    else
        experience = vData;
    level = xp_to_lvl(experience);
}

void cls_experience::nmagic_xp(double vData) { set_experience(vData, mvarnmagic_lvl, mvarnmagic_xp); }
double cls_experience::nmagic_xp() const { return mvarnmagic_xp; }
void cls_experience::nmagic_lvl(double vData) { set_level(vData, mvarnmagic_lvl, mvarnmagic_xp); }
double cls_experience::nmagic_lvl() const { return mvarnmagic_lvl; }
void cls_experience::cmagic_lvl(double vData) { set_level(vData, mvarcmagic_lvl, mvarcmagic_xp); }
double cls_experience::cmagic_lvl() const { return mvarcmagic_lvl; }
void cls_experience::cmagic_xp(double vData) { set_experience(vData, mvarcmagic_lvl, mvarcmagic_xp); }
double cls_experience::cmagic_xp() const { return mvarcmagic_xp; }
void cls_experience::ranged_lvl(double vData) { set_level(vData, mvarranged_lvl, mvarranged_xp); }
double cls_experience::ranged_lvl() const { return mvarranged_lvl; }
void cls_experience::ranged_xp(double vData) { set_experience(vData, mvarranged_lvl, mvarranged_xp); }
double cls_experience::ranged_xp() const { return mvarranged_xp; }
void cls_experience::melee_lvl(double vData) { set_level(vData, mvarmelee_lvl, mvarmelee_xp); }
double cls_experience::melee_lvl() const { return mvarmelee_lvl; }
void cls_experience::melee_xp(double vData) { set_experience(vData, mvarmelee_lvl, mvarmelee_xp); }
double cls_experience::melee_xp() const { return mvarmelee_xp; }
