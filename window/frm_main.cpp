#include "frm_main.h"

#include "about_text.h"
#include "calculator_rules.h"
#include "controls/caption.h"
#include "controls/disconnect.h"
#include "controls/message_box.h"
#include "display_text.h"
#include "fitting_style.h"
#include "layout.h"
#include "spoken_text.h"
#include "undo_redo.h"
#include "window_actions.h"
#include "window_font.h"

#include <QContextMenuEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStandardPaths>
#include <cmath>

frm_main::frm_main(QWidget* parent) : QWidget(parent)
{
    accessibility::install();
    setObjectName(QStringLiteral("frm_main"));
    setWindowTitle(QStringLiteral("Varkmoor: Experience Calculator"));
    setWindowIcon(QIcon(QStringLiteral(":/vkcalc/icon.ico")));
    QFont font(window_font::family(), 8);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    decimal_separator_ = QLocale::system().decimalPoint().toStdString();

    layout::build(this);
    use_fitting_style(this);  // the table's pixel sizes hold under any desktop style
    for (int b = 0; b < 2; ++b)
        (new HoldTimer(b, hold_first_repeat_ms, this))->setObjectName(QStringLiteral("hold_timer(%1)").arg(b));

    hs_Skill.find(this, "hs_Skill");
    txt_skill_lvl.find(this, "txt_skill_lvl");
    lbl_skills.find(this, "lbl_skills");
    chk_Lock.find(this, "chk_Lock");
    cmd_lock.find(this, "cmd_lock");
    hold_timer.find(this, "hold_timer");
    txt_attributes.find(this, "txt_attributes");
    txt_uber = findChild<QLineEdit*>(QStringLiteral("txt_uber"));
    lbl_hitpoints = findChild<QLabel*>(QStringLiteral("lbl_hitpoints"));
    lbl_mana = findChild<QLabel*>(QStringLiteral("lbl_mana"));
    cmd_Reset = findChild<PushButton*>(QStringLiteral("cmd_Reset"));
    cmdAbout = findChild<PushButton*>(QStringLiteral("cmdAbout"));
    undo_redo_ = std::make_unique<UndoRedo>(this, [this] { return take(); });
    connect_handlers();

    Form_Load();  // every control exists now, and the window is not shown yet
    hs_Skill(0).setFocus();
    undo_redo_->start_recording();
    plan_folder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    setAcceptDrops(true);  // a plan file dropped on the window opens

    actions_ = new WindowActions(this, action_table());
    connect(undo_redo_.get(), &UndoRedo::changed, actions_, &WindowActions::refresh);
    actions_->refresh();
}

// Destroying the window hides its controls, and a held button ends its press
// on that hide: from here on no control may call this window's handlers.
frm_main::~frm_main() { disconnect_controls(this); }

// What the window offers beyond its controls, in the order of its context menu.
std::vector<WindowActions::Entry> frm_main::action_table()
{
    const auto key = [](QKeyCombination combination) { return QKeySequence(combination); };
    const auto always = std::function<bool()>();
    // clang-format off
    return {
        {"undo",  "&Undo",          {key(Qt::CTRL | Qt::Key_Z)}, [this] { undo(); }, [this] { return undo_redo_->can_undo(); }},
        {"redo",  "&Redo",          {key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), key(Qt::CTRL | Qt::Key_Y)},
                                                                 [this] { redo(); }, [this] { return undo_redo_->can_redo(); }},
        {},
        {"copy",  "&Copy",          {key(Qt::CTRL | Qt::Key_C)}, [this] { copy_plan(); },  always},
        {"paste", "&Paste",         {key(Qt::CTRL | Qt::Key_V)}, [this] { paste_plan(); }, always},
        {"open",  "&Open…",         {key(Qt::CTRL | Qt::Key_O)}, [this] { open_plan(); },  always},
        {"save",  "&Save plan as…", {key(Qt::CTRL | Qt::Key_S)}, [this] { save_plan(); },  always},
    };
    // clang-format on
}

