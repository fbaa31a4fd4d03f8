// Undo and redo on the real window, driven with real input: every gesture is
// one step, an undo puts back everything as it stood (the hidden record and
// gains included, bit for bit), and the same actions afterwards give the same
// results as the first time.
#include "test_main.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QMenu>
#include <QTest>
#include <memory>

namespace {

// Feeds the failure messages. It shows only the first two slider positions, and value() yields 0
// for an index the list lacks, so a short list is still printable.
QString describe(const Look& look)
{
    return look.texts.join(QStringLiteral(" | ")) + QStringLiteral(" @ ") + QString::number(look.positions.value(0)) +
           u',' + QString::number(look.positions.value(1));
}

// The spoken tail of an announcement with nothing raised. The tests append it to what was undone
// and compare the whole sentence, so the wording and rounding must match the window's exactly.
const QString reset_results =
    QStringLiteral("Uber 0, strength 10, dexterity 10, intelligence 10, hit points 49, mana 30");
// The tail for Melee at exactly 1.00 with the rest untouched. Key presses and a value set through
// accessibility both have to arrive at it.
const QString melee_1_results =
    QStringLiteral("Uber 1, strength 10.64, dexterity 10.27, intelligence 10.09, hit points 71, mana 33");

}  // namespace

// Each test acts on a fresh window, takes a Look before and after, then undoes or redoes and
// compares the Looks. Slider positions count hundredths of a level, so position 250 is level 2.5,
// one arrow key moves 1 and PageDown moves 10. Undo is reached by key, by menu item or by a direct
// call to the window, and the tests that check speech read the window's list of announcements.
class UndoTest : public QObject {
    Q_OBJECT

public:
    // Q_ENUM gives the values names at run time, which become the row names of the data-driven
    // test. A new gesture needs a case in perform() and an entry in that test's list.
    enum class Gesture { ArrowClick, TrackClick, KeyWithRepeats, ThumbDrag, Wheel, AdvanceHold, LockToggle, ResetAll };
    Q_ENUM(Gesture)

private:
    std::unique_ptr<ListenedWindow> window;

    // The global function needs its :: because this member of the same name hides it.
    Look look() const { return ::look(window.get()); }

    // Compares from the most readable to the strictest: texts, positions, locks, then the state
    // bit for bit, which catches drift that rounded texts hide. A failed check returns from this
    // helper only, so the calling test runs on to its next line; the label in what tells which
    // comparison failed.
    void expect_look(const Look& actual, const Look& expected, const char* what)
    {
        QVERIFY2(actual.texts == expected.texts,
                 qPrintable(
                     QStringLiteral("%1: %2  !=  %3").arg(QLatin1String(what), describe(actual), describe(expected))));
        QCOMPARE(actual.positions, expected.positions);
        QCOMPARE(actual.locked, expected.locked);
        QVERIFY2(every_bit_equal(actual.state, expected.state), what);
    }

    void keys(QWidget* target, QKeyCombination combination)
    {
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    }
    // Without a target the key goes to the first slider. The focus test passes the focused control
    // instead, since the key has to work from there too.
    void undo_key(QWidget* target = nullptr) { keys(target ? target : slider(window.get(), 0), Qt::CTRL | Qt::Key_Z); }
    void redo_key(QWidget* target = nullptr) { keys(target ? target : slider(window.get(), 0), Qt::CTRL | Qt::Key_Y); }

