// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing Logiqx DATs with pugixml and looking dumps up in them.
#include "romid/dat.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "platform/ascii_case.h"

namespace romid {

namespace {

// Digits of the given base filling the whole text, at most max_digits of them.
template <typename T>
std::optional<T> parse_number(std::string_view text, int base, std::size_t max_digits) {
    // The cap counts leading zeros too, so an over-long text is refused before its value is looked
    // at.
    if (text.empty() || text.size() > max_digits) {
        return std::nullopt;
    }
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Both tests are needed: ec reports a missing number or one too large for T, while end catches
    // trailing characters. "12k" parses as 12 without an error, but end stops at the k.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The length must match exactly, so a hash that lost its leading zeros is refused rather than
// padded.
bool is_hex(std::string_view text, std::size_t digits) {
    if (text.size() != digits) {
        return false;
    }
    for (const char c : text) {
        const bool digit =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit) {
            return false;
        }
    }
    return true;
}

// Builds the prefix that read_rom puts before its messages, so that a user can find the faulty
// element in a large DAT.
std::string where(std::string_view game, std::string_view rom) {
    return "game \"" + std::string(game) + "\", rom \"" + std::string(rom) + "\"";
}

// One <rom> element into an entry; an error when one of its numbers is malformed, no entry
// (and no error) when it carries no hash at all.
Outcome<std::optional<DatEntry>> read_rom(const pugi::xml_node& rom, std::string_view game) {
    using Result = Outcome<std::optional<DatEntry>>;
    // pugixml gives an empty string for an absent attribute, so a missing name leaves rom_name
    // empty and is no error. The size stays 0 until it has been parsed below.
    DatEntry entry{std::string(game), rom.attribute("name").value(), 0, std::nullopt, {}};
    const std::string_view size = rom.attribute("size").value();
    const std::string_view crc = rom.attribute("crc").value();
    const std::string_view sha1 = rom.attribute("sha1").value();
    // This comes before the size check, so a missing dump without a size is skipped instead of
    // failing the whole DAT.
    if (crc.empty() && sha1.empty()) {
        return Result::ok(std::nullopt);
    }
    // Twenty digits are enough for the largest 64-bit value, 18446744073709551615. A larger number
    // of twenty digits is still refused, as from_chars reports it out of range.
    const auto bytes = parse_number<std::uint64_t>(size, 10, 20);
    if (!bytes) {
        return Result::fail(where(game, entry.rom_name) + ": size \"" + std::string(size) +
                            "\" is not a whole number of bytes");
    }
    entry.size = *bytes;
    if (!crc.empty()) {
        if (!is_hex(crc, 8)) {
            return Result::fail(where(game, entry.rom_name) + ": crc \"" + std::string(crc) +
                                "\" is not 8 hex digits");
        }
        // is_hex has already passed, so this cannot come back empty. An empty crc32 therefore
        // means only that the DAT gave none.
        entry.crc32 = parse_number<std::uint32_t>(crc, 16, 8);
    }
    if (!sha1.empty()) {
        if (!is_hex(sha1, 40)) {
            return Result::fail(where(game, entry.rom_name) + ": sha1 \"" + std::string(sha1) +
                                "\" is not 40 hex digits");
        }
        // The text becomes a key of by_sha1, where lookups compare exactly; lower case is also
        // what to_hex produces for a computed hash.
        entry.sha1 = ascii_lowered(sha1);
    }
    return Result::ok(std::move(entry));
}

// emplace leaves an existing key alone, which keeps the first entry for a SHA-1. A CRC32 keeps the
// indices of all its entries, because match_dat must still choose among them by size and by a
// missing SHA-1.
void index_entry(Dat& dat, std::size_t i) {
    const DatEntry& e = dat.entries[i];
    if (!e.sha1.empty()) {
        dat.by_sha1.emplace(e.sha1, i);
    }
    if (e.crc32) {
        dat.by_crc32[*e.crc32].push_back(i);
    }
}

} // namespace

Outcome<Dat> parse_dat(std::string_view xml) {
    pugi::xml_document doc;
    // load_buffer parses a private copy, so xml is left unchanged. Names and hashes are copied
    // into strings before doc goes away, so nothing in the returned Dat points into either.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
        return Outcome<Dat>::fail("not well-formed XML at byte " + std::to_string(parsed.offset) +
                                  ": " + parsed.description());
    }
    const pugi::xml_node root = doc.child("datafile");
    if (!root) {
        return Outcome<Dat>::fail("not a Logiqx DAT: no <datafile> element at the top");
    }
    Dat dat;
    // Without a <header>, child gives an empty node and child_value an empty string, so the name
    // is just left empty.
    dat.name = root.child("header").child_value("name");
    // Only direct children of the root are visited, and below only the direct <rom> children of
    // each; other elements, the header among them, are passed over.
    for (const pugi::xml_node game : root.children()) {
        const std::string_view kind = game.name();
        if (kind != "game" && kind != "machine") {
            continue;
        }
        const std::string_view game_name = game.attribute("name").value();
        for (const pugi::xml_node rom : game.children("rom")) {
            // There are three results: an error ends the whole parse, an empty value skips this
            // <rom>, and a filled one is stored.
            Outcome<std::optional<DatEntry>> entry = read_rom(rom, game_name);
            if (!entry) {
                return Outcome<Dat>::fail(entry.error);
            }
            if (*entry.value) {
                dat.entries.push_back(std::move(**entry.value));
            }
        }
    }
    dat.by_sha1.reserve(dat.entries.size());
    dat.by_crc32.reserve(dat.entries.size());
    // Indexing in document order is what makes the first entry win. The maps hold positions, not
    // pointers, so they stay right when the Dat is moved, but entries must not be reordered or
    // erased afterwards.
    for (std::size_t i = 0; i < dat.entries.size(); ++i) {
        index_entry(dat, i);
    }
    return Outcome<Dat>::ok(std::move(dat));
}

Outcome<Dat> load_dat(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Outcome<Dat>::fail(path.string() + ": cannot be opened: " + std::strerror(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return Outcome<Dat>::fail(path.string() + ": cannot be read");
    }
    // The view borrows the buffer of text without copying it, and text outlives the call.
    Outcome<Dat> dat = parse_dat(text.view());
    if (!dat) {
        dat.error = path.string() + ": " + dat.error;
    }
    return dat;
}

// The sha1 must be in lower-case hex, as the keys are. A hit on it decides at once, without
// comparing crc32 or size; an empty sha1 finds nothing, since entries without one are not indexed
// by it.
std::optional<DatMatch> match_dat(const Dat& dat, std::string_view sha1, std::uint32_t crc32,
                                  std::uint64_t size) {
    if (const auto it = dat.by_sha1.find(std::string(sha1)); it != dat.by_sha1.end()) {
        const DatEntry& e = dat.entries[it->second];
        return DatMatch{e.game, e.rom_name, MatchedBy::sha1};
    }
    if (const auto it = dat.by_crc32.find(crc32); it != dat.by_crc32.end()) {
        // The indices are in document order, so the first entry that fits is returned.
        for (const std::size_t i : it->second) {
            const DatEntry& e = dat.entries[i];
            // An entry whose SHA-1 is known and differs is another dump with a colliding CRC.
            if (e.size == size && e.sha1.empty()) {
                return DatMatch{e.game, e.rom_name, MatchedBy::crc32_and_size};
            }
        }
    }
    return std::nullopt;
}

const char* matched_by_name(MatchedBy by) {
    return by == MatchedBy::sha1 ? "sha1" : "crc32+size";
}

} // namespace romid
