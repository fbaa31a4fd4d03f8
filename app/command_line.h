#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of the program. It is read before Qt opens the
// display, so --help and --version answer on a machine without one.
struct command_line_request {
    enum class action { open_window, print_and_exit };
    action what = action::open_window;
    int exit_code = 0;        // print_and_exit: 0 for help and version, 2 for a usage error
    QString standard_output;  // the help or the version
    QString standard_error;   // a usage error: one line, then the usage
    QString platform;         // the value of Qt's -platform, when given
    QString plan_file;        // the plan file to open at start, when given
};

// arguments: the whole command line, the program's own name first. Qt's own
// options (-platform, -style, -reverse...) are accepted and left to Qt; one
// argument besides them names a plan file, two are a usage error.
command_line_request read_command_line(const QStringList& arguments);
