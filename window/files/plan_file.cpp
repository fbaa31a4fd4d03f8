#include "plan_file.h"

#include "plan_file_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <string>

namespace plan {

namespace {

QString file_message(const QString& path, const QString& sentence)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + sentence;
}

QString sentence(refusal reason)
{
    const std::string_view text = message(reason);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString without_full_stop(QString text)
{
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

// "The file cannot be read." and the system's reason: "The file cannot be read: Permission denied."
// Windows ends its reasons with a full stop ("Access is denied."), Linux does not: one stop either way.
QString with_system_reason(const QString& sentence, const QString& system_reason)
{
    return without_full_stop(sentence) + QStringLiteral(": ") + without_full_stop(system_reason) + QLatin1Char('.');
}

file_read refused(const QString& path, refusal reason, const QString& system_reason = {})
{
    const QString text =
        system_reason.isEmpty() ? sentence(reason) : with_system_reason(sentence(reason), system_reason);
    return {std::nullopt, reason, file_message(path, text)};
}

}  // namespace

file_read read_plan_file(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) return refused(path, refusal::file_missing);
    if (info.isDir()) return refused(path, refusal::file_unreadable, QStringLiteral("It is a folder"));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refused(path, refusal::file_unreadable, file.errorString());
    // A device or a pipe may hand over less than asked: read until the bound is passed or the end.
    std::string bytes(largest_file + 1, '\0');
    qint64 filled = 0;
    while (filled < static_cast<qint64>(bytes.size())) {
        const qint64 got = file.read(bytes.data() + filled, static_cast<qint64>(bytes.size()) - filled);
        if (got < 0) return refused(path, refusal::file_unreadable, file.errorString());
        if (got == 0) break;
        filled += got;
    }
    bytes.resize(static_cast<std::size_t>(filled));

    const decoded read = read_file_text(bytes);
    if (!read.state) return refused(path, read.reason);
    return {read.state, refusal::none, {}};
}

file_saved save_plan_file(const QString& path, std::string_view text)
{
    QSaveFile file(path);
    const auto failed = [&] {
        file_saved result{false, file_message(path, with_system_reason(QStringLiteral("The plan cannot be saved."),
                                                                       file.errorString()))};
        file.cancelWriting();  // the temporary file goes, the old file stays as it was
        return result;
    };
    // Unbuffered, and written until every byte is taken: Qt's buffered
    // QSaveFile commits a file cut short when the flush before the rename
    // fails (full disk, file size limit) and reports success. A short write
    // is tried again, and the second attempt brings the system's reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return failed();
    while (!text.empty()) {
        const qint64 written = file.write(text.data(), static_cast<qint64>(text.size()));
        if (written <= 0) return failed();
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    if (!file.commit()) return failed();
    return {true, {}};
}

}  // namespace plan
