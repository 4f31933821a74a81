// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-script [--drive L=DIR|L=IMAGE]... [--draw] [SCRIPT]: the script comes from the file or
// from standard input; usage errors and script errors exit 2. --help and --version print on
// standard output and exit 0. Output goes through C's streams: C++'s would have every run build
// their locales first, which is a good part of a short run's start.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "hosts/script/script_host.h"
#include "hosts/script/script_run.h"
#include "platform/host_services.h"
#include "platform/win16.h"

namespace {

constexpr const char* USAGE =
    "usage: kestrova-script [--drive L=DIR|L=IMAGE]... [--draw] [SCRIPT]\n";
constexpr const char* HELP =
    "Runs Kestrova with a scripted user and prints a transcript of what it showed.\n"
    "\n"
    "  SCRIPT         one action a line (standard input without it, or with -)\n"
    "  --drive L=DIR  drive L: is the directory DIR (repeatable); L=IMAGE makes it the\n"
    "                 FAT floppy disk image file IMAGE\n"
    "  --draw         print what is drawn, too\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n";

void print(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

int usage_error(const std::string& why) {
    print(stderr, "kestrova-script: " + why + '\n' + USAGE);
    return 2;
}

// "L=DIR" into a drive of the options.
bool parse_drive(const std::string& text, ScriptOptions* options) {
    if (text.size() < 3 || text[1] != '=') {
        return false;
    }
    options->drives.emplace_back(text[0], text.substr(2));
    return true;
}

constexpr uint64_t SCRIPT_SIZE_LIMIT = 4u << 20;

} // namespace

int script_host_main(int argc, char** argv) {
    ScriptOptions options;
    std::string script_path;
    bool have_script = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--draw") {
            options.draw = true;
        } else if (arg == "--drive" || arg.rfind("--drive=", 0) == 0) {
            std::string value;
            if (arg == "--drive") {
                if (i + 1 >= argc) {
                    return usage_error("--drive needs L=DIR");
                }
                value = argv[++i];
            } else {
                value = arg.substr(8);
            }
            if (!parse_drive(value, &options)) {
                return usage_error("--drive " + value + ": expected L=DIR");
            }
        } else if (arg == "--help" || arg == "-h") {
            print(stdout, std::string(USAGE) + HELP);
            return 0;
        } else if (arg == "--version") {
            print(stdout, "kestrova-script " KESTROVA_VERSION "\n");
            return 0;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usage_error("unknown option " + arg);
        } else if (have_script) {
            return usage_error("only one SCRIPT");
        } else {
            script_path = arg;
            have_script = true;
        }
    }

    // A script is a page of actions; a FIFO, a device or a huge file is refused, never
    // waited for or read without end.
    std::string script;
    const std::string problem =
        !have_script || script_path == "-"
            ? hostfs::read_small_stream(0, SCRIPT_SIZE_LIMIT, &script)
            : hostfs::read_small_file(script_path, SCRIPT_SIZE_LIMIT, &script);
    if (!problem.empty()) {
        return usage_error("cannot read " + (have_script ? script_path : "standard input") + ": " +
                           problem);
    }

    std::string why;
    if (!prepare_drives(options, &why)) {
        return usage_error(why);
    }
    const auto transcript = [](std::string_view line) {
        print(stdout, line);
        std::fputc('\n', stdout);
    };
    // The script ran out while the program waits: the process ends there as it would once back
    // from the program, everything it opened closed, but without unwinding the program's loops,
    // whose first exception would cost each run about a tenth of a millisecond.
    const auto ending = [] {
        std::fflush(stdout);
        model_reset();
        std::exit(0);
    };
    const ScriptResult result = run_session(script, run_program, options, transcript, ending);
    std::fflush(stdout);
    if (!result.error.empty()) {
        print(stderr, result.error + '\n');
    }
    return result.exit_code;
}
