#include "frame.h"

#include <QPainter>

// Drawn like a classic frame: an etched border whose top line runs through
// the middle of the caption, so the caption sits on the border itself.
void Frame::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int border_top = metrics.height() / 2;
    const QRect border = rect().adjusted(0, border_top, -2, -2);

    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(border);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.translated(1, 1));

    const QString caption = title();
    if (!caption.isEmpty()) {
        const int caption_left = 6;
        const QRect caption_area(caption_left, 0, metrics.horizontalAdvance(caption) + 4, metrics.height());
        painter.fillRect(caption_area, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(caption_area.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
    }

    painter.setPen(palette().color(QPalette::WindowText));
    for (const QLine& line : lines_) painter.drawLine(line);
}
