// The thin layer over Qt Widgets, driven with real input events.
#include "controls/hold_timer.h"
#include "controls/push_button.h"
#include "controls/scroll_bar.h"
#include "controls/toggle_box.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QTest>
#include <QWidget>

// Drives the control wrappers with simulated keys and clicks and checks which callbacks fire, in
// what order and with what state already in place. init() builds a new host and scroll bar for
// each case, and the bar's two handlers append to the shared notices log, which the cases compare
// as a whole. Moves made by the program are logged too, so cases that set a starting position
// clear the log before the input under test. Toggle boxes and push buttons are created as children
// of the host and go with it in cleanup(), while the timer cases use a HoldTimer on the stack.
class ControlsTest : public QObject {
    Q_OBJECT

    struct Notice {
        char kind;  // 'c' change, 's' scroll
        int position;
        // Lets QCOMPARE compare whole vectors, so one check covers the kind, position, order and
        // number of notices.
        bool operator==(const Notice&) const = default;
    };

    // Owns the bar and every control a case adds, through Qt's parent-child deletion.
    QWidget* host = nullptr;
    ScrollBar* bar = nullptr;
    std::vector<Notice> notices;

private slots:
    void initTestCase() { pin_test_style(); }

    void init()
    {
        host = new QWidget;
        host->resize(400, 100);
        // The 3 is the index that the bar must hand back to its handlers; on_change below checks
        // it.
        bar = new ScrollBar(3, host);
        bar->setGeometry(10, 10, 292, 16);
        bar->setRange(0, 15000);
        bar->setSingleStep(1);
        bar->setPageStep(10);
        // One test object serves all cases, so entries from the previous case would otherwise
        // still be here. The handlers are set only afterwards, which keeps the range setup out of
        // the log.
        notices.clear();
        // Reads the position inside the callback, which proves that the new value is already in
        // place when the notice arrives. A failed QCOMPARE leaves only this lambda, so the notice
        // would then be missing from the log as well.
        bar->on_change = [this](int index) {
            QCOMPARE(index, 3);
            notices.push_back({'c', bar->position()});
        };
        bar->on_scroll = [this](int) { notices.push_back({'s', bar->position()}); };
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host));
    }

    void cleanup() { delete host; }

    // Every row starts from 500, set in the test body. With a single step of 1 and a page of 10,
    // Right gives 501 and PageDown 510, while Home and End ignore the steps and go to the ends of
    // the range.
    void keys_move_a_horizontal_slider_the_windows_way_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("Right raises") << int(Qt::Key_Right) << 501;
        QTest::newRow("Left lowers") << int(Qt::Key_Left) << 499;
        QTest::newRow("Down raises") << int(Qt::Key_Down) << 501;
        QTest::newRow("PageDown raises a page") << int(Qt::Key_PageDown) << 510;
        QTest::newRow("PageUp lowers a page") << int(Qt::Key_PageUp) << 490;
        QTest::newRow("End goes to the top") << int(Qt::Key_End) << 15000;
        QTest::newRow("Home goes to the bottom") << int(Qt::Key_Home) << 0;
    }

    void keys_move_a_horizontal_slider_the_windows_way()
    {
        QFETCH(int, key);
        QFETCH(int, expected);
        bar->set_position(500);
        // The move to 500 has logged a 'c' of its own; only the key's notice may remain.
        notices.clear();
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key(key));
        QCOMPARE(bar->position(), expected);
        QCOMPARE(notices, (std::vector<Notice>{{'c', expected}}));
    }

    void slider_takes_focus_by_tab_and_offers_no_menu()
    {
        // The focus policy is a set of flags, so this also accepts policies that combine Tab with
        // click or wheel focus.
        QVERIFY(bar->focusPolicy() & Qt::TabFocus);
        QCOMPARE(bar->contextMenuPolicy(), Qt::NoContextMenu);
    }

    void change_is_notified_for_program_moves_and_only_on_a_real_change()
    {
        // The bar starts at 0, so the first call is a change and the second is not. End then goes
        // to 15000 and the repeated End stays there, which leaves two notices from four actions.
        bar->set_position(42);
        bar->set_position(42);
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_End);
        QTest::keyClick(bar, Qt::Key_End);  // already at the top
        QCOMPARE(notices, (std::vector<Notice>{{'c', 42}, {'c', 15000}}));
    }

    void arrow_and_track_clicks_step_by_one_and_by_ten()
    {
        bar->set_position(500);
        notices.clear();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          scroll_bar_part(bar, QStyle::SC_ScrollBarAddLine).center());
        QCOMPARE(bar->position(), 501);
        // The track area is looked up again because the previous click moved the thumb. The page
        // step then takes 501 to 511.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          scroll_bar_part(bar, QStyle::SC_ScrollBarAddPage).center());
        QCOMPARE(bar->position(), 511);
        QCOMPARE(notices, (std::vector<Notice>{{'c', 501}, {'c', 511}}));
    }

    void set_back_inside_a_change_handler_nests_and_sticks()
    {
        bar->set_position(300);
        notices.clear();
        // Replaces the handler from init(). Left takes 300 to 299, which is logged and then set
        // back; the nested call logs 300 and stops there, since 300 is not below 300.
        bar->on_change = [this](int) {
            notices.push_back({'c', bar->position()});
            if (bar->position() < 300) bar->set_position(300);
        };
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Left);
        // The inner notice arrives inside the outer one, before it returns.
        QCOMPARE(notices, (std::vector<Notice>{{'c', 299}, {'c', 300}}));
        QCOMPARE(bar->position(), 300);
        // Qt keeps the thumb's position apart from the value, so both must show the set-back.
        QCOMPARE(bar->sliderPosition(), 300);
    }

    void dragging_the_thumb_gives_scroll_notices()
    {
        drag_thumb(bar, 60);
        QVERIFY(bar->position() > 0);
        // Several notices are required so that a drag reporting only its end would fail.
        QVERIFY(notices.size() >= 5);
        for (std::size_t k = 0; k < notices.size(); ++k) {
            QCOMPARE(notices[k].kind, 's');
            // Strictly rising positions rule out repeated notices. The first entry has no
            // predecessor to compare with.
            if (k) QVERIFY(notices[k].position > notices[k - 1].position);
        }
        QCOMPARE(notices.back().position, bar->position());
    }

    void set_back_during_a_drag_snaps_the_thumb_back_and_the_drag_goes_on()
    {
        bar->set_position(5000);
        notices.clear();
        int refused = 0;
        // Refuses any position below 5000. The set_position() call goes through on_change from
        // init(), so a refused move logs an 's' with the low position, then a 'c' with 5000.
        bar->on_scroll = [&](int) {
            notices.push_back({'s', bar->position()});
            if (bar->position() < 5000) {
                ++refused;
                bar->set_position(5000);
            }
        };
        // Taken once, before the press. Later moves are offsets from this point, so +30 lies to
        // the right of where the drag began and must give more than 5000.
        const QPoint start = scroll_bar_part(bar, QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(bar, start - QPoint(20, 0));
        QCOMPARE(bar->position(), 5000);
        QCOMPARE(bar->sliderPosition(), 5000);  // the thumb is back at once
        QVERIFY(refused >= 1);
        QCOMPARE(notices.back(), (Notice{'c', 5000}));  // the set-back is a change of its own
        QTest::mouseMove(bar, start + QPoint(30, 0));   // still dragging
        QVERIFY(bar->position() > 5000);
        QCOMPARE(notices.back().kind, 's');
        // Ends the drag, so that no pressed button is carried over into the next case.
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, start + QPoint(30, 0));
    }

    void toggle_box_notifies_every_change_of_state()
    {
        auto* box = new ToggleBox(2, host);
        box->setGeometry(320, 10, 16, 16);
        box->show();
        std::vector<bool> clicks;
        // Records the state as seen from inside the callback, so a notice sent before the state
        // flips would log the wrong value.
        box->on_click = [&](int index) {
            QCOMPARE(index, 2);
            clicks.push_back(box->checked());
        };
        QTest::mouseClick(box, Qt::LeftButton);
        box->set_checked(false);
        box->set_checked(false);  // no change, no notice
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        QTest::keyClick(box, Qt::Key_Return);
        // The click checks the box, the first set_checked(false) clears it, Space checks it and
        // Return clears it again. The second set_checked(false) adds nothing.
        QCOMPARE(clicks, (std::vector<bool>{true, false, true, false}));
    }

    void push_button_reports_any_button_before_its_click_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("expected");
        // Only the left button leads to a click, and that click must come after the release
        // notice.
        QTest::newRow("left") << int(Qt::LeftButton) << QStringLiteral("down up click");
        QTest::newRow("right") << int(Qt::RightButton) << QStringLiteral("down up");
        QTest::newRow("middle") << int(Qt::MiddleButton) << QStringLiteral("down up");
    }

    void push_button_reports_any_button_before_its_click()
    {
        QFETCH(int, button);
        QFETCH(QString, expected);
        auto* push = new PushButton(1, host);
        push->setGeometry(340, 10, 30, 60);
        push->show();
        QStringList seen;
        // A wrong index turns the entry into "down?", which fails the string comparison at the
        // end.
        push->on_mouse_down = [&](int index) { seen << QStringLiteral("down%1").arg(index == 1 ? "" : "?"); };
        push->on_mouse_up = [&](int) { seen << QStringLiteral("up"); };
        push->on_click = [&](int) { seen << QStringLiteral("click"); };
        QTest::mousePress(push, Qt::MouseButton(button));
        QTest::mouseRelease(push, Qt::MouseButton(button));
        QCOMPARE(seen.join(' '), expected);
    }

    void keyboard_activation_clicks_without_a_press()
    {
        auto* push = new PushButton(0, host);
        push->setGeometry(340, 10, 30, 60);
        push->show();
        QStringList seen;
        // Here to catch a key press that goes through the mouse path: it would put "down" into the
        // expected "click click".
        push->on_mouse_down = [&](int) { seen << QStringLiteral("down"); };
        push->on_click = [&](int) { seen << QStringLiteral("click"); };
        push->setFocus();
        QTest::keyClick(push, Qt::Key_Space);
        QTest::keyClick(push, Qt::Key_Return);
        QCOMPARE(seen.join(' '), QStringLiteral("click click"));
    }

    void hold_timer_restarts_on_a_new_interval_and_stops()
    {
        HoldTimer timer(1, 1000, nullptr);
        int ticks = 0;
        timer.on_tick = [&](int index) {
            QCOMPARE(index, 1);
            ++ticks;
        };
        QVERIFY(!timer.enabled());
        timer.set_enabled(true);
        // The interval changes while the timer is running, and the timer must stay enabled through
        // it.
        timer.set_interval(20);
        QVERIFY(timer.enabled());
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, 60000);  // the real clock, however busy the machine
        timer.set_enabled(false);
        QVERIFY(!timer.enabled());
        // Taken after the stop, because more than two ticks may have come in while waiting.
        const int stopped_at = ticks;
        run_events_past(3 * 20);  // past the next two ticks, had the timer run on
        QCOMPARE(ticks, stopped_at);
    }

    void a_hold_timer_without_its_clock_ticks_only_by_hand()
    {
        // What the window tests rely on to be the only clock of a hold.
        HoldTimer timer(0, 20, nullptr);
        int ticks = 0;
        timer.on_tick = [&](int) { ++ticks; };
        // From here on enabled() and interval() still follow their setters, but no tick comes from
        // elapsed time: 60 ms of events leave the count at 0.
        timer.stop_the_clock();
        timer.set_enabled(true);
        QVERIFY(timer.enabled());
        run_events_past(3 * 20);
        QCOMPARE(ticks, 0);
        timer.set_interval(10);
        QCOMPARE(timer.interval(), 10);
        // Calls the handler directly, without the event loop, so the count is 1 on the next line.
        timer.tick();
        QCOMPARE(ticks, 1);
        timer.set_enabled(false);
        QVERIFY(!timer.enabled());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
VKCALC_TEST_MAIN(ControlsTest)
#include "tst_controls.moc"
