// SPDX-License-Identifier: GPL-3.0-or-later
// gold convert: each CODE in every other form; with --for FILE, CPU addresses and ROM offsets
// mapped through the image's memory map. What cannot be converted is said, with the reason.
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "hosts/cli/cli_run.h"
#include "hosts/cli/patch_commands.h"
#include "hosts/cli/standalone_json.h"
#include "patches/cheat_code.h"
#include "patches/cpu_address.h"
#include "patches/gold_plan.h"
#include "patches/image_files.h"

namespace {

// Converts cheat codes between their notations and prints them as text or JSON. run_gold_convert
// first turns the --for image into a Target, then parses each code and passes it to convert_gold
// or convert_cpu, which fill the text and the JSON result side by side. While given is false, the
// other two fields of Target mean nothing, and conversion stops at the forms that need no memory
// map. A code that cannot be parsed makes the run fail; one that parses but lacks a counterpart
// only gets a reason under "why".
struct Target {
    bool given = false;
    romid::Mapping mapping = romid::Mapping::unknown;
    std::size_t rom_size = 0;
};

// Digits only: the callers print CPU addresses bare and put "0x" before ROM offsets themselves.
std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// A kind of write that is the same in every memory map (RAM, registers), or nothing.
std::optional<patches::AddressKind> kind_in_every_map(std::uint32_t address) {
    const patches::AddressKind kind = patches::cpu_to_rom(address, romid::Mapping::lorom).kind;
    // One map that disagrees is enough to give up, since the answer would then depend on the
    // image.
    for (const auto m : {romid::Mapping::hirom, romid::Mapping::exhirom}) {
        if (patches::cpu_to_rom(address, m).kind != kind) {
            return std::nullopt;
        }
    }
    // ROM under all three maps is still no answer, because the offset behind the address can
    // differ between them. Work RAM at 7E0000, in contrast, is the same everywhere and its kind is
    // returned.
    return kind == patches::AddressKind::rom ? std::nullopt : std::optional(kind);
}

// The code in the other forms: its lines in text (printed unless --json) and its keys in out.
void convert_cpu(const patches::CheatCode& code, const Target& target, std::ostream& text,
                 ResultJson& out) {
    const patches::CpuWrite w = code.cpu;
    text << code.text << " (" << patches::code_form_name(code.form) << "): value "
         << hex(w.value, 2) << " at CPU address " << hex(w.address, 6) << "\n";
    // These three forms carry just the address and value, so they are given even without --for.
    text << "  raw: " << patches::raw_text(w) << "\n";
    text << "  Pro Action Replay: " << patches::pro_action_replay_text(w) << "\n";
    text << "  Game Genie: " << patches::game_genie_text(w) << "\n";
    out["form"] = patches::code_form_name(code.form);
    out["cpu_address"] = w.address;
    out["value"] = w.value;
    out["raw"] = patches::raw_text(w);
    out["pro_action_replay"] = patches::pro_action_replay_text(w);
    out["game_genie"] = patches::game_genie_text(w);
    // Both keys start as null so that the early returns below still leave them in the result.
    out["rom_offset"] = nullptr;
    out["gold_finger"] = nullptr;
    // Why there is no Gold Finger form: the line of text after "Gold Finger: ".
    const auto none = [&](const std::string& why) {
        text << "  Gold Finger: " << why << "\n";
        out["why"] = why;
    };
    // Tested before target.given, so that a RAM or register write is not answered with the advice
    // to give --for, which could not help.
    if (const auto kind = kind_in_every_map(w.address)) {
        none("none: it writes " + std::string(patches::address_kind_text(*kind)) +
             ", not ROM: it cannot become a ROM patch or a Gold Finger code");
        return;
    }
    if (!target.given) {
        none("give --for FILE to map the address to a ROM offset");
        return;
    }
    const auto offset = patches::rom_offset_of(w, target.mapping, target.rom_size);
    if (!offset) {
        none("none: " + offset.error);
        return;
    }
    text << "  ROM offset: 0x" << hex(*offset.value, 6) << " ("
         << patches::mapping_title(target.mapping) << ")\n";
    out["rom_offset"] = *offset.value;
    // Only the first of the three value slots is used, as a CPU code writes a single byte.
    const auto gold =
        patches::gold_finger_text(*offset.value, {w.value, std::nullopt, std::nullopt});
    if (!gold) {
        // "rom_offset" keeps its value here: the address was mapped, and only the Gold Finger form
        // is missing.
        none("none: " + gold.error);
        return;
    }
    text << "  Gold Finger: " << *gold.value << "\n";
    out["gold_finger"] = *gold.value;
    out["why"] = nullptr;
}

// Works from ROM offset to CPU address, the reverse of convert_cpu. One Gold Finger code holds up
// to three bytes while a CPU code holds one, so each byte that is set gets its own entry in
// "bytes".
void convert_gold(const patches::CheatCode& code, const Target& target, std::ostream& text,
                  ResultJson& out) {
    const patches::GoldWrite& g = code.gold;
    text << code.text << " (Gold Finger): at ROM offset 0x" << hex(g.offset, 5);
    ResultJson values = ResultJson::array();
    for (const auto& v : g.values) {
        // An unset slot is shown and not dropped, so positions stay readable: A9, unset, 60 prints
        // as " A9 xx 60" and becomes [169, null, 96] in JSON.
        text << " " << (v ? hex(*v, 2) : "xx");
        values.push_back(v ? ResultJson(*v) : ResultJson(nullptr));
    }
    text << "\n";
    out["form"] = "Gold Finger";
    out["rom_offset"] = g.offset;
    out["values"] = values;
    out["check_ok"] = g.check_ok;
    out["bytes"] = ResultJson::array();
    // A mismatch is only noted here, and the conversion goes on; gold export refuses such a code.
    if (!g.check_ok) {
        text << "  check byte: does not match (the Gold Finger dialog asks before taking it)\n";
    }
    if (!target.given) {
        const std::string why = "give --for FILE to map the ROM offset to a CPU address";
        text << "  CPU forms: " << why << "\n";
        out["why"] = why;
        return;
    }
    out["why"] = nullptr;
    for (std::uint32_t k = 0; k < 3; ++k) {
        const auto& v = g.values[k];
        if (!v) {
            continue;
        }
        // The slot number counts from the code's offset even across unset slots: with offset
        // 0x1234, the third value belongs at 0x1236.
        const std::uint32_t offset = g.offset + k;
        // The size is tested first, so an offset past the end is not mapped. In 0x80000 bytes of
        // ROM data, 0x7FFFF is the last offset that is looked up.
        const auto address =
            offset < target.rom_size ? patches::rom_to_cpu(offset, target.mapping) : std::nullopt;
        if (!address) {
            const std::string why =
                "not a ROM byte that the " + std::string(patches::mapping_title(target.mapping)) +
                " map reaches in " + std::to_string(target.rom_size) + " bytes of ROM data";
            text << "  0x" << hex(offset, 6) << ": none: " << why << "\n";
            // The reason belongs to this byte alone: the code's own "why" stays null and the
            // remaining bytes are still converted.
            out["bytes"].push_back({{"rom_offset", offset}, {"why", why}});
            continue;
        }
        const patches::CpuWrite w{*address, *v};
        text << "  0x" << hex(offset, 6) << ": raw " << patches::raw_text(w)
             << ", Pro Action Replay " << patches::pro_action_replay_text(w) << ", Game Genie "
             << patches::game_genie_text(w) << "\n";
        out["bytes"].push_back({{"rom_offset", offset},
                                {"cpu_address", w.address},
                                {"value", w.value},
                                {"raw", patches::raw_text(w)},
                                {"pro_action_replay", patches::pro_action_replay_text(w)},
                                {"game_genie", patches::game_genie_text(w)}});
    }
}

} // namespace

