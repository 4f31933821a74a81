// SPDX-License-Identifier: GPL-3.0-or-later
// The mtools calls behind fat_image.h.
#include "disks/fat_image.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "disks/tool_process.h"
#include "platform/ascii_case.h"

namespace disks {
namespace {

// A private home and configuration file for every mtools call of this process, removed at exit.
struct ToolHome {
    std::string dir;
    std::vector<std::string> environment;
    ToolHome() {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error)
            base = "/tmp";
        std::string pattern = (base / "kestrova-mtools-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        dir = pattern;
        const std::string rc = dir + "/mtoolsrc";
        std::ofstream file(rc);
        // Plain 8.3 names with no long-name entries; dates in one form the listing parser reads.
        file << "MTOOLS_NO_VFAT=1\nMTOOLS_LOWER_CASE=0\nMTOOLS_NAME_NUMERIC_TAIL=1\n"
                "MTOOLS_SKIP_CHECK=0\nMTOOLS_FAT_COMPATIBILITY=0\n"
                "MTOOLS_TWENTY_FOUR_HOUR_CLOCK=1\nMTOOLS_DATE_STRING=\"yyyy-mm-dd\"\n";
        const char* path = std::getenv("PATH");
        environment = {"PATH=" +
                           std::string(path != nullptr ? path : "/usr/bin:/bin:/usr/sbin:/sbin"),
                       "HOME=" + dir, "MTOOLSRC=" + rc, "LC_ALL=C"};
        if (const char* tz = std::getenv("TZ"))
            environment.push_back("TZ=" + std::string(tz));
    }
    ~ToolHome() {
        std::error_code error;
        if (!dir.empty())
            std::filesystem::remove_all(dir, error);
    }
};

const ToolHome& tool_home() {
    static const ToolHome home;
    return home;
}

bool run_mtool(const std::string& program, const std::vector<std::string>& args,
               std::string* output, std::string* why) {
    const ToolHome& home = tool_home();
    if (home.dir.empty()) {
        *why = "cannot make a private directory for mtools";
        return false;
    }
    const ToolResult result = run_tool(program, args, home.environment);
    if (output != nullptr)
        *output = result.output;
    if (result.status == 0)
        return true;
    std::string text = result.errors.empty() ? result.output : result.errors;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (text.empty())
        text = result.status < 0 ? "cannot run " + program : program + " failed";
    *why = text;
    return false;
}

std::string inner_name(const std::string& inner) {
    return "::/" + inner;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool all_digits(const std::string& text) {
    if (text.empty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool is_date(const std::string& text) {
    return text.size() == 10 && text[4] == '-' && text[7] == '-' &&
           all_digits(text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2));
}

// One line of mdir's listing as an entry: "NAME     EXT      size date time [long name]".
bool parse_entry(const std::string& line, ImageEntry* entry) {
    if (line.size() < 13 || line[0] == ' ' || line[8] != ' ' || line[12] != ' ')
        return false;
    std::istringstream rest(line.substr(12));
    std::string size, date;
    rest >> size >> date;
    if (!is_date(date) || (size != "<DIR>" && !all_digits(size)))
        return false;
    const std::string base = trimmed(line.substr(0, 8));
    const std::string ext = trimmed(line.substr(9, 3));
    if (base.empty() || base == "." || base == "..")
        return false;
    entry->path = ext.empty() ? base : base + "." + ext;
    entry->directory = size == "<DIR>";
    entry->size = entry->directory ? 0 : std::stoll(size);
    return true;
}

int64_t digits_value(const std::string& text) {
    int64_t value = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
    }
    return value;
}

// Lists one directory of the image and, depth first, the directories below it.
bool list_dir(const std::string& image, const std::string& dir, ImageListing* listing,
              std::string* why) {
    std::string output;
    if (!run_mtool("mdir", {"-a", "-i", image, inner_name(dir)}, &output, why))
        return false;
    std::vector<ImageEntry> entries;
    parse_directory_listing(output, &entries, &listing->free_bytes);
    for (ImageEntry& entry : entries) {
        if (!dir.empty())
            entry.path = dir + "/" + entry.path;
        listing->entries.push_back(entry);
        if (entry.directory && !list_dir(image, entry.path, listing, why))
            return false;
    }
    return true;
}

std::string media_text(uint8_t media) {
    const char* digits = "0123456789abcdef";
    return std::string("0x") + digits[media >> 4] + digits[media & 15];
}

} // namespace

void parse_directory_listing(const std::string& text, std::vector<ImageEntry>* entries,
                             int64_t* free_bytes) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        ImageEntry entry;
        if (parse_entry(line, &entry)) {
            // A file whose name the image spells in lower case is still that 8.3 name.
            entry.path = ascii_uppered(entry.path);
            entries->push_back(entry);
        } else if (line.find(" bytes free") != std::string::npos) {
            *free_bytes = digits_value(line.substr(0, line.find(" bytes free")));
        }
    }
}

