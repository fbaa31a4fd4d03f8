#include "push_button.h"

#include <QMouseEvent>

PushButton::PushButton(int index, QWidget* parent) : QPushButton(parent), index_(index)
{
    setAutoDefault(true);  // Windows users expect Return to press a focused button
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (on_click) on_click(index_);
    });
}

void PushButton::mousePressEvent(QMouseEvent* event)
{
    if (on_mouse_down) on_mouse_down(index_);
    if (event->button() == Qt::LeftButton)
        QPushButton::mousePressEvent(event);
    else
        event->accept();  // keep the release of other buttons coming here
}

void PushButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (on_mouse_up) on_mouse_up(index_);
    if (event->button() == Qt::LeftButton)
        QPushButton::mouseReleaseEvent(event);  // raises the click
    else
        event->accept();
}
