// Plan files under the names players give them: spaces, letters beyond ASCII,
// and on Windows drive letters and backslashes. Saved through QSaveFile and
// read back as the same state; a refusal names the file as the system writes it.
#include "plan_file.h"

#include "plan_test_support.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace plan_test;

struct named_path {
    const char* case_name;
    const char* folder;  // inside a fresh temporary folder; "" for the folder itself
    const char* file;
};

class plan_file_path : public testing::TestWithParam<named_path> {};

// The path as the player would type it: on Windows with backslashes and the
// drive letter the temporary folder is on.
QString as_typed(const QString& path) { return QDir::toNativeSeparators(QDir::cleanPath(path)); }

TEST_P(plan_file_path, a_plan_saved_there_opens_as_the_same_state)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QString::fromUtf8(GetParam().folder));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = as_typed(folder + QLatin1Char('/') + QString::fromUtf8(GetParam().file));

    const CalculatorState state = played_state();
    const std::string text = "VK Calculator plan\n\n" + plan::encode(state) + "\n";
    const plan::file_saved saved = plan::save_plan_file(path, text);
    ASSERT_TRUE(saved.saved) << saved.message.toStdString();

    // The name on disk is the one given, letter for letter, and nothing else is left beside it.
    const QStringList beside = QDir(folder).entryList(QDir::Files);
    EXPECT_EQ(beside, QStringList{QString::fromUtf8(GetParam().file)});

    const plan::file_read read = plan::read_plan_file(path);
    ASSERT_TRUE(read.state) << read.message.toStdString();
    EXPECT_TRUE(same_bits(state, *read.state));
}

INSTANTIATE_TEST_SUITE_P(
    names, plan_file_path,
    testing::Values(named_path{"plain", "", "plan.vkplan"}, named_path{"spaces", "My Plans", "plan one.vkplan"},
                    named_path{"letters_beyond_ascii", "Pläne für Ørjan", "Бой и магия 魔法.vkplan"},
                    named_path{"deep_with_dots", "a b/c.d/e", "plan.v2.vkplan"}),
    [](const testing::TestParamInfo<named_path>& info) { return std::string(info.param.case_name); });

TEST(plan_file_path, a_refusal_names_the_file_as_the_system_writes_it)
{
    QTemporaryDir root;
    const QString path = as_typed(root.filePath(QStringLiteral("My Plans/nothing here.vkplan")));
    const plan::file_read read = plan::read_plan_file(path);
    ASSERT_FALSE(read.state);
    EXPECT_TRUE(read.message.startsWith(path + QStringLiteral(": "))) << read.message.toStdString();
#ifdef Q_OS_WIN
    EXPECT_TRUE(path.contains(QLatin1Char('\\')) && !path.contains(QLatin1Char('/'))) << path.toStdString();
    EXPECT_EQ(path.at(1), QLatin1Char(':')) << "a drive letter: " << path.toStdString();
#endif
}

}  // namespace