bool make_image(const std::string& image, const DiskFormat& format, std::string* why) {
    std::error_code error;
    std::filesystem::remove(image, error);
    const std::vector<std::string> args = {"-C",
                                           "-i",
                                           image,
                                           "-t",
                                           std::to_string(format.cylinders),
                                           "-h",
                                           std::to_string(format.heads),
                                           "-s",
                                           std::to_string(format.sectors),
                                           "-c",
                                           std::to_string(format.cluster_sectors),
                                           "-r",
                                           std::to_string(format.root_entries * 32 / sector_bytes),
                                           "-m",
                                           media_text(format.media),
                                           "-L",
                                           std::to_string(format.fat_sectors),
                                           "::"};
    return run_mtool("mformat", args, nullptr, why);
}

bool list_image(const std::string& image, ImageListing* listing, std::string* why) {
    *listing = ImageListing{};
    return list_dir(image, "", listing, why);
}

bool image_cluster_bytes(const std::string& image, int64_t* bytes, std::string* why) {
    std::string output;
    if (!run_mtool("minfo", {"-i", image, "::"}, &output, why))
        return false;
    int64_t sector = 0, cluster = 0;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("sector size:", 0) == 0)
            sector = digits_value(line);
        else if (line.rfind("cluster size:", 0) == 0)
            cluster = digits_value(line);
    }
    if (sector <= 0 || cluster <= 0) {
        *why = "not a FAT file system";
        return false;
    }
    *bytes = sector * cluster;
    return true;
}

bool image_free_bytes(const std::string& image, int64_t* bytes, std::string* why) {
    std::string output;
    if (!run_mtool("mdir", {"-a", "-i", image, "::/"}, &output, why))
        return false;
    std::vector<ImageEntry> entries;
    *bytes = 0;
    parse_directory_listing(output, &entries, bytes);
    return true;
}

bool copy_from_image(const std::string& image, const std::string& inner,
                     const std::string& host_file, std::string* why) {
    return run_mtool("mcopy", {"-n", "-m", "-i", image, inner_name(inner), host_file}, nullptr,
                     why);
}

bool copy_into_image(const std::string& image, const std::vector<std::string>& host_files,
                     const std::string& inner_dir, std::string* why) {
    if (host_files.empty())
        return true;
    std::vector<std::string> args = {"-D", "o", "-m", "-i", image};
    args.insert(args.end(), host_files.begin(), host_files.end());
    args.push_back(inner_dir.empty() ? "::/" : inner_name(inner_dir) + "/");
    return run_mtool("mcopy", args, nullptr, why);
}

bool copy_file_into_image(const std::string& image, const std::string& host_file,
                          const std::string& inner, std::string* why) {
    return run_mtool("mcopy", {"-D", "o", "-m", "-i", image, host_file, inner_name(inner)}, nullptr,
                     why);
}

bool delete_from_image(const std::string& image, const std::string& inner, std::string* why) {
    return run_mtool("mdel", {"-i", image, inner_name(inner)}, nullptr, why);
}

bool check_image(const std::string& image, std::string* why) {
    ToolResult result = run_tool("fsck.fat", {"-n", image});
    // The tool lives in sbin, which a user's PATH may leave out.
    for (const char* where : {"/usr/sbin/fsck.fat", "/sbin/fsck.fat"}) {
        if (result.status >= 0)
            break;
        result = run_tool(where, {"-n", image});
    }
    if (result.status == 0)
        return true;
    *why = result.output + result.errors;
    if (why->empty())
        *why = "cannot run fsck.fat";
    return false;
}

} // namespace disks
