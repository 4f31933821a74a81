// SPDX-License-Identifier: GPL-3.0-or-later
// The source files the whole-program targets put on the scratch drives, and the check that a
// run left them as they were.
#include "fuzz/support/program_sources.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "fuzz/support/patterned_bytes.h"
#include "fuzz/support/scratch_drives.h"
#include "goldfinger/gold_code.h"
#include "hosts/script/script_lexer.h"
#include "platform/ascii_case.h"
#include "platform/dos/resolve.h"
#include "resources/ids.h"

namespace {

constexpr std::size_t ONE_MBIT = 131072;
constexpr std::size_t HEADER = 512;

struct SourceFile {
    std::filesystem::path path; // below the scratch root
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> with_header(const std::vector<uint8_t>& data, uint8_t blocks) {
    std::vector<uint8_t> image(HEADER + data.size(), 0);
    image[0] = blocks;
    image[8] = 0xAA;
    image[9] = 0xBB;
    for (std::size_t i = 0; i < data.size(); ++i) {
        image[HEADER + i] = data[i];
    }
    return image;
}

// Small images of every kind the Convert dialog tells apart: SFPro whole and split, an MGD
// pair, a Protected-style pair, a size that is no image, a long host name that needs an alias,
// a directory with an image, and an image on the other drive.
const std::vector<SourceFile>& sources() {
    static const std::vector<SourceFile> files = {
        {"d/sfpro.smc", with_header(patterned_bytes(2 * ONE_MBIT, 1), 16)},
        {"d/sfpro.tmc", patterned_bytes(600000, 10)}, // the name a walk past sfpro.smc raises to
        {"d/sfsplit.1", with_header(patterned_bytes(ONE_MBIT, 2), 8)},
        {"d/sfsplit.2", patterned_bytes(ONE_MBIT, 3)},
        {"d/sfdoca.078", patterned_bytes(ONE_MBIT, 4)},
        {"d/sfdocb.078", patterned_bytes(ONE_MBIT, 5)},
        {"d/sfodd.bin", patterned_bytes(1000, 6)},
        {"d/sfempty.smc", {}},
        {"d/Super Long Name.smc", with_header(patterned_bytes(ONE_MBIT, 7), 8)},
        {"d/sub/sfinner.078", patterned_bytes(ONE_MBIT, 8)},
        {"c/sfother.smc", with_header(patterned_bytes(ONE_MBIT, 9), 8)},
    };
    return files;
}

// The first quoted text of a transcript line after its first word, unescaped.
std::string first_quoted(const std::string& line) {
    std::string text;
    std::size_t at = line.find('"');
    if (at == std::string::npos) {
        return text;
    }
    for (++at; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            const char e = line[++at];
            text.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);
        } else {
            text.push_back(line[at]);
        }
    }
    return text;
}

// The last name of a DOS path, upper case.
std::string last_name(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/:");
    return ascii_uppered(cut == std::string::npos ? path : path.substr(cut + 1));
}

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What the run's answers allow to change: the names (last name, upper case) that were deleted
// or overwritten with Yes, and the images Gold Finger was opened on (last name, upper case).
struct Allowed {
    std::vector<std::string> replaced;
    std::vector<std::string> cracked;
};

Allowed allowed_by(const ScriptResult& run) {
    Allowed allowed;
    std::istringstream lines(run.transcript);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("text 500.502 ", 0) == 0) {
            allowed.cracked.push_back(last_name(first_quoted(line)));
        }
        if (line.rfind("box ", 0) != 0 || !ends_with(line, "-> yes")) {
            continue;
        }
        const std::string text = first_quoted(line);
        const std::string delete_start = "Delete ";
        const std::string overwrite_start = "Target file: ";
        const std::string overwrite_end = " exist. Overwrite? ";
        if (text.rfind(delete_start, 0) == 0 && ends_with(text, "?")) {
            allowed.replaced.push_back(
                last_name(text.substr(delete_start.size(), text.size() - delete_start.size() - 1)));
        } else if (text.rfind(overwrite_start, 0) == 0 && ends_with(text, overwrite_end)) {
            allowed.replaced.push_back(
                last_name(text.substr(overwrite_start.size(), text.size() - overwrite_start.size() -
                                                                  overwrite_end.size())));
        }
    }
    return allowed;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

