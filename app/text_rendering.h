#pragma once

#include <QString>

// On Windows, Qt draws text at a fractional display scale (125 %, 150 %)
// through DirectWrite, which does not reliably draw a typeface the program
// registers from its own bytes: captions came out in a fallback face, wider
// than the carried one, and clipped. Qt's FreeType engine draws the carried
// faces from those bytes at every scale, with the metrics the layout was
// fitted to on Linux. Call before the QApplication exists; a -platform option
// or QT_QPA_PLATFORM set by the user is left as it is. Elsewhere it does nothing.
void choose_text_rendering(const QString& platform_option);
