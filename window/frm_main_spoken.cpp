// What a listener hears after an action: the results in words, and what the
// action did, said as a screen reader's notification (see accessibility.h).
#include "frm_main.h"

#include "spoken_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>

QString frm_main::results_in_words() const
{
    spoken_text::Results results;
    results.uber_box = txt_uber->text();
    for (int a = 0; a < 3; ++a) results.attribute_boxes[a] = txt_attributes(a).text();
    results.hit_points = lbl_hitpoints->text();
    results.mana = lbl_mana->text();
    return spoken_text::results_in_words(results);
}

void frm_main::announce_lock(int i)
{
    QString said = lbl_skills(i).text() + u' ' + spoken_text::lock_in_words(lock_order[i]);
    // The locks after it have moved up a place: say the order left.
    if (lock_order[i] == 0 && locks_in_words() != QLatin1String("none"))
        said += QStringLiteral(". Locked: ") + locks_in_words();
    announce(said);
}

// The lock order as "Melee 1st, Ranged 2nd", or "none".
QString frm_main::locks_in_words() const
{
    QStringList locked;
    for (int n = 1; n <= 4; ++n)
        for (int j = chk_Lock.lbound(); j <= chk_Lock.ubound(); ++j)
            if (lock_order[j] == n) locked << lbl_skills(j).text() + u' ' + spoken_text::ordinal(n);
    return locked.isEmpty() ? QStringLiteral("none") : locked.join(QStringLiteral(", "));
}

void frm_main::announce_advance()
{
    QStringList advanced;
    for (int n = 1; n <= 4; ++n)
        for (int j = hs_Skill.lbound(); j <= hs_Skill.ubound(); ++j)
            if (lock_order[j] == n)
                advanced << QStringLiteral("%1 %2").arg(lbl_skills(j).text(),
                                                        spoken_text::level_of(txt_skill_lvl(j).text()));
    if (advanced.isEmpty()) {
        announce(QStringLiteral("Nothing advanced: no skill is locked"));
        return;
    }
    announce(QStringLiteral("Advanced %1. %2").arg(advanced.join(QStringLiteral(", ")), results_in_words()));
}

void frm_main::announce_reset() { announce(QStringLiteral("All reset. %1").arg(results_in_words())); }

// "Undone: Melee back to 12.34. Uber 12.34, …", "Redone: Reset All. Uber 0, …"
void frm_main::announce_history(bool undone, const History::Step& step)
{
    const CalculatorState& from = undone ? step.after : step.before;
    const CalculatorState& to = undone ? step.before : step.after;
    QStringList changes;
    if (step.gesture == Gesture::Reset) {
        changes << QStringLiteral("Reset All");
    } else {
        for (int i = hs_Skill.lbound(); i <= hs_Skill.ubound(); ++i)
            if (from.positions[i] != to.positions[i])
                changes << QStringLiteral("%1 %2 %3")
                               .arg(lbl_skills(i).text(), QLatin1String(undone ? "back to" : "to"),
                                    spoken_text::level_of(txt_skill_lvl(i).text()));
        if (from.lock_order != to.lock_order)
            changes << QStringLiteral("locks %1%2").arg(QLatin1String(undone ? "back to " : ""), locks_in_words());
    }
    announce(
        QStringLiteral("%1: %2. %3")
            .arg(QLatin1String(undone ? "Undone" : "Redone"), changes.join(QStringLiteral(", ")), results_in_words()));
}