ExitStatus run_gold_convert(CliRun& run) {
    const CliOptions& options = run.options;
    const std::vector<std::string>& codes = options.codes;
    const std::string& for_file = options.for_file;
    // The image of --for unusable ends the run before any code.
    const auto refused = [&](const std::string& why) {
        // Under --json this still prints a document, with the error at the top and no results, so
        // a reader of the output gets JSON either way.
        report_failure(for_file, why);
        if (options.json) {
            print_standalone_json(run, for_file + ": " + why, ResultJson::array());
        }
        return ExitStatus::Failure;
    };
    Target target;
    if (!for_file.empty()) {
        const auto image = patches::read_image(for_file);
        if (!image) {
            return refused(image.error);
        }
        target = {true, romid::locate_header(image.value->rom).mapping, image.value->rom.size()};
        // From here on, a Target with given set has a known mapping, which both convert functions
        // rely on when they use it.
        if (target.mapping == romid::Mapping::unknown) {
            return refused("no internal cartridge header found: its memory map is not known");
        }
    }
    ResultJson results = ResultJson::array();
    int failed = 0;
    for (const std::string& text : codes) {
        const auto code = patches::parse_code(text);
        if (!code) {
            // A code that does not parse keeps its place in the results, and the codes after it
            // are still converted.
            report_failure(text, code.error);
            results.push_back(standalone_result(text, code.error));
            ++failed;
            continue;
        }
        ResultJson result = standalone_result(text, "");
        // The lines are collected whatever the options are, and the choice to print them is made
        // in one place below.
        std::ostringstream lines;
        if (code.value->form == patches::CodeForm::gold_finger) {
            convert_gold(*code.value, target, lines, result);
        } else {
            convert_cpu(*code.value, target, lines, result);
        }
        // The forms are the command's answer: printed with -q too.
        if (!options.json) {
            std::cout << lines.str();
        }
        results.push_back(result);
    }
    if (options.json) {
        print_standalone_json(run, "", results);
    }
    return failed == 0 ? ExitStatus::Success : ExitStatus::Failure;
}
