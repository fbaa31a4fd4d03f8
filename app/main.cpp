#include "command_line.h"
#include "display_check.h"
#include "frm_main.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    const command_line_request request = read_command_line(arguments);
    if (request.what == command_line_request::action::print_and_exit) {
        std::fputs(qPrintable(request.standard_output), stdout);
        std::fputs(qPrintable(request.standard_error), stderr);
        return request.exit_code;
    }
    if (const QString reason = missing_display(request.platform); !reason.isEmpty()) {
        std::fprintf(stderr, "vkcalc: cannot open a window: %s\n", qPrintable(reason));
        return 1;
    }

    display_connection_guard guard;
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    guard.connected();
    QApplication::setApplicationName(QStringLiteral("VK Calculator"));
    QApplication::setApplicationVersion(QStringLiteral(VKCALC_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(VKCALC_APP_ID));  // the Wayland app id too

    frm_main window;  // builds every control and runs Form_Load
    window.show();
    return QApplication::exec();  // closing the window ends the program
}
