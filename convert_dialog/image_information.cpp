// SPDX-License-Identifier: GPL-3.0-or-later
// Get Info: what the image's own cartridge header says, in one message box.
#include "convert_dialog/image_information.h"

#include <cstdio>
#include <string>

#include "engine/image_layout.h"
#include "engine/int_power.h"
#include "platform/dos.h"
#include "resources/texts.h"

namespace {

// ROM offset of the cartridge header: file offset in an MGD image, behind the copier header in
// an SFPro image.
constexpr LONG CARTRIDGE_HEADER = 0x7FC0;
// Offsets inside the cartridge header.
constexpr LONG TITLE_LENGTH = 22; // 21 title characters, then the map mode
constexpr LONG CARTRIDGE_TYPE = 0x16;
constexpr LONG ROM_SIZE = 0x17;
constexpr LONG RAM_SIZE = 0x18;

// Reads one byte at offset; 0 where the file has none, so nothing unread is ever shown.
uint8_t read_byte_at(HFILE file, LONG offset) {
    uint8_t value = 0;
    _llseek(file, offset, 0);
    if (_lread(file, &value, 1) != 1) {
        value = 0;
    }
    return value;
}

// The 21-character title: high bytes shown as spaces, ended at the map mode or a zero byte.
std::string read_title(HFILE file, LONG header) {
    char title[TITLE_LENGTH] = {};
    _llseek(file, header, 0);
    const UINT got = _lread(file, title, TITLE_LENGTH);
    const UINT valid = got == 0xFFFF ? 0 : got;
    for (UINT i = valid; i < TITLE_LENGTH; ++i) {
        title[i] = 0;
    }
    for (char& c : title) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            c = ' ';
        }
    }
    title[TITLE_LENGTH - 1] = 0;
    return title;
}

std::string format(const char* pattern, const char* text, const char* title, int32_t number) {
    char line[1060] = {};
    std::snprintf(line, sizeof line, pattern, text, title, static_cast<int>(number));
    return line;
}

void append(std::string* report, const char* pattern, int32_t number) {
    char line[100] = {};
    std::snprintf(line, sizeof line, pattern, static_cast<int>(number));
    *report += line;
}

void report_header(HWND dialog, const char* name, HFILE file, int32_t length, bool mgd) {
    const LONG header = mgd ? CARTRIDGE_HEADER : CARTRIDGE_HEADER + COPIER_HEADER_SIZE;
    const int32_t megabits = mgd ? length / MBIT : (length - COPIER_HEADER_SIZE) / MBIT;
    const std::string title = read_title(file, header);
    std::string report =
        format(mgd ? TEXT_INFO_MGD_FORMAT : TEXT_INFO_SFPRO_FORMAT, name, title.c_str(), megabits);

    const uint8_t type = read_byte_at(file, header + CARTRIDGE_TYPE);
    if (type == 0) {
        report += TEXT_INFO_ONLY_ROM;
    } else if (type == 1 || type == 2) {
        report += type == 1 ? TEXT_INFO_ROM_RAM : TEXT_INFO_ROM_BACKUP_RAM;
        const int8_t exponent = static_cast<int8_t>(read_byte_at(file, header + RAM_SIZE));
        const uint32_t kbits = static_cast<uint32_t>(int_power(2, exponent)) * 8u;
        append(&report, TEXT_INFO_RAM_SIZE_FORMAT, static_cast<int32_t>(kbits));
    } else {
        report += TEXT_INFO_UNKNOWN_TYPE;
    }

    const int8_t exponent = static_cast<int8_t>(read_byte_at(file, header + ROM_SIZE));
    const uint32_t power = static_cast<uint32_t>(int_power(2, exponent));
    const float megabits_declared = static_cast<float>(power) / 1024.0f * 8;
    char line[100] = {};
    std::snprintf(line, sizeof line, TEXT_INFO_ROM_SIZE_FORMAT,
                  static_cast<double>(megabits_declared));
    report += line;

    MessageBox(dialog, report.c_str(), CAPTION_INFORMATION, MB_OK);
}

} // namespace

void show_image_information(HWND dialog, const char* name) {
    const HFILE file = _lopen(name, OF_READ);
    // A file that cannot be read is no file of a wrong size: say that it cannot be opened.
    if (file == HFILE_ERROR) {
        char text[160] = {};
        std::snprintf(text, sizeof text, TEXT_CANT_OPEN_SOURCE, name);
        MessageBox(dialog, text, CAPTION_READING_ERROR, MB_ICONEXCLAMATION);
        return;
    }
    const int32_t length = dos::filelength(file);
    const ImageLayout layout = layout_from_size(length);
    if (layout != ImageLayout::Neither) {
        report_header(dialog, name, file, length, layout == ImageLayout::MGD);
    } else {
        char text[160] = {};
        std::snprintf(text, sizeof text, TEXT_INFO_NOT_AN_IMAGE_FORMAT, name);
        MessageBox(dialog, text, CAPTION_FORMAT_DOT, MB_ICONEXCLAMATION);
    }
    _lclose(file);
}
