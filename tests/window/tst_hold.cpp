// Holding ">" and ">>" on the real window: the repeat's timer, the buttons
// that give a press, and every way a press can lose its release.
#include "test_main.h"
#include "window_fixture.h"

#include "calculator_rules.h"

#include <QTest>
#include <functional>
#include <memory>

class HoldTest : public QObject {
    Q_OBJECT

public:
    // Ways a held button loses its release for good: each is applied during
    // a hold, and each can be undone afterwards.
    enum class Loss {
        WindowMinimised,
        WindowHidden,
        WindowDeactivated,
        MouseGrabbed,
        ButtonHidden,
        ButtonDisabled,
        FrameDisabled
    };
    Q_ENUM(Loss)

private:
    std::unique_ptr<RecordingWindow> window;

    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

private slots:
    void initTestCase() { pin_test_style(); }

    void init()
    {
        window = std::make_unique<RecordingWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->recalculations.clear();
    }

    void cleanup() { window.reset(); }

    void holding_repeats_the_advance_data()
    {
        QTest::addColumn<int>("mouse_button");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("advances");
        QTest::newRow("left, released before the first tick") << int(Qt::LeftButton) << 0 << 1;
        QTest::newRow("left, one tick") << int(Qt::LeftButton) << 1 << 2;
        QTest::newRow("left, four ticks") << int(Qt::LeftButton) << 4 << 5;
        QTest::newRow("right, four ticks") << int(Qt::RightButton) << 4 << 4;
        QTest::newRow("middle, two ticks") << int(Qt::MiddleButton) << 2 << 2;
    }

    void holding_repeats_the_advance()
    {
        QFETCH(int, mouse_button);
        QFETCH(int, ticks);
        QFETCH(int, advances);
        QWidget* w = window.get();
        click(lock_box(w, 1));
        PushButton* button = advance_button(w, 0);
        HoldTimer* timer = hold_timer(w, 0);

        QTest::mousePress(button, Qt::MouseButton(mouse_button));
        QVERIFY(timer->enabled());
        QCOMPARE(timer->interval(), 1000);
        QCOMPARE(slider(w, 1)->position(), 0);  // the press itself does not advance
        for (int t = 0; t < ticks; ++t) {
            QVERIFY(timer->enabled());
            timer->tick();
            QCOMPARE(timer->interval(), 100);
        }
        QTest::mouseRelease(button, Qt::MouseButton(mouse_button));
        QVERIFY(!timer->enabled());
        QCOMPARE(timer->interval(), 1000);
        QCOMPARE(slider(w, 1)->position(), 10 * advances);
    }

    void keyboard_advances_once_and_starts_no_repeat()
    {
        QWidget* w = window.get();
        click(lock_box(w, 0));
        PushButton* button = advance_button(w, 1);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY(!hold_timer(w, 1)->enabled());
        QCOMPARE(slider(w, 0)->position(), 100);
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(slider(w, 0)->position(), 200);
    }

    void a_hold_ends_when_its_release_can_no_longer_arrive_data()
    {
        QTest::addColumn<Loss>("loss");
        QTest::newRow("window minimised") << Loss::WindowMinimised;
        QTest::newRow("window hidden") << Loss::WindowHidden;
        QTest::newRow("window deactivated by another program") << Loss::WindowDeactivated;
        QTest::newRow("mouse grabbed by another widget") << Loss::MouseGrabbed;
        QTest::newRow("button hidden") << Loss::ButtonHidden;
        QTest::newRow("button disabled") << Loss::ButtonDisabled;
        QTest::newRow("frame disabled") << Loss::FrameDisabled;
    }

    void a_hold_ends_when_its_release_can_no_longer_arrive()
    {
        QFETCH(Loss, loss);
        QWidget* w = window.get();
        QVERIFY(QTest::qWaitForWindowActive(w));
        click(lock_box(w, 0));
        PushButton* button = advance_button(w, 0);
        HoldTimer* timer = hold_timer(w, 0);
        QWidget other;

        QTest::mousePress(button, Qt::LeftButton);
        timer->tick();
        QCOMPARE(slider(w, 0)->position(), 10);  // repeating
        QCOMPARE(timer->interval(), 100);

        switch (loss) {
        case Loss::WindowMinimised: w->showMinimized(); break;
        case Loss::WindowHidden: w->hide(); break;
        case Loss::WindowDeactivated:
            QApplication::setActiveWindow(nullptr);  // as when another program takes the focus
            break;
        case Loss::MouseGrabbed:
            other.show();
            QVERIFY(QTest::qWaitForWindowExposed(&other));
            other.grabMouse();
            timer->tick();  // nothing tells the button; the repeat finds out
            break;
        case Loss::ButtonHidden: button->hide(); break;
        case Loss::ButtonDisabled: button->setEnabled(false); break;
        case Loss::FrameDisabled: control<QWidget>(w, "frm_skills")->setEnabled(false); break;
        }
        // The release never reaches Qt, yet the hold ended as a release would.
        QCOMPARE(QGuiApplication::mouseButtons(), Qt::LeftButton);
        QVERIFY(!timer->enabled());
        QCOMPARE(timer->interval(), 1000);
        QCOMPARE(slider(w, 0)->position(), 10);

        // Undone, the window shows no repeat and the button works as before.
        other.releaseMouse();
        other.hide();
        button->show();
        button->setEnabled(true);
        control<QWidget>(w, "frm_skills")->setEnabled(true);
        w->showNormal();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(!timer->enabled());
        QCOMPARE(slider(w, 0)->position(), 10);
        QTest::mouseRelease(button, Qt::LeftButton);  // the late release clicks nothing
        QCOMPARE(slider(w, 0)->position(), 10);
        click(button);
        QCOMPARE(slider(w, 0)->position(), 20);
        QVERIFY(!timer->enabled());
    }

