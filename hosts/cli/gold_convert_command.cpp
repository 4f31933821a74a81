// gold convert: each CODE in every other form; with --for FILE, CPU addresses and ROM offsets
// mapped through the image's memory map. What cannot be converted is said, with the reason.
#include <cstdio>
#include <iostream>

#include "hosts/cli/cli_run.h"
#include "hosts/cli/patch_commands.h"
#include "patches/cheat_code.h"
#include "patches/cpu_address.h"
#include "patches/gold_plan.h"
#include "patches/image_files.h"

namespace {

struct Target {
    bool given = false;
    romid::Mapping mapping = romid::Mapping::unknown;
    std::size_t rom_size = 0;
};

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// A kind of write that is the same in every memory map (RAM, registers), or nothing.
std::optional<patches::AddressKind> kind_in_every_map(std::uint32_t address) {
    const patches::AddressKind kind = patches::cpu_to_rom(address, romid::Mapping::lorom).kind;
    for (const auto m : {romid::Mapping::hirom, romid::Mapping::exhirom}) {
        if (patches::cpu_to_rom(address, m).kind != kind) {
            return std::nullopt;
        }
    }
    return kind == patches::AddressKind::rom ? std::nullopt : std::optional(kind);
}

void print_cpu(const patches::CheatCode& code, const Target& target) {
    const patches::CpuWrite w = code.cpu;
    std::cout << code.text << " (" << patches::code_form_name(code.form) << "): value "
              << hex(w.value, 2) << " at CPU address " << hex(w.address, 6) << "\n";
    std::cout << "  raw: " << patches::raw_text(w) << "\n";
    std::cout << "  Pro Action Replay: " << patches::pro_action_replay_text(w) << "\n";
    std::cout << "  Game Genie: " << patches::game_genie_text(w) << "\n";
    if (const auto kind = kind_in_every_map(w.address)) {
        std::cout << "  Gold Finger: none: it writes " << patches::address_kind_text(*kind)
                  << ", not ROM: it cannot become a ROM patch or a Gold Finger code\n";
        return;
    }
    if (!target.given) {
        std::cout << "  Gold Finger: give --for FILE to map the address to a ROM offset\n";
        return;
    }
    const auto offset = patches::rom_offset_of(w, target.mapping, target.rom_size);
    if (!offset) {
        std::cout << "  Gold Finger: none: " << offset.error << "\n";
        return;
    }
    std::cout << "  ROM offset: 0x" << hex(*offset.value, 6) << " ("
              << patches::mapping_title(target.mapping) << ")\n";
    const auto gold =
        patches::gold_finger_text(*offset.value, {w.value, std::nullopt, std::nullopt});
    std::cout << "  Gold Finger: " << (gold ? *gold.value : "none: " + gold.error) << "\n";
}

void print_gold(const patches::CheatCode& code, const Target& target) {
    const patches::GoldWrite& g = code.gold;
    std::cout << code.text << " (Gold Finger): at ROM offset 0x" << hex(g.offset, 5);
    for (const auto& v : g.values) {
        std::cout << " " << (v ? hex(*v, 2) : "xx");
    }
    std::cout << "\n";
    if (!g.check_ok) {
        std::cout << "  check byte: does not match (the Gold Finger dialog asks before taking "
                     "it)\n";
    }
    if (!target.given) {
        std::cout << "  CPU forms: give --for FILE to map the ROM offset to a CPU address\n";
        return;
    }
    for (std::uint32_t k = 0; k < 3; ++k) {
        const auto& v = g.values[k];
        if (!v) {
            continue;
        }
        const std::uint32_t offset = g.offset + k;
        const auto address =
            offset < target.rom_size ? patches::rom_to_cpu(offset, target.mapping) : std::nullopt;
        if (!address) {
            std::cout << "  0x" << hex(offset, 6) << ": none: not a ROM byte that the "
                      << patches::mapping_title(target.mapping) << " map reaches in "
                      << target.rom_size << " bytes of ROM data\n";
            continue;
        }
        const patches::CpuWrite w{*address, *v};
        std::cout << "  0x" << hex(offset, 6) << ": raw " << patches::raw_text(w)
                  << ", Pro Action Replay " << patches::pro_action_replay_text(w) << ", Game Genie "
                  << patches::game_genie_text(w) << "\n";
    }
}

} // namespace

ExitStatus run_gold_convert(CliRun& run) {
    const CliOptions& options = run.options;
    const std::vector<std::string>& codes = options.codes;
    const std::string& for_file = options.for_file;
    Target target;
    if (!for_file.empty()) {
        const auto image = patches::read_image(for_file);
        if (!image) {
            report_failure(for_file, image.error);
            return ExitStatus::Failure;
        }
        target = {true, romid::locate_header(image.value->rom).mapping, image.value->rom.size()};
        if (target.mapping == romid::Mapping::unknown) {
            report_failure(for_file, "no internal cartridge header found: its memory map is "
                                     "not known");
            return ExitStatus::Failure;
        }
    }
    int failed = 0;
    for (const std::string& text : codes) {
        const auto code = patches::parse_code(text);
        if (!code) {
            report_failure(text, code.error);
            ++failed;
            continue;
        }
        if (code.value->form == patches::CodeForm::gold_finger) {
            print_gold(*code.value, target);
        } else {
            print_cpu(*code.value, target);
        }
    }
    return failed == 0 ? ExitStatus::Success : ExitStatus::Failure;
}
