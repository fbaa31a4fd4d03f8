/*
 * Saves and reads plan files on disk and checks the returned state, reason and message along with
 * the bytes left behind. Files that must be refused form a table of bad_file_case rows, run
 * through one parameterised test that looks at the reason first and then the wording. Failed saves
 * go through expect_save_fails, or through a forked child where permission bits have to count. The
 * fork, the file size limit and the /proc and /dev paths tie these tests to Linux.
 */
#include "plan_file.h"

#include "plan_file_text.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <functional>

namespace {

using plan::refusal;
using namespace plan_test;

bool running_as_root() { return geteuid() == 0; }

QByteArray bytes_of(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

// The ASSERT_ macros return from this function alone, so after a failed write the caller runs on
// with the failure recorded.
void write_file(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

std::string contents_of(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(unreadable)";
}

std::string good_code() { return plan::encode(played_state()); }

// ---- Saved and read back ----------------------------------------------------------

TEST(plan_file, a_saved_plan_opens_as_the_same_state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("my build.vkplan");
    const CalculatorState state = played_state();
    const std::string text = "VK Calculator plan\nMelee  (13.34), 35600\n\n" + plan::encode(state) + "\n";

    const plan::file_saved saved = plan::save_plan_file(path, text);
    ASSERT_TRUE(saved.saved) << saved.message.toStdString();
    EXPECT_TRUE(saved.message.isEmpty());
    EXPECT_EQ(contents_of(path), text);

    const plan::file_read read = plan::read_plan_file(path);
    ASSERT_TRUE(read.state) << read.message.toStdString();
    EXPECT_EQ(read.reason, refusal::none);
    EXPECT_TRUE(same_bits(state, *read.state));
}

TEST(plan_file, saving_again_replaces_the_old_file_and_leaves_nothing_beside_it)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("plan.vkplan");
    write_file(path, QByteArray(5000, 'x'));
    ASSERT_TRUE(plan::save_plan_file(path, good_code() + "\n").saved);
    EXPECT_EQ(contents_of(path), good_code() + "\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plan.vkplan"});
}

// A plan is read up to the bound exactly; one byte more is refused.
TEST(plan_file, reads_a_file_of_exactly_the_bound)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("padded.vkplan");
    const std::string code = good_code();
    // The padding stands in front, so the code ends on the last permitted byte and a reader
    // stopping one byte early would cut it. The code must be shorter than the bound, as the
    // subtraction is unsigned.
    write_file(path, QByteArray(static_cast<qsizetype>(plan::largest_file - code.size()), ' ') + bytes_of(code));
    const plan::file_read read = plan::read_plan_file(path);
    EXPECT_TRUE(read.state) << read.message.toStdString();

    write_file(path, QByteArray(static_cast<qsizetype>(plan::largest_file + 1 - code.size()), ' ') + bytes_of(code));
    EXPECT_EQ(plan::read_plan_file(path).reason, refusal::file_too_large);
}

// ---- Refused when read ------------------------------------------------------------

struct bad_file_case {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::function<QString(const QString& folder)> make;  // the file's path, made in a fresh folder
    refusal expected;
    const char* system_reason;  // the system's words in the message, when it gives them
};

std::ostream& operator<<(std::ostream& out, const bad_file_case& c) { return out << c.name; }

QString file_with(const QString& folder, const QByteArray& bytes)
{
    const QString path = folder + "/plan.vkplan";
    write_file(path, bytes);
    return path;
}

class plan_file_refused : public testing::TestWithParam<bad_file_case> {};

// The folder has to outlive the read, because its destructor deletes the file that make put there.
TEST_P(plan_file_refused, names_the_file_and_the_reason)
{
    const bad_file_case& c = GetParam();
    QTemporaryDir folder;
    const QString path = c.make(folder.path());
    const plan::file_read read = plan::read_plan_file(path);
    EXPECT_FALSE(read.state);
    EXPECT_EQ(plan::name(read.reason), plan::name(c.expected));
    const std::string message = read.message.toStdString();
    EXPECT_TRUE(read.message.startsWith(QDir::toNativeSeparators(path) + ": ")) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    // With a system reason the message must contain those words; with null it must end in the
    // fixed text for the expected refusal.
    if (c.system_reason) {
        EXPECT_NE(message.find(c.system_reason), std::string::npos) << message;
    } else {
        EXPECT_TRUE(read.message.endsWith(QString::fromUtf8(plan::message(c.expected).data()))) << message;
    }
}

