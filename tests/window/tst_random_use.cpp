// Long random use of the real window: thousands of seeded sequences of what a
// person can do, each display checked after every action against a separate
// statement of the rules. Replay a failure with VKCALC_RANDOM_SEED=<seed>.
#include "reference_rules.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QLocale>
#include <QTest>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

// Draws actions from one seeded random stream, plays them on a real window and checks it after
// each one against ReferenceRules. Where an action's outcome can be foretold, slider positions,
// and for advances the exact list of recalculations, are predicted without asking the window. The
// recalculations the window reports are then replayed into the reference, whose texts and locks
// must match the display. The reference keeps its own undo history, and a second window receives
// each checked state as a pasted plan. State runs on from one sequence to the next, so a failure
// is replayed from the start of the run.
class RandomUseTest : public QObject {
    Q_OBJECT

    enum Action {
        // Up means towards a higher level here, which on the slider is the part that adds to its
        // value.
        ArrowUp,
        ArrowDown,
        TrackUp,
        TrackDown,
        KeyRight,
        KeyLeft,
        KeyPageDown,
        KeyPageUp,
        KeyHome,
        KeyEnd,
        WheelUp,
        WheelDown,
        DragUp,
        DragDown,
        ToggleLock,
        AdvanceTenth,
        AdvanceLevel,
        HoldLeft,
        HoldRight,
        Reset,
        About,
        Undo,
        Redo,
        // Must stay last, as it sets the upper end of the draw. Adding or reordering actions
        // changes what a given seed plays.
        ActionCount
    };

    // One stream feeds all sequences, so an extra draw anywhere shifts each later action. The
    // standard leaves the distribution's algorithm open, so a seed is sure to replay alike only
    // with the same standard library.
    std::mt19937 random;
    // Lives through the whole run and takes in one plan after another, so each paste must fully
    // replace the one before.
    std::unique_ptr<frm_main> mirror;

    // The reference's own history, one entry per action that changed its
    // state, bounded as the window's is; it knows nothing of the window's.
    static constexpr std::size_t steps_kept = 1000;
    // A deque, because new steps go on at the back while the oldest fall off the front once the
    // limit is passed.
    std::deque<ReferenceRules> undone_to;  // the states before each step, oldest first
    // States taken back by undo; the next one to redo is at the back.
    std::vector<ReferenceRules> redone_to;

    void remember(const ReferenceRules& before, const ReferenceRules& after)
    {
        // An action without effect, such as a downward key, is no step: it adds nothing to undo
        // and leaves redo as it was.
        if (after.same_state(before)) return;
        undone_to.push_back(before);
        if (undone_to.size() > steps_kept) undone_to.pop_front();
        // A new step after an undo makes the states ahead of it unreachable.
        redone_to.clear();
    }
    // Both ends are included.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

private slots:
    void initTestCase() { pin_test_style(); }

