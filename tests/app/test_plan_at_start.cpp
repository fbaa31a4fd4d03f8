#include "plan_at_start.h"

#include "plan_code.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QString file_holding(const QTemporaryDir& folder, const std::string& text)
{
    const QString path = folder.filePath("plan.vkplan");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
    return path;
}

TEST(plan_at_start, a_good_file_gives_its_state_and_says_nothing)
{
    QTemporaryDir folder;
    CalculatorState state;
    state.positions = {1200, 0, 0, 0};
    state.record = record_for(state.positions);
    state.str_gain = state.record.mvaruber_lvl * 0.64;
    state.dex_gain = state.record.mvaruber_lvl * 0.27;
    state.int_gain = state.record.mvaruber_lvl - state.str_gain - state.dex_gain;
    const start_plan start = read_start_plan(file_holding(folder, plan::encode(state) + "\n"));
    ASSERT_TRUE(start.state) << start.message.toStdString();
    EXPECT_TRUE(same_results(*start.state, state));
    EXPECT_TRUE(start.message.isEmpty() && start.standard_error.isEmpty());
}

// A bad file: one line on standard error, the program's name, the file and
// the reason; the window opens at the reset state with the same message.
TEST(plan_at_start, a_bad_file_gives_one_line_for_standard_error_and_the_window)
{
    QTemporaryDir folder;
    const QString path = file_holding(folder, "just some notes\n");
    const start_plan start = read_start_plan(path);
    EXPECT_FALSE(start.state);
    // The file is named as the system writes paths: with backslashes on Windows.
    EXPECT_EQ(start.message, QDir::toNativeSeparators(path) + ": No VK Calculator plan code was found.");
    EXPECT_EQ(start.standard_error, "vkcalc: " + start.message + "\n");

    const start_plan missing = read_start_plan(folder.filePath("none.vkplan"));
    EXPECT_EQ(missing.standard_error,
              "vkcalc: " + QDir::toNativeSeparators(folder.filePath("none.vkplan")) + ": There is no such file.\n");
}

}  // namespace
