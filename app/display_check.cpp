#include "display_check.h"

#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

QString missing_display([[maybe_unused]] const QString& platform)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // A platform chosen by name (offscreen, vnc, xcb on another display...) is
    // Qt's to try; the default one needs an X11 or a Wayland display.
    if (!platform.isEmpty() || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return {};
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return {};
    return QStringLiteral("no display is set (neither DISPLAY nor WAYLAND_DISPLAY)");
#else
    return {};  // Windows and macOS always have their desktop
#endif
}

namespace {

struct held_message {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;  // Qt's categories and source locations are static strings
    QString text;
};
QList<held_message> held;
QtMessageHandler qt_handler = nullptr;
bool pass_on = false;  // QT_DEBUG_PLUGINS asks to see how Qt looked for a display

void hold_or_give_up(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs("vkcalc: cannot open a window: Qt could not connect to a display"
                   " (QT_DEBUG_PLUGINS=1 shows why)\n",
                   stderr);
        std::_Exit(1);  // Qt is half-built: no destructors, no abort
    }
    if (pass_on)
        qt_handler(type, context, text);
    else
        held.append({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

display_connection_guard::display_connection_guard()
{
    pass_on = qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS");
    qt_handler = qInstallMessageHandler(hold_or_give_up);
}

display_connection_guard::~display_connection_guard() { connected(); }

void display_connection_guard::connected()
{
    if (!qt_handler) return;
    qInstallMessageHandler(qt_handler);
    for (const held_message& message : std::as_const(held)) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        qt_handler(message.type, context, message.text);
    }
    held.clear();
    qt_handler = nullptr;
}
