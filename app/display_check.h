#pragma once

#include <QString>

// Why no window can be opened before Qt even tries: empty when a display may
// be there. platform: Qt's -platform value, or empty.
QString missing_display(const QString& platform);

// Held while QApplication connects to the display. Qt answers a display it
// cannot reach with a fatal message and an abort (a core dump); under this
// guard the program ends instead with one line and exit status 1. Qt's other
// messages meanwhile are held back and passed on by connected(), or passed on
// at once when QT_DEBUG_PLUGINS is set.
class display_connection_guard {
public:
    display_connection_guard();
    ~display_connection_guard();
    display_connection_guard(const display_connection_guard&) = delete;
    display_connection_guard& operator=(const display_connection_guard&) = delete;

    void connected();  // QApplication exists: hand Qt's messages back to Qt
};
