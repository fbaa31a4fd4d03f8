// Undo steps after a context menu or a modal dialog opened from the keyboard.
// Such a shortcut opens its menu or dialog on the key press, and the key
// releases go there, never to the window; the changes that come afterwards
// with no input of their own (a screen reader's or a switch's actions) must
// still be a step each. Keys travel as the platform delivers them, through
// the windows, so a press meets the shortcuts first and a release reaches
// whatever holds the input then.
#include "test_main.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <memory>

namespace {

// Plays the user's part at a modal dialog opened by a key press: the keys
// that opened it are let go while it is up, then Escape closes it.
class AtTheDialog {
public:
    explicit AtTheDialog(QKeyCombination opened_by)
    {
        ++modal_watchers_alive();
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, opened_by] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            ++dialogs_seen;
            QTest::keyRelease(dialog->windowHandle(), opened_by.key(), opened_by.keyboardModifiers());
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        });
        timer_.start();
    }
    ~AtTheDialog() { --modal_watchers_alive(); }
    AtTheDialog(const AtTheDialog&) = delete;
    AtTheDialog& operator=(const AtTheDialog&) = delete;

    int dialogs_seen = 0;

private:
    QTimer timer_;
};

QAccessibleInterface* accessible(QWidget* control) { return QAccessible::queryAccessibleInterface(control); }

}  // namespace

class UndoAfterOpeningsTest : public QObject {
    Q_OBJECT

public:
    enum class Opening { ShiftF10, MenuKey, CtrlO, CtrlS, RefusedCtrlV };
    Q_ENUM(Opening)

private:
    std::unique_ptr<ListenedWindow> window;

    QMenu* menu() const { return window->findChild<QMenu*>(QStringLiteral("context_menu")); }

    // The context menu from the keyboard: the keys let go while it is up,
    // then Escape.
    void open_and_close_menu(QKeyCombination opened_by)
    {
        QWindow* handle = window->windowHandle();
        QTest::keyPress(handle, opened_by.key(), opened_by.keyboardModifiers());
        if (opened_by.key() == Qt::Key_Menu) {
            // The X11 platform answers the Menu key's press with this event
            // to the focused control; the offscreen one has no Menu key.
            QWidget* focus = QApplication::focusWidget();
            QContextMenuEvent menu_key(QContextMenuEvent::Keyboard, QPoint(), focus->mapToGlobal(QPoint()));
            QApplication::sendEvent(focus, &menu_key);
        }
        QVERIFY(menu()->isVisible());
        QTest::keyRelease(handle, opened_by.key(), opened_by.keyboardModifiers());
        QTest::keyClick(handle, Qt::Key_Escape);
        QTRY_VERIFY(!menu()->isVisible());
    }

    void open_and_close_dialog(QKeyCombination opened_by)
    {
        AtTheDialog user(opened_by);
        QTest::keyPress(window->windowHandle(), opened_by.key(), opened_by.keyboardModifiers());
        QCOMPARE(user.dialogs_seen, 1);
        QVERIFY(!QApplication::activeModalWidget());
    }

private slots:
    void initTestCase() { pin_test_style(); }

    void init()
    {
        window = std::make_unique<ListenedWindow>();
        window->show();
        window->activateWindow();  // with no window manager, nothing else does
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        slider(window.get(), 0)->setFocus();
    }

    void cleanup() { window.reset(); }

    void changes_without_input_are_a_step_each_data()
    {
        QTest::addColumn<Opening>("opening");
        for (Opening o : {Opening::ShiftF10, Opening::MenuKey, Opening::CtrlO, Opening::CtrlS, Opening::RefusedCtrlV})
            QTest::newRow(QMetaEnum::fromType<Opening>().valueToKey(int(o))) << o;
    }

    void changes_without_input_are_a_step_each()
    {
        QFETCH(Opening, opening);
        frm_main* w = window.get();
        switch (opening) {
        case Opening::ShiftF10: open_and_close_menu(Qt::SHIFT | Qt::Key_F10); break;
        case Opening::MenuKey: open_and_close_menu(QKeyCombination(Qt::Key_Menu)); break;
        case Opening::CtrlO: open_and_close_dialog(Qt::CTRL | Qt::Key_O); break;
        case Opening::CtrlS: open_and_close_dialog(Qt::CTRL | Qt::Key_S); break;
        case Opening::RefusedCtrlV:
            QGuiApplication::clipboard()->setText(QStringLiteral("no plan in here"));
            open_and_close_dialog(Qt::CTRL | Qt::Key_V);
            QCOMPARE(window->announcements.last(),
                     QStringLiteral("Paste plan refused: No VK Calculator plan code was found."));
            break;
        }
        if (QTest::currentTestFailed()) return;

        // What switch access and voice control send: a lock toggled through
        // its action, a slider's value set, ">" pressed through its action.
        std::vector<Look> looks{look(w)};
        accessible(lock_box(w, 1))->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(lock_box(w, 1)->text(), QStringLiteral("1"));
        QCoreApplication::processEvents();
        looks.push_back(look(w));

        accessible(slider(w, 0))->valueInterface()->setCurrentValue(0.5);
        QCOMPARE(slider(w, 0)->position(), 50);
        QCoreApplication::processEvents();
        looks.push_back(look(w));

        accessible(advance_button(w, 0))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(slider(w, 1)->position(), 10);  // the press is animated: the click follows
        QCoreApplication::processEvents();
        looks.push_back(look(w));

        for (int step = 3; step > 0; --step) {
            window->undo();
            const Look now = look(w);
            QVERIFY2(now.texts == looks[step - 1].texts && every_bit_equal(now.state, looks[step - 1].state),
                     qPrintable(QStringLiteral("undo %1 of 3 gave %2, not %3")
                                    .arg(4 - step)
                                    .arg(now.texts.join(u'|'), looks[step - 1].texts.join(u'|'))));
            QCOMPARE(now.positions, looks[step - 1].positions);
        }
    }
};

VKCALC_TEST_MAIN(UndoAfterOpeningsTest)
#include "tst_undo_after_openings.moc"
