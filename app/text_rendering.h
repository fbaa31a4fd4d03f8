#pragma once

#include <QString>

// On Windows at a fractional display scale such as 150 %, Qt's default
// DirectWrite engine drew the captions in a fallback face instead of the
// typeface the program registers from its own bytes (seen under Wine): wider
// than the carried one, and clipped. Qt's FreeType engine draws the carried
// faces from those bytes at every scale, with the metrics the layout was
// fitted to on Linux. Call before the QApplication exists; a -platform option
// or QT_QPA_PLATFORM set by the user is left as it is. Elsewhere it does nothing.
void choose_text_rendering(const QString& platform_option);
