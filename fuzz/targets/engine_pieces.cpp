// SPDX-License-Identifier: GPL-3.0-or-later
// The conversions, the copy and Get Info over varied piece sets (split images, case twins,
// look-alike names, empty pieces) with injected faults: a piece that fails to open once or
// always, reads that come back short, a close that fails. No run changes a source, and a
// selected file that exists but never opens is reported as one that cannot be opened.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/piece_sets.h"
#include "fuzz/support/program_run.h"
#include "fuzz/support/scratch_drives.h"
#include "platform/ascii_case.h"
#include "platform/host_services.h"

namespace {

namespace fs = std::filesystem;

// The commands and their answers to any question they may ask: convert, Protected, Single,
// copy to c:, Get Info.
constexpr std::array<const char*, 5> commands = {
    "click 101\nanswer yes\nclick 701\n", "click 116\n", "click 114\nanswer no\n",
    "click 106\ntype 102 c:\\\nclick 1\n", "click 102\n"};

std::string fault_line(uint8_t pick, const std::vector<std::string>& made) {
    switch (pick % 5) {
    case 0:
        return "";
    case 1:
        return "fault reads " + std::to_string(1 + pick / 5) + "\n";
    case 2:
        return "fault close 1\n";
    default:
        return "fault open \"" + made[pick % made.size()] + "\" " +
               (pick % 5 == 3 ? "eio" : "eacces") + (pick & 0x80 ? " -1\n" : " 1\n");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    scratch_clear();
    const std::vector<std::string> made = make_piece_set(scratch_d(), data, size);
    if (made.empty()) {
        return 0;
    }
    std::map<std::string, std::vector<uint8_t>> before;
    for (const std::string& name : made) {
        before[name] = scratch_read(scratch_d() / name);
    }
    const std::string selected = made[take_byte(data, size) % made.size()];
    const std::string entry = ascii_lowered(dos_name_in(scratch_d().string(), selected));
    const uint8_t fault = take_byte(data, size);
    const std::string faults = fault_line(fault, made);
    const std::string command = commands[take_byte(data, size) % commands.size()];
    const std::string script = "menu 1050\n" + faults + "select 108 \"" + entry + "\"\n" + command +
                               "click 2\nmenu 1150\n";
    const ScriptResult run = run_program_fresh(script, [] {});
    for (const auto& [name, bytes] : before) {
        fuzz_check(scratch_read(scratch_d() / name) == bytes,
                   "source changed: " + name + "\n" + run.transcript);
    }
    const bool never_opens =
        fault % 5 >= 3 && (fault & 0x80) != 0 && made[fault % made.size()] == selected;
    // A script that went on past its command may stop at an answer no box asked for; only a
    // selection that found no entry leaves the command unrun.
    if (never_opens && run.error.find("no entry") == std::string::npos) {
        fuzz_check(run.transcript.find("Can't open source file: " + entry + ".") !=
                       std::string::npos,
                   "an unopenable selected file not reported:\n" + run.transcript);
    }
    return 0;
}