    void random_sequences_match_the_rules()
    {
        // The default seed is fixed, so an ordinary run plays the same actions each time.
        const unsigned seed = qEnvironmentVariableIsSet("VKCALC_RANDOM_SEED")
                                  ? qEnvironmentVariable("VKCALC_RANDOM_SEED").toUInt()
                                  : 20261213u;
        const int sequences = qEnvironmentVariableIsSet("VKCALC_RANDOM_SEQUENCES")
                                  ? qEnvironmentVariableIntValue("VKCALC_RANDOM_SEQUENCES")
                                  : 2000;
        // With the default 2000 sequences this comes to 50,000 actions, fewer those that find no
        // slider part to click.
        const int actions_per_sequence = 25;
        random.seed(seed);

        auto window = std::make_unique<RecordingWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Every state visited is also copied as a plan and pasted here.
        mirror = std::make_unique<frm_main>();
        // The texts are compared as strings, so the reference must write the same decimal sign as
        // the system locale gives.
        ReferenceRules rules(QLocale::system().decimalPoint());
        for (int s = 0; s < sequences; ++s) {
            // The reset is a step in the window's history too. Recording it keeps both histories
            // aligned, and an undo may lead back into the sequence before.
            const ReferenceRules before_reset = rules;
            QTest::mouseClick(reset_button(window.get()), Qt::LeftButton);
            rules.reset();
            remember(before_reset, rules);
            // Drops what was recorded up to here, so the indices taken for each action count from
            // a short list. Both lists are cleared together because entry k of one belongs to
            // entry k of the other.
            window->recalculations.clear();
            window->positions.clear();
            for (int a = 0; a < actions_per_sequence; ++a) {
                const QString where = QStringLiteral("seed %1, sequence %2, action %3").arg(seed).arg(s).arg(a);
                play_one_action(window.get(), rules, where);
                // QFAIL leaves only the function it stands in, so the loop has to ask whether the
                // action failed.
                if (QTest::currentTestFailed()) return;
            }
        }
    }

private:
    void play_one_action(RecordingWindow* w, ReferenceRules& rules, const QString& where)
    {
        const auto action = static_cast<Action>(pick(0, ActionCount - 1));
        // Drawn for each action, even for those that use no skill.
        const int skill = pick(0, 3);
        ScrollBar* bar = slider(w, skill);
        const std::array<int, 4> before = {rules.accepted(0), rules.accepted(1), rules.accepted(2), rules.accepted(3)};
        // Starts out as no movement, so an action that predicts nothing more requires the sliders
        // to stay where they were.
        std::array<int, 4> expected = before;  // where the sliders must stand afterwards; -1: unpredicted
        // Levels cannot be lowered by hand, so a negative step is clamped back to the start: from
        // 14995, +10 gives 15000 and -10 gives 14995.
        auto raise = [&](int j, int by) { expected[j] = std::clamp(before[j] + by, before[j], 15000); };
        // An advance, predicted from the reference's own lock list: each
        // locked skill in lock order is stepped (one recalculation through
        // its slider's change, when it moves) and handled once more directly.
        std::vector<std::pair<int, int>> predicted;  // skill and position of each recalculation
        bool recalculations_predicted = false;
        // With locks 1 then 0 at positions 0 and 30, a step of 10 predicts 1@10, 1@10, 0@40, 0@40.
        // A skill past the limit does not move and is listed once. Repeated times build on the
        // positions already reached.
        auto advance = [&](int step, int limit, int times) {
            recalculations_predicted = true;
            for (int t = 0; t < times; ++t) {
                for (int j : rules.locks()) {
                    if (expected[j] <= limit) {
                        expected[j] += step;
                        predicted.emplace_back(j, expected[j]);
                    }
                    predicted.emplace_back(j, expected[j]);
                }
            }
        };
        // Entries from this index on belong to the current action.
        const std::size_t first_new = w->recalculations.size();
        const ReferenceRules before_action = rules;
        bool from_history = false;  // the reference moved through its own history
        QString what;

        switch (action) {
        case ArrowUp:
        case ArrowDown:
        case TrackUp:
        case TrackDown: {
            const bool up = action == ArrowUp || action == TrackUp;
            const bool arrow = action == ArrowUp || action == ArrowDown;
            const auto part = arrow ? (up ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine)
                                    : (up ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage);
            // The area depends on where the thumb stands now, so it is worked out anew for each
            // click.
            const QRect area = scroll_bar_part(bar, part);
            if (area.isEmpty()) return;  // the thumb covers the track at an end
            QTest::mouseClick(bar, Qt::LeftButton, {}, area.center());
            // A click on the lower side leaves the prediction at the old position, so the slider
            // must come back to it.
            if (up) raise(skill, arrow ? 1 : 10);
            what = QStringLiteral("click on slider %1").arg(skill);
            break;
        }
        case KeyRight:
        case KeyLeft:
        case KeyPageDown:
        case KeyPageUp:
        case KeyHome:
        case KeyEnd: {
            // Home and End carry the whole range as their step, and the clamp in raise turns that
            // into the old position or 15000.
            static const std::map<int, std::pair<Qt::Key, int>> keys = {
                {KeyRight, {Qt::Key_Right, 1}},        {KeyLeft, {Qt::Key_Left, -1}},
                {KeyPageDown, {Qt::Key_PageDown, 10}}, {KeyPageUp, {Qt::Key_PageUp, -10}},
                {KeyHome, {Qt::Key_Home, -15000}},     {KeyEnd, {Qt::Key_End, 15000}}};
            const auto [key, by] = keys.at(action);
            bar->setFocus();
            QTest::keyClick(bar, key);
            raise(skill, by);
            what = QStringLiteral("key on slider %1").arg(skill);
            break;
        }
        case WheelUp:
        case WheelDown:
            wheel(bar, action == WheelUp ? 120 : -120);
            // How far the wheel moves is left open. The replay below still requires that the level
            // never drops and that the slider rests where the last recalculation put it.
            expected[skill] = -1;
            what = QStringLiteral("wheel on slider %1").arg(skill);
            break;
        case DragUp:
        case DragDown:
            drag_thumb(bar, action == DragUp ? pick(1, 120) : -pick(1, 120), pick(1, 8));
            expected[skill] = -1;
            what = QStringLiteral("drag on slider %1").arg(skill);
            break;
        case ToggleLock:
            QTest::mouseClick(lock_box(w, skill), Qt::LeftButton);
            // Locking predicts no movement, so all four sliders must stay put.
            rules.toggle_lock(skill);
            what = QStringLiteral("lock %1").arg(skill);
            break;
        case AdvanceTenth:
        case AdvanceLevel: {
            const int b = action == AdvanceTenth ? 0 : 1;
            QTest::mouseClick(advance_button(w, b), Qt::LeftButton);
            // The limit is 15000 less the step, so no skill can overshoot: at 14950 the tenth
            // button still moves it to 14960, while the level button leaves it there.
            advance(b ? 100 : 10, b ? 14900 : 14990, 1);
            what = QStringLiteral("advance %1").arg(b);
            break;
        }
        case HoldLeft:
        case HoldRight: {
            const int b = pick(0, 1);
            const int ticks = pick(0, 4);
            const Qt::MouseButton button = action == HoldLeft ? Qt::LeftButton : Qt::RightButton;
            QTest::mousePress(advance_button(w, b), button);
            // The repeat is driven by hand, so the number of steps does not depend on how fast the
            // test runs.
            for (int t = 0; t < ticks; ++t) hold_timer(w, b)->tick();
            QTest::mouseRelease(advance_button(w, b), button);
            // A left press counts as one advance of its own besides the ticks, a right press does
            // not: three ticks give four advances on the left and three on the right. With none at
            // all, the empty prediction means nothing may recalculate.
            advance(b ? 100 : 10, b ? 14900 : 14990, ticks + (button == Qt::LeftButton ? 1 : 0));
            what = QStringLiteral("hold %1 for %2 ticks").arg(b).arg(ticks);
            if (hold_timer(w, b)->enabled()) QFAIL(qPrintable(where + ": the repeat outlived the hold"));
            break;
        }
        case Reset:
            QTest::mouseClick(reset_button(w), Qt::LeftButton);
            rules.reset();
            expected = {0, 0, 0, 0};
            what = QStringLiteral("reset");
            break;
        case About: {
            // Must exist before the click, which opens a modal box.
            ModalWatcher watcher;
            QTest::mouseClick(about_button(w), Qt::LeftButton);
            if (watcher.seen.size() != 1) QFAIL(qPrintable(where + ": About did not show once"));
            // A window manager gives the input back after the box; here the test does.
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w)) QFAIL(qPrintable(where + ": the window did not come back"));
            what = QStringLiteral("about");
            break;
        }
        case Undo:
        case Redo: {
            // Sent to whatever has focus, as a person's keys would be, so the shortcuts must work
            // from any control that earlier actions left focused.
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : w;
            const bool undo = action == Undo;
            if (undo)
                QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
            else if (pick(0, 1))
                QTest::keyClick(focus, Qt::Key_Y, Qt::ControlModifier);
            else
                QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            // With nothing to undo or redo the reference stays as it is, and the checks below then
            // require the same of the window.
            if (undo && !undone_to.empty()) {
                redone_to.push_back(rules);
                rules = undone_to.back();
                undone_to.pop_back();
            } else if (!undo && !redone_to.empty()) {
                // Needs no limit check: redo only puts back entries that undo took out, so the
                // total cannot grow.
                undone_to.push_back(rules);
                rules = redone_to.back();
                redone_to.pop_back();
            }
            from_history = true;
            // The positions come from the reference's own history, so a window that restores the
            // wrong step is caught.
            for (int j = 0; j < 4; ++j) expected[j] = rules.accepted(j);
            what = undo ? QStringLiteral("undo") : QStringLiteral("redo");
            break;
        }
        // Never drawn; it is here so that the switch names each enumerator.
        case ActionCount: break;
        }

        if (recalculations_predicted) {
            std::vector<std::pair<int, int>> ran;
            for (std::size_t k = first_new; k < w->recalculations.size(); ++k)
                ran.emplace_back(w->recalculations[k], w->positions[k]);
            // Order and repeats count as well as positions, since a result may depend on the order
            // in which skills are handled.
            if (ran != predicted)
                QFAIL(qPrintable(QStringLiteral("%1 (%2), locks %3: recalculated %4, predicted %5")
                                     .arg(where, what, as_text(rules.locks()), as_text(ran), as_text(predicted))));
        }

        // History has to put back stored results, not work them out again.
        if (from_history && w->recalculations.size() != first_new)
            QFAIL(qPrintable(where + " (" + what + "): an undo or redo recalculated"));

        // Replay the recalculations the action caused; levels never went down.
        for (std::size_t k = first_new; k < w->recalculations.size(); ++k) {
            const int i = w->recalculations[k];
            const int position = w->positions[k];
            // An equal position is allowed, because an advance handles a skill once more where it
            // already stands.
            if (position < rules.accepted(i))
                QFAIL(qPrintable(QStringLiteral("%1 (%2): skill %3 recalculated at %4, below %5")
                                     .arg(where, what)
                                     .arg(i)
                                     .arg(position)
                                     .arg(rules.accepted(i))));
            rules.recalculate(i, position);
        }

        // Comes after the replay, when the reference holds the finished state. Undo and redo have
        // already moved their entries; recording them here would add a step and clear redo.
        if (!from_history) remember(before_action, rules);

        for (int j = 0; j < 4; ++j) {
            const QString context = QStringLiteral("%1 (%2), skill %3").arg(where, what).arg(j);
            const int at = slider(w, j)->position();
            // Two separate checks: the slider must agree with the last recalculation and, unless
            // the prediction is -1, with the position foretold.
            if (at != rules.accepted(j) || (expected[j] >= 0 && at != expected[j]))
                QFAIL(qPrintable(context + QStringLiteral(": slider at %1, accepted %2, predicted %3")
                                               .arg(at)
                                               .arg(rules.accepted(j))
                                               .arg(expected[j])));
            if (level_box(w, j)->text() != rules.level_text(j))
                QFAIL(qPrintable(context + ": level box " + level_box(w, j)->text() + " != " + rules.level_text(j)));
        }
        expect_same_plan_in_the_mirror(w, where + " (" + what + ")");
        if (QTest::currentTestFailed()) return;

        if (lock_captions(w) != rules.lock_captions())
            QFAIL(qPrintable(where + " (" + what + "): locks " + lock_captions(w).join(',')));
        // An empty list from the reference means it makes no statement about these displays, so
        // they are not compared.
        if (!rules.displays().isEmpty() && displays(w) != rules.displays())
            QFAIL(qPrintable(where + " (" + what + "): " + displays(w).join(" | ") +
                             "  !=  " + rules.displays().join(" | ")));
    }

    // The window's plan, copied and pasted into a second window, gives the
    // same state to the last bit and the same texts in every display.
    void expect_same_plan_in_the_mirror(RecordingWindow* w, const QString& where)
    {
        w->copy_plan();
        mirror->paste_plan();
        const CalculatorState original = w->take();
        const CalculatorState pasted = mirror->take();
        // Comparing the state finds differences that the rounded texts would hide.
        if (!same_results(pasted, original)) QFAIL(qPrintable(where + ": the pasted plan's state differs"));
        for (int j = 0; j < 4; ++j) {
            if (level_box(mirror.get(), j)->text() != level_box(w, j)->text() ||
                lock_box(mirror.get(), j)->text() != lock_box(w, j)->text() ||
                slider(mirror.get(), j)->position() != slider(w, j)->position())
                QFAIL(qPrintable(where + QStringLiteral(": the pasted plan's skill %1 differs").arg(j)));
        }
        if (displays(mirror.get()) != displays(w))
            QFAIL(qPrintable(where + ": the pasted plan shows " + displays(mirror.get()).join(" | ")));
    }

    static QString as_text(const std::vector<int>& skills)
    {
        QStringList parts;
        for (int skill : skills) parts << QString::number(skill);
        return QStringLiteral("[%1]").arg(parts.join(','));
    }

    // Skill@position for each recalculation.
    static QString as_text(const std::vector<std::pair<int, int>>& recalculations)
    {
        // The example locks 1 and 0 above would read [1@10 1@10 0@40 0@40].
        QStringList parts;
        for (const auto& [skill, position] : recalculations) parts << QStringLiteral("%1@%2").arg(skill).arg(position);
        return QStringLiteral("[%1]").arg(parts.join(' '));
    }

    static QStringList lock_captions(QWidget* w)
    {
        QStringList captions;
        for (int i = 0; i < 4; ++i) captions << lock_box(w, i)->text();
        return captions;
    }

    static QStringList displays(QWidget* w)
    {
        // The order must match that of the reference's own list, as the two are compared entry by
        // entry.
        return {uber_box(w)->text(),         attribute_box(w, 0)->text(), attribute_box(w, 1)->text(),
                attribute_box(w, 2)->text(), hit_points(w)->text(),       mana(w)->text()};
    }
};

VKCALC_TEST_MAIN(RandomUseTest)
#include "tst_random_use.moc"
