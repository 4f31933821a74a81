// SPDX-License-Identifier: GPL-3.0-or-later
// A 32 Mbit SFPro image laid over 1.44m disk images by `kestrova-cli disk make`, beside a shell
// script that does the same by hand: `kestrova-cli convert`, then for each piece `mformat`, the
// MULTI-GD index written with printf, and `mcopy`. Both whole processes, timed in the same run;
// the ratio is printed as a counter.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "support/workspace.h"

namespace {

constexpr std::size_t ROM_SIZE = 32 * 0x20000;

// The image and the script that lays it out by hand, in a workspace of their own.
struct Workspace : bench::Workspace {
    Workspace() : bench::Workspace("kd") {
        write_sfpro("sfgame.smc", bench::test_rom(ROM_SIZE, 17));
        // The script: one disk a piece, each with its index, as disk make lays them out.
        write_file("by-hand.sh", "set -e\nexport MTOOLSRC=/dev/null\n'" +
                                     std::string(KESTROVA_CLI_BINARY) +
                                     "' convert -q -o pieces sfgame.smc\n"
                                     "n=0\nfor piece in pieces/*; do\n"
                                     "    n=$((n + 1)); disk=$(printf 'hand/disk%02d.img' $n)\n"
                                     "    mkdir -p work; base=${piece##*/}; base=${base%.*}\n"
                                     "    printf '%s\\r\\n' \"$base\" > work/MULTI-GD\n"
                                     "    mformat -C -i \"$disk\" -f 1440 ::\n"
                                     "    mcopy -i \"$disk\" \"$piece\" work/MULTI-GD ::\n"
                                     "done\n");
    }
};

Workspace& workspace() {
    static Workspace instance;
    return instance;
}

double timed(const std::string& command) {
    return workspace().shell_seconds(command);
}

void DiskMake32MbitOnto144m(benchmark::State& state) {
    const std::string make = std::string("'") + KESTROVA_CLI_BINARY +
                             "' disk make --format 1.44m -o disks sfgame.smc >/dev/null";
    double making = 0;
    double by_hand = 0;
    for (auto _ : state) {
        workspace().fresh("disks");
        const double seconds = timed(make);
        workspace().fresh("hand");
        workspace().fresh("pieces");
        const double script_seconds = timed("bash by-hand.sh");
        if (seconds < 0 || script_seconds < 0) {
            state.SkipWithError("a command failed");
            return;
        }
        state.SetIterationTime(seconds);
        making += seconds;
        by_hand += script_seconds;
    }
    state.counters["script_ms"] = by_hand * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ratio_to_script"] = by_hand > 0 ? making / by_hand : 0.0;
}

BENCHMARK(DiskMake32MbitOnto144m)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

BENCHMARK_MAIN();
