#include "frame.h"

#include <QPainter>

void Frame::paintEvent(QPaintEvent* event)
{
    QGroupBox::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    for (const QLine& line : lines_) painter.drawLine(line);
}
