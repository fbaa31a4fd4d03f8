#pragma once

class QWidget;

// The window's controls sit at fixed pixel positions and sizes taken from the
// control table, so they are drawn with a style whose metrics fit that table,
// Qt's own Fusion, whatever style the desktop or `-style` picks. The desktop's
// palette (light or dark) still applies, and dialogs with Qt-computed layouts
// (the About box) keep the desktop's style.
void use_fitting_style(QWidget* window);
