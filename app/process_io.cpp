#include "process_io.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

QStringList program_arguments([[maybe_unused]] int argc, [[maybe_unused]] char* argv[])
{
    QStringList arguments;
#ifdef Q_OS_WIN
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) arguments.append(QString::fromWCharArray(wide[i]));
        LocalFree(wide);
        return arguments;
    }
#endif
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

namespace {

#ifdef Q_OS_WIN
bool write_to_console(HANDLE console, const QString& text)
{
    DWORD mode = 0;
    if (!GetConsoleMode(console, &mode)) return false;
    DWORD written = 0;
    WriteConsoleW(console, reinterpret_cast<const wchar_t*>(text.utf16()), static_cast<DWORD>(text.size()), &written,
                  nullptr);
    return true;
}

void write(DWORD which, std::FILE* stream, const QString& text, bool& attached)
{
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || GetFileType(handle) == FILE_TYPE_UNKNOWN) {
        if (!attached) attached = AttachConsole(ATTACH_PARENT_PROCESS);
        if (!attached) return;  // started from Explorer: nobody to tell
        const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           nullptr, OPEN_EXISTING, 0, nullptr);
        if (console == INVALID_HANDLE_VALUE) return;
        write_to_console(console, text);
        CloseHandle(console);
        return;
    }
    if (write_to_console(handle, text)) return;
    std::fputs(text.toLocal8Bit().constData(), stream);  // a file or a pipe
    std::fflush(stream);
}
#endif

}  // namespace

void print_to_the_user(const QString& standard_output, const QString& standard_error)
{
#ifdef Q_OS_WIN
    bool attached = false;
    if (!standard_output.isEmpty()) write(STD_OUTPUT_HANDLE, stdout, standard_output, attached);
    if (!standard_error.isEmpty()) write(STD_ERROR_HANDLE, stderr, standard_error, attached);
    if (attached) FreeConsole();
#else
    std::fputs(standard_output.toLocal8Bit().constData(), stdout);
    std::fputs(standard_error.toLocal8Bit().constData(), stderr);
#endif
}
