// The window under the styles and palettes desktops impose: every caption
// fits its control, and lock state, the focus mark and the logo stay readable
// on light and dark palettes, measured in pixels of the drawn window.
#include "test_main.h"
#include "window_fixture.h"

#include <QImage>
#include <QPalette>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

// WCAG relative luminance and contrast ratio, computed here independently
// of the program's own helper.
double luminance(QRgb pixel)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

double contrast_ratio(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Palettes measured from real desktops on Debian 12 with Qt 6.4.
struct PaletteColours {
    QRgb window, window_text, base, text, button, button_text, light, midlight, mid, dark, shadow, highlight,
        highlighted_text;
};
const std::map<QString, PaletteColours> desktop_palettes = {
    // Qt's Fusion palette, what a desktop without a theme gets.
    {QStringLiteral("light"),
     {qRgb(239, 239, 239), qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(239, 239, 239), qRgb(0, 0, 0),
      qRgb(255, 255, 255), qRgb(202, 202, 202), qRgb(184, 184, 184), qRgb(159, 159, 159), qRgb(118, 118, 118),
      qRgb(48, 140, 198), qRgb(255, 255, 255)}},
    // qt6-gtk-platformtheme with QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark.
    {QStringLiteral("gtk3 Adwaita dark"),
     {qRgb(50, 50, 50), qRgb(240, 240, 240), qRgb(36, 36, 36), qRgb(240, 240, 240), qRgb(50, 50, 50),
      qRgb(240, 240, 240), qRgb(75, 75, 75), qRgb(42, 42, 42), qRgb(38, 38, 38), qRgb(33, 33, 33), qRgb(25, 25, 25),
      qRgb(48, 140, 198), qRgb(240, 240, 240)}},
    // adwaita-qt6 with QT_STYLE_OVERRIDE=Adwaita-Dark.
    {QStringLiteral("Adwaita-Dark style"),
     {qRgb(53, 53, 53), qRgb(238, 238, 236), qRgb(45, 45, 45), qRgb(238, 238, 236), qRgb(55, 55, 55),
      qRgb(238, 238, 236), qRgb(81, 81, 81), qRgb(68, 68, 68), qRgb(42, 42, 42), qRgb(30, 30, 30), qRgb(0, 0, 0),
      qRgb(21, 83, 158), qRgb(255, 255, 255)}},
};

QPalette to_palette(const PaletteColours& c)
{
    QPalette palette;
    const std::pair<QPalette::ColorRole, QRgb> roles[] = {{QPalette::Window, c.window},
                                                          {QPalette::WindowText, c.window_text},
                                                          {QPalette::Base, c.base},
                                                          {QPalette::Text, c.text},
                                                          {QPalette::Button, c.button},
                                                          {QPalette::ButtonText, c.button_text},
                                                          {QPalette::Light, c.light},
                                                          {QPalette::Midlight, c.midlight},
                                                          {QPalette::Mid, c.mid},
                                                          {QPalette::Dark, c.dark},
                                                          {QPalette::Shadow, c.shadow},
                                                          {QPalette::Highlight, c.highlight},
                                                          {QPalette::HighlightedText, c.highlighted_text}};
    for (const auto& [role, colour] : roles) palette.setColor(role, QColor(colour));
    return palette;
}

// The colour most of the area shows: a face without its caption and bevel.
QRgb commonest_colour(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

QImage picture_of(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

class LookTest : public QObject {
    Q_OBJECT

    std::unique_ptr<frm_main> window;

    // The desktop's palette and style are in place before the window is made,
    // as they are when the program starts on that desktop.
    void open_window(const QPalette& palette)
    {
        QApplication::setPalette(palette);
        window = std::make_unique<frm_main>();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    static void add_palette_rows()
    {
        QTest::addColumn<QString>("palette");
        for (const auto& [name, colours] : desktop_palettes) QTest::newRow(qPrintable(name)) << name;
    }

private slots:
    void cleanup()
    {
        window.reset();
        QApplication::setPalette(QPalette());
        pin_test_style();
    }

    void looks_the_same_whatever_style_the_desktop_picks_data()
    {
        QTest::addColumn<QString>("style");
        for (const char* name : {"Windows", "Adwaita", "Adwaita-Dark"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // The layout is fixed in pixels and was checked by eye under Fusion (the
    // screenshots in docs/): under any other desktop style the window must
    // come out pixel for pixel the same, with "(0.21), 14.7", "Reset All" and
    // "?" whole and the sliders' arrows in place. Dialogs may differ.
    void looks_the_same_whatever_style_the_desktop_picks()
    {
        QFETCH(QString, style);
        if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
            QSKIP(qPrintable(style + " style not installed (adwaita-qt6)"));
        const QPalette light = to_palette(desktop_palettes.at(QStringLiteral("light")));
        const auto picture_under = [&](const QString& desktop_style) {
            QApplication::setStyle(desktop_style);
            open_window(light);
            slider(window.get(), 0)->set_position(21);
            [&] { QCOMPARE(level_box(window.get(), 0)->text(), QStringLiteral("(0.21), 14.7")); }();
            const QImage picture = picture_of(window.get());
            window.reset();
            return picture;
        };
        const QImage fusion = picture_under(QStringLiteral("Fusion"));
        const QImage other = picture_under(style);
        QCOMPARE(other.size(), fusion.size());
        int differing = 0;
        for (int y = 0; y < fusion.height(); ++y)
            for (int x = 0; x < fusion.width(); ++x) differing += fusion.pixel(x, y) != other.pixel(x, y);
        QCOMPARE(differing, 0);
    }

    void lock_state_reads_on_every_palette_data() { add_palette_rows(); }

    void lock_state_reads_on_every_palette()
    {
        QFETCH(QString, palette);
        open_window(to_palette(desktop_palettes.at(palette)));
        ToggleBox* lock = lock_box(window.get(), 1);
        const QRect face = lock->rect().adjusted(3, 3, -3, -3);  // inside the bevel
        const QRgb unlocked = commonest_colour(picture_of(lock), face);
        QTest::mouseClick(lock, Qt::LeftButton);
        QVERIFY(lock->checked());
        const QRgb locked = commonest_colour(picture_of(lock), face);

        const double ratio = contrast_ratio(locked, unlocked);
        qInfo("%s: locked face %s, unlocked %s, contrast %.2f:1", qPrintable(palette),
              qPrintable(QColor(locked).name()), qPrintable(QColor(unlocked).name()), ratio);
        QVERIFY2(ratio >= 3.0, qPrintable(QString::number(ratio)));
    }

    void focus_mark_stands_out_from_the_first_frame_data() { add_palette_rows(); }

    // No key has been pressed: the mark shows because the slider has focus.
    void focus_mark_stands_out_from_the_first_frame()
    {
        QFETCH(QString, palette);
        open_window(to_palette(desktop_palettes.at(palette)));
        ScrollBar* focused = slider(window.get(), 0);
        ScrollBar* other = slider(window.get(), 1);
        QVERIFY(focused->hasFocus());
        QCOMPARE(focused->size(), other->size());
        const QImage marked = picture_of(focused);
        const QImage behind = picture_of(other);  // the same bar at the same position, unfocused

        int mark_pixels = 0;
        double weakest = 21;
        for (int y = 0; y < marked.height(); ++y)
            for (int x = 0; x < marked.width(); ++x) {
                if (marked.pixel(x, y) == behind.pixel(x, y)) continue;
                ++mark_pixels;
                weakest = std::min(weakest, contrast_ratio(marked.pixel(x, y), behind.pixel(x, y)));
            }
        qInfo("%s: %d focus mark pixels, weakest contrast with what is behind %.2f:1", qPrintable(palette), mark_pixels,
              weakest);
        // A dotted ring round the bar shows half of its perimeter.
        QVERIFY2(mark_pixels >= focused->width() - 4, qPrintable(QString::number(mark_pixels)));
        QVERIFY2(weakest >= 3.0, qPrintable(QString::number(weakest)));
    }

    void logo_outline_stands_out_from_a_dark_window()
    {
        // Every opaque pixel next to the transparent field is what the window's
        // own colour meets; on the darkest palette above, it must stand 3:1 apart.
        const QImage logo = QImage(QStringLiteral(":/vkcalc/logo.gif")).convertToFormat(QImage::Format_ARGB32);
        const QRgb darkest_window = qRgb(50, 50, 50);
        int edge_pixels = 0;
        int faint = 0;
        for (int y = 1; y + 1 < logo.height(); ++y)
            for (int x = 1; x + 1 < logo.width(); ++x) {
                if (qAlpha(logo.pixel(x, y)) == 0) continue;
                const bool on_edge = qAlpha(logo.pixel(x - 1, y)) == 0 || qAlpha(logo.pixel(x + 1, y)) == 0 ||
                                     qAlpha(logo.pixel(x, y - 1)) == 0 || qAlpha(logo.pixel(x, y + 1)) == 0;
                if (!on_edge) continue;
                ++edge_pixels;
                if (contrast_ratio(logo.pixel(x, y), darkest_window) < 3.0) ++faint;
            }
        QVERIFY(edge_pixels > 500);
        QCOMPARE(faint, 0);
    }
};

VKCALC_TEST_MAIN(LookTest)
#include "tst_look.moc"
