// The source files the whole-program targets put on the scratch drives, and the check that a
// run left them as they were.
#include "fuzz/support/program_sources.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "fuzz/support/scratch_drives.h"
#include "platform/ascii_case.h"
#include "platform/dos/resolve.h"

namespace {

constexpr std::size_t MBIT = 131072;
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
        {"d/sfpro.smc", with_header(patterned_bytes(2 * MBIT, 1), 16)},
        {"d/sfsplit.1", with_header(patterned_bytes(MBIT, 2), 8)},
        {"d/sfsplit.2", patterned_bytes(MBIT, 3)},
        {"d/sfdoca.078", patterned_bytes(MBIT, 4)},
        {"d/sfdocb.078", patterned_bytes(MBIT, 5)},
        {"d/sfodd.bin", patterned_bytes(1000, 6)},
        {"d/sfempty.smc", {}},
        {"d/Super Long Name.smc", with_header(patterned_bytes(MBIT, 7), 8)},
        {"d/sub/sfinner.078", patterned_bytes(MBIT, 8)},
        {"c/sfother.smc", with_header(patterned_bytes(MBIT, 9), 8)},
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
// or overwritten with Yes, and whether Gold Finger codes may have been cracked in.
struct Allowed {
    std::vector<std::string> replaced;
    bool cracked = false;
};

Allowed allowed_by(const ScriptResult& run) {
    Allowed allowed;
    std::istringstream lines(run.transcript);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("open 500 ", 0) == 0) {
            allowed.cracked = true;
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

} // namespace

std::vector<uint8_t> patterned_bytes(std::size_t size, uint32_t seed) {
    std::vector<uint8_t> data(size);
    uint32_t state = seed * 2654435761u + 0x9E3779B9u;
    for (uint8_t& byte : data) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return data;
}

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

std::string unexplained_source_change(const ScriptResult& run) {
    const Allowed allowed = allowed_by(run);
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
        if (allowed.cracked && now.size() == file.bytes.size()) {
            continue;
        }
        return file.path.string() + " changed (" + std::to_string(file.bytes.size()) + " -> " +
               std::to_string(now.size()) + " bytes)";
    }
    return "";
}
