// Every caption of the window fits its control whatever fonts the desktop
// has. run_caption_fit.sh runs this under private font sets without any
// Liberation font (DejaVu only, as on a minimal GNOME; Noto only, as on
// Plasma), under the GTK and KDE platform themes and at several screen
// scales. Each caption is drawn again without clipping, at the window's
// scale, and any ink outside the part of the control that shows it is
// ink the user never sees.
#include "layout.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <memory>
#include <optional>

namespace {

// A caption as its control draws it: the text and its font, the rectangle it
// is laid out in with its alignment, and the part of that which shows: Qt
// clips text drawn in a rectangle to the rectangle.
struct DrawnCaption {
    QString text;
    QFont font;
    QRect layout_area;
    Qt::Alignment alignment;
    QRect visible;
};

DrawnCaption label_caption(QLabel* label)
{
    const int m = label->margin();
    const QRect area = label->contentsRect().marginsRemoved(QMargins(m, m, m, m));
    return {label->text(), label->font(), area, label->alignment(), area};
}

// As frame.cpp draws it: on the top border, 6 pixels in and 2 more of padding,
// in a box as wide as the text; and it must end before the border turns down
// 3 pixels from the frame's right side, with 2 pixels to spare.
DrawnCaption frame_caption(QGroupBox* frame)
{
    const QFontMetrics metrics(frame->font());
    const QRect area(8, 0, metrics.horizontalAdvance(frame->title()), metrics.height());
    const QRect inside_border(0, 0, frame->width() - 3 - 2, frame->height());
    return {frame->title(), frame->font(), area, Qt::AlignLeft | Qt::AlignVCenter, area.intersected(inside_border)};
}

// As toggle_box.cpp draws it: centred on the face, bold and one pixel down
// and right when checked, and clear of a bevel of up to two pixels.
DrawnCaption lock_caption(ToggleBox* lock)
{
    QFont font = lock->font();
    font.setBold(lock->isChecked());
    const int shift = lock->isChecked() ? 1 : 0;
    const QRect area = lock->rect().translated(shift, shift);
    return {lock->text(), font, area, Qt::AlignCenter, area.intersected(lock->rect().adjusted(2, 2, -2, -2))};
}

// Centred in the contents rectangle the style gives the button.
DrawnCaption button_caption(QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return {button->text(), button->font(), contents, Qt::AlignCenter, contents};
}

// QLineEdit lays its one line out 2 pixels in from the sides of the contents
// rectangle its style gives it, centred in height, and clips to that rectangle.
DrawnCaption text_box_caption(QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).marginsRemoved(box->textMargins());
    const int line_height = QFontMetrics(box->font()).height();
    const QRect line(contents.x() + 2, contents.y() + (contents.height() - line_height + 1) / 2, contents.width() - 4,
                     line_height);
    const Qt::Alignment across = box->alignment() & Qt::AlignHorizontal_Mask;
    return {box->text(), box->font(), line, across | Qt::AlignTop, contents};
}

std::optional<DrawnCaption> caption_of(QWidget* control)
{
    if (auto* lock = qobject_cast<ToggleBox*>(control)) return lock_caption(lock);
    if (auto* button = qobject_cast<QPushButton*>(control)) return button_caption(button);
    if (auto* frame = qobject_cast<QGroupBox*>(control)) return frame_caption(frame);
    if (auto* box = qobject_cast<QLineEdit*>(control)) return text_box_caption(box);
    if (auto* label = qobject_cast<QLabel*>(control); label && label->pixmap().isNull()) return label_caption(label);
    return std::nullopt;
}

// Draws the caption unclipped on a canvas with room all round, at the given
// scale, and counts the device pixels of ink that fall outside what shows.
int ink_outside(const DrawnCaption& caption, qreal scale)
{
    const int room = 40;
    const QRect canvas_area = caption.visible.united(caption.layout_area).adjusted(-room, -room, room, room);
    QImage canvas((QSizeF(canvas_area.size()) * scale).toSize(), QImage::Format_RGB32);
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.translate(-canvas_area.topLeft());
        painter.setFont(caption.font);
        painter.setPen(Qt::black);
        painter.drawText(caption.layout_area, static_cast<int>(caption.alignment) | Qt::TextDontClip, caption.text);
    }
    const QRect shown((QPointF(caption.visible.topLeft() - canvas_area.topLeft()) * scale).toPoint(),
                      (QSizeF(caption.visible.size()) * scale).toSize());
    int outside = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixel(x, y) != qRgb(255, 255, 255) && !shown.contains(x, y)) ++outside;
    return outside;
}

}  // namespace

class CaptionFitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<frm_main> window;

    // Checks every caption on the window as it stands, and names every one
    // that does not fit, so one run shows all that a desktop's fonts break.
    void check_every_caption()
    {
        QCOMPARE(window->devicePixelRatioF(), expected_screen_scale());
        QStringList cut;
        int checked = 0;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const std::optional<DrawnCaption> caption = caption_of(control);
            if (!caption || caption->text.isEmpty()) continue;
            ++checked;
            const int advance = QFontMetrics(caption->font).horizontalAdvance(caption->text);
            const int lost = ink_outside(*caption, window->devicePixelRatioF());
            if (advance > caption->layout_area.width() || lost > 0)
                cut << QStringLiteral("%1 \"%2\" (%3 %4 pt, %5 of %6 pixels wide, %7 pixels of ink hidden)")
                           .arg(control->objectName(), caption->text, QFontInfo(caption->font).family())
                           .arg(caption->font.pointSizeF())
                           .arg(advance)
                           .arg(caption->layout_area.width())
                           .arg(lost);
        }
        QVERIFY2(checked >= 30, qPrintable(QString::number(checked)));  // none was passed over by mistake
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("captions cut: ") + cut.join(QStringLiteral("; "))));
    }

private slots:
    void init()
    {
        window = std::make_unique<frm_main>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    // The desktop is the one the run asked for: its default sans at its size,
    // and no Liberation, so "Arial" falls to that sans too. Checked before the
    // first window registers the program's own faces.
    void initTestCase()
    {
        const QStringList desktop_font = qEnvironmentVariable("VKCALC_EXPECT_DESKTOP_FONT").split(u',');
        if (desktop_font.size() != 2) return;
        QCOMPARE(QFontInfo(QApplication::font()).family(), desktop_font[0]);
        QCOMPARE(QApplication::font().pointSize(), desktop_font[1].toInt());
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), desktop_font[0]);
    }

    // The window does not use the desktop's fonts: it draws in the typeface
    // the program carries, byte for byte.
    void the_window_draws_in_its_own_typeface()
    {
        const QRawFont carried(QStringLiteral(":/vkcalc/fonts/LiberationSans-Regular.ttf"), 12);
        QVERIFY(carried.isValid());
        for (const char* name : {"lbl_skills(3)", "Label1", "cmd_Reset", "frm_attributes", "txt_uber"}) {
            QWidget* shown = control<QWidget>(window.get(), QString::fromLatin1(name));
            QCOMPARE(QFontInfo(shown->font()).family(), QStringLiteral("Liberation Sans"));
            QVERIFY2(QRawFont::fromFont(shown->font()).fontTable("head") == carried.fontTable("head"), name);
        }
    }

    // Registered once however many windows open: Qt numbers application
    // fonts from 0, so the regular and the bold face are 0 and 1, and a
    // second registration would show as 2.
    void the_typeface_is_registered_once()
    {
        frm_main second;
        const QStringList liberation{QStringLiteral("Liberation Sans")};
        QCOMPARE(QFontDatabase::applicationFontFamilies(0), liberation);
        QCOMPARE(QFontDatabase::applicationFontFamilies(1), liberation);
        QCOMPARE(QFontDatabase::applicationFontFamilies(2), QStringList());
        QVERIFY(QFontDatabase::styles(liberation[0]).contains(QStringLiteral("Bold")));
    }

    void every_caption_fits_after_start_up() { check_every_caption(); }

    void every_caption_fits_with_every_skill_locked()
    {
        for (int i = 0; i < 4; ++i) QTest::mouseClick(lock_box(window.get(), i), Qt::LeftButton);
        QCOMPARE(lock_box(window.get(), 3)->text(), QStringLiteral("4"));
        check_every_caption();
    }

    // The longest numbers: every skill at its top, and a hundredth below it.
    void every_caption_fits_with_the_longest_numbers_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("top") << layout::slider_maximum;
        QTest::newRow("a hundredth below the top") << layout::slider_maximum - 1;
    }

    void every_caption_fits_with_the_longest_numbers()
    {
        QFETCH(int, position);
        for (int i = 0; i < 4; ++i) slider(window.get(), i)->set_position(position);
        QCOMPARE(slider(window.get(), 3)->position(), position);
        qInfo("%s / %s", qPrintable(level_box(window.get(), 3)->text()), qPrintable(uber_box(window.get())->text()));
        check_every_caption();
    }
};

VKCALC_TEST_MAIN(CaptionFitTest)
#include "tst_caption_fit.moc"