void frm_main::connect_handlers()
{
    hs_Skill.connect(&ScrollBar::on_change, [this](int i) { hs_Skill_Change(i); });
    hs_Skill.connect(&ScrollBar::on_scroll, [this](int i) { hs_Skill_Scroll(i); });
    chk_Lock.connect(&ToggleBox::on_click, [this](int i) {
        chk_Lock_Click(i);
        if (chk_Lock(i).hasFocus()) announce_lock(i);  // the user's toggle, not a reset's
    });
    cmd_lock.connect(&PushButton::on_click, [this](int b) {
        cmd_lock_Click(b);
        announce_advance();
    });
    cmd_lock.connect(&PushButton::on_mouse_down, [this](int b) { cmd_lock_MouseDown(b); });
    cmd_lock.connect(&PushButton::on_mouse_up, [this](int b) { cmd_lock_MouseUp(b); });
    hold_timer.connect(&HoldTimer::on_tick, [this](int b) { hold_timer_Timer(b); });
    cmd_Reset->on_click = [this](int) {
        cmd_Reset_Click();
        announce_reset();
    };
    cmdAbout->on_click = [this](int) { cmdAbout_Click(); };
}

cls_experience& frm_main::record()
{
    if (!char_exp) char_exp = std::make_unique<cls_experience>();
    return *char_exp;
}

