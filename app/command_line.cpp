#include "command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// Options that QApplication and its platform plugins take out of the command
// line themselves (qt6options(7), plus the X11 ones of the xcb plugin). They
// are known here only so that they are not refused as unknown.
struct qt_option {
    const char* name;
    bool takes_value;
};
constexpr qt_option qt_options[] = {
    // QGuiApplication
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"reverse", false},
    {"session", true},
    {"testability", false},
    {"qmljsdebugger", true},
    // QApplication
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    // the xcb plugin (X11)
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"icon", true},
    {"name", true},
    {"visual", true},
    {"nograb", false},
    {"dograb", false},
};

constexpr const char* qt_options_note =
    "\nQt's own options work too, for example -platform NAME, -style NAME and -reverse;\n"
    "see qt6options(7). The window and its keys are described in vkcalc(1).\n";

QString usage(const QCommandLineParser& parser, const QString& program)
{
    // Without an application object the parser cannot know the program's name.
    return parser.helpText().replace(QStringLiteral("<executable_name>"), program) + QLatin1String(qt_options_note);
}

}  // namespace

command_line_request read_command_line(const QStringList& arguments)
{
    const QString program = arguments.isEmpty() ? QStringLiteral("vkcalc") : QFileInfo(arguments.first()).fileName();

    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform, -style), not bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Opens the VK Calculator window, which plans a Varkmoor character's skills,\n"
                       "attributes, hit points and mana."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A plan file to open (.vkplan), as saved with Ctrl+S."),
                                 QStringLiteral("[file]"));
    for (const qt_option& known : qt_options) {
        QCommandLineOption option(QString::fromLatin1(known.name));
        if (known.takes_value) option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    command_line_request request;
    QString error;
    if (!parser.parse(arguments)) {
        error = parser.errorText();
    } else if (parser.positionalArguments().size() > 1) {
        error = QStringLiteral("Unexpected argument '%1'; the program opens one plan file at most.")
                    .arg(parser.positionalArguments().at(1));
    }
    if (!error.isEmpty()) {
        request.what = command_line_request::action::print_and_exit;
        request.exit_code = 2;
        request.standard_error = program + QStringLiteral(": ") + error + QLatin1Char('\n') + usage(parser, program);
    } else if (parser.isSet(help)) {
        request.what = command_line_request::action::print_and_exit;
        request.standard_output = usage(parser, program);
    } else if (parser.isSet(version)) {
        request.what = command_line_request::action::print_and_exit;
        request.standard_output = QStringLiteral("vkcalc (VK Calculator) " VKCALC_VERSION "\n");
    } else {
        request.platform = parser.value(QStringLiteral("platform"));
        request.plan_file = parser.positionalArguments().value(0);
    }
    return request;
}
