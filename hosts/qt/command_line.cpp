// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova's own arguments, read before Qt starts.
#include "hosts/qt/command_line.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* USAGE =
    "usage: kestrova [--help] [--version] [--drive L=DIR|L=IMAGE]... [DIR | FILE]\n";
constexpr const char* HELP =
    "Kestrova, the workbench for Super Famicom ROM images on copier floppies.\n"
    "\n"
    "  DIR        open the Convert dialog in this directory\n"
    "  FILE       open the Convert dialog in this file's directory, the file selected\n"
    "  --drive L=DIR    drive L: is the directory DIR (repeatable)\n"
    "  --drive L=IMAGE  drive L: is the FAT floppy disk image file IMAGE\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n";

// Hands back the exit code, so that the parser can report an error and end in one statement.
int usage_error(const std::string& why, std::ostream& err) {
    err << "kestrova: " << why << '\n' << USAGE;
    return 2;
}

} // namespace

// Arguments act from left to right, so the first one that ends the run decides: --version before
// an unknown option returns 0, after it 2. Drives read before that point stay in options. The path
// is looked up on disk only once the whole line has been accepted.
std::optional<int> read_desktop_command_line(int argc, const char* const* argv,
                                             DesktopOptions* options, std::ostream& out,
                                             std::ostream& err) {
    std::string path;
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!options_end && arg == "--") {
            options_end = true;
        } else if (!options_end && (arg == "--help" || arg == "-h")) {
            out << USAGE << HELP;
            return 0;
        } else if (!options_end && arg == "--version") {
            out << "kestrova " KESTROVA_VERSION "\n";
            return 0;
        } else if (!options_end && (arg == "--drive" || arg.rfind("--drive=", 0) == 0)) {
            if (arg == "--drive" && i + 1 >= argc) {
                return usage_error("--drive needs L=DIR or L=IMAGE", err);
            }
            // The separate form takes the next argument whatever it looks like. The joined form
            // drops the 8 characters of "--drive=", so --drive=A=/tmp gives A=/tmp.
            const std::string value = arg == "--drive" ? argv[++i] : arg.substr(8);
            // Three characters are the least that can pass, as in A=x. Only this shape is checked
            // here.
            if (value.size() < 3 || value[1] != '=') {
                return usage_error("--drive " + value + ": expected L=DIR or L=IMAGE", err);
            }
            options->drives.push_back(value);
        } else if (!options_end && arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short to count as an option and is taken as a path, as is "-x"
            // after "--".
            return usage_error("unknown option " + arg, err);
        } else if (!path.empty()) {
            return usage_error("only one DIR or FILE", err);
        } else if (arg.empty()) {
            // An empty path means "none given" after the loop, so an empty argument has to be
            // refused here.
            return usage_error("an empty DIR or FILE", err);
        } else {
            path = arg;
        }
    }
    if (path.empty()) {
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path given = std::filesystem::absolute(path, error);
    const std::filesystem::file_status status = std::filesystem::status(given, error);
    // A status that cannot be read for some other reason counts as missing too. The program still
    // starts, with open_path and start_dir left as they were.
    if (error || !std::filesystem::exists(status)) {
        options->missing = path + ": no such file or directory";
        err << "kestrova: " << options->missing << '\n';
        return std::nullopt;
    }
    options->open_path = given.lexically_normal().string();
    const std::filesystem::path dir =
        std::filesystem::is_directory(status) ? given : given.parent_path();
    // Symbolic links are resolved here, while open_path above is tidied as text only and keeps
    // them. If resolving fails, the tidied text serves as the directory.
    options->start_dir = std::filesystem::weakly_canonical(dir, error).string();
    if (error) {
        options->start_dir = dir.lexically_normal().string();
    }
    return std::nullopt;
}
