#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// The keyboard focus mark of the window's own controls: a dotted one-pixel
// ring, as Windows draws it. Drawn whenever the control has focus, also
// before the first key press (Qt's styles wait for a Tab before they show
// theirs), in a colour the caller picks to stand out from the control's face.
void draw_focus_mark(QPainter& painter, const QRect& ring, const QColor& colour);
