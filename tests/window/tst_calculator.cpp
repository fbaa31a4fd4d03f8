// The calculator at work on the real window: every display text is typed
// from the game's rules, never computed by the code under test.
#include "test_main.h"
#include "window_fixture.h"

#include <malloc.h>
#include <QLocale>
#include <QTest>
#include <memory>

using Texts = QStringList;  // Uber, Strength, Dexterity, Intelligence, hit points, mana

// Drives a shown calculator window through its sliders, lock boxes, buttons and keys, then
// compares its texts, positions and recalculation list with values typed in by hand. Qt Test calls
// init and cleanup around each test and each data row, so a test starts from a new window and may
// leave it in any state. The recalculation list holds skill indexes in the order they were
// handled. Tests clear it after their set-up moves, so that it shows just the step under test.
class CalculatorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingWindow> window;
    // Read once, when the test object is built, and used by local for every expected text.
    QString separator = QLocale::system().decimalPoint();

    // The rules' texts use "."; shown with the user's separator.
    QString local(QString text) const { return text.replace('.', separator); }

    // Reads the six summary boxes in the order given at Texts, so that one comparison covers them
    // all and a failure shows which entry differs.
    Texts displays() const
    {
        QWidget* w = window.get();
        return {uber_box(w)->text(),         attribute_box(w, 0)->text(), attribute_box(w, 1)->text(),
                attribute_box(w, 2)->text(), hit_points(w)->text(),       mana(w)->text()};
    }

    // The captions of the four lock boxes by skill index: "U" for an unlocked skill, otherwise its
    // place in the lock order.
    QStringList lock_captions() const
    {
        QStringList captions;
        for (int i = 0; i < 4; ++i) captions << lock_box(window.get(), i)->text();
        return captions;
    }

    // Slider positions by skill index, in hundredths of a level: 1234 stands for level 12.34.
    QList<int> positions() const
    {
        QList<int> result;
        for (int i = 0; i < 4; ++i) result << slider(window.get(), i)->position();
        return result;
    }

    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

