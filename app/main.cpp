#include "frm_main.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VK Calculator"));
    QApplication::setDesktopFileName(QStringLiteral("vkcalc"));

    frm_main window;  // builds every control and runs Form_Load
    window.show();
    return QApplication::exec();  // closing the window ends the program
}
