// SPDX-License-Identifier: GPL-3.0-or-later
// Rendering an identification for the command line.
#include "romid/render.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "romid/utf8.h"

namespace romid {

namespace {

// The width from digits is a minimum: hex(0x31, 2) gives "0x31" and hex(0x40FFC0, 4) gives all of
// "0x40FFC0". Sixteen characters hold the prefix, the eight digits of a 32-bit value and the
// terminator.
std::string hex(unsigned value, int digits) {
    char text[16] = {};
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

const char* assembly_text(Assembly assembly) {
    switch (assembly) {
    case Assembly::single:
        return "one file";
    case Assembly::split:
        return "pieces joined";
    case Assembly::protected_pair:
        return "Protected pair dealt back";
    }
    // The switch has no default, so a compiler can warn when an Assembly value is added without
    // wording; this return serves values outside the enumerators.
    return "";
}

std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test below
        // 0x20. The cast keeps them, so UTF-8 text comes through unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            c = '.';
        }
    }
    return out;
}

void line(std::string& out, std::string_view label, std::string_view value) {
    out.append(label).append(": ").append(value).push_back('\n');
}

std::string dat_text(const DatMatch& match) {
    return printable(match.game) + " (" + printable(match.rom) + ", by " +
           (match.by == MatchedBy::sha1 ? "SHA-1" : "CRC32 and size") + ")";
}

} // namespace

nlohmann::ordered_json to_json(const Identification& id) {
    using json = nlohmann::ordered_json;
    // ordered_json keeps insertion order, so the order of the assignments below is the key order
    // of the output.
    json j = json::object();
    json pieces = json::array();
    for (const std::string& piece : id.pieces) {
        // By default nlohmann's dump throws on a string that is not valid UTF-8, hence the
        // replacement before a host path is stored.
        pieces.push_back(valid_utf8(piece));
    }
    j["pieces"] = pieces;
    j["layout"] = layout_name(id.layout);
    j["copier_header"] = id.copier_header;
    j["rom_bytes"] = id.rom_bytes;
    j["mapping"] = mapping_name(id.location.mapping);
    // A json value rather than a bare nullptr, because both branches of the conditionals below
    // need a common type.
    const json none = nullptr;
    // Points into id and is null without a header; each header field below then becomes null while
    // its key stays present.
    const HeaderFields* h = id.header ? &*id.header : nullptr;
    j["header_offset"] = h ? json(id.location.offset) : none;
    j["title"] = h ? json(valid_utf8(h->title)) : none;
    j["map_mode"] = h ? json(h->map_mode) : none;
    j["fast_rom"] = h ? json(h->fast_rom) : none;
    j["cartridge_type"] = h ? json(h->cartridge_type) : none;
    j["rom_size_byte"] = h ? json(h->rom_size_byte) : none;
    j["ram_size_byte"] = h ? json(h->ram_size_byte) : none;
    j["region"] = h ? json(h->region) : none;
    j["maker"] = h ? json(h->maker) : none;
    j["version"] = h ? json(h->version) : none;
    j["checksum"] = h ? json(h->checksum) : none;
    j["complement"] = h ? json(h->complement) : none;
    j["computed_checksum"] = id.computed_checksum;
    j["checksum_ok"] = id.checksum_ok;
    j["crc32"] = id.hashes.crc32_hex;
    j["sha1"] = id.hashes.sha1;
    j["sha256"] = id.hashes.sha256;
    j["warnings"] = id.warnings;
    // Without a DAT check the dat key is absent; a null dat means that a check was made and found
    // no match.
    if (id.dat_checked) {
        const DatMatch* m = id.dat_match ? &*id.dat_match : nullptr;
        j["dat"] = m ? json{{"name", valid_utf8(m->game)},
                            {"rom", valid_utf8(m->rom)},
                            {"by", matched_by_name(m->by)}}
                     : none;
    }
    return j;
}

std::string to_text(const Identification& id) {
    std::string out;
    line(out, "Layout", layout_name(id.layout));
    line(out, "Copier header", id.copier_header ? "yes" : "no");
    std::string pieces;
    for (const std::string& piece : id.pieces) {
        // The separator is chosen before the name is added, so the first name gets none: two
        // pieces read "a.1, a.2".
        pieces += (pieces.empty() ? "" : ", ") + printable(piece);
    }
    line(out, "Files", pieces + " (" + assembly_text(id.assembly) + ")");
    line(out, "ROM bytes", std::to_string(id.rom_bytes));
    line(out, "Mapping", mapping_name(id.location.mapping));
    // Without a header these lines are left out altogether, where to_json keeps the keys with null
    // values.
    if (const HeaderFields* h = id.header ? &*id.header : nullptr) {
        line(out, "Header offset", hex(id.location.offset, 4));
        line(out, "Header title", printable(h->title));
        line(out, "Map mode",
             hex(h->map_mode, 2) + " (" + map_text(h->map_mode) + ", " +
                 (h->fast_rom ? "FastROM" : "SlowROM") + ")");
        line(out, "Chipset",
             hex(h->cartridge_type, 2) + " (" + cartridge_type_text(h->cartridge_type) + ")");
        line(out, "ROM size byte",
             hex(h->rom_size_byte, 2) + " (" + rom_size_text(h->rom_size_byte) + ")");
        line(out, "RAM size byte",
             hex(h->ram_size_byte, 2) + " (" + ram_size_text(h->ram_size_byte) + ")");
        line(out, "Region", hex(h->region, 2) + " (" + region_name(h->region) + ")");
        line(out, "Maker",
             hex(h->maker, 2) + (h->maker_code.empty() ? "" : " (" + h->maker_code + ")"));
        // The byte is shown as the decimal part after "1.", so 0 reads "1.0" and 2 reads "1.2".
        line(out, "Version", "1." + std::to_string(h->version));
        line(out, "Checksum", hex(h->checksum, 4));
        line(out, "Complement", hex(h->complement, 4));
    }
    // Stands outside the header block because the sum is taken from id itself, so it is shown even
    // when no header was found.
    line(out, "Computed checksum",
         hex(id.computed_checksum, 4) + (id.checksum_ok ? " (holds)" : " (does not hold)"));
    line(out, "CRC32", id.hashes.crc32_hex);
    line(out, "SHA-1", id.hashes.sha1);
    line(out, "SHA-256", id.hashes.sha256);
    for (const std::string& warning : id.warnings) {
        line(out, "Warning", printable(warning));
    }
    if (id.dat_checked) {
        line(out, "DAT", id.dat_match ? dat_text(*id.dat_match) : "no match");
    }
    return out;
}

} // namespace romid
