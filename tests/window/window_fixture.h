#pragma once

// Shared helpers for the window tests: a window that records its
// recalculations (and can be told to fail one) and whose hold timers tick
// only when a test ticks them, a watcher that closes the
// modal boxes a test expects and remembers what they said, a guard that
// fails a test at once when a box nobody expected opens, and real input.

#include "frm_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <bit>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

class RecordingWindow : public frm_main {
public:
    // A test stands in for the clock of the hold repeat: were the real clock
    // to tick as well (a modal box's event loop on a slow machine lets it),
    // a hold would advance more often than the test says.
    RecordingWindow()
    {
        for (auto* timer : findChildren<HoldTimer*>()) timer->stop_the_clock();
    }

    std::vector<int> recalculations;  // skill index of every recalculation, in order
    std::vector<int> positions;       // and the position of that skill's slider then
    int fail_after = -1;              // throw in the recalculation after this many more

protected:
    void recalculation_starting(int i) override
    {
        recalculations.push_back(i);
        const auto* slider = findChild<QScrollBar*>(QStringLiteral("hs_Skill(%1)").arg(i));
        positions.push_back(slider ? slider->value() : -1);
        if (fail_after >= 0 && fail_after-- == 0) throw std::runtime_error("injected failure");
    }
};

// Notes what the window would say to a screen reader.
class ListenedWindow : public RecordingWindow {
public:
    QStringList announcements;

protected:
    void announce(const QString& text) override { announcements << text; }
};

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    int buttons;
};

// How many ModalWatchers live: while one does, the boxes are expected.
inline int& modal_watchers_alive()
{
    static int count = 0;
    return count;
}

// Closes every modal message box that opens while it lives, after noting it.
class ModalWatcher {
public:
    ModalWatcher()
    {
        ++modal_watchers_alive();
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen.push_back({box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size())});
            if (while_open) while_open(box);
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start();
    }
    ~ModalWatcher() { --modal_watchers_alive(); }
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

    std::vector<SeenBox> seen;
    std::function<void(QMessageBox*)> while_open;  // runs just before the box is closed

private:
    QTimer timer_;
};

// What happens to a modal box that no ModalWatcher expects: the running
// test fails at once, naming the box. A test of this guard may swap it.
inline std::function<void(const QString&)>& report_unexpected_box()
{
    static std::function<void(const QString&)> report = [](const QString& what) {
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    };
    return report;
}

// Watches for unexpected modal boxes from the moment the application starts,
// in every window test: the box is reported and closed, so the test goes on
// (and fails) instead of waiting for Qt Test's watchdog.
inline void watch_for_unexpected_boxes()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal_watchers_alive() > 0) return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        const QString text = box ? box->text() : QString();
        modal->close();
        report_unexpected_box()(QStringLiteral("unexpected modal box \"%1\": %2").arg(modal->windowTitle(), text));
    });
    timer->start();
}
Q_COREAPP_STARTUP_FUNCTION(watch_for_unexpected_boxes)

// Runs the event loop until a timer set for ms from now has fired. Qt fires
// due timers in the order of their deadlines, so every timer due before it
// has had its turn too, however late the machine lets the loop run.
inline void run_events_past(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The screen scale a run was started with, in a variable of our own: a
// QT_SCALE_FACTOR that never reached the program (Wine keeps QT_* variables
// from Windows programs) must fail the run, not quietly test scale 1.
inline qreal expected_screen_scale()
{
    return qEnvironmentVariableIsSet("VKCALC_EXPECT_SCALE") ? qEnvironmentVariable("VKCALC_EXPECT_SCALE").toDouble()
                                                            : 1.0;
}

template <typename T>
T* control(QWidget* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    if (!found) throw std::logic_error("no control " + name.toStdString());
    return found;
}

inline ScrollBar* slider(QWidget* w, int i) { return control<ScrollBar>(w, QStringLiteral("hs_Skill(%1)").arg(i)); }
inline QLineEdit* level_box(QWidget* w, int i)
{
    return control<QLineEdit>(w, QStringLiteral("txt_skill_lvl(%1)").arg(i));
}
inline ToggleBox* lock_box(QWidget* w, int i) { return control<ToggleBox>(w, QStringLiteral("chk_Lock(%1)").arg(i)); }
inline PushButton* advance_button(QWidget* w, int b)
{
    return control<PushButton>(w, QStringLiteral("cmd_lock(%1)").arg(b));
}
inline HoldTimer* hold_timer(QWidget* w, int b)
{
    return control<HoldTimer>(w, QStringLiteral("hold_timer(%1)").arg(b));
}
inline QLineEdit* attribute_box(QWidget* w, int a)
{
    return control<QLineEdit>(w, QStringLiteral("txt_attributes(%1)").arg(a));
}
inline QLineEdit* uber_box(QWidget* w) { return control<QLineEdit>(w, QStringLiteral("txt_uber")); }
inline QLabel* hit_points(QWidget* w) { return control<QLabel>(w, QStringLiteral("lbl_hitpoints")); }
inline QLabel* mana(QWidget* w) { return control<QLabel>(w, QStringLiteral("lbl_mana")); }
inline PushButton* reset_button(QWidget* w) { return control<PushButton>(w, QStringLiteral("cmd_Reset")); }
inline PushButton* about_button(QWidget* w) { return control<PushButton>(w, QStringLiteral("cmdAbout")); }

// What a person sees of a window, and the state behind it.
struct Look {
    QStringList texts;  // level boxes, Uber, attributes, hit points, mana, lock captions
    QList<int> positions;
    QList<bool> locked;
    CalculatorState state;
};

inline Look look(frm_main* w)
{
    Look seen;
    for (int i = 0; i < 4; ++i) seen.texts << level_box(w, i)->text();
    seen.texts << uber_box(w)->text() << attribute_box(w, 0)->text() << attribute_box(w, 1)->text()
               << attribute_box(w, 2)->text() << hit_points(w)->text() << mana(w)->text();
    for (int i = 0; i < 4; ++i) {
        seen.texts << lock_box(w, i)->text();
        seen.positions << slider(w, i)->position();
        seen.locked << lock_box(w, i)->isChecked();
    }
    seen.state = w->take();
    return seen;
}

// The same state to the last bit, the record's previous Uber level included.
inline bool every_bit_equal(const CalculatorState& a, const CalculatorState& b)
{
    return same_results(a, b) && std::bit_cast<std::uint64_t>(a.record.mvaruber_lvl_prev) ==
                                     std::bit_cast<std::uint64_t>(b.record.mvaruber_lvl_prev);
}

// Where on a scroll bar its parts are, as the style draws them.
inline QRect scroll_bar_part(QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// Drags the thumb by dx pixels in steps, as a hand would.
inline void drag_thumb(QScrollBar* bar, int dx, int steps = 10)
{
    const QPoint start = scroll_bar_part(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, start);
    for (int s = 1; s <= steps; ++s) QTest::mouseMove(bar, start + QPoint(dx * s / steps, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, start + QPoint(dx, 0));
}

inline void wheel(QWidget* widget, int angle_delta_y)
{
    const QPointF at = QPointF(widget->rect().center());
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, angle_delta_y), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Every test runs on Fusion: the Windows style snaps a dragged thumb back
// when the pointer strays, which would make drags depend on the platform.
inline void pin_test_style() { QApplication::setStyle(QStringLiteral("Fusion")); }
