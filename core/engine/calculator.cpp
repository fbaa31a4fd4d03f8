// The window's handlers on the engine's own state: start-up and reset, the
// recalculation, the sliders, the locks and the advance buttons.
#include "calculator.h"

#include "calculator_rules.h"

#include <algorithm>
#include <utility>

Calculator::Calculator(std::string decimal_separator, Front* front)
    : front_(front ? front : &no_front_), decimal_separator_(std::move(decimal_separator))
{
}

Calculator::~Calculator() = default;

cls_experience& Calculator::record()
{
    if (!char_exp) char_exp = std::make_unique<cls_experience>();
    return *char_exp;
}

// A slider set by the calculator itself raises its change notification, and
// the handling runs before the setter returns; an unchanged position raises
// nothing.
void Calculator::set_position(int i, int position)
{
    if (position_[i] == position) return;
    position_[i] = position;
    front_->slider_set(i, position);
    hs_Skill_Change(i, position);
}

// Likewise a lock box: its click notification follows every real change.
void Calculator::set_checked(int i, bool checked)
{
    if (checked_[i] == checked) return;
    checked_[i] = checked;
    front_->lock_set(i, checked);
    chk_Lock_Click(i, checked);
}

bool Calculator::move_slider(int i, int position, bool dragging)
{
    if (i < 0 || i >= skill_count) return false;
    position = std::clamp(position, 0, position_maximum);
    if (position_[i] == position) return false;
    if (dragging)
        hs_Skill_Scroll(i, position);
    else
        hs_Skill_Change(i, position);
    return true;
}

bool Calculator::set_lock(int i, bool checked)
{
    if (i < 0 || i >= skill_count || checked_[i] == checked) return false;
    chk_Lock_Click(i, checked);
    return true;
}

int Calculator::slider_position(int i) const { return position_[i]; }

bool Calculator::lock_checked(int i) const { return checked_[i]; }

// ---- Start-up and reset -------------------------------------------------------

void Calculator::Form_Load() { cmd_Reset_Click(); }

void Calculator::cmd_Reset_Click()
{
    change_starting(Gesture::Reset);
    str_gain = 0;
    dex_gain = 0;
    int_gain = 0;
    char_exp = std::make_unique<cls_experience>();  // the old record goes with it

    for (int i = 0; i < skill_count; ++i) {
        skill_prev[i] = 0;  // first, so the move back to 0 is not refused
        set_position(i, 0);
        update_stats(i);
    }
    for (int i = 0; i < skill_count; ++i) {
        set_checked(i, false);
        lock_order[i] = 0;
        front_->lock_caption_written(i);
    }
}

// ---- Recalculation ------------------------------------------------------------

void Calculator::update_stats(int i)
{
    if (front_->recalculation_starting(i)) {
        recalculate(i);
        return;
    }
    front_->recalculation_failed();  // "Cannot level backward.  Resetting data."
    cmd_Reset_Click();
}

void Calculator::recalculate(int i)
{
    const bool is_skill = i >= 0 && i < skill_count;

    if (is_skill) {
        const double level = position_[i] / 100.0;
        (record().*skill_rules[i].set_level)(level);
    }

    // The Uber box and the other displays are written from what this leaves:
    // the record's latest Uber level and the gains (see the texts).
    record().uber_lvl();

    if (is_skill) {
        // The whole rise of the Uber level since the last recalculation is
        // credited to skill i, so the order of raises matters.
        const SkillRule& rule = skill_rules[i];
        str_gain += (record().mvaruber_lvl - record().mvaruber_lvl_prev) * rule.strength_share;
        dex_gain += (record().mvaruber_lvl - record().mvaruber_lvl_prev) * rule.dexterity_share;
        int_gain += (record().mvaruber_lvl - record().mvaruber_lvl_prev) * rule.intelligence_share;
    }
    front_->results_written(is_skill);
}

// ---- Skill sliders --------------------------------------------------------------

// A slider's position never leaves its range, whoever reports it.
void Calculator::hs_Skill_Change(int i, int position)
{
    if (i < 0 || i >= skill_count) return;
    position_[i] = std::clamp(position, 0, position_maximum);
    skill_slider_moved(i);
}

void Calculator::hs_Skill_Scroll(int i, int position)
{
    if (i < 0 || i >= skill_count) return;
    position_[i] = std::clamp(position, 0, position_maximum);
    skill_slider_moved(i);
}

void Calculator::skill_slider_moved(int i)
{
    change_starting(Gesture::SliderMove);
    const int position = position_[i];
    if (skill_prev[i] > position) {
        // Levels never go down: put the slider back. That is a change of its
        // own, handled (and accepted) before set_position returns.
        set_position(i, skill_prev[i]);
        return;
    }
    skill_prev[i] = static_cast<std::int16_t>(position);
    front_->level_box_written(i);
    update_stats(i);
}

// ---- Locks and advance buttons ----------------------------------------------------

void Calculator::chk_Lock_Click(int i, bool checked)
{
    if (i < 0 || i >= skill_count) return;
    checked_[i] = checked;
    // A click reported again finds the lock as it says: numbering it again,
    // or renumbering the others, would break the order.
    if ((lock_order[i] > 0) == checked) return;
    change_starting(Gesture::LockToggle);
    if (checked) {
        std::int16_t highest = 0;
        for (int j = 0; j < skill_count; ++j)
            if (lock_order[j] > highest) highest = lock_order[j];
        lock_order[i] = static_cast<std::int16_t>(highest + 1);
        front_->lock_caption_written(i);
    } else {
        const std::int16_t released = lock_order[i];
        for (int j = 0; j < skill_count; ++j) {
            if (lock_order[j] > released) {
                --lock_order[j];
                front_->lock_caption_written(j);
            }
        }
        lock_order[i] = 0;
        front_->lock_caption_written(i);
    }
}

void Calculator::cmd_lock_Click(int b)
{
    if (b < 0 || b >= advance_button_count) return;
    change_starting(Gesture::Advance);
    const AdvanceRule& rule = advance_rules[b];
    for (int n = 1; n <= skill_count; ++n) {
        for (int j = 0; j < skill_count; ++j) {
            if (lock_order[j] != n) continue;
            if (position_[j] <= rule.limit) set_position(j, position_[j] + rule.step);
            hs_Skill_Change(j, position_[j]);
        }
    }
}
