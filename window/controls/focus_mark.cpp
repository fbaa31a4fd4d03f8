#include "focus_mark.h"

#include <QPainter>
#include <QPen>

void draw_focus_mark(QPainter& painter, const QRect& ring, const QColor& colour)
{
    painter.save();
    QPen pen(colour, 0);         // cosmetic: one device pixel at any scale
    pen.setDashPattern({1, 1});  // every other pixel
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // drawRect covers one pixel more to the right and below than the QRect.
    painter.drawRect(ring.adjusted(0, 0, -1, -1));
    painter.restore();
}
