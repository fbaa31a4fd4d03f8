#pragma once

#include <QString>

// The window's typeface. The layout was drawn for Arial's metrics, and a
// desktop's idea of "Arial" is whatever its fonts happen to be: wider or
// taller faces clip the captions. So the program carries Liberation Sans,
// made to Arial's metrics, and uses it wherever it runs.
namespace window_font {

// The family every caption is drawn in. The first call registers the built-in
// faces with Qt, so it needs a QGuiApplication; should they fail to load,
// it falls back to asking the desktop for "Arial".
QString family();

}  // namespace window_font
