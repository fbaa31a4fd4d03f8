// The calculator state as one value, taken and put back, and the history's
// way through it: an undo or a redo puts back a whole state, so nothing
// recalculates and the hidden record comes back to the last bit.
#include "frm_main.h"

#include "undo_redo.h"

#include <QSignalBlocker>

CalculatorState frm_main::take() const
{
    CalculatorState state;
    state.positions = skill_prev;
    state.lock_order = lock_order;
    state.str_gain = str_gain;
    state.dex_gain = dex_gain;
    state.int_gain = int_gain;
    if (char_exp) state.record = *char_exp;
    return state;
}

void frm_main::put_back(const CalculatorState& state)
{
    char_exp = std::make_unique<cls_experience>(state.record);
    str_gain = state.str_gain;
    dex_gain = state.dex_gain;
    int_gain = state.int_gain;
    skill_prev = state.positions;
    lock_order = state.lock_order;

    // The controls are set with their notifications held back: the state is
    // whole already, and a handler would take it for the user's move.
    for (int i = hs_Skill.lbound(); i <= hs_Skill.ubound(); ++i) {
        const QSignalBlocker quiet(&hs_Skill(i));
        hs_Skill(i).set_position(skill_prev[i]);
        show_skill_level(i);
    }
    for (int i = chk_Lock.lbound(); i <= chk_Lock.ubound(); ++i) {
        const QSignalBlocker quiet(&chk_Lock(i));
        chk_Lock(i).set_checked(lock_order[i] > 0);
        show_lock_order(i);
    }
    // As the last recalculation wrote them: its Uber level is the record's latest.
    show_uber(record().mvaruber_lvl, record().uber_xp());
    show_attributes();
    show_points();
}

void frm_main::undo()
{
    const History::Step* step = undo_redo_->undo();
    if (!step) {
        announce(QStringLiteral("Nothing to undo"));
        return;
    }
    put_back(step->before);
    announce_history(true, *step);
}

void frm_main::redo()
{
    const History::Step* step = undo_redo_->redo();
    if (!step) {
        announce(QStringLiteral("Nothing to redo"));
        return;
    }
    put_back(step->after);
    announce_history(false, *step);
}