    // Finds the action by object name and gives null when there is none. The callers use the
    // result unchecked, so renaming an action would crash these tests, not fail them politely.
    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }
    QMenu* menu() const { return window->findChild<QMenu*>(QStringLiteral("context_menu")); }

    // Three tenths on Melee, then Ranged and Melee locked: four gestures.
    void prepare()
    {
        // The order matters: the Melee lock comes last, so one undo from here leaves Ranged as the
        // only lock and Melee at 0.3. Two tests rely on that as the state before the last step.
        QWidget* w = window.get();
        slider(w, 0)->setFocus();
        for (int k = 0; k < 3; ++k) QTest::keyClick(slider(w, 0), Qt::Key_PageDown);
        QTest::mouseClick(lock_box(w, 1), Qt::LeftButton);
        QTest::mouseClick(lock_box(w, 0), Qt::LeftButton);
    }

    // Makes one gesture of the kind given, by input events alone. Several kinds are made of many
    // events or timer ticks, and those must still end up as a single undo step.
    void perform(Gesture gesture)
    {
        QWidget* w = window.get();
        ScrollBar* bar = slider(w, 0);
        switch (gesture) {
        case Gesture::ArrowClick:
            QTest::mouseClick(bar, Qt::LeftButton, {}, scroll_bar_part(bar, QStyle::SC_ScrollBarAddLine).center());
            break;
        case Gesture::TrackClick:
            QTest::mouseClick(bar, Qt::LeftButton, {}, scroll_bar_part(bar, QStyle::SC_ScrollBarAddPage).center());
            break;
        case Gesture::KeyWithRepeats: {
            // A key held down: its first press, auto-repeats, one release.
            bar->setFocus();
            // The events are built by hand because QTest::keyClick releases the key after each
            // press, which would make every press a step of its own. Here six presses, one real
            // and five repeats, must be taken back by one undo.
            QKeyEvent first(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QApplication::sendEvent(bar, &first);
            for (int k = 0; k < 5; ++k) {
                // The last argument marks the event as an auto-repeat. The releases between
                // repeats carry it too, and only the final release lacks it, which is how the real
                // end of the hold can be told apart.
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(bar, &release);
                QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(bar, &repeat);
            }
            QKeyEvent last(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
            QApplication::sendEvent(bar, &last);
            break;
        }
        case Gesture::ThumbDrag: drag_thumb(bar, 60, 6); break;
        case Gesture::Wheel: wheel(bar, -120); break;
        case Gesture::AdvanceHold: {
            PushButton* button = advance_button(w, 1);
            QTest::mousePress(button, Qt::LeftButton);
            // The ticks are made by hand, so the hold advances three times without waiting on the
            // clock. They must fall between press and release to belong to the same gesture.
            for (int t = 0; t < 3; ++t) hold_timer(w, 1)->tick();
            QTest::mouseRelease(button, Qt::LeftButton);
            break;
        }
        // prepare() leaves this third lock alone, so the click adds a lock rather than removing
        // one.
        case Gesture::LockToggle: QTest::mouseClick(lock_box(w, 2), Qt::LeftButton); break;
        case Gesture::ResetAll: QTest::mouseClick(reset_button(w), Qt::LeftButton); break;
        }
    }

private slots:
    void initTestCase() { pin_test_style(); }

    // Qt Test runs this before every test and every data row, so no undo history passes from one
    // row to the next. If the window is not exposed in time, the test itself is not run.
    void init()
    {
        window = std::make_unique<ListenedWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    void start_up_leaves_nothing_to_undo()
    {
        const Look start = look();
        QVERIFY(!action("undo")->isEnabled());
        QVERIFY(!action("redo")->isEnabled());
        // Called directly because the action is disabled at this point. The call must change
        // nothing, yet still tell the user so.
        window->undo();
        expect_look(look(), start, "after an undo at start-up");
        QCOMPARE(window->announcements, QStringList{QStringLiteral("Nothing to undo")});
    }

    void each_gesture_is_one_exact_step_data()
    {
        QTest::addColumn<Gesture>("gesture");
        for (Gesture g : {Gesture::ArrowClick, Gesture::TrackClick, Gesture::KeyWithRepeats, Gesture::ThumbDrag,
                          Gesture::Wheel, Gesture::AdvanceHold, Gesture::LockToggle, Gesture::ResetAll})
            QTest::newRow(QMetaEnum::fromType<Gesture>().valueToKey(int(g))) << g;
    }

    void each_gesture_is_one_exact_step()
    {
        QFETCH(Gesture, gesture);
        prepare();
        // Steps back once to see the state before the Melee lock, then forward again, so the test
        // goes on from the prepared state. The later double undo is compared with this Look.
        const Look before_last_preparation = [&] {
            undo_key();
            const Look seen = look();
            redo_key();
            return seen;
        }();
        const Look before = look();

        perform(gesture);
        const Look after = look();
        // Without this check a gesture that missed its target would pass the comparisons for the
        // wrong reason, or fail later with a misleading message.
        QVERIFY2(after.texts != before.texts || after.positions != before.positions, "the gesture changed nothing");

        undo_key();
        expect_look(look(), before, "after the undo");
        redo_key();
        expect_look(look(), after, "after the redo");
        undo_key();
        expect_look(look(), before, "after undoing the redo");
        // This second undo shows that the gesture added exactly one step. Had it added two, the
        // history would still be inside the gesture here, and the Melee lock would not yet be
        // undone.
        undo_key();
        expect_look(look(), before_last_preparation, "after the second undo");
        // Only the lock is redone, so the window stands where the gesture first began, with the
        // old gesture still waiting to be redone.
        redo_key();

        // The same gesture again, from the restored state, gives the same results.
        perform(gesture);
        expect_look(look(), after, "after the gesture was made again");
        QVERIFY(!action("redo")->isEnabled());  // the new gesture dropped what could be redone
    }

    void a_gesture_that_changes_nothing_adds_no_step()
    {
        prepare();
        const Look prepared = look();
        // One undo and one redo around the Melee lock, to record what the final undo must come
        // back to.
        undo_key();
        const Look before_lock = look();
        redo_key();
        // Cleared here so that entry 0 below is the first thing said afterwards. As that entry is
        // the undo, it also shows that the moves that sprang back and the About box announced
        // nothing.
        window->announcements.clear();

        ScrollBar* bar = slider(window.get(), 0);
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Left);  // springs back
        QTest::keyClick(bar, Qt::Key_Home);  // springs back
        drag_thumb(bar, -40, 4);             // springs back at every step
        {
            // Has to exist before the click, because the dialog is opened and closed again within
            // it.
            ModalWatcher watcher;
            QTest::mouseClick(about_button(window.get()), Qt::LeftButton);
            QCOMPARE(watcher.seen.size(), std::size_t(1));
        }
        window->activateWindow();  // no window manager gives it back after the box
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        // Each move that sprang back was accepted once more where it stood,
        // which leaves the record's previous Uber level at its latest: a
        // value no later result reads.
        const Look now = look();
        QCOMPARE(now.texts, prepared.texts);
        QCOMPARE(now.positions, prepared.positions);
        QVERIFY(same_results(now.state, prepared.state));
        undo_key();
        // The comparison is exact again, although the state just before the undo only had to give
        // the same results: undo brings back the earlier state bit for bit.
        expect_look(look(), before_lock, "one undo takes back the last real change");
        QCOMPARE(window->announcements.value(0), QStringLiteral("Undone: locks back to Ranged 1st. Uber 0.3, strength "
                                                                "10.19, dexterity 10.08, intelligence 10.03, hit "
                                                                "points 55, mana 31"));
    }

    void undo_and_redo_say_what_they_did()
    {
        QWidget* w = window.get();
        slider(w, 0)->setFocus();
        QTest::keyClick(slider(w, 0), Qt::Key_End);
        QTest::keyClick(slider(w, 0), Qt::Key_Home);  // springs back: no step, nothing said
        window->announcements.clear();
        window->undo();
        window->redo();
        // Leaves Melee at 0 with the End step still redoable. The next key press drops that step,
        // so it does not count in the sums below.
        window->undo();
        QTest::keyClick(slider(w, 0), Qt::Key_Right);
        // With the press above this makes 100 separate steps of 0.01, bringing Melee to 1.00. The
        // lock and the reset bring the history to 102 steps.
        for (int k = 0; k < 99; ++k) QTest::keyClick(slider(w, 0), Qt::Key_Right);
        QTest::mouseClick(lock_box(w, 3), Qt::LeftButton);
        QTest::mouseClick(reset_button(w), Qt::LeftButton);
        // The indexes below count from here: 0 is the reset undone, 1 the lock undone, 2 the lock
        // redone, and the loop's announcements start at 3.
        window->announcements.clear();
        window->undo();  // the reset
        window->undo();  // the lock
        window->redo();
        // The loop's 102 calls are 1 for the lock, 100 for the key presses and 1 that finds
        // nothing left. The last announcement is therefore the refusal, and the one before it is
        // Melee's return to 0.
        for (int k = 0; k < 102; ++k) window->undo();  // the lock, 100 steps, and one more
        QCOMPARE(window->announcements.value(0), QStringLiteral("Undone: Reset All. ") + melee_1_results);
        QCOMPARE(window->announcements.value(1), QStringLiteral("Undone: locks back to none. ") + melee_1_results);
        QCOMPARE(window->announcements.value(2), QStringLiteral("Redone: locks Combat Magic 1st. ") + melee_1_results);
        QCOMPARE(window->announcements.value(3), QStringLiteral("Undone: locks back to none. ") + melee_1_results);
        QCOMPARE(window->announcements.value(4),
                 QStringLiteral("Undone: Melee back to 0.99. Uber 0.99, strength 10.63, dexterity 10.27, "
                                "intelligence 10.09, hit points 71, mana 33"));
        QCOMPARE(window->announcements.last(), QStringLiteral("Nothing to undo"));
        QCOMPARE(window->announcements.value(window->announcements.size() - 2),
                 QStringLiteral("Undone: Melee back to 0. ") + reset_results);
    }

    void the_keys_work_wherever_the_focus_is_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QKeyCombination>("redo");
        const QKeyCombination ctrl_y = Qt::CTRL | Qt::Key_Y;
        const QKeyCombination ctrl_shift_z = Qt::CTRL | Qt::SHIFT | Qt::Key_Z;
        // These are object names in the window, covering different kinds of control. Eight names
        // with two redo keys each give 16 rows.
        for (const char* name : {"hs_Skill(2)", "txt_uber", "txt_attributes(1)", "txt_skill_lvl(3)", "chk_Lock(0)",
                                 "cmd_lock(1)", "cmd_Reset", "cmdAbout"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, Ctrl+Y").arg(QLatin1String(name)))) << name << ctrl_y;
            QTest::newRow(qPrintable(QStringLiteral("%1, Ctrl+Shift+Z").arg(QLatin1String(name))))
                << name << ctrl_shift_z;
        }
    }

    void the_keys_work_wherever_the_focus_is()
    {
        QFETCH(QString, focus);
        QFETCH(QKeyCombination, redo);
        const Look start = look();
        slider(window.get(), 1)->setFocus();
        // The change is made on one slider before the focus moves elsewhere, so the keys must act
        // on the window's history, not on the focused control's. Moving the focus must not add a
        // step either, or the undo would not reach the start.
        QTest::keyClick(slider(window.get(), 1), Qt::Key_PageDown);
        const Look raised = look();

        auto* target = window->findChild<QWidget*>(focus);
        QVERIFY(target);
        target->setFocus();
        // Makes sure the control really took the focus; otherwise the row would say nothing about
        // it.
        QCOMPARE(QApplication::focusWidget(), target);
        undo_key(target);
        expect_look(look(), start, "after Ctrl+Z");
        keys(target, redo);
        expect_look(look(), raised, "after the redo key");
    }

    void a_thousand_steps_are_kept_the_oldest_dropped_first()
    {
        QWidget* w = window.get();
        ScrollBar* bar = slider(w, 1);
        bar->setFocus();
        // Five more than the history holds. The five oldest steps are dropped, so 1000 undos stop
        // at position 5, level 0.05, and not at 0.
        for (int k = 0; k < 1005; ++k) QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(bar->position(), 1005);
        for (int k = 0; k < 1000; ++k) window->undo();
        QCOMPARE(bar->position(), 5);
        QCOMPARE(level_box(w, 1)->text(), QStringLiteral("(0.05), 3.5"));
        QVERIFY(!action("undo")->isEnabled());
        // Dropping old steps must not harm the redo side: the next step forward is still 5 to 6.
        window->redo();
        QCOMPARE(bar->position(), 6);
    }

    void a_screen_readers_changes_are_steps_of_their_own()
    {
        // A screen reader sets a slider's value with no input event at all.
        ScrollBar* bar = slider(window.get(), 0);
        // The interface belongs to Qt's accessibility cache and must not be deleted here. Its
        // value is in levels, not positions, so 1.0 stands for position 100.
        auto* value = QAccessible::queryAccessibleInterface(bar)->valueInterface();
        value->setCurrentValue(1.0);
        // With no input event to mark the end of a gesture, the step may be recorded only once the
        // event loop runs, so the test waits for it.
        QTRY_VERIFY(action("undo")->isEnabled());
        // Lets the event loop run between the two changes so they count as separate. If they
        // merged, the undo below would go to 0 instead of 100.
        QCoreApplication::processEvents();
        value->setCurrentValue(2.5);
        QCoreApplication::processEvents();
        QCOMPARE(bar->position(), 250);
        window->undo();
        QCOMPARE(bar->position(), 100);
        QCOMPARE(window->announcements.last(), QStringLiteral("Undone: Melee back to 1. ") + melee_1_results);
    }

    void the_context_menu_offers_undo_and_redo_data()
    {
        QTest::addColumn<QString>("opened_by");
        QTest::newRow("right button") << "right button";
        QTest::newRow("Menu key") << "Menu key";
        QTest::newRow("Shift+F10") << "Shift+F10";
    }

    void the_context_menu_offers_undo_and_redo()
    {
        QFETCH(QString, opened_by);
        QWidget* w = window.get();
        ScrollBar* bar = slider(w, 2);
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_PageDown);
        const Look raised = look();

        auto open_menu = [&] {
            // Through the window, as the platform delivers them: that is
            // where Qt turns a right press or the Menu key into a menu.
            if (opened_by == QLatin1String("right button")) {
                QWidget* frame = w->findChild<QWidget*>(QStringLiteral("frm_skills"));
                // A point near the frame's lower left corner, converted to window coordinates
                // because the click is sent to the native window and not to the frame.
                const QPoint inside = frame->mapTo(w, QPoint(4, frame->height() - 4));
                QTest::mouseClick(w->windowHandle(), Qt::RightButton, {}, inside);
            } else if (opened_by == QLatin1String("Menu key")) {
                // The X11 platform answers the Menu key with this event to
                // the focused control; the offscreen one has no Menu key.
                QContextMenuEvent menu_key(QContextMenuEvent::Keyboard, QPoint(), bar->mapToGlobal(QPoint()));
                QApplication::sendEvent(bar, &menu_key);
            } else {
                QTest::keyClick(bar, Qt::Key_F10, Qt::ShiftModifier);
            }
            // A failure here or in choose() leaves only the lambda, so the test carries on with
            // its next line.
            QTRY_VERIFY(menu()->isVisible());
        };
        auto choose = [&](const char* name) {
            QAction* chosen = action(name);
            // Clicks the item where the menu draws it, so the menu must be open already.
            QTest::mouseClick(menu(), Qt::LeftButton, {}, menu()->actionGeometry(chosen).center());
            QTRY_VERIFY(!menu()->isVisible());
        };

        const bool from_keyboard = opened_by != QLatin1String("right button");
        open_menu();
        // A menu opened from the keyboard starts on its first usable item. That is Undo now, and
        // Redo at the second opening, when Undo is disabled.
        if (from_keyboard) QTRY_COMPARE(menu()->activeAction(), action("undo"));  // heard at once
        QCOMPARE(menu()->actions().value(0)->text(), QStringLiteral("&Undo"));
        QCOMPARE(menu()->actions().value(1)->text(), QStringLiteral("&Redo"));
        QCOMPARE(action("undo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        // The order is part of the check: Qt treats the first shortcut in the list as the primary
        // one and shows it in the menu.
        QCOMPARE(action("redo")->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                                   QKeySequence(QStringLiteral("Ctrl+Y"))}));
        QVERIFY(action("undo")->isEnabled());
        QVERIFY(!action("redo")->isEnabled());
        choose("undo");
        QCOMPARE(bar->position(), 0);

        open_menu();  // a second opening offers the same items
        if (from_keyboard) QTRY_COMPARE(menu()->activeAction(), action("redo"));
        QVERIFY(!action("undo")->isEnabled());
        QVERIFY(action("redo")->isEnabled());
        choose("redo");
        expect_look(look(), raised, "after Redo from the menu");
    }

    void a_right_press_on_an_advance_button_still_holds()
    {
        QWidget* w = window.get();
        QTest::mouseClick(lock_box(w, 0), Qt::LeftButton);
        QTest::mousePress(advance_button(w, 0), Qt::RightButton);
        // The right button must start the hold just as the left one does, and must not open the
        // context menu on top of it.
        QVERIFY(hold_timer(w, 0)->enabled());
        QVERIFY(!menu()->isVisible());
        hold_timer(w, 0)->tick();
        QTest::mouseRelease(advance_button(w, 0), Qt::RightButton);
        // Press, one tick and release together move the slider by 10, a tenth of a level, so
        // neither the press nor the release adds an advance of its own.
        QCOMPARE(slider(w, 0)->position(), 10);
        window->undo();
        QCOMPARE(slider(w, 0)->position(), 0);
        QCOMPARE(lock_box(w, 0)->text(), QStringLiteral("1"));  // the lock is a step of its own
    }
};

VKCALC_TEST_MAIN(UndoTest)
#include "tst_undo.moc"
