#include "toggle_box.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

ToggleBox::ToggleBox(int index, QWidget* parent) : QPushButton(parent), index_(index)
{
    setCheckable(true);    // before connecting: only a checkable button toggles
    setAutoDefault(true);  // Return toggles too, as Space does
    // toggled, not clicked: setChecked() from the program raises only toggled.
    connect(this, &QAbstractButton::toggled, this, [this] {
        if (on_click) on_click(index_);
    });
}

// Drawn as a classic toggle button: raised while unchecked, clearly sunken
// and darker while checked (Qt's own checked look is too faint to read a
// lock at a glance), with the caption on its face.
void ToggleBox::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QPalette colours = palette();
    const bool sunken = isChecked() || isDown();
    const QRect face = rect();

    painter.fillRect(face, colours.color(sunken ? QPalette::Mid : QPalette::Button));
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

    QFont caption_font = font();
    caption_font.setBold(isChecked());
    painter.setFont(caption_font);
    painter.setPen(colours.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(face.translated(sunken ? 1 : 0, sunken ? 1 : 0), Qt::AlignCenter, text());

    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = face.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
