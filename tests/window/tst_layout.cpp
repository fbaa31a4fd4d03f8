// The window as laid out: every control where the table puts it, the tab
// order, the first focus, and a layout that never moves.
#include "layout.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QGroupBox>
#include <QTest>
#include <memory>

class LayoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<frm_main> window;

    QWidget* find(const layout::Control& row) const
    {
        return window->findChild<QWidget*>(layout::object_name(row));
    }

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
        QVERIFY(window->windowIcon().availableSizes().contains(QSize(16, 16)));
        QVERIFY(window->windowIcon().availableSizes().contains(QSize(32, 32)));
    }

    void every_control_stands_where_the_table_puts_it()
    {
        QCOMPARE(layout::controls().size(), std::size_t(37));
        for (const layout::Control& row : layout::controls()) {
            QWidget* widget = find(row);
            QVERIFY2(widget, row.name);
            const QRect expected(row.left / 15, row.top / 15, row.width / 15, row.height / 15);
            QCOMPARE(widget->geometry(), expected);
            const QString container = *row.container ? QString::fromLatin1(row.container) : QStringLiteral("frm_main");
            QCOMPARE(widget->parentWidget()->objectName(), container);
            QVERIFY2(!widget->accessibleName().isEmpty() || row.name == std::string_view("Label1"), row.name);
        }
    }

    void captions_after_start_up_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        const char* rows[][2] = {
            {"frm_skills", "Skills"}, {"frm_attributes", "Attributes"}, {"frm_uber", "Uber"},
            {"frm_hit", "Hit Points"}, {"frm_mana", "Mana Points"}, {"cmd_Reset", "Reset All"},
            {"cmdAbout", "?"}, {"lbl_skills(0)", "Melee"}, {"lbl_skills(1)", "Ranged"},
            {"lbl_skills(2)", "Nature Magic"}, {"lbl_skills(3)", "Combat Magic"}, {"cmd_lock(0)", ">"},
            {"cmd_lock(1)", ">>"}, {"lbl_locks", "Locks"}, {"lbl_attr_title(0)", "Strength"},
            {"lbl_attr_title(1)", "Dexterity"}, {"lbl_attr_title(2)", "Intelligence"},
            {"txt_attributes(0)", "(10), 0"}, {"txt_uber", "(0), 0"}, {"txt_skill_lvl(3)", "(0), 0"},
            {"chk_Lock(0)", "U"}, {"chk_Lock(3)", "U"}, {"lbl_hitpoints", "49"}, {"lbl_mana", "30"},
        };
        for (const auto& row : rows) QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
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
        QCOMPARE(image->geometry().right() + 1, 391);
        QVERIFY(!static_cast<QLabel*>(image)->pixmap().isNull());
        QCOMPARE(static_cast<QLabel*>(image)->pixmap().size(), QSize(640, 383));
        auto* notice = control<QLabel>(window.get(), "Label1");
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
            QTest::keyClicks(box, "123");
            QTest::keyClick(box, Qt::Key_Backspace);
            QCOMPARE(box->text(), before);
        }
        QVERIFY(uber_box(window.get())->alignment() & Qt::AlignHCenter);
        QVERIFY(control<QLabel>(window.get(), "lbl_attr_title(1)")->alignment() & Qt::AlignRight);
        QVERIFY(control<QLabel>(window.get(), "lbl_locks")->alignment() & Qt::AlignHCenter);
    }

    void tab_walks_the_controls_in_order_and_wraps()
    {
        const QStringList order = {
            "hs_Skill(0)", "hs_Skill(1)", "hs_Skill(2)", "hs_Skill(3)", "txt_uber",
            "txt_attributes(0)", "txt_attributes(1)", "txt_attributes(2)", "txt_skill_lvl(0)",
            "txt_skill_lvl(1)", "txt_skill_lvl(2)", "txt_skill_lvl(3)", "chk_Lock(0)", "chk_Lock(1)",
            "chk_Lock(2)", "chk_Lock(3)", "cmd_lock(0)", "cmd_lock(1)", "cmd_Reset", "cmdAbout", "hs_Skill(0)"};
        QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
        for (qsizetype k = 1; k < order.size(); ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[k]);
        }
    }

    void resizing_moves_nothing()
    {
        const QRect before = slider(window.get(), 3)->geometry();
        const QRect about = about_button(window.get())->geometry();
        window->resize(600, 500);
        QTest::qWait(1);
        QCOMPARE(slider(window.get(), 3)->geometry(), before);
        window->resize(200, 150);
        QCOMPARE(about_button(window.get())->geometry(), about);
    }

    void layout_holds_at_any_screen_scale()
    {
        // Run once as is and once with QT_SCALE_FACTOR=2 (see the CTest entry).
        const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
            ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
        QCOMPARE(window->devicePixelRatioF(), scale);
        QCOMPARE(window->size(), QSize(391, 326));  // logical pixels, whatever the scale
        QCOMPARE(slider(window.get(), 2)->geometry(), QRect(9, 111, 292, 16));
        const QPixmap shot = window->grab();
        QCOMPARE(shot.size(), QSize(qRound(391 * scale), qRound(326 * scale)));

        // The label scales the full 640 x 383 picture straight to device
        // pixels, smoothly, instead of blowing up a small copy.
        auto* image = control<QLabel>(window.get(), "Image1");
        QVERIFY(image->hasScaledContents());
        QCOMPARE(image->pixmap().size(), QSize(640, 383));
    }
};

VKCALC_TEST_MAIN(LayoutTest)
#include "tst_layout.moc"
