// The window's own cost against the least Qt must do anyway, measured in the
// same run on the offscreen platform.
#include "frm_main.h"
#include "layout.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <array>
#include <memory>
#include <vector>

namespace {

struct Displays {
    QScrollBar* slider;
    QLineEdit* level_box;
    std::array<QLineEdit*, 4> boxes;  // Uber and the three attributes
    QLabel* hit_points;
    QLabel* mana;
};

Displays find_displays(QWidget* window)
{
    auto box = [&](const char* name) { return window->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    return {window->findChild<QScrollBar*>(QStringLiteral("hs_Skill(0)")),
            box("txt_skill_lvl(0)"),
            {box("txt_uber"), box("txt_attributes(0)"), box("txt_attributes(1)"), box("txt_attributes(2)")},
            window->findChild<QLabel*>(QStringLiteral("lbl_hitpoints")),
            window->findChild<QLabel*>(QStringLiteral("lbl_mana"))};
}

// A shown calculator window, painted once, before anything is measured.
std::unique_ptr<frm_main> shown_window()
{
    auto window = std::make_unique<frm_main>();
    window->show();
    QApplication::processEvents();
    return window;
}

// The texts the window shows for every position of the Melee slider, read
// from the window itself, so the floor writes exactly what the window writes.
std::vector<std::array<QString, 7>> texts_of_a_sweep()
{
    frm_main window;
    const Displays d = find_displays(&window);
    std::vector<std::array<QString, 7>> texts;
    for (int p = 0; p <= layout::slider_maximum; ++p) {
        d.slider->setValue(p);
        texts.push_back({d.level_box->text(), d.boxes[0]->text(), d.boxes[1]->text(), d.boxes[2]->text(),
                         d.boxes[3]->text(), d.hit_points->text(), d.mana->text()});
    }
    return texts;
}

// Floor: the same visible widgets take the same position and the same texts,
// with no handling and no arithmetic.
void slider_notification_floor(benchmark::State& state)
{
    static const auto texts = texts_of_a_sweep();
    const auto window = shown_window();
    const Displays d = find_displays(window.get());
    d.slider->blockSignals(true);  // Qt moves the slider; nothing of ours runs
    int p = 0;
    for (auto _ : state) {
        p = p == layout::slider_maximum ? 1 : p + 1;
        const auto& t = texts[static_cast<std::size_t>(p)];
        d.slider->setValue(p);
        d.level_box->setText(t[0]);
        for (int k = 0; k < 4; ++k) d.boxes[static_cast<std::size_t>(k)]->setText(t[static_cast<std::size_t>(k) + 1]);
        d.hit_points->setText(t[5]);
        d.mana->setText(t[6]);
    }
}
BENCHMARK(slider_notification_floor);

// Ours: the slider's change notification with the whole handling behind it:
// backward test, level box, recalculation, six displays.
void slider_notification(benchmark::State& state)
{
    const auto window = shown_window();
    const Displays d = find_displays(window.get());
    int p = 0;
    for (auto _ : state) {
        if (p == layout::slider_maximum) {
            state.PauseTiming();
            window->cmd_Reset_Click();
            p = 0;
            state.ResumeTiming();
        }
        d.slider->setValue(++p);
    }
}
BENCHMARK(slider_notification);

// An undo and a redo of one slider step on the shown window: the state put
// back, every control and display rewritten, and what a listener is told.
void undo_and_redo(benchmark::State& state)
{
    const auto window = shown_window();
    const Displays d = find_displays(window.get());
    d.slider->setValue(1234);
    window->undo();  // closes the move into a step, and takes it back
    window->redo();
    for (auto _ : state) {
        window->undo();
        window->redo();
    }
    state.counters["per_undo_or_redo"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(undo_and_redo);

// A thumb dragged from 0 to 15000, one scroll notification per position, each
// followed by the repaint a drag gets. Reported as notifications per second.
void thumb_sweep(benchmark::State& state)
{
    const auto window = shown_window();
    const Displays d = find_displays(window.get());
    const int step = static_cast<int>(state.range(0));
    std::int64_t notifications = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window->cmd_Reset_Click();
        QApplication::processEvents();
        state.ResumeTiming();
        d.slider->setSliderDown(true);
        for (int p = step; p <= layout::slider_maximum; p += step) {
            d.slider->setSliderPosition(p);
            QApplication::processEvents();
            ++notifications;
        }
        d.slider->setSliderDown(false);
    }
    state.counters["notifications_per_second"] =
        benchmark::Counter(static_cast<double>(notifications), benchmark::Counter::kIsRate);
}
BENCHMARK(thumb_sweep)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
