// The window as laid out: every control where the table puts it, the tab
// order, the first focus, and a layout that never moves.
#include "controls/frame.h"
#include "layout.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QGroupBox>
#include <QTest>
#include <algorithm>
#include <memory>

// Checks the main window's geometry, captions, focus order and scaling on the live widgets, with a
// newly shown window for each case. Positions are tested in three ways: against the layout table,
// against fixed coordinates written out here, and by relations such as alignment and containment,
// so that a mistake in the table does not confirm itself. Table and design values are in twips and
// are divided by 15 to get pixels. Widgets are found by object name, which ties a table row such
// as "hs_Skill(2)" to its control.
class LayoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<frm_main> window;

    // Searches all descendants, including controls inside frames, and gives null when none has the
    // name. Callers check for that before using the result.
    QWidget* find(const layout::Control& row) const { return window->findChild<QWidget*>(layout::object_name(row)); }

    // Each kind of widget keeps its text under a different property, so the type picks the getter.
    // Other kinds give an empty string, which matches none of the expected captions.
    static QString shown_text(QWidget* widget)
    {
        if (auto* frame = qobject_cast<QGroupBox*>(widget)) return frame->title();
        if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
        if (auto* box = qobject_cast<QLineEdit*>(widget)) return box->text();
        return {};
    }

