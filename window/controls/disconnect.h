#pragma once

class QObject;

// Clears the handlers of every control under parent (push buttons, sliders,
// lock boxes and hold timers): from then on none of them calls out, whatever
// happens to it. A window does this first thing in its destructor, since
// destroying a widget hides its children, and a held button ends its press on
// that hide, which would call the window's handler after its own part is gone.
void disconnect_controls(QObject* parent);
