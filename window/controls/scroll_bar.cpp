#include "scroll_bar.h"

#include "focus_mark.h"

#include <QKeyEvent>
#include <QPainter>

ScrollBar::ScrollBar(int index, QWidget* parent) : QScrollBar(Qt::Horizontal, parent), index_(index)
{
    // Qt's horizontal scroll bar takes no focus and, with its inverted
    // controls (kept for the wheel: down raises), lowers with Right. A slider
    // here is reached with Tab and keyed as on Windows (keyPressEvent).
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);  // Qt's menu would block the window
    setTracking(true);                        // the displays follow the thumb
    // One slot only: with two, a nested change reaches the second one late
    // and out of order. The position is read afresh, never taken from the
    // signal. Qt raises valueChanged only when the value really changes
    // (with tracking on, the thumb and the value move together), so every
    // delivery is a real change.
    connect(this, &QAbstractSlider::valueChanged, this, [this] { deliver(); });
}

void ScrollBar::set_position(int position)
{
    const bool outer = setting_from_program_;
    setting_from_program_ = true;
    setValue(position);
    setting_from_program_ = outer;
}

void ScrollBar::deliver()
{
    const bool dragging = isSliderDown() && !setting_from_program_;
    const auto& notify = dragging ? on_scroll : on_change;
    if (notify) notify(index_);
}

void ScrollBar::keyPressEvent(QKeyEvent* event)
{
    // The Windows keys of a horizontal scroll bar: Left/Up lower, Right/Down
    // raise, PageUp/PageDown by a page, Home/End to the ends.
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: action = SliderSingleStepSub; break;
    case Qt::Key_Right:
    case Qt::Key_Down: action = SliderSingleStepAdd; break;
    case Qt::Key_PageUp: action = SliderPageStepSub; break;
    case Qt::Key_PageDown: action = SliderPageStepAdd; break;
    case Qt::Key_Home: action = SliderToMinimum; break;
    case Qt::Key_End: action = SliderToMaximum; break;
    default: QScrollBar::keyPressEvent(event); return;
    }
    triggerAction(action);
    event->accept();
}

void ScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus()) return;
    // Qt's styles draw no focus mark on a scroll bar; a keyboard user needs one,
    // from the first frame. The arrows' colour stands out from the bar's face.
    QPainter painter(this);
    draw_focus_mark(painter, rect().adjusted(1, 1, -1, -1), palette().color(QPalette::ButtonText));
}