// Every text typed into the Gold Finger combo box that has a code's 14 characters, as the
// combo box holds it: the script's own lexer reads the line (any blanks, quotes, escapes or
// leading zeros), and the text ends at its first NUL, as a control's text does.
std::vector<std::string> typed_codes(std::string_view script) {
    std::vector<std::string> codes;
    std::vector<ScriptToken> tokens;
    std::string why;
    for (std::size_t start = 0; start <= script.size();) {
        std::size_t end = script.find('\n', start);
        if (end == std::string_view::npos) {
            end = script.size();
        }
        const std::string_view line = script.substr(start, end - start);
        start = end + 1;
        if (!lex_script_line(line, &tokens, &why) || tokens.size() != 3 || tokens[0].quoted ||
            tokens[0].text != "type" || tokens[1].quoted) {
            continue;
        }
        int64_t id = 0;
        const std::string& number = tokens[1].text;
        const auto [past, error] =
            std::from_chars(number.data(), number.data() + number.size(), id);
        if (error != std::errc() || past != number.data() + number.size() || id != GOLD_CODES) {
            continue;
        }
        const std::string text = tokens[2].text.substr(0, tokens[2].text.find('\0'));
        if (text.size() == GOLD_CODE_LENGTH) {
            codes.push_back(text);
        }
    }
    return codes;
}

} // namespace

// The 8.3 name of a source as the DOS layer shows it now.
static std::string dos_name_of(const SourceFile& file) {
    const std::filesystem::path host = scratch_root() / file.path;
    return dos_name_in(host.parent_path().string(), host.filename().string());
}

// The 8.3 names of the sources when the run started: an alias can move once the run creates
// files beside a long name.
static std::vector<std::string>& names_at_start() {
    static std::vector<std::string> names;
    return names;
}

// Which sources the last check found as they were, so that only the others are written again.
static std::vector<bool>& found_intact() {
    static std::vector<bool> intact(sources().size(), false);
    return intact;
}

// Removes every file and directory below dir that is neither a source nor holds one.
static void remove_all_but_sources(const std::filesystem::path& dir) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::filesystem::path below = entry.path().lexically_relative(scratch_root());
        bool keep = false;
        for (const SourceFile& file : sources()) {
            const auto [end, ignored] =
                std::mismatch(below.begin(), below.end(), file.path.begin(), file.path.end());
            keep = keep || end == below.end();
        }
        if (!keep) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
            std::filesystem::remove_all(entry.path(), error);
        } else if (entry.is_directory(error) && !entry.is_symlink(error)) {
            remove_all_but_sources(entry.path());
        }
    }
}

void restore_sources() {
    remove_all_but_sources(scratch_c());
    remove_all_but_sources(scratch_d());
    for (std::size_t i = 0; i < sources().size(); ++i) {
        if (!found_intact()[i]) {
            scratch_write(scratch_root() / sources()[i].path, sources()[i].bytes);
        }
        found_intact()[i] = false;
    }
    names_at_start().clear();
    for (const SourceFile& file : sources()) {
        names_at_start().push_back(dos_name_of(file));
    }
}

// The pieces of the image whose first (or only) file is name, told by their names alone and
// without the program's code: a split SFPro image goes NAME.1, NAME.2, ..., a split MGD image
// NAMEA, NAMEB, ... (before the extension); any other name is a one-file image.
static std::vector<std::string> image_pieces(const std::string& name, bool sfpro,
                                             const std::function<int32_t(const char*)>& length) {
    std::vector<std::string> pieces = {name};
    const std::size_t dot = name.rfind('.');
    const bool has_dot = dot != std::string::npos && dot != 0;
    std::size_t at = std::string::npos;
    if (sfpro && has_dot && dot + 1 < name.size() && name[dot + 1] == '1') {
        at = dot + 1;
    }
    const std::size_t letter = has_dot ? dot - 1 : name.size() - 1;
    if (!sfpro && !name.empty() && (name[letter] == 'a' || name[letter] == 'A')) {
        at = letter;
    }
    std::string next = name;
    while (at != std::string::npos && next[at] != '9' && next[at] != 'z' && next[at] != 'Z') {
        ++next[at];
        if (length(next.c_str()) <= 0) {
            break;
        }
        pieces.push_back(next);
    }
    return pieces;
}

