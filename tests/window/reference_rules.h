/*
 * Keeps the calculator's state and works out the texts its window should show. A caller runs reset
 * first, then recalculate for an accepted slider position and toggle_lock for a lock click, and
 * reads the expected texts from the getters. Uber level and gains carry over between
 * recalculations, so the same positions reached in another order can give other gains. Positions
 * are taken as given: refusing a falling level is left to the caller.
 */
#pragma once

// A compact second statement of the calculator's rules, written apart from
// the program (its own conversions, formatting and bookkeeping) so the random
// test can predict every display. Only the experience table, which is data,
// is shared.

#include "cls_experience.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

class ReferenceRules {
public:
    explicit ReferenceRules(QString separator) : separator_(std::move(separator)) {}

    // Interpolates between neighbouring entries: with 0 at level 0 and 70 at level 1, level 0.64
    // gives 44.8. The level must lie from 0 to 150, and at 150 the top entry stands in for the
    // missing next one.
    static double experience_of(double level)
    {
        const auto& table = cls_experience::xp_table;
        const int whole = static_cast<int>(std::floor(level));
        const double above = whole < 150 ? table[whole + 1] : table[150];
        return table[whole] + (level - std::floor(level)) * (above - table[whole]);
    }

    // Inverse of experience_of: the entry before the first one above the experience gives the
    // whole level. At the top the span is 0, and 150 is returned without dividing.
    static double level_of(double experience)
    {
        const auto& table = cls_experience::xp_table;
        const auto first_above = std::upper_bound(table.begin(), table.end(), experience);
        const int whole = std::min(150, static_cast<int>(first_above - table.begin()) - 1);
        const double span = (whole < 150 ? table[whole + 1] : table[150]) - table[whole];
        return span > 0 ? whole + (experience - table[whole]) / span : 150.0;
    }

    QString text(double number) const
    {
        char buf[48];
        // A negative zero becomes plain 0 first, since printf would show it as -0.
        std::snprintf(buf, sizeof buf, "%.15G", number == 0 ? 0.0 : number);
        return QString::fromLatin1(buf).replace(QLatin1Char('.'), separator_);
    }

    static double rounded(double number, double scale) { return std::rint(number * scale) / scale; }

    // Must run before the texts are read, as the constructor leaves them empty; recalculating at 0
    // fills displays_.
    void reset()
    {
        slot_experience_ = {};
        uber_level_ = 0;
        gains_ = {};
        accepted_ = {};
        level_texts_.fill(QStringLiteral("(0), 0"));
        locks_.clear();
        for (int skill = 0; skill < 4; ++skill) recalculate(skill, 0);
    }

    // One recalculation of skill i at slider position p, as the window ran it.
    void recalculate(int skill, int position)
    {
        static constexpr int slot_of_skill[4] = {0, 1, 2, 3};  // melee, ranged, cmagic, nmagic
        static constexpr double shares[4][3] = {
            {0.64, 0.27, 0.09}, {0.25, 0.62, 0.13}, {0.09, 0.18, 0.73}, {0.13, 0.17, 0.70}};
        accepted_[skill] = position;
        const double level = std::clamp(position / 100.0, 0.0, 150.0);
        slot_experience_[slot_of_skill[skill]] = experience_of(level);
        level_texts_[skill] = QStringLiteral("(%1), %2").arg(text(level), text(experience_of(level)));

        const auto& [melee, ranged, cmagic, nmagic] = slot_experience_;
        // The order of the additions matters, as floating-point sums can differ in the last bit.
        // The total stops at the level 150 entry.
        const double uber_xp = std::min(((melee + ranged) + nmagic) + cmagic, cls_experience::xp_table[150]);
        const double previous = uber_level_;
        uber_level_ = level_of(uber_xp);
        // The change in Uber level is shared out by the row of the skill that moved, and a row
        // adds up to 1. Melee taking Uber from 0 to 1 adds 0.64, 0.27 and 0.09.
        for (int a = 0; a < 3; ++a) gains_[a] += (uber_level_ - previous) * shares[skill][a];

        displays_.clear();
        displays_ << QStringLiteral("(%1), %2").arg(text(rounded(uber_level_, 1e4)), text(uber_xp));
        for (double gain : gains_)
            displays_
                << QStringLiteral("(%1), %2").arg(text(rounded(gain + 10, 100)), text(rounded(experience_of(gain), 1)));
        const auto [str, dex, intel] = gains_;
        // With those gains this is 48.216 + 12.446 + 10.682 = 71.344, shown as 71; mana below is
        // 1.64 + 5.08 + 27.25 = 33.97, shown as 33.
        displays_ << text(std::floor(((str + 1) * 2.1) * 14 + ((dex + 1) * 0.7) * 14 + ((intel + 1) * 0.7) * 14));
        displays_ << text(std::floor((str + 1) + (dex + 1) * 4 + (intel + 1) * 25));
    }

    void toggle_lock(int skill)
    {
        const auto found = std::find(locks_.begin(), locks_.end(), skill);
        if (found == locks_.end())
            locks_.push_back(skill);
        else
            locks_.erase(found);
    }

    // A lock's place in locks_ is its number: locking 2 and then 0 gives 2, U, 1, U, and unlocking
    // 2 moves 0 up to 1.
    QStringList lock_captions() const
    {
        QStringList captions(4, QStringLiteral("U"));
        for (std::size_t n = 0; n < locks_.size(); ++n) captions[locks_[n]] = QString::number(n + 1);
        return captions;
    }

    // True when both stand at the same state: the same accepted positions,
    // locks, experience and Uber level, and the same gains bit for bit.
    bool same_state(const ReferenceRules& other) const
    {
        // Comparing bits tells 0.0 from -0.0, which == would not.
        auto bits = [](const auto& values) {
            std::vector<std::uint64_t> out;
            for (double v : values) out.push_back(std::bit_cast<std::uint64_t>(v));
            return out;
        };
        return accepted_ == other.accepted_ && locks_ == other.locks_ &&
               bits(slot_experience_) == bits(other.slot_experience_) && bits(gains_) == bits(other.gains_) &&
               std::bit_cast<std::uint64_t>(uber_level_) == std::bit_cast<std::uint64_t>(other.uber_level_);
    }

    const std::vector<int>& locks() const { return locks_; }
    int accepted(int skill) const { return accepted_[skill]; }
    const QString& level_text(int skill) const { return level_texts_[skill]; }
    const QStringList& displays() const { return displays_; }  // Uber, 3 attributes, hit points, mana

private:
    QString separator_;
    std::array<double, 4> slot_experience_{};
    double uber_level_ = 0;
    std::array<double, 3> gains_{};
    std::array<int, 4> accepted_{};
    std::array<QString, 4> level_texts_;
    std::vector<int> locks_;
    QStringList displays_;
};