QString frm_main::text(double number) const
{
    char text[display_text::max_number_text];
    const auto length = display_text::write_number(text, number, decimal_separator_);
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

QString frm_main::box_text(double level, double experience) const
{
    char text[display_text::max_box_text];
    const auto length = display_text::write_box_text(text, level, experience, decimal_separator_);
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

// ---- Start-up and reset -------------------------------------------------------

void frm_main::Form_Load() { cmd_Reset_Click(); }

void frm_main::cmd_Reset_Click()
{
    undo_redo_->change_starting(Gesture::Reset);
    str_gain = 0;
    dex_gain = 0;
    int_gain = 0;
    char_exp = std::make_unique<cls_experience>();  // the old record goes with it

    for (int i = hs_Skill.lbound(); i <= hs_Skill.ubound(); ++i) {
        skill_prev[i] = 0;  // first, so the move back to 0 is not refused
        hs_Skill(i).set_position(0);
        update_stats(i);
    }
    for (int i = chk_Lock.lbound(); i <= chk_Lock.ubound(); ++i) {
        chk_Lock(i).set_checked(false);
        lock_order[i] = 0;
        show_lock_order(i);
    }
}

// ---- Recalculation ------------------------------------------------------------

void frm_main::update_stats(int i)
{
    try {
        recalculation_starting(i);
        recalculate(i);
    } catch (...) {
        show_message(this, QStringLiteral("Invalid Input"), QStringLiteral("Cannot level backward.  Resetting data."),
                     MessageIcon::Critical);
        cmd_Reset_Click();
    }
}

void frm_main::recalculate(int i)
{
    const bool is_skill = i >= 0 && i < static_cast<int>(skill_rules.size());

    if (is_skill) {
        const double level = hs_Skill(i).position() / 100.0;
        (record().*skill_rules[i].set_level)(level);
    }

    const double uber_level = record().uber_lvl();
    const double uber_experience = record().uber_xp();
    show_uber(uber_level, uber_experience);

    if (is_skill) {
        // The whole rise of the Uber level since the last recalculation is
        // credited to skill i, so the order of raises matters.
        const SkillRule& rule = skill_rules[i];
        str_gain += (record().mvaruber_lvl - record().mvaruber_lvl_prev) * rule.strength_share;
        dex_gain += (record().mvaruber_lvl - record().mvaruber_lvl_prev) * rule.dexterity_share;
        int_gain += (record().mvaruber_lvl - record().mvaruber_lvl_prev) * rule.intelligence_share;
        show_attributes();
    }
    show_points();
}

void frm_main::show_uber(double level, double experience)
{
    txt_uber->setText(box_text(display_text::round_to(level, 4), experience));
}

void frm_main::show_attributes()
{
    const std::array<double, 3> gains = {str_gain, dex_gain, int_gain};
    for (int a = 0; a < 3; ++a) {
        const double experience = record().lvl_to_xp(gains[a]);
        txt_attributes(a).setText(
            box_text(display_text::round_to(gains[a] + 10, 2), display_text::round_to(experience, 0)));
    }
}

void frm_main::show_points()
{
    double hit_points = ((str_gain + 1) * 2.1) * 14 + ((dex_gain + 1) * 0.7) * 14;
    hit_points = hit_points + ((int_gain + 1) * 0.7) * 14;
    set_caption(lbl_hitpoints, text(std::floor(hit_points)));

    double mana = (str_gain + 1) + (dex_gain + 1) * 4;
    mana = mana + (int_gain + 1) * 25;
    set_caption(lbl_mana, text(std::floor(mana)));
}

// ---- Skill sliders --------------------------------------------------------------

void frm_main::hs_Skill_Change(int Index) { skill_slider_moved(Index); }

void frm_main::hs_Skill_Scroll(int Index) { skill_slider_moved(Index); }

void frm_main::skill_slider_moved(int i)
{
    undo_redo_->change_starting(Gesture::SliderMove);
    const int position = hs_Skill(i).position();
    if (skill_prev[i] > position) {
        // Levels never go down: put the slider back. That is a change of its
        // own, handled (and accepted) before set_position returns.
        hs_Skill(i).set_position(skill_prev[i]);
        return;
    }
    skill_prev[i] = static_cast<std::int16_t>(position);
    show_skill_level(i);
    update_stats(i);
}

void frm_main::show_skill_level(int i)
{
    const double level = skill_prev[i] / 100.0;
    txt_skill_lvl(i).setText(box_text(level, record().lvl_to_xp(level)));
}

// ---- Locks and advance buttons ----------------------------------------------------

void frm_main::chk_Lock_Click(int Index)
{
    undo_redo_->change_starting(Gesture::LockToggle);
    if (chk_Lock(Index).checked()) {
        std::int16_t highest = 0;
        for (int j = chk_Lock.lbound(); j <= chk_Lock.ubound(); ++j)
            if (lock_order[j] > highest) highest = lock_order[j];
        lock_order[Index] = static_cast<std::int16_t>(highest + 1);
        show_lock_order(Index);
    } else {
        const std::int16_t released = lock_order[Index];
        for (int j = chk_Lock.lbound(); j <= chk_Lock.ubound(); ++j) {
            if (lock_order[j] > released) {
                --lock_order[j];
                show_lock_order(j);
            }
        }
        lock_order[Index] = 0;
        show_lock_order(Index);
    }
}

void frm_main::cmd_lock_Click(int Index)
{
    undo_redo_->change_starting(Gesture::Advance);
    const AdvanceRule& rule = advance_rules[Index];
    for (int n = 1; n <= 4; ++n) {
        for (int j = hs_Skill.lbound(); j <= hs_Skill.ubound(); ++j) {
            if (lock_order[j] != n) continue;
            if (hs_Skill(j).position() <= rule.limit) hs_Skill(j).set_position(hs_Skill(j).position() + rule.step);
            hs_Skill_Change(j);
        }
    }
}

void frm_main::cmd_lock_MouseDown(int Index)
{
    hold_timer(Index).set_enabled(true);  // the first repeat comes a second after the press
}

void frm_main::cmd_lock_MouseUp(int Index)
{
    hold_timer(Index).set_enabled(false);
    hold_timer(Index).set_interval(hold_first_repeat_ms);
}

void frm_main::hold_timer_Timer(int Index)
{
    // A release can go missing (it reached a modal box opened during the
    // hold, or another widget grabbed the mouse): the button then ends its
    // press as a release would, and a repeat never outlives the hold.
    cmd_lock(Index).check_press();
    if (!cmd_lock(Index).held()) {
        cmd_lock_MouseUp(Index);
        return;
    }
    hold_timer(Index).set_interval(hold_repeat_ms);
    cmd_lock_Click(Index);
}

// A lock box shows "U" or its place in the order; a listener hears it in words.
void frm_main::show_lock_order(int i)
{
    const int order = lock_order[i];
    set_caption(&chk_Lock(i), order > 0 ? text(order) : QStringLiteral("U"));
    const QString spoken = spoken_text::lock_in_words(order);
    if (chk_Lock(i).accessibleDescription() != spoken) chk_Lock(i).setAccessibleDescription(spoken);
}

// ---- About ----------------------------------------------------------------------

void frm_main::cmdAbout_Click()
{
    show_message(this, QString::fromLatin1(about_title), QString::fromLatin1(about_text), MessageIcon::None);
}

void frm_main::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse)
        actions_->popup(event->globalPos());
    else
        actions_->popup_at_focus();
}