private slots:
    void initTestCase() { pin_test_style(); }

    // A new window per case keeps a resize or a moved focus in one case from reaching the next.
    void init()
    {
        window = std::make_unique<frm_main>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    void window_has_its_caption_and_client_size()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Varkmoor: Experience Calculator"));
        QCOMPARE(window->size(), QSize(391, 326));
        QVERIFY(!window->windowIcon().isNull());
        // Both sizes must be present in the icon itself; a null check alone would pass with just
        // one of them.
        QVERIFY(window->windowIcon().availableSizes().contains(QSize(16, 16)));
        QVERIFY(window->windowIcon().availableSizes().contains(QSize(32, 32)));
    }

    void every_control_stands_where_the_table_puts_it()
    {
        // Pins the number of rows, since the loop below would pass just as well on a table that
        // had lost some.
        QCOMPARE(layout::controls().size(), std::size_t(37));
        for (const layout::Control& row : layout::controls()) {
            QWidget* widget = find(row);
            QVERIFY2(widget, row.name);
            // Fifteen twips make a pixel, so a left of 135 becomes 9 and a width of 4380 becomes
            // 292. Like geometry(), the result is relative to the parent.
            const QRect expected(row.left / 15, row.top / 15, row.width / 15, row.height / 15);
            QCOMPARE(widget->geometry(), expected);
            // An empty container name means that the control sits directly on the window, whose
            // object name is "frm_main".
            const QString container = *row.container ? QString::fromLatin1(row.container) : QStringLiteral("frm_main");
            QCOMPARE(widget->parentWidget()->objectName(), container);
            // Label1 is the one control allowed to have no accessible name.
            QVERIFY2(!widget->accessibleName().isEmpty() || row.name == std::string_view("Label1"), row.name);
        }
    }

    // What the layout must satisfy, checked on the widgets themselves rather
    // than against the table that placed them.
    void every_control_lies_inside_its_container_and_the_client_area()
    {
        const QRect client(0, 0, 391, 326);
        for (const layout::Control& row : layout::controls()) {
            QWidget* widget = find(row);
            QVERIFY2(widget, row.name);
            const QString name = layout::object_name(row);
            // Both rectangles are in the parent's coordinates, so no mapping is needed here.
            QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()), qPrintable(name));
            // A control inside a frame has a geometry relative to that frame; mapping its corner
            // to the window allows the comparison with the client area.
            const QRect in_window(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
            QVERIFY2(client.contains(in_window), qPrintable(name));
        }
    }

    void no_two_focusable_controls_overlap()
    {
        QList<QWidget*> focusable;
        // Labels and frames that Tab does not reach are left out, since those may lie under or
        // around other controls.
        for (QWidget* widget : window->findChildren<QWidget*>())
            if (widget->focusPolicy() & Qt::TabFocus) focusable << widget;
        // The same 20 controls are named in the tab order test, so adding or removing a Tab stop
        // means changing both.
        QCOMPARE(focusable.size(), 20);
        for (qsizetype a = 0; a < focusable.size(); ++a) {
            // Starting at a + 1 visits each pair once and never compares a control with itself.
            for (qsizetype b = a + 1; b < focusable.size(); ++b) {
                const QRect first(focusable[a]->mapTo(window.get(), QPoint(0, 0)), focusable[a]->size());
                const QRect second(focusable[b]->mapTo(window.get(), QPoint(0, 0)), focusable[b]->size());
                // Stacked text boxes may share a one-pixel border line, no more.
                const QRect common = first.intersected(second);
                // The shorter side of the common area decides: a strip 200 wide and 1 high passes,
                // a patch of 2 by 2 fails.
                QVERIFY2(common.isEmpty() || std::min(common.width(), common.height()) <= 1,
                         qPrintable(focusable[a]->objectName() + " overlaps " + focusable[b]->objectName()));
            }
        }
    }

    void each_skill_row_lines_up()
    {
        // Rows 585 twips (39 pixels) apart; in each, the caption and the level
        // box above the slider, and the lock box level with the slider.
        const QRect first_slider = slider(window.get(), 0)->geometry();
        for (int i = 0; i < 4; ++i) {
            const QString row = QStringLiteral("row %1").arg(i);
            const QRect bar = slider(window.get(), i)->geometry();
            const QRect lock = lock_box(window.get(), i)->geometry();
            const QRect box = level_box(window.get(), i)->geometry();
            const QRect caption = control<QWidget>(window.get(), QStringLiteral("lbl_skills(%1)").arg(i))->geometry();
            // Row 0 is the baseline. Row 2, for example, must be the same rectangle moved down by
            // 78 pixels, with no sideways shift or change of size.
            QVERIFY2(bar == first_slider.translated(0, 39 * i), qPrintable(row));
            QVERIFY2(lock.top() == bar.top() && lock.height() == bar.height(),
                     qPrintable(row + QStringLiteral(": lock box at y %1 (height %2), slider at y %3 (height %4)")
                                          .arg(lock.top())
                                          .arg(lock.height())
                                          .arg(bar.top())
                                          .arg(bar.height())));
            // QRect's bottom() is the last row inside the rectangle. In row 0 the box ends at 30
            // and the slider starts at 33, a difference of 3 that leaves two free pixel rows.
            QVERIFY2(box.bottom() < bar.top() && bar.top() - box.bottom() <= 3, qPrintable(row));
            QVERIFY2(caption.top() > box.top() && caption.bottom() <= box.bottom(), qPrintable(row));
            // The box and the slider share their last column: 84 + 217 - 1 and 9 + 292 - 1 are
            // both 300.
            QVERIFY2(caption.left() == bar.left() && box.right() == bar.right(), qPrintable(row));
            // From left to right: the slider ends at 300, the lock box covers 309 to 324, and the
            // first advance button starts at 330.
            QVERIFY2(lock.left() > bar.right() && lock.right() < advance_button(window.get(), 0)->x(), qPrintable(row));
        }
        // The advance buttons span the four lock rows exactly.
        for (int b = 0; b < 2; ++b) {
            const QRect button = advance_button(window.get(), b)->geometry();
            QCOMPARE(button.top(), lock_box(window.get(), 0)->geometry().top());
            // The button starts at 33 and is 133 high, so it ends at 165. The last lock box starts
            // at 150 with a height of 16 and ends there too.
            QCOMPARE(button.bottom(), lock_box(window.get(), 3)->geometry().bottom());
        }
    }

    void key_coordinates_of_the_skill_rows_data()
    {
        // Left, top, width and height in twips, as the window's design gives them.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        for (int i = 0; i < 4; ++i) {
            // Rows start at 495, 1080, 1665 and 2250 twips, which are 33, 72, 111 and 150 pixels.
            const int top = 495 + 585 * i;
            QTest::addRow("hs_Skill(%d)", i) << QStringLiteral("hs_Skill(%1)").arg(i) << QRect(135, top, 4380, 240);
            QTest::addRow("chk_Lock(%d)", i) << QStringLiteral("chk_Lock(%1)").arg(i) << QRect(4635, top, 240, 240);
            // The level box starts 315 twips, or 21 pixels, above its slider and is 19 pixels
            // high.
            QTest::addRow("txt_skill_lvl(%d)", i)
                << QStringLiteral("txt_skill_lvl(%1)").arg(i) << QRect(1260, top - 315, 3255, 285);
        }
        QTest::newRow("cmd_lock(0)") << QStringLiteral("cmd_lock(0)") << QRect(4950, 495, 240, 1995);
        QTest::newRow("cmd_lock(1)") << QStringLiteral("cmd_lock(1)") << QRect(5220, 495, 465, 1995);
    }

    void key_coordinates_of_the_skill_rows()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        // All the listed values are multiples of 15, so the division loses nothing.
        const QRect pixels(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
        QCOMPARE(control<QWidget>(window.get(), name)->geometry(), pixels);
    }

    void look_ups_by_type_find_exactly_that_kind_of_control()
    {
        // Takes a list of any control type. Sorting makes the result independent of the order in
        // which the window created its children; capitals sort before the underscore, so
        // "cmdAbout" comes before "cmd_Reset".
        auto names = [](const auto& found) {
            QStringList list;
            for (const QObject* object : found) list << object->objectName();
            list.sort();
            return list;
        };
        // Whole lists are compared so that a look-up which also returns a related type fails, as
        // does one that misses a control.
        QCOMPARE(names(window->findChildren<PushButton*>()),
                 (QStringList{"cmdAbout", "cmd_Reset", "cmd_lock(0)", "cmd_lock(1)"}));
        QCOMPARE(names(window->findChildren<ToggleBox*>()),
                 (QStringList{"chk_Lock(0)", "chk_Lock(1)", "chk_Lock(2)", "chk_Lock(3)"}));
        QCOMPARE(names(window->findChildren<ScrollBar*>()),
                 (QStringList{"hs_Skill(0)", "hs_Skill(1)", "hs_Skill(2)", "hs_Skill(3)"}));
        QCOMPARE(names(window->findChildren<HoldTimer*>()), (QStringList{"hold_timer(0)", "hold_timer(1)"}));
        QCOMPARE(names(window->findChildren<Frame*>()),
                 (QStringList{"frm_attributes", "frm_hit", "frm_mana", "frm_skills", "frm_uber"}));
        QVERIFY(!qobject_cast<PushButton*>(lock_box(window.get(), 0)));
        // The name exists but belongs to a toggle box, so a search by type and name must find
        // nothing.
        QVERIFY(!window->findChild<PushButton*>(QStringLiteral("chk_Lock(1)")));
        // A class without a meta-object of its own would report its base class's name here.
        QCOMPARE(PushButton::staticMetaObject.className(), "PushButton");
    }

    void captions_after_start_up_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // Object name first, then the text expected before any input. The name also serves as the
        // label of the data row.
        const char* rows[][2] = {
            {"frm_skills", "Skills"},
            {"frm_attributes", "Attributes"},
            {"frm_uber", "Uber"},
            {"frm_hit", "Hit Points"},
            {"frm_mana", "Mana Points"},
            {"cmd_Reset", "Reset All"},
            {"cmdAbout", "?"},
            {"lbl_skills(0)", "Melee"},
            {"lbl_skills(1)", "Ranged"},
            {"lbl_skills(2)", "Nature Magic"},
            {"lbl_skills(3)", "Combat Magic"},
            {"cmd_lock(0)", ">"},
            {"cmd_lock(1)", ">>"},
            {"lbl_locks", "Locks"},
            {"lbl_attr_title(0)", "Strength"},
            {"lbl_attr_title(1)", "Dexterity"},
            {"lbl_attr_title(2)", "Intelligence"},
            {"txt_attributes(0)", "(10), 0"},
            {"txt_uber", "(0), 0"},
            {"txt_skill_lvl(3)", "(0), 0"},
            {"chk_Lock(0)", "U"},
            {"chk_Lock(3)", "U"},
            {"lbl_hitpoints", "49"},
            {"lbl_mana", "30"},
        };
        for (const auto& row : rows)
            QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
    }

    void captions_after_start_up()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(shown_text(control<QWidget>(window.get(), name)), text);
    }

    void the_picture_and_the_notice_fill_the_client_area()
    {
        QWidget* image = control<QWidget>(window.get(), "Image1");
        // right() is the last column inside the rectangle, so one is added to get the edge.
        QCOMPARE(image->geometry().right() + 1, 391);
        QVERIFY(!static_cast<QLabel*>(image)->pixmap().isNull());
        QCOMPARE(static_cast<QLabel*>(image)->pixmap().size(), QSize(640, 383));
        auto* notice = control<QLabel>(window.get(), "Label1");
        // The notice ends one pixel row above the bottom of the client area, at 325 of 326.
        QCOMPARE(notice->geometry().bottom() + 1, 326 - 1);
        QVERIFY(notice->text().contains("Varkmoor"));
        QCOMPARE(notice->font().pointSize(), 6);
    }

    void text_boxes_are_read_only_and_alignment_follows_the_table()
    {
        for (auto* box : window->findChildren<QLineEdit*>()) {
            QVERIFY(box->isReadOnly());
            const QString before = box->text();
            box->setFocus();
            // Sends real keys as well as checking the flag. Three digits and one Backspace do not
            // cancel out, so a box that accepted them would end up with different text.
            QTest::keyClicks(box, "123");
            QTest::keyClick(box, Qt::Key_Backspace);
            QCOMPARE(box->text(), before);
        }
        // Alignment also carries vertical flags, so the horizontal one is picked out with a mask
        // and not compared for equality.
        QVERIFY(uber_box(window.get())->alignment() & Qt::AlignHCenter);
        QVERIFY(control<QLabel>(window.get(), "lbl_attr_title(1)")->alignment() & Qt::AlignRight);
        QVERIFY(control<QLabel>(window.get(), "lbl_locks")->alignment() & Qt::AlignHCenter);
    }

    void tab_walks_the_controls_in_order_and_wraps()
    {
        // Twenty stops, with the first one repeated at the end to check that Tab wraps round.
        const QStringList order = {"hs_Skill(0)",      "hs_Skill(1)",       "hs_Skill(2)",       "hs_Skill(3)",
                                   "txt_uber",         "txt_attributes(0)", "txt_attributes(1)", "txt_attributes(2)",
                                   "txt_skill_lvl(0)", "txt_skill_lvl(1)",  "txt_skill_lvl(2)",  "txt_skill_lvl(3)",
                                   "chk_Lock(0)",      "chk_Lock(1)",       "chk_Lock(2)",       "chk_Lock(3)",
                                   "cmd_lock(0)",      "cmd_lock(1)",       "cmd_Reset",         "cmdAbout",
                                   "hs_Skill(0)"};
        // Nothing has set the focus yet, so this checks where the window puts it on opening.
        QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
        for (qsizetype k = 1; k < order.size(); ++k) {
            // The key goes to whichever widget holds the focus, so each step depends on the one
            // before, and the first wrong stop ends the test.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[k]);
        }
    }

    void resizing_moves_nothing()
    {
        // One control inside the skills rows and one button elsewhere stand for the layout. The
        // window is first asked to grow beyond 391 x 326, then to shrink below it.
        const QRect before = slider(window.get(), 3)->geometry();
        const QRect about = about_button(window.get())->geometry();
        window->resize(600, 500);
        QCoreApplication::sendPostedEvents();  // whatever the resize asked to be done later
        QCOMPARE(slider(window.get(), 3)->geometry(), before);
        window->resize(200, 150);
        QCOMPARE(about_button(window.get())->geometry(), about);
    }

    void layout_holds_at_any_screen_scale()
    {
        // Run once as is and once at scale 2 (see the CTest entry).
        const qreal scale = expected_screen_scale();
        QCOMPARE(window->devicePixelRatioF(), scale);
        QCOMPARE(window->size(), QSize(391, 326));  // logical pixels, whatever the scale
        // Row 2 in logical pixels: 135 / 15 = 9 across and (495 + 2 * 585) / 15 = 111 down, the
        // same at every scale.
        QCOMPARE(slider(window.get(), 2)->geometry(), QRect(9, 111, 292, 16));
        const QPixmap shot = window->grab();
        // A grab is measured in device pixels, so at scale 2 it must be 782 x 652.
        QCOMPARE(shot.size(), QSize(qRound(391 * scale), qRound(326 * scale)));

        // The label scales the full 640 x 383 picture straight to device
        // pixels, smoothly, instead of blowing up a small copy.
        auto* image = control<QLabel>(window.get(), "Image1");
        QVERIFY(image->hasScaledContents());
        // The stored picture keeps its full size at every scale; only the drawing of it is scaled.
        QCOMPARE(image->pixmap().size(), QSize(640, 383));
    }
};

// Q_OBJECT in a .cpp file needs the moc output included below, after the class is complete.
VKCALC_TEST_MAIN(LayoutTest)
#include "tst_layout.moc"