    void a_hold_survives_the_pointer_leaving_the_button_and_coming_back()
    {
        QWidget* w = window.get();
        click(lock_box(w, 0));
        PushButton* button = advance_button(w, 0);
        HoldTimer* timer = hold_timer(w, 0);
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseMove(w, QPoint(20, 300));  // far off the button, still held
        timer->tick();
        QCOMPARE(slider(w, 0)->position(), 10);
        QTest::mouseMove(button, button->rect().center());
        timer->tick();
        QCOMPARE(slider(w, 0)->position(), 20);
        QTest::mouseRelease(button, Qt::LeftButton);  // and its click
        QCOMPARE(slider(w, 0)->position(), 30);
        QVERIFY(!timer->enabled());
        QCOMPARE(timer->interval(), 1000);
    }

    void a_hold_keeps_its_release_through_a_modal_box_data()
    {
        QTest::addColumn<bool>("released_on_the_box");
        QTest::newRow("released after the box") << false;
        QTest::newRow("released on the box") << true;
    }

    void a_hold_keeps_its_release_through_a_modal_box()
    {
        // About opened from the keyboard while ">>" is held: Qt still hears
        // the release, on the button after the box or on the box itself; in
        // the second case the next tick ends the repeat.
        QFETCH(bool, released_on_the_box);
        QWidget* w = window.get();
        QVERIFY(QTest::qWaitForWindowActive(w));
        click(lock_box(w, 0));
        PushButton* button = advance_button(w, 1);
        HoldTimer* timer = hold_timer(w, 1);
        QTest::mousePress(button, Qt::LeftButton);
        timer->tick();
        QCOMPARE(slider(w, 0)->position(), 100);

        ModalWatcher watcher;
        bool held_while_open = false;
        watcher.while_open = [&](QMessageBox* box) {
            held_while_open = timer->enabled();
            // Open past a repeat's interval, as a slow machine keeps it: only
            // the test's ticks may advance.
            run_events_past(hold_repeat_ms * 3 / 2);
            if (released_on_the_box) QTest::mouseRelease(box, Qt::LeftButton);
        };
        about_button(w)->setFocus();
        QTest::keyClick(about_button(w), Qt::Key_Return);
        QCOMPARE(watcher.seen.size(), std::size_t(1));
        QVERIFY(held_while_open);
        QVERIFY(timer->enabled());  // the button never heard a release

        if (released_on_the_box) {
            QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
            timer->tick();
            QCOMPARE(slider(w, 0)->position(), 100);  // no advance
        } else {
            timer->tick();
            QCOMPARE(slider(w, 0)->position(), 200);  // still repeating
            QTest::mouseRelease(button, Qt::LeftButton);
        }
        QVERIFY(!timer->enabled());
        QCOMPARE(timer->interval(), 1000);
    }

    void a_window_destroyed_during_a_hold_calls_no_handler()
    {
        // Destroying the window hides its controls, and the held button ends
        // its press on that hide. By then the window's own part is gone: a
        // handler reached then runs on a dead object, which the count shows
        // here and the sanitizer build's vptr check stops at once.
        QWidget* w = window.get();
        int calls_while_destroyed = 0;
        bool destroying = false;
        auto count = [&](std::function<void(int)>& handler) {
            if (!handler) return;
            handler = [&, handler](int index) {
                if (destroying) ++calls_while_destroyed;
                handler(index);
            };
        };
        for (auto* b : w->findChildren<PushButton*>()) {
            count(b->on_click);
            count(b->on_mouse_down);
            count(b->on_mouse_up);
        }
        for (auto* s : w->findChildren<ScrollBar*>()) {
            count(s->on_change);
            count(s->on_scroll);
        }
        for (auto* t : w->findChildren<ToggleBox*>()) count(t->on_click);
        for (auto* t : w->findChildren<HoldTimer*>()) count(t->on_tick);

        click(lock_box(w, 0));
        PushButton* button = advance_button(w, 0);
        QTest::mousePress(button, Qt::LeftButton);
        hold_timer(w, 0)->tick();
        QCOMPARE(slider(w, 0)->position(), 10);  // ">" is held and repeating
        QVERIFY(button->held());

        destroying = true;
        window.reset();
        QCOMPARE(calls_while_destroyed, 0);
    }
};

VKCALC_TEST_MAIN(HoldTest)
#include "tst_hold.moc"
