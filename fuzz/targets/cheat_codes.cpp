// SPDX-License-Identifier: GPL-3.0-or-later
// The cheat code reader on any text. A refused code says why. A code read in a CPU form,
// written again in each CPU form, reads back as the same write; a Gold Finger code made for
// what one reads passes the program's check and reads back the same; a ROM address maps to an
// offset that maps back to an address of the same offset, in every memory map.
#include <cstdint>
#include <string_view>

#include "fuzz/support/fuzz_check.h"
#include "goldfinger/gold_code.h"
#include "patches/cheat_code.h"
#include "patches/cpu_address.h"

namespace {

void check_cpu(const patches::CpuWrite& w) {
    for (const std::string& text :
         {patches::game_genie_text(w), patches::pro_action_replay_text(w), patches::raw_text(w)}) {
        const auto again = patches::parse_code(text);
        fuzz_check(again && again.value->cpu.address == w.address &&
                       again.value->cpu.value == w.value,
                   "a CPU code written again reads back as the same write");
    }
    for (const auto mapping :
         {romid::Mapping::lorom, romid::Mapping::hirom, romid::Mapping::exhirom}) {
        const patches::AddressTarget t = patches::cpu_to_rom(w.address, mapping);
        if (t.kind != patches::AddressKind::rom) {
            continue;
        }
        const auto back = patches::rom_to_cpu(t.rom_offset, mapping);
        if (back) {
            const patches::AddressTarget again = patches::cpu_to_rom(*back, mapping);
            fuzz_check(again.kind == patches::AddressKind::rom && again.rom_offset == t.rom_offset,
                       "a ROM offset's address leads back to that offset");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto code = patches::parse_code(text);
    if (!code) {
        fuzz_check(!code.error.empty(), "a refused code says why");
        return 0;
    }
    if (code.value->form != patches::CodeForm::gold_finger) {
        check_cpu(code.value->cpu);
        return 0;
    }
    const patches::GoldWrite& g = code.value->gold;
    fuzz_check(g.offset <= patches::GOLD_MAX_OFFSET, "a Gold Finger address has 20 bits");
    fuzz_check(g.check_ok == validate_gold_code(text), "the check is the program's");
    const auto made = patches::gold_finger_text(g.offset, g.values);
    fuzz_check(made && validate_gold_code(*made.value), "a made Gold Finger code passes the check");
    const auto back = patches::decode_gold_finger(*made.value);
    fuzz_check(back && back->offset == g.offset && back->values == g.values,
               "a made Gold Finger code reads back the same");
    return 0;
}
