// SPDX-License-Identifier: GPL-3.0-or-later
// make_doc_fixtures DIR: writes the example images that the documentation's examples work on,
// each with a real cartridge header and checksum, and a DAT that names one of them.
#include <cstdio>
#include <filesystem>
#include <string>

#include "romid/hashes.h"
#include "tests/support/rom_builder.h"

namespace {

void write_text(const std::filesystem::path& path, const std::string& text) {
    write_bytes(path, Bytes(text.begin(), text.end()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_doc_fixtures DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);

    // A 16 Mbit LoROM game as an SFPro file: two MGD pieces when converted.
    HeaderValues game;
    game.title = "SF GAME";
    game.rom_size = 0x0B;
    const Bytes game_rom = make_rom(16 * MBIT_BYTES, 0x7FC0, game, Checksum::good, 1);
    write_bytes(dir / "sfgame.smc", concat(foreign_header(), game_rom));

    // A 4 Mbit one with a long host name, which the program sees by its 8.3 alias.
    HeaderValues world;
    world.title = "SUPER WORLD";
    world.rom_size = 0x09;
    const Bytes world_rom = make_rom(4 * MBIT_BYTES, 0x7FC0, world, Checksum::good, 2);
    write_bytes(dir / "Super Mario World.smc", concat(foreign_header(), world_rom));

    const romid::Hashes hashes = romid::hash_rom(game_rom);
    write_text(dir / "Super Famicom.dat",
               "<?xml version=\"1.0\"?>\n<datafile><header><name>Super Famicom</name></header>\n"
               "<game name=\"SF Game (USA)\"><rom name=\"SF Game (USA).sfc\" size=\"" +
                   std::to_string(game_rom.size()) + "\" crc=\"" + hashes.crc32_hex + "\" sha1=\"" +
                   hashes.sha1 + "\"/></game>\n</datafile>\n");
    return 0;
}
