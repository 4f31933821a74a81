// SPDX-License-Identifier: GPL-3.0-or-later
// Get Info: the report of the cartridge header, for both layouts and every header value.
#include <gtest/gtest.h>

#include "tests/convert/convert_run.h"

namespace {

// An image of megabits Mbit (plus a copier header for SFPro) whose cartridge header holds the
// given title (22 bytes: 21 characters and the map mode) and bytes at 0x16 to 0x18.
std::string image(bool sfpro, int megabits, const std::string& title22, uint8_t type, uint8_t rom,
                  uint8_t ram) {
    std::string bytes(static_cast<std::size_t>(megabits) * 131072, '\x11');
    std::size_t header = 0x7FC0;
    if (sfpro) {
        bytes.insert(0, 512, '\0');
        header += 512;
    }
    bytes.replace(header, title22.size(), title22);
    bytes[header + 0x16] = static_cast<char>(type);
    bytes[header + 0x17] = static_cast<char>(rom);
    bytes[header + 0x18] = static_cast<char>(ram);
    return bytes;
}

std::string report_of(const std::string& name, const std::string& bytes) {
    TempDir dir;
    dir.write(name, bytes);
    const ScriptProcess run = run_convert(dir, "click 109\nselect 108 " + name + "\nclick 102\n");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> boxes = lines_starting(run.out, "box ");
    return boxes.empty() ? std::string() : boxes.front();
}

const std::string TITLE = std::string("KESTROVA TEST CART   ") + '\x20';

TEST(ImageInformation, ReportsBothLayouts) {
    EXPECT_EQ(report_of("game.078", image(false, 8, TITLE, 1, 0x0A, 3)),
              "box \"Filename: game.078\\n\\nTitle: KESTROVA TEST CART   \\n\\nFormat: MGD2\\n\\n"
              "File Size: 8 MBit\\n\\nCartridge Type: ROM + RAM\\n\\nRAM Size: 64 KBit\\n\\n"
              "ROM Size:  8 MBit\" \"Information\" MB_OK -> ok");
    EXPECT_EQ(report_of("game.smc", image(true, 8, TITLE, 2, 0x0B, 0)),
              "box \"Filename: game.smc\\n\\nTitle: KESTROVA TEST CART   \\n\\nFormat: SFPRO\\n\\n"
              "File Size: 8 MBit\\n\\nCartridge Type: ROM + Backup RAM\\n\\nRAM Size: 8 KBit\\n\\n"
              "ROM Size: 16 MBit\" \"Information\" MB_OK -> ok");
}

TEST(ImageInformation, CartridgeTypesAndSizes) {
    struct Row {
        uint8_t type, rom, ram;
        const char* tail; // the report after "File Size: 4 MBit"
    };
    const Row rows[] = {
        {0, 0x09, 5, "\\n\\nCartridge Type: Only ROM\\n\\nROM Size:  4 MBit"},
        {7, 0x0C, 5, "\\n\\nCartridge Type: Unknown\\n\\nROM Size: 32 MBit"},
        {1, 0x80, 0xFF,
         "\\n\\nCartridge Type: ROM + RAM\\n\\nRAM Size: 8 KBit\\n\\nROM Size:  0 MBit"},
        {2, 0x0A, 5,
         "\\n\\nCartridge Type: ROM + Backup RAM\\n\\nRAM Size: 256 KBit\\n\\n"
         "ROM Size:  8 MBit"},
        // 2^31 wraps negative: the ROM size takes it as unsigned, the RAM size (2^28 x 8) wraps.
        {1, 31, 28,
         "\\n\\nCartridge Type: ROM + RAM\\n\\nRAM Size: -2147483648 KBit\\n\\n"
         "ROM Size: 16777216 MBit"},
    };
    for (const Row& row : rows) {
        const std::string report =
            report_of("sfcart.078", image(false, 4, TITLE, row.type, row.rom, row.ram));
        const std::string head = "box \"Filename: sfcart.078\\n\\nTitle: KESTROVA TEST CART   "
                                 "\\n\\nFormat: MGD2\\n\\nFile Size: 4 MBit";
        EXPECT_EQ(report, head + row.tail + "\" \"Information\" MB_OK -> ok") << int(row.type);
    }
}

TEST(ImageInformation, TitleBytes) {
    std::string title = TITLE;
    title[3] = '\xB1'; // shown as a space
    title[0] = '\x80'; // too
    title[12] = '\0';  // ends the title
    const std::string report = report_of("sft.078", image(false, 1, title, 0, 0x08, 0));
    EXPECT_NE(report.find("\\n\\nTitle:  ES ROVA TES\\n\\nFormat: MGD2"), std::string::npos)
        << report;
}

TEST(ImageInformation, FilesShorterThanTheirHeaderShowNothingUnread) {
    // An empty file passes the MGD test and a 512-byte file the SFPro test; what they lack is
    // read as zero bytes: an empty title, type 0, ROM exponent 0.
    EXPECT_EQ(report_of("sfempty", ""),
              "box \"Filename: sfempty\\n\\nTitle: \\n\\nFormat: MGD2\\n\\nFile Size: 0 MBit\\n\\n"
              "Cartridge Type: Only ROM\\n\\nROM Size:  0 MBit\" \"Information\" MB_OK -> ok");
    EXPECT_EQ(report_of("sfhead", std::string(512, '\x41')),
              "box \"Filename: sfhead\\n\\nTitle: \\n\\nFormat: SFPRO\\n\\nFile Size: 0 MBit\\n\\n"
              "Cartridge Type: Only ROM\\n\\nROM Size:  0 MBit\" \"Information\" MB_OK -> ok");
}

TEST(ImageInformation, ASizeOfNeitherLayoutIsRefused) {
    EXPECT_EQ(report_of("sfodd.bin", std::string(131073, 'x')),
              "box \"The file sfodd.bin doesn't seem to be a doctor file. The file size isn't a "
              "multiple of 1 megabit.\" \"Incorrect file format.\" MB_ICONEXCLAMATION -> ok");
}

} // namespace
