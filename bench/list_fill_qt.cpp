// SPDX-License-Identifier: GPL-3.0-or-later
// Refilling the Convert dialog's file list with 20,000 entries ("All files" clicked in a
// directory of 20,000 files): the desktop host, widget rebuilt and painted, beside the script
// host doing the same fill in kestrova-script, measured in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/drives.h"
#include "tests/qt/support/driver.h"

namespace {

constexpr int file_count = 20000;
// Both hosts are timed over this many fills and give the mean.
constexpr int fills = 50;
constexpr int ALL_FILES = 109;

struct BigDirectory {
    std::filesystem::path path;

    BigDirectory() {
        std::string templ =
            (std::filesystem::temp_directory_path() / "kestrova-fill-XXXXXX").string();
        if (mkdtemp(templ.data()) == nullptr) {
            std::abort();
        }
        path = std::filesystem::canonical(templ);
        for (int i = 0; i < file_count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, i % 2 == 0 ? "SF%05d.078" : "game%05d.smc", i);
            std::ofstream(path / name) << 'x';
        }
    }
    ~BigDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

BigDirectory& big() {
    static BigDirectory dir;
    return dir;
}

// Milliseconds of one run of kestrova-script with the Convert dialog and clicks "All files"
// clicks, in the big directory.
double script_run_ms(int clicks) {
    std::string script = "menu 1050\\n";
    for (int i = 0; i < clicks; ++i) {
        script += "click 109\\n";
    }
    const std::string command = "cd '" + big().path.string() + "' && printf '" + script + "' | '" +
                                KESTROVA_SCRIPT_BINARY + "' --drive 'd=" + big().path.string() +
                                "' > /dev/null";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
        return -1;
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count();
}

// Milliseconds per fill in the script host: a run with the extra fills less one without.
double script_fill_ms() {
    const double with = script_run_ms(1 + fills);
    const double without = script_run_ms(1);
    return with < 0 || without < 0 ? -1 : (with - without) / fills;
}

// Milliseconds per fill in the desktop host: from the click to the list shown and painted.
double desktop_fill_ms() {
    drives_set_defaults();
    drives_set('d', big().path.string());
    drives_choose_current(big().path.string());
    QElapsedTimer timer;
    double total = 0;
    std::vector<Step> steps;
    steps.push_back([] { click_menu("File", "Convert"); });
    for (int i = 0; i <= fills; ++i) {
        steps.push_back([&timer, &total, i] {
            if (i > 0) {
                QApplication::processEvents(); // layout and paint of the new list
                total += static_cast<double>(timer.nsecsElapsed()) / 1e6;
            }
            if (i < fills) {
                timer.start();
                click_button(200, ALL_FILES);
            } else {
                press_key(dialog_widget(200), Qt::Key_Escape);
            }
        });
    }
    steps.push_back([] { main_window_widget()->close(); });
    ProgramDriver driver(steps);
    driver.run();
    return driver.ran_out() ? -1 : total / fills;
}

void BM_list_fill_20000(benchmark::State& state) {
    big();
    double desktop = -1;
    double script = -1;
    for (auto _ : state) {
        desktop = desktop_fill_ms();
        script = script_fill_ms();
        state.SetIterationTime(desktop / 1000);
    }
    if (desktop < 0 || script < 0) {
        state.SkipWithError("a fill did not finish");
        return;
    }
    state.counters["desktop_ms"] = desktop;
    state.counters["script_ms"] = script;
    state.counters["ratio"] = script > 0 ? desktop / script : 0;
}

} // namespace

BENCHMARK(BM_list_fill_20000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