// Where Gold Finger may write: for each image it was opened on, the file positions of the
// three bytes of every typed code, counted through the image's pieces, by piece (last name,
// upper case). The sources are measured as they were at the start.
static std::map<std::string, std::set<int32_t>> code_positions(const Allowed& allowed,
                                                               std::string_view script) {
    const std::function<int32_t(const char*)> length_at_start = [](const char* name) {
        for (std::size_t i = 0; i < sources().size(); ++i) {
            if (names_at_start()[i] == last_name(name)) {
                return static_cast<int32_t>(sources()[i].bytes.size());
            }
        }
        return int32_t{0};
    };
    std::map<std::string, std::set<int32_t>> positions;
    for (const std::string& image : allowed.cracked) {
        // The layout the image's size tells; the user chooses only for a size that tells none.
        const int32_t size = length_at_start(image.c_str());
        const bool mgd_by_size = size % 131072 == 0;
        const bool sfpro_by_size = !mgd_by_size && (size - 512) % 131072 == 0;
        for (const bool sfpro : {true, false}) {
            if ((mgd_by_size && sfpro) || (sfpro_by_size && !sfpro)) {
                continue;
            }
            const int64_t header = sfpro ? 512 : 0;
            const std::vector<std::string> pieces = image_pieces(image, sfpro, length_at_start);
            for (const std::string& code : typed_codes(script)) {
                const int64_t address = hex_field_value(code, 1, 5, 16);
                for (int64_t byte = address; byte < address + 3; ++byte) {
                    int64_t rom = byte; // ROM bytes before this one, in the pieces not passed
                    for (const std::string& piece : pieces) {
                        const int64_t data = length_at_start(piece.c_str()) - header;
                        if (rom < data) {
                            positions[last_name(piece)].insert(static_cast<int32_t>(rom + header));
                            break;
                        }
                        rom -= data > 0 ? data : 0;
                    }
                }
            }
        }
    }
    return positions;
}

// "" when every byte that differs lies at one of the positions.
static std::string outside_positions(const std::vector<uint8_t>& before,
                                     const std::vector<uint8_t>& now,
                                     const std::set<int32_t>& positions) {
    if (now.size() != before.size()) {
        return "its size changed";
    }
    for (std::size_t at = 0; at < now.size(); ++at) {
        if (now[at] != before[at] && !positions.contains(static_cast<int32_t>(at))) {
            return "byte " + std::to_string(at) + " changed, where no code points";
        }
    }
    return "";
}

std::string unexplained_source_change(const ScriptResult& run, std::string_view script) {
    const Allowed allowed = allowed_by(run);
    const std::map<std::string, std::set<int32_t>> positions = code_positions(allowed, script);
    for (std::size_t i = 0; i < sources().size(); ++i) {
        const SourceFile& file = sources()[i];
        const std::filesystem::path host = scratch_root() / file.path;
        if (contains(allowed.replaced, names_at_start()[i]) ||
            contains(allowed.replaced, dos_name_of(file))) {
            continue;
        }
        std::error_code error;
        if (!std::filesystem::is_regular_file(host, error)) {
            return file.path.string() + " is gone";
        }
        const std::vector<uint8_t> now = scratch_read(host);
        if (now == file.bytes) {
            found_intact()[i] = true;
            continue;
        }
        // Gold Finger changes only the named image's pieces, only where a code points.
        const auto reached = positions.find(names_at_start()[i]);
        if (reached != positions.end()) {
            const std::string outside = outside_positions(file.bytes, now, reached->second);
            if (outside.empty()) {
                continue;
            }
            return file.path.string() + " patched outside its codes: " + outside;
        }
        return file.path.string() + " changed (" + std::to_string(file.bytes.size()) + " -> " +
               std::to_string(now.size()) + " bytes)";
    }
    return "";
}