// /proc/self/mem can be opened, but reading at address 0 fails, which gives an error after a good
// open. /dev/zero has no useful size to ask for, so the bound must hold on the bytes actually
// read, and its zeros must count as too large before they count as binary. C0 AF is an overlong
// form of a slash, ED A0 80 encodes the surrogate D800, and E2 82 is the euro sign without its
// last byte. The damaged row keeps 90 characters, so it needs a longer code.
INSTANTIATE_TEST_SUITE_P(
    rows, plan_file_refused,
    testing::Values(
        bad_file_case{"missing", [](const QString& folder) { return folder + "/none.vkplan"; }, refusal::file_missing,
                      nullptr},
        bad_file_case{"a_folder", [](const QString& folder) { return folder; }, refusal::file_unreadable, "folder"},
        bad_file_case{"a_read_error", [](const QString&) { return QStringLiteral("/proc/self/mem"); },
                      refusal::file_unreadable, "Input/output error"},
        bad_file_case{"nul_bytes",
                      [](const QString& folder) {
                          // The length 21 is 19 bytes for the title and newline plus two zero
                          // bytes; without it the array would end at the first zero.
                          return file_with(folder, QByteArray("VK Calculator plan\n\0\0", 21) + bytes_of(good_code()));
                      },
                      refusal::file_binary, nullptr},
        bad_file_case{"control_characters",
                      [](const QString& folder) { return file_with(folder, "\x1B[1m" + bytes_of(good_code())); },
                      refusal::file_binary, nullptr},
        bad_file_case{"utf16_text",
                      [](const QString& folder) {
                          // Two bytes per UTF-16 unit follow the mark FF FE, which fits a
                          // little-endian machine. ASCII characters then bring zero bytes, and the
                          // row expects binary although FF is invalid UTF-8 too.
                          const QString code = QString::fromStdString(good_code());
                          return file_with(
                              folder, QByteArray("\xFF\xFE", 2) +
                                          QByteArray(reinterpret_cast<const char*>(code.utf16()), code.size() * 2));
                      },
                      refusal::file_binary, nullptr},
        bad_file_case{"latin1_text",
                      [](const QString& folder) { return file_with(folder, "St\xE4rke\n" + bytes_of(good_code())); },
                      refusal::file_not_utf8, nullptr},
        bad_file_case{"overlong_utf8",
                      [](const QString& folder) { return file_with(folder, "\xC0\xAF" + bytes_of(good_code())); },
                      refusal::file_not_utf8, nullptr},
        bad_file_case{"utf8_surrogate",
                      [](const QString& folder) { return file_with(folder, bytes_of(good_code()) + "\xED\xA0\x80"); },
                      refusal::file_not_utf8, nullptr},
        bad_file_case{"utf8_cut_short",
                      [](const QString& folder) { return file_with(folder, bytes_of(good_code()) + "\n\xE2\x82"); },
                      refusal::file_not_utf8, nullptr},
        bad_file_case{"one_byte_over_the_bound",
                      [](const QString& folder) {
                          // A whole code stands at the front, so size is the reason left to refuse
                          // it. The length is the bound plus the code's own length.
                          return file_with(folder, bytes_of(good_code()) +
                                                       QByteArray(static_cast<qsizetype>(plan::largest_file), '\n'));
                      },
                      refusal::file_too_large, nullptr},
        // Four gigabytes that take no room on disk: read whole, they would take minutes and the memory.
        bad_file_case{"four_gigabytes",
                      [](const QString& folder) {
                          const QString path = file_with(folder, bytes_of(good_code()));
                          // Shifted in 64 bits because the result, 4294967296, does not fit an int
                          // and would wrap to 0 in a 32-bit count. The added bytes read as zeros,
                          // so size must be judged before binary content.
                          QFile(path).resize(qint64{4} << 30);
                          return path;
                      },
                      refusal::file_too_large, nullptr},
        bad_file_case{"an_endless_device", [](const QString&) { return QStringLiteral("/dev/zero"); },
                      refusal::file_too_large, nullptr},
        bad_file_case{"empty", [](const QString& folder) { return file_with(folder, {}); }, refusal::no_code, nullptr},
        bad_file_case{"text_without_a_code",
                      [](const QString& folder) { return file_with(folder, "VK Calculator plan\nMelee (0), 0\n"); },
                      refusal::no_code, nullptr},
        bad_file_case{"a_damaged_code",
                      [](const QString& folder) { return file_with(folder, bytes_of(good_code().substr(0, 90))); },
                      refusal::damaged, nullptr},
        bad_file_case{"a_newer_code",
                      [](const QString& folder) {
                          return file_with(folder, bytes_of(std::string(good_code()).replace(6, 1, "2")));
                      },
                      refusal::newer_version, nullptr},
        bad_file_case{
            "an_unreachable_code",
            [](const QString& folder) { return file_with(folder, bytes_of(rewritten(good_code(), locks_at, "2200"))); },
            refusal::lock_order_broken, nullptr}),
    [](const testing::TestParamInfo<bad_file_case>& info) { return info.param.name; });

// ---- Saving fails, and nothing is lost ------------------------------------------------

void expect_save_fails(const QString& path, const char* system_reason)
{
    const plan::file_saved saved = plan::save_plan_file(path, good_code() + "\n");
    EXPECT_FALSE(saved.saved);
    const std::string message = saved.message.toStdString();
    EXPECT_TRUE(saved.message.startsWith(QDir::toNativeSeparators(path) + ": The plan cannot be saved: ")) << message;
    EXPECT_NE(message.find(system_reason), std::string::npos) << message;
}

