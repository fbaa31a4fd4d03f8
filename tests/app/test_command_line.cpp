#include "command_line.h"

#include <gtest/gtest.h>

namespace {

using action = command_line_request::action;

struct command_line_case {
    const char* name;
    QStringList arguments;  // after the program's name
    action expected_action;
    int expected_exit_code;
    const char* expected_platform;        // open_window only
    const char* first_error_line;         // usage errors only
    const char* expected_plan_file = "";  // open_window only
};

std::ostream& operator<<(std::ostream& out, const command_line_case& c) { return out << c.name; }

class command_line : public testing::TestWithParam<command_line_case> {};

TEST_P(command_line, is_read_before_any_window)
{
    const command_line_case& c = GetParam();
    const command_line_request request = read_command_line(QStringList{"/usr/bin/vkcalc"} + c.arguments);

    EXPECT_EQ(request.what, c.expected_action);
    EXPECT_EQ(request.exit_code, c.expected_exit_code);
    if (c.expected_action == action::open_window) {
        EXPECT_EQ(request.platform.toStdString(), c.expected_platform);
        EXPECT_EQ(request.plan_file.toStdString(), c.expected_plan_file);
        EXPECT_TRUE(request.standard_output.isEmpty() && request.standard_error.isEmpty());
    } else if (c.expected_exit_code == 2) {
        // One line that says what is wrong, then the usage, all on standard error.
        const QStringList lines = request.standard_error.split('\n');
        EXPECT_EQ(lines.first().toStdString(), c.first_error_line);
        EXPECT_EQ(lines.value(1).toStdString(), "Usage: vkcalc [options] [file]");
        EXPECT_TRUE(request.standard_output.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    rows, command_line,
    testing::Values(
        command_line_case{"nothing_opens_the_window", {}, action::open_window, 0, "", nullptr},
        command_line_case{"qt_platform", {"-platform", "offscreen"}, action::open_window, 0, "offscreen", nullptr},
        command_line_case{
            "qt_platform_double_dash_with_equals", {"--platform=wayland"}, action::open_window, 0, "wayland", nullptr},
        command_line_case{
            "qt_style_and_direction", {"-style", "fusion", "-reverse"}, action::open_window, 0, "", nullptr},
        command_line_case{"qt_style_with_equals", {"-style=fusion"}, action::open_window, 0, "", nullptr},
        command_line_case{"qt_window_options",
                          {"-qwindowtitle", "A title", "-qwindowgeometry", "400x300+0+0"},
                          action::open_window,
                          0,
                          "",
                          nullptr},
        command_line_case{"x11_options",
                          {"-display", ":1", "-name", "calc", "-geometry", "+10+10"},
                          action::open_window,
                          0,
                          "",
                          nullptr},
        command_line_case{"unknown_option",
                          {"--frobnicate"},
                          action::print_and_exit,
                          2,
                          nullptr,
                          "vkcalc: Unknown option 'frobnicate'."},
        command_line_case{
            "letters_are_not_bundled", {"-hv"}, action::print_and_exit, 2, nullptr, "vkcalc: Unknown option 'hv'."},
        command_line_case{"qt_option_without_its_value",
                          {"-platform"},
                          action::print_and_exit,
                          2,
                          nullptr,
                          "vkcalc: Missing value after '-platform'."},
        command_line_case{"a_plan_file", {"my build.vkplan"}, action::open_window, 0, "", nullptr, "my build.vkplan"},
        command_line_case{"a_plan_file_among_qt_options",
                          {"-platform", "offscreen", "/tmp/plan.vkplan", "-reverse"},
                          action::open_window,
                          0,
                          "offscreen",
                          nullptr,
                          "/tmp/plan.vkplan"},
        command_line_case{"a_plan_file_named_like_an_option",
                          {"--", "-plan.vkplan"},
                          action::open_window,
                          0,
                          "",
                          nullptr,
                          "-plan.vkplan"},
        command_line_case{"two_files",
                          {"a.vkplan", "b.vkplan"},
                          action::print_and_exit,
                          2,
                          nullptr,
                          "vkcalc: Unexpected argument 'b.vkplan'; the program opens one plan file at most."},
        command_line_case{"an_error_wins_over_help",
                          {"--help", "--bogus"},
                          action::print_and_exit,
                          2,
                          nullptr,
                          "vkcalc: Unknown option 'bogus'."}),
    [](const testing::TestParamInfo<command_line_case>& info) { return info.param.name; });

TEST(command_line_help, lists_the_options_and_the_file_and_points_to_qt_and_the_manual)
{
    for (const char* asked : {"--help", "-h"}) {
        const command_line_request request = read_command_line({"vkcalc", asked});
        EXPECT_EQ(request.what, action::print_and_exit);
        EXPECT_EQ(request.exit_code, 0);
        EXPECT_TRUE(request.standard_output.startsWith("Usage: vkcalc [options] [file]\n")) << asked;
        for (const char* text : {"-h, --help", "-v, --version", "file", ".vkplan", "-platform NAME", "vkcalc(1)"})
            EXPECT_TRUE(request.standard_output.contains(text)) << text;
        EXPECT_FALSE(request.standard_output.contains("qwindowtitle"));  // Qt's options stay out of the list
        EXPECT_TRUE(request.standard_error.isEmpty());
    }
}

TEST(command_line_version, names_the_program_and_its_version)
{
    for (const char* asked : {"--version", "-v"}) {
        const command_line_request request = read_command_line({"vkcalc", asked});
        EXPECT_EQ(request.what, action::print_and_exit);
        EXPECT_EQ(request.exit_code, 0);
        EXPECT_EQ(request.standard_output.toStdString(), "vkcalc (VK Calculator) " VKCALC_VERSION "\n") << asked;
    }
}

}  // namespace
