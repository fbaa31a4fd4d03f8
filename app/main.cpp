#include "command_line.h"
#include "display_check.h"
#include "frm_main.h"
#include "plan_at_start.h"
#include "process_io.h"
#include "text_rendering.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    const command_line_request request = read_command_line(program_arguments(argc, argv));
    if (request.what == command_line_request::action::print_and_exit) {
        print_to_the_user(request.standard_output, request.standard_error);
        return request.exit_code;
    }
    if (const QString reason = missing_display(request.platform); !reason.isEmpty()) {
        std::fprintf(stderr, "vkcalc: cannot open a window: %s\n", qPrintable(reason));
        return 1;
    }

    choose_text_rendering(request.platform);
    display_connection_guard guard;
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    guard.connected();
    QApplication::setApplicationName(QStringLiteral("VK Calculator"));
    QApplication::setApplicationVersion(QStringLiteral(VKCALC_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(VKCALC_APP_ID));  // the Wayland app id too

    // A plan named on the command line is read before the window exists, so a
    // refused one is told on standard error as well as in the window.
    start_plan plan;
    if (!request.plan_file.isEmpty()) {
        plan = read_start_plan(request.plan_file);
        print_to_the_user({}, plan.standard_error);
    }

    frm_main window;  // builds every control and runs Form_Load
    if (plan.state)
        window.apply_plan(*plan.state,
                          QStringLiteral("Plan opened from %1").arg(QFileInfo(request.plan_file).fileName()));
    window.show();
    if (!plan.message.isEmpty())  // over the window, at the reset state
        QTimer::singleShot(0, &window, [&] { window.refuse_plan(QStringLiteral("Open plan"), plan.message); });
    return QApplication::exec();  // closing the window ends the program
}