private slots:
    // Runs once before the first init, so the style is pinned before any test window exists.
    void initTestCase() { pin_test_style(); }

    void init()
    {
        window = std::make_unique<RecordingWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Cleared after the window is exposed, so recalculations made while it opens are not
        // counted by the tests.
        window->recalculations.clear();
    }

    void cleanup() { window.reset(); }

    void starts_in_the_reset_state()
    {
        QCOMPARE(displays(), (Texts{"(0), 0", "(10), 0", "(10), 0", "(10), 0", "49", "30"}));
        for (int i = 0; i < 4; ++i) QCOMPARE(level_box(window.get(), i)->text(), QStringLiteral("(0), 0"));
        QCOMPARE(lock_captions(), (QStringList{"U", "U", "U", "U"}));
        QCOMPARE(positions(), (QList<int>{0, 0, 0, 0}));
        // The keyboard test relies on this: its first key goes to whatever has the focus.
        QCOMPARE(QApplication::focusWidget(), slider(window.get(), 0));
    }

    // Moves are applied from left to right, and their order matters. Melee and Ranged both at
    // level 1 give Uber 140 experience, 70 from each, in either order, but the attributes, hit
    // points and mana differ, so both orders have a row.
    void moves_from_the_reset_state_data()
    {
        QTest::addColumn<QList<int>>("moves");  // pairs of skill index and position
        QTest::addColumn<Texts>("expected");
        QTest::newRow("Melee to 1") << QList<int>{0, 100}
                                    << Texts{"(1), 70", "(10.64), 45", "(10.27), 19", "(10.09), 6", "71", "33"};
        QTest::newRow("Melee then Ranged")
            << QList<int>{0, 100, 1, 100}
            << Texts{"(1.1207), 140", "(10.67), 47", "(10.34), 24", "(10.11), 7", "73", "34"};
        QTest::newRow("Ranged then Melee")
            << QList<int>{1, 100, 0, 100}
            << Texts{"(1.1207), 140", "(10.33), 23", "(10.65), 46", "(10.14), 10", "66", "36"};
        QTest::newRow("Nature Magic row to 1")
            << QList<int>{2, 100} << Texts{"(1), 70", "(10.09), 6", "(10.18), 13", "(10.73), 51", "60", "49"};
        QTest::newRow("Combat Magic row to 1")
            << QList<int>{3, 100} << Texts{"(1), 70", "(10.13), 9", "(10.17), 12", "(10.7), 49", "61", "48"};
        // Shared by the last two rows. One skill at 150 already brings Uber to 150, so the later
        // moves of the other three skills must leave all six texts as they are.
        const Texts top{
            "(150), 2.63944664055765E+15", "(106), 45949143550", "(50.5), 2376238", "(23.5), 37800", "3400", "625"};
        QTest::newRow("Melee to 150") << QList<int>{0, 15000} << top;
        QTest::newRow("past the cap nothing rises") << QList<int>{0, 15000, 1, 7000, 2, 15000, 3, 100} << top;
    }

    void moves_from_the_reset_state()
    {
        QFETCH(QList<int>, moves);
        QFETCH(Texts, expected);
        // Takes the list two entries at a time, so a row needs an even number of entries. {0, 100,
        // 1, 100} sets slider 0 to 100, then slider 1 to 100.
        for (qsizetype k = 0; k < moves.size(); k += 2) slider(window.get(), moves[k])->setValue(moves[k + 1]);
        for (QString& text : expected) text = local(text);
        QCOMPARE(displays(), expected);
    }

    // A jump over the whole range must be handled as one recalculation, not as a series of small
    // steps. With a single skill raised, Uber has the same level and experience as that skill,
    // hence the same text twice.
    void the_end_key_moves_to_150_in_one_step()
    {
        ScrollBar* melee = slider(window.get(), 0);
        melee->setFocus();
        QTest::keyClick(melee, Qt::Key_End);
        QCOMPARE(window->recalculations, (std::vector<int>{0}));
        QCOMPARE(displays().first(), local("(150), 2.63944664055765E+15"));
        QCOMPARE(level_box(window.get(), 0)->text(), local("(150), 2.63944664055765E+15"));
    }

    // Covers both ways a number is written. Positions 14520 and 14521 lie on either side of 1E+15:
    // 999881969185866 still fits in 15 digits and is written out, while the next value needs 16
    // and turns to exponent form with at most 15 significant digits. Trailing zeros are dropped,
    // as in 2.3970484807911E+15.
    void level_box_shows_level_and_experience_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1") << 1 << "(0.01), 0.7";
        QTest::newRow("1001") << 1001 << "(10.01), 17149";
        QTest::newRow("14520") << 14520 << "(145.2), 999881969185866";
        QTest::newRow("14521") << 14521 << "(145.21), 1.00203482507457E+15";
        QTest::newRow("14950") << 14950 << "(149.5), 2.3970484807911E+15";
        QTest::newRow("15000") << 15000 << "(150), 2.63944664055765E+15";
    }

    void level_box_shows_level_and_experience()
    {
        QFETCH(int, position);
        QFETCH(QString, expected);
        slider(window.get(), 2)->setValue(position);
        QCOMPARE(level_box(window.get(), 2)->text(), local(expected));
    }

    // One row for each way a user can move a slider down. The drag row alone does not fix the
    // number of recalculations; the others must cause exactly one.
    void moves_below_the_stored_position_spring_back_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("one_recalculation");
        QTest::newRow("arrow click") << "arrow" << true;
        QTest::newRow("track click") << "track" << true;
        QTest::newRow("Left") << "Left" << true;
        QTest::newRow("PageUp") << "PageUp" << true;
        QTest::newRow("Home") << "Home" << true;
        QTest::newRow("wheel") << "wheel" << true;
        QTest::newRow("thumb drag") << "drag" << false;
    }

    void moves_below_the_stored_position_spring_back()
    {
        QFETCH(QString, how);
        QFETCH(bool, one_recalculation);
        ScrollBar* ranged = slider(window.get(), 1);
        // Stores level 75 as the position that the moves below try to go under. It is far enough
        // from 0 for every kind of move to have room to go down.
        ranged->setValue(7500);
        const Texts before = displays();
        const QString box_before = level_box(window.get(), 1)->text();
        QCOMPARE(box_before, local("(75), 659587634"));
        // Drops the recalculation of the set-up move, so that the counts at the end belong to the
        // refused move.
        window->recalculations.clear();

        // The key rows need the focus on this slider; the mouse rows aim at parts of it by their
        // rectangles.
        ranged->setFocus();
        if (how == "arrow")
            QTest::mouseClick(ranged, Qt::LeftButton, {},
                              scroll_bar_part(ranged, QStyle::SC_ScrollBarSubLine).center());
        else if (how == "track")
            QTest::mouseClick(ranged, Qt::LeftButton, {},
                              scroll_bar_part(ranged, QStyle::SC_ScrollBarSubPage).center());
        else if (how == "wheel")
            wheel(ranged, 120);  // up, towards the low end
        else if (how == "drag")
            drag_thumb(ranged, -40);
        else
            QTest::keyClick(ranged, how == "Left" ? Qt::Key_Left : how == "PageUp" ? Qt::Key_PageUp : Qt::Key_Home);

        QCOMPARE(ranged->position(), 7500);
        // Qt keeps the thumb's position apart from the value, and the two can differ during a
        // drag, so both must be back at 7500.
        QCOMPARE(ranged->sliderPosition(), 7500);
        QCOMPARE(level_box(window.get(), 1)->text(), box_before);
        QCOMPARE(displays(), before);
        QVERIFY(!window->recalculations.empty());  // the set-back itself is handled
        // The refused move and the set-back together leave a single entry for skill 1.
        if (one_recalculation) QCOMPARE(window->recalculations, (std::vector<int>{1}));
    }

    // Checks the texts between press and release, so an update that waited for the release would
    // fail here.
    void dragging_up_updates_the_displays_during_the_drag()
    {
        ScrollBar* melee = slider(window.get(), 0);
        const QPoint start = scroll_bar_part(melee, QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(melee, Qt::LeftButton, {}, start);
        QTest::mouseMove(melee, start + QPoint(50, 0));
        // Shows that the press caught the thumb and the drag is still going on; otherwise the
        // checks below would not be about a drag.
        QVERIFY(melee->isSliderDown());
        QVERIFY(melee->position() > 0);
        QVERIFY(uber_box(window.get())->text() != QStringLiteral("(0), 0"));
        const QString during = level_box(window.get(), 0)->text();
        // How far 50 pixels move the slider depends on the length of its track, so the expected
        // level is worked out from the position reached: 1234 would give "(12.34), ". The
        // experience after it is left unchecked.
        QVERIFY(during.startsWith(local("(%1), ").arg(local(QString::number(melee->position() / 100.0)))));
        QTest::mouseRelease(melee, Qt::LeftButton, {}, start + QPoint(50, 0));
    }

    // Calls both slider handlers directly with the position unchanged. A level equal to the stored
    // one is not a move backward, so each call recalculates once and the text for level 3 stays.
    void moving_to_the_stored_position_is_accepted()
    {
        slider(window.get(), 0)->setValue(300);
        window->recalculations.clear();
        window->hs_Skill_Change(0);
        window->hs_Skill_Scroll(0);
        QCOMPARE(window->recalculations, (std::vector<int>{0, 0}));
        QCOMPARE(level_box(window.get(), 0)->text(), local("(3), 1450"));
    }

    void locks_number_in_order_and_close_gaps()
    {
        QWidget* w = window.get();
        click(lock_box(w, 0));
        click(lock_box(w, 1));
        click(lock_box(w, 2));
        QCOMPARE(lock_captions(), (QStringList{"1", "2", "3", "U"}));
        // Unlocking the second lock closes the gap: skill 2 goes from "3" to "2", and the next
        // skill locked gets "3".
        click(lock_box(w, 1));
        QCOMPARE(lock_captions(), (QStringList{"1", "U", "2", "U"}));
        click(lock_box(w, 3));
        QCOMPARE(lock_captions(), (QStringList{"1", "U", "2", "3"}));
        // Removing the first lock moves all later ones up: "2" and "3" become "1" and "2".
        click(lock_box(w, 0));
        QCOMPARE(lock_captions(), (QStringList{"U", "U", "1", "2"}));
        QVERIFY(lock_box(w, 2)->checked());
        QVERIFY(!lock_box(w, 0)->checked());
        // Locking and unlocking change no level, so nothing may be recalculated.
        QVERIFY(window->recalculations.empty());
    }

    // Locks skill 2 before skill 0, so that lock order and index order differ and the
    // recalculation list shows which one is followed.
    void advance_steps_locked_skills_in_lock_order()
    {
        QWidget* w = window.get();
        click(lock_box(w, 2));
        click(lock_box(w, 0));
        click(advance_button(w, 0));
        // Each locked skill: once through its slider's change, once directly.
        QCOMPARE(window->recalculations, (std::vector<int>{2, 2, 0, 0}));
        // The first button adds 10, a tenth of a level, to the locked skills and leaves the others
        // alone.
        QCOMPARE(positions(), (QList<int>{10, 0, 10, 0}));
        QCOMPARE(level_box(w, 2)->text(), local("(0.1), 7"));
        click(advance_button(w, 1));
        // The second button adds 100, a whole level: 10 + 100 = 110.
        QCOMPARE(positions(), (QList<int>{110, 0, 110, 0}));
    }

    void advance_does_nothing_without_a_lock()
    {
        click(advance_button(window.get(), 0));
        click(advance_button(window.get(), 1));
        QCOMPARE(positions(), (QList<int>{0, 0, 0, 0}));
        QVERIFY(window->recalculations.empty());
    }

    // A step that would pass 15000 is not taken at all, rather than cut short at the top. From
    // 14990 a step of 10 lands exactly on 15000 and is taken; from 14991 it would reach 15001, so
    // the slider stays. The last row shows that five steps of 10 cover the 50 that one step of 100
    // cannot.
    void advance_stops_short_of_the_top_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("expected");
        QTest::newRow("> from 14990") << 0 << 14990 << 1 << 15000;
        QTest::newRow("> from 14991") << 0 << 14991 << 1 << 14991;
        QTest::newRow("> at the top") << 0 << 15000 << 1 << 15000;
        QTest::newRow(">> from 14900") << 1 << 14900 << 1 << 15000;
        QTest::newRow(">> from 14901") << 1 << 14901 << 1 << 14901;
        QTest::newRow(">> from halfway") << 1 << 14950 << 1 << 14950;
        QTest::newRow("five > from halfway") << 0 << 14950 << 5 << 15000;
    }

    void advance_stops_short_of_the_top()
    {
        QFETCH(int, button);
        QFETCH(int, start);
        QFETCH(int, presses);
        QFETCH(int, expected);
        QWidget* w = window.get();
        slider(w, 3)->setValue(start);
        click(lock_box(w, 3));
        const QString box_before = level_box(w, 3)->text();
        // Leaves out the recalculation made by setting the start position.
        window->recalculations.clear();
        for (int p = 0; p < presses; ++p) click(advance_button(w, button));
        QCOMPARE(slider(w, 3)->position(), expected);
        // The slider has not moved, so it reports no change and the direct recalculation is the
        // single entry, against two for a step that is taken. The rows that get here press once;
        // the row with five presses ends away from its start.
        if (expected == start) {
            QCOMPARE(level_box(w, 3)->text(), box_before);
            QCOMPARE(window->recalculations, (std::vector<int>{3}));  // rewritten with the same level
        }
    }

    // Swaps the handler for unexpected boxes for one that collects their text, so the check on
    // unexpected boxes can itself be tested without failing this test.
    void an_unexpected_box_fails_the_test_at_once_and_is_closed()
    {
        QWidget* w = window.get();
        QStringList reports;
        auto& report = report_unexpected_box();
        // A copy, because report refers to the shared handler and is overwritten on the next line.
        const auto fail_the_test = report;
        report = [&](const QString& what) { reports << what; };
        window->fail_after = 0;
        slider(w, 2)->setValue(300);  // its recalculation fails, and nobody expects the box
        // Put back before the first check. A failing QCOMPARE returns at once, and the collecting
        // handler refers to the local list reports, which must not be used after this function
        // ends.
        report = fail_the_test;

        QCOMPARE(reports,
                 QStringList{"unexpected modal box \"Invalid Input\": Cannot level backward.  Resetting data."});
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(positions(), (QList<int>{0, 0, 0, 0}));  // the reset after the box went ahead
    }

    // Moves two sliders and locks three skills first, including one whose slider is still at 0, so
    // that positions, locks and texts all have something to go back from.
    void reset_returns_everything_to_the_start()
    {
        QWidget* w = window.get();
        slider(w, 0)->setValue(4200);
        slider(w, 3)->setValue(1234);
        click(lock_box(w, 3));
        click(lock_box(w, 1));
        click(lock_box(w, 0));
        window->recalculations.clear();

        click(reset_button(w));
        // Each moved slider handled once on its way back to 0, then all four.
        QCOMPARE(window->recalculations, (std::vector<int>{0, 0, 1, 2, 3, 3}));
        QCOMPARE(positions(), (QList<int>{0, 0, 0, 0}));
        QCOMPARE(lock_captions(), (QStringList{"U", "U", "U", "U"}));
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!lock_box(w, i)->checked());
            QCOMPARE(level_box(w, i)->text(), QStringLiteral("(0), 0"));
        }
        QCOMPARE(displays(), (Texts{"(0), 0", "(10), 0", "(10), 0", "(10), 0", "49", "30"}));

        // Levels rise from 0 again, on a fresh record, with no refusal.
        slider(w, 0)->setValue(100);
        // Level 1 is far below the 42 that slider 0 had before the reset. Had the old record been
        // kept, this move would be refused as a step backward.
        QCOMPARE(displays(), local_texts({"(1), 70", "(10.64), 45", "(10.27), 19", "(10.09), 6", "71", "33"}));
    }

    void everything_can_be_done_from_the_keyboard()
    {
        QWidget* w = window.get();
        // Sends the key to whatever has the focus at that moment, so the test follows the window's
        // real tab order and fails if a control is missing from it or out of place.
        auto key = [](int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); };
        auto tab = [&](int times) {
            for (int t = 0; t < times; ++t) key(Qt::Key_Tab);
        };

        key(Qt::Key_Right);     // Melee up a hundredth
        key(Qt::Key_PageDown);  // and a tenth
        // One hundredth and one tenth make position 11, shown as level 0.11.
        QCOMPARE(level_box(w, 0)->text(), local("(0.11), 7.7"));
        tab(1);
        key(Qt::Key_End);  // Ranged to the top
        QCOMPARE(slider(w, 1)->position(), 15000);
        tab(11);  // past two sliders and eight text boxes to the first lock box
        QCOMPARE(QApplication::focusWidget(), lock_box(w, 0));
        key(Qt::Key_Space);
        // From the first lock box to the third. Return must toggle a lock just as Space does.
        tab(2);
        key(Qt::Key_Return);
        QCOMPARE(lock_captions(), (QStringList{"1", "U", "2", "U"}));
        // Past the fourth lock box to the first advance button.
        tab(2);
        QCOMPARE(QApplication::focusWidget(), advance_button(w, 0));
        key(Qt::Key_Return);
        // The locked skills 0 and 2 gain 10 each: 11 becomes 21 and 0 becomes 10. Ranged is not
        // locked and stays at the top.
        QCOMPARE(positions(), (QList<int>{21, 15000, 10, 0}));
        tab(2);
        QCOMPARE(QApplication::focusWidget(), reset_button(w));
        key(Qt::Key_Space);
        QCOMPARE(positions(), (QList<int>{0, 0, 0, 0}));
        tab(1);
        // Must exist before the key that opens the box, since a box that nobody expects is
        // reported as a failure.
        ModalWatcher watcher;
        key(Qt::Key_Return);
        QCOMPARE(watcher.seen.size(), std::size_t(1));
        QCOMPARE(watcher.seen[0].title, QStringLiteral("About: VK Calculator"));
    }

    void ten_thousand_resets_leave_no_memory_behind()
    {
        // Each reset replaces the record and must drop the old one. The
        // sanitizer build's leak check sees any record left behind; here the
        // heap in use must not grow by anything like 10,000 records. A plain
        // window: the recording one keeps a list of every recalculation.
        frm_main plain;
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        // Gives the record some content before the first reset, which serves as a warm-up.
        slider(&plain, 0)->setValue(100);
        click(reset_button(&plain));  // let every lazy allocation happen once
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
        // Bytes in use on the glibc heap. The address sanitizer brings its own allocator, so this
        // figure is left out of that build.
        const std::size_t before = mallinfo2().uordblks;
#endif
        for (int r = 0; r < 10000; ++r) click(reset_button(&plain));
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
        const std::size_t after = mallinfo2().uordblks;
        // Allows a quarter of what 10,000 records take. One record lost per reset would go at
        // least four times over the limit, while small changes in the heap stay below it. The
        // limit is added to before, not taken from after, because the numbers are unsigned and the
        // heap may have shrunk.
        QVERIFY2(after < before + 10000 * sizeof(cls_experience) / 4,
                 qPrintable(QStringLiteral("heap grew by %1 bytes").arg(after - before)));
#endif
        QCOMPARE(uber_box(&plain)->text(), QStringLiteral("(0), 0"));
    }

    // The same failure as with the unexpected box, but with a watcher in place, so the box's
    // title, text and icon can be checked as well as the reset that follows it.
    void a_failed_recalculation_reports_and_resets()
    {
        QWidget* w = window.get();
        slider(w, 1)->setValue(2500);
        click(lock_box(w, 1));
        // Set after the set-up moves, which must succeed, so that the failure falls on the move of
        // slider 2.
        window->fail_after = 0;
        ModalWatcher watcher;
        slider(w, 2)->setValue(300);  // its recalculation fails

        // Checked before seen[0] is read: a wrong count ends the test here. It also shows that the
        // reset after the failure opens no second box.
        QCOMPARE(watcher.seen.size(), std::size_t(1));
        QCOMPARE(watcher.seen[0].title, QStringLiteral("Invalid Input"));
        QCOMPARE(watcher.seen[0].text, QStringLiteral("Cannot level backward.  Resetting data."));
        QCOMPARE(watcher.seen[0].icon, QMessageBox::Critical);
        QCOMPARE(watcher.seen[0].buttons, 1);
        QCOMPARE(positions(), (QList<int>{0, 0, 0, 0}));
        QCOMPARE(lock_captions(), (QStringList{"U", "U", "U", "U"}));
        QCOMPARE(displays(), (Texts{"(0), 0", "(10), 0", "(10), 0", "(10), 0", "49", "30"}));
        // The calculator goes on as usual afterwards.
        slider(w, 3)->setValue(100);
        // The same texts as for this move on a new window, so neither the failure nor the earlier
        // level 25 of Ranged has left a trace.
        QCOMPARE(displays(), local_texts({"(1), 70", "(10.13), 9", "(10.17), 12", "(10.7), 49", "61", "48"}));
    }

    void about_shows_its_message_and_changes_nothing()
    {
        QWidget* w = window.get();
        // A moved slider and a lock give the window a state that the box could disturb; the checks
        // after the box compare against it.
        slider(w, 0)->setValue(1000);
        click(lock_box(w, 2));
        const Texts before = displays();
        window->recalculations.clear();
        ModalWatcher watcher;
        click(about_button(w));

        QCOMPARE(watcher.seen.size(), std::size_t(1));
        const SeenBox& box = watcher.seen[0];
        QCOMPARE(box.title, QStringLiteral("About: VK Calculator"));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, 1);
        const QStringList lines = box.text.split('\n');
        // Ends the test if the count is wrong, so the indexes up to 9 used below are within the
        // list.
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines[1], QString());
        QCOMPARE(lines[5], QString());
        // These three lines are checked for form alone: they must end in a space and hold more
        // than that space.
        for (int l : {2, 3, 4}) QVERIFY2(lines[l].endsWith(' ') && lines[l].size() > 1, qPrintable(lines[l]));
        QCOMPARE(lines[6], QStringLiteral("This utility is provided as-is.  It was initially "));
        QCOMPARE(lines[7], QStringLiteral("distributed virus-free.  The developer accepts "));
        QCOMPARE(lines[8], QStringLiteral("no resposibility for any damage caused by "));
        QCOMPARE(lines[9], QStringLiteral("this utility."));

        QCOMPARE(displays(), before);
        QCOMPARE(positions(), (QList<int>{1000, 0, 0, 0}));
        QCOMPARE(lock_captions(), (QStringList{"U", "U", "1", "U"}));
        QVERIFY(window->recalculations.empty());
    }

    void numbers_use_the_regional_decimal_separator()
    {
        // Run once as is and once under a comma locale (see the CTest entry).
        if (qEnvironmentVariableIsSet("VKCALC_EXPECT_COMMA")) QCOMPARE(separator, QStringLiteral(","));
        slider(window.get(), 0)->setValue(100);
        // Put together around the separator by hand instead of through local, so this check does
        // not depend on that helper.
        QCOMPARE(attribute_box(window.get(), 0)->text(), QStringLiteral("(10") + separator + QStringLiteral("64), 45"));
        // A long number with a decimal part, 15 significant digits in all, must use the separator
        // in both level and experience, and no grouping of thousands.
        slider(window.get(), 1)->setValue(12345);
        QCOMPARE(level_box(window.get(), 1)->text(), local("(123.45), 12126203174464.6"));
    }

private:
    // For lists written inside a test. It works on its own copy and is not a slot, so Qt Test does
    // not run it as a test.
    Texts local_texts(Texts texts) const
    {
        for (QString& text : texts) text = local(text);
        return texts;
    }
};

// The moc file included after this holds the class's meta-object, through which Qt Test finds the
// slots to run. It has to be included here because the class is defined in a source file, not in a
// header.
VKCALC_TEST_MAIN(CalculatorTest)
#include "tst_calculator.moc"