// These failures come from the kind of path, so they do not need an ordinary user as the
// permission tests below do.
TEST(plan_file, saving_where_the_system_refuses_names_the_file_and_the_reason)
{
    QTemporaryDir folder;
    expect_save_fails(folder.path(), "directory");  // a folder in the file's place
    expect_save_fails(folder.filePath("gone/plan.vkplan"), "No such file or directory");  // no such folder
    expect_save_fails("/proc/self/plan.vkplan", "not permitted");  // a folder no one writes in, root included
}

// Permission bits stop everyone but root. The check runs in a child
// process, which gives up root first when the tests run as root, so it
// proves the same thing wherever the suite runs. It returns what went wrong,
// or nothing.
testing::AssertionResult as_ordinary_user(const std::function<std::string()>& check)
{
    // The pipe carries the fault text to the parent. A GoogleTest failure recorded in the child
    // would be lost with it, so check returns a string.
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return testing::AssertionFailure() << "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        std::string fault;
        // The group goes first: once the user id is given up, the process has no right to change
        // its group.
        if (running_as_root() && (setgid(65534) != 0 || setuid(65534) != 0)) fault = "cannot give up root";
        if (fault.empty()) fault = check();
        const ssize_t written = write(pipe_ends[1], fault.data(), fault.size());
        // _exit keeps the child from flushing output copied from the parent or running its exit
        // handlers. Status 0 means the fault text was sent whole, not that the check passed.
        _exit(written == static_cast<ssize_t>(fault.size()) ? 0 : 1);
    }
    // The parent's copy of the write end must be closed, or the read below would never reach the
    // end of the data.
    close(pipe_ends[1]);
    std::string fault;
    char buffer[512];
    // Reading comes before waitpid: a child with more text than the pipe holds would block in
    // write while the parent waited for its exit.
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        fault.append(buffer, static_cast<std::size_t>(n));
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return testing::AssertionFailure() << "the check's process failed";
    if (!fault.empty()) return testing::AssertionFailure() << fault;
    return testing::AssertionSuccess();
}

TEST(plan_file, a_file_without_read_permission_is_unreadable_with_the_system_reason)
{
    EXPECT_TRUE(as_ordinary_user([] {
        QTemporaryDir folder;
        // The returns are spelled as std::string because the lambda's type is deduced from them,
        // and a bare literal would give a different type.
        if (!folder.isValid()) return std::string("no temporary folder");
        const QString path = folder.filePath("plan.vkplan");
        if (!plan::save_plan_file(path, good_code()).saved) return std::string("cannot save the plan");
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        const plan::file_read read = plan::read_plan_file(path);
        if (read.reason != refusal::file_unreadable || !read.message.contains("Permission denied"))
            return "read as: " + read.message.toStdString();
        return std::string();
    }));
}

TEST(plan_file, saving_into_a_read_only_folder_fails_and_keeps_the_old_file)
{
    EXPECT_TRUE(as_ordinary_user([] {
        QTemporaryDir folder;
        if (!folder.isValid()) return std::string("no temporary folder");
        const QString path = folder.filePath("plan.vkplan");
        if (!plan::save_plan_file(path, "the old plan").saved) return std::string("cannot save the old plan");
        // The old file can still be reached, but no new file can be created beside it. The save
        // must fail on that, though the file's own permissions were not touched.
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const plan::file_saved saved = plan::save_plan_file(path, good_code());
        // Rights come back before the checks, since an early return would otherwise leave
        // QTemporaryDir a folder it cannot empty.
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (saved.saved || !saved.message.startsWith(path + ": The plan cannot be saved: ") ||
            !saved.message.contains("Permission denied"))
            return "saved as: " + saved.message.toStdString();
        if (contents_of(path) != "the old plan") return std::string("the old plan was changed");
        return std::string();
    }));
}

// A file size limit makes a write fail part way, as a full disk does, for root too.
class file_size_limit {
public:
    // Ignores the signal before lowering the limit, and the destructor undoes both in reverse
    // order. The bytes must not exceed the hard limit, or setrlimit refuses them.
    explicit file_size_limit(rlim_t bytes)
    {
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        // The soft limit alone is lowered, because an ordinary process can raise it again but
        // cannot raise a hard limit.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~file_size_limit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};

TEST(plan_file, a_write_that_fails_part_way_keeps_the_old_file_whole)
{
    QTemporaryDir folder;
    const QString path = file_with(folder.path(), "the old plan, as it was saved before");
    {
        // The old file's 36 bytes had to be written before this. The limit is process-wide and
        // covers test output redirected to a file, so the block ends right after the save.
        const file_size_limit limit(20);
        expect_save_fails(path, "File too large");
    }
    EXPECT_EQ(contents_of(path), "the old plan, as it was saved before");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plan.vkplan"});
}

}  // namespace
