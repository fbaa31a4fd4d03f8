#include "push_button.h"

#include <QApplication>
#include <QContextMenuEvent>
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
    held_ = true;
    if (on_mouse_down) on_mouse_down(index_);
    if (event->button() == Qt::LeftButton)
        QPushButton::mousePressEvent(event);
    else
        event->accept();  // keep the release of other buttons coming here
}

void PushButton::mouseReleaseEvent(QMouseEvent* event)
{
    held_ = false;
    if (on_mouse_up) on_mouse_up(index_);
    if (event->button() == Qt::LeftButton)
        QPushButton::mouseReleaseEvent(event);  // raises the click
    else
        event->accept();
}

bool PushButton::event(QEvent* event)
{
    const bool handled = QPushButton::event(event);
    switch (event->type()) {
    case QEvent::Hide:  // the button hidden, or its window hidden or minimised
        if (held_) lose_press();
        break;
    case QEvent::EnabledChange:  // the button, or its window, disabled
        check_press();
        break;
    case QEvent::WindowDeactivate:
        // Another program took the input. A window of this program taking
        // over (a modal box opened during the hold) keeps the press: Qt
        // still hears its release.
        if (held_ && !QApplication::activeWindow()) lose_press();
        break;
    default: break;
    }
    return handled;
}

// A right press on a button that reports its presses starts a hold; a menu
// opened by it would take the release away. The Menu key still opens one.
void PushButton::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse && on_mouse_down)
        event->accept();
    else
        event->ignore();
}

bool PushButton::release_can_arrive() const
{
    if (QGuiApplication::mouseButtons() == Qt::NoButton) return false;  // it went elsewhere
    if (!isVisible() || !isEnabled() || window()->isMinimized()) return false;
    const QWidget* grabber = QWidget::mouseGrabber();
    return grabber == nullptr || grabber == this;
}

void PushButton::check_press()
{
    if (held_ && !release_can_arrive()) lose_press();
}

void PushButton::lose_press()
{
    held_ = false;
    setDown(false);  // so a late release over the button raises no click
    if (on_mouse_up) on_mouse_up(index_);
}
