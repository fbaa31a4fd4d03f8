#include "toggle_box.h"

#include "contrast.h"
#include "focus_mark.h"

#include <QPainter>

ToggleBox::ToggleBox(int index, QWidget* parent) : QPushButton(parent), index_(index)
{
    setCheckable(true);    // before connecting: only a checkable button toggles
    setAutoDefault(true);  // Return toggles too, as Space does
    // toggled, not clicked: setChecked() from the program raises only toggled.
    connect(this, &QAbstractButton::toggled, this, [this] {
        if (on_click) on_click(index_);
    });
}

// Drawn as a classic toggle button: raised while unchecked, sunken while
// checked, with the caption on its face. A checked face takes the desktop's
// highlight colour, shaded where needed to stand 3:1 apart from an unchecked
// one, so the lock state reads at a glance on light and dark palettes alike
// (the palette's own pressed shade is barely different on a dark one).
void ToggleBox::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QPalette colours = palette();
    const bool sunken = isChecked() || isDown();
    const QRect face = rect();

    const QColor raised_face = colours.color(QPalette::Button);
    const QColor face_colour = isChecked()
                                   ? contrast::standing_out(colours.color(QPalette::Highlight), raised_face, 3.0)
                               : sunken ? colours.color(QPalette::Mid)
                                        : raised_face;
    painter.fillRect(face, face_colour);
    const QColor top_left = colours.color(sunken ? QPalette::Shadow : QPalette::Light);
    const QColor bottom_right = colours.color(sunken ? QPalette::Light : QPalette::Shadow);
    const int width = sunken ? 2 : 1;
    for (int k = 0; k < width; ++k) {
        const QRect edge = face.adjusted(k, k, -k, -k);
        painter.setPen(top_left);
        painter.drawLine(edge.topLeft(), edge.topRight());
        painter.drawLine(edge.topLeft(), edge.bottomLeft());
        painter.setPen(bottom_right);
        painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.drawLine(edge.topRight(), edge.bottomRight());
    }

    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor caption_colour =
        isChecked() ? contrast::better_on(face_colour, colours.color(group, QPalette::HighlightedText),
                                          colours.color(group, QPalette::ButtonText))
                    : colours.color(group, QPalette::ButtonText);
    QFont caption_font = font();
    caption_font.setBold(isChecked());
    painter.setFont(caption_font);
    painter.setPen(caption_colour);
    painter.drawText(face.translated(sunken ? 1 : 0, sunken ? 1 : 0), Qt::AlignCenter, text());

    if (hasFocus()) draw_focus_mark(painter, face.adjusted(3, 3, -3, -3), caption_colour);
}
