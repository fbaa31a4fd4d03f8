// A program for the start-up benchmark: opens either the calculator or a bare
// Qt window holding the same number and kinds of widgets in the same places,
// with the same logo and window icon, says "painted" on its first painted
// frame, then stays idle for a second and reports the CPU time and timer
// events of that idle second.
#include "frm_main.h"
#include "layout.h"
#include "text_rendering.h"

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>

#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace {

QWidget* bare_control(QWidget* parent, const layout::Control& row)
{
    const QString caption = QString::fromUtf8(row.caption);
    switch (row.kind) {
    case layout::Kind::Frame: return new QGroupBox(caption, parent);
    case layout::Kind::Label: return new QLabel(caption, parent);
    case layout::Kind::TextBox: {
        auto* box = new QLineEdit(caption, parent);
        box->setReadOnly(true);
        return box;
    }
    case layout::Kind::ScrollBar: {
        auto* bar = new QScrollBar(Qt::Horizontal, parent);
        bar->setRange(layout::slider_minimum, layout::slider_maximum);
        return bar;
    }
    case layout::Kind::ToggleBox: {
        auto* box = new QPushButton(caption, parent);
        box->setCheckable(true);
        return box;
    }
    case layout::Kind::PushButton: return new QPushButton(caption, parent);
    case layout::Kind::Image: {
        auto* image = new QLabel(parent);
        image->setPixmap(QPixmap(QStringLiteral(":/vkcalc/logo.gif")));
        image->setScaledContents(true);
        return image;
    }
    }
    return nullptr;
}

QWidget* bare_window()
{
    auto* window = new QWidget;
    window->setWindowIcon(QIcon(QStringLiteral(":/vkcalc/icon.ico")));  // the same picture and icon as ours
    window->resize(layout::client_width / layout::twips_per_pixel, layout::client_height / layout::twips_per_pixel);
    for (const layout::Control& row : layout::controls()) {
        QWidget* parent = *row.container ? window->findChild<QWidget*>(QString::fromLatin1(row.container)) : window;
        QWidget* control = bare_control(parent, row);
        control->setObjectName(QString::fromLatin1(row.name));
        const int px = layout::twips_per_pixel;
        control->setGeometry(row.left / px, row.top / px, row.width / px, row.height / px);
    }
    return window;
}

double cpu_seconds()
{
#ifdef Q_OS_WIN
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    const auto seconds = [](FILETIME t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
#endif
}

class FirstPaint : public QObject {
public:
    int timer_events = 0;
    bool counting = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && counting) ++timer_events;
        if (event->type() == QEvent::Paint && !painted_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            painted_ = true;
            QTimer::singleShot(0, [] {
                std::puts("painted");
                std::fflush(stdout);
            });
        }
        return false;
    }

private:
    bool painted_ = false;
};

}  // namespace

int main(int argc, char* argv[])
{
    const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    if (!bare) choose_text_rendering({});  // the calculator draws its text as vkcalc does; the bare window as Qt does
    QApplication app(argc, argv);
    FirstPaint watcher;
    app.installEventFilter(&watcher);

    QWidget* window = bare ? bare_window() : new frm_main;
    window->show();

    // After the first frame: one idle second, nothing held, nothing moving.
    double cpu_before = 0;
    QTimer::singleShot(500, [&] {
        cpu_before = cpu_seconds();
        watcher.counting = true;
        QTimer::singleShot(1000, [&] {
            watcher.counting = false;
            std::printf("idle_cpu_ms %.3f\nidle_timer_events %d\n", (cpu_seconds() - cpu_before) * 1000.0,
                        watcher.timer_events - 1);  // the measuring timer's own tick
            QApplication::quit();
        });
    });
    const int status = QApplication::exec();
    delete window;
#ifdef Q_OS_WIN
    // Windows has no wait4() to tell a parent the peak: the probe says it itself.
    PROCESS_MEMORY_COUNTERS memory{};
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
        std::printf("peak_working_set_kib %zu\n", static_cast<size_t>(memory.PeakWorkingSetSize / 1024));
#endif
    return status;
}
