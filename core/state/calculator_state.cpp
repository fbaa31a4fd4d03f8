#include "calculator_state.h"

#include "calculator_rules.h"

#include <bit>
#include <cstdint>

namespace {

bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

}  // namespace

cls_experience record_for(const std::array<std::int16_t, 4>& positions)
{
    cls_experience record;
    for (std::size_t i = 0; i < positions.size(); ++i) (record.*skill_rules[i].set_level)(positions[i] / 100.0);
    record.uber_lvl();
    record.uber_lvl();
    return record;
}

bool same_results(const CalculatorState& a, const CalculatorState& b)
{
    const cls_experience& x = a.record;
    const cls_experience& y = b.record;
    return a.positions == b.positions && a.lock_order == b.lock_order && same_bits(a.str_gain, b.str_gain) &&
           same_bits(a.dex_gain, b.dex_gain) && same_bits(a.int_gain, b.int_gain) &&
           same_bits(x.melee_lvl(), y.melee_lvl()) && same_bits(x.melee_xp(), y.melee_xp()) &&
           same_bits(x.ranged_lvl(), y.ranged_lvl()) && same_bits(x.ranged_xp(), y.ranged_xp()) &&
           same_bits(x.cmagic_lvl(), y.cmagic_lvl()) && same_bits(x.cmagic_xp(), y.cmagic_xp()) &&
           same_bits(x.nmagic_lvl(), y.nmagic_lvl()) && same_bits(x.nmagic_xp(), y.nmagic_xp()) &&
           same_bits(x.mvaruber_lvl, y.mvaruber_lvl);
}
