// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli's command line: the input is its arguments, separated by NUL bytes. Parsing
// ends with a usage error, --help or --version, or a request that holds what its command needs.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "hosts/cli/cli_commands.h"
#include "hosts/cli/cli_parse.h"
#include "platform/dos/dos_names.h"

namespace {

// Called only when the parse returned no status, so the request is one the program would go on to
// run. The null test comes first because the next statement reads through the pointer. A command
// whose name is not in the chain below gets only the general checks.
void check_request(const CliOptions& request) {
    fuzz_check(request.command != nullptr, "no command for a run that goes on");
    const std::string command = request.command->name;
    fuzz_check(!(request.quiet && request.verbose), "both --quiet and --verbose");
    for (const std::string& file : request.files) {
        fuzz_check(file != "-", "- taken for a FILE");
    }
    if (command == "convert") {
        fuzz_check(!request.files.empty(), "convert without a FILE");
        // An empty name passes, as when no --name was given. The length test alone is not enough:
        // "GAME.SMC" has eight characters and is refused for its dot.
        fuzz_check(request.name.empty() ||
                       (request.files.size() == 1 && request.name.size() <= 8 &&
                        request.name.find('.') == std::string::npos && dos_valid_83(request.name)),
                   "--name that is no 8.3 base name for one FILE: " + request.name);
    } else if (command == "info" || command == "copy") {
        fuzz_check(!request.files.empty(), command + " without a FILE");
        // Of the two commands in this branch, info passes without a directory.
        fuzz_check(command != "copy" || !request.out_dir.empty(), "copy without its -o DIR");
    } else if (command == "gold check") {
        fuzz_check(!request.codes.empty(), "gold check without a CODE");
    } else if (command == "gold apply") {
        fuzz_check(request.files.size() == 1 && !request.codes.empty(),
                   "gold apply without its FILE and a CODE");
    } else if (command == "gold convert") {
        fuzz_check(!request.codes.empty(), "gold convert without a CODE");
    } else if (command == "gold export") {
        fuzz_check(request.files.size() == 1 && !request.codes.empty(),
                   "gold export without its FILE and a CODE");
    } else if (command == "patch apply") {
        fuzz_check(!request.files.empty(), "patch apply without a FILE");
    } else if (command == "patch make") {
        // The extension keeps its dot and is lowered by hand, ASCII letters only, so "OUT.BPS"
        // gives ".bps". An empty out_file gives an empty extension, which fails the check below.
        std::string extension = std::filesystem::path(request.out_file).extension().string();
        for (char& c : extension) {
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        fuzz_check(request.files.size() == 2, "patch make without ORIGINAL and MODIFIED");
        fuzz_check(extension == ".ips" || extension == ".bps",
                   "patch make to a patch whose name names no format: " + request.out_file);
    } else if (command == "fix") {
        fuzz_check(!request.files.empty(), "fix without an IMAGE");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments = {"kestrova-cli"};
    std::string argument;
    for (std::size_t i = 0; i < size; ++i) {
        // A NUL ends an argument even when nothing was collected, so two in a row pass an empty
        // argument to the parser.
        if (data[i] == 0) {
            arguments.push_back(argument);
            argument.clear();
        } else {
            argument.push_back(static_cast<char>(data[i]));
        }
    }
    // The last argument has no NUL after it. Empty input therefore still gives one empty argument
    // after the program name.
    arguments.push_back(argument);
    std::vector<char*> argv;
    // The pointers lead into the strings themselves, hence the reference; arguments must not grow
    // or change after this loop.
    for (std::string& each : arguments) {
        argv.push_back(each.data());
    }
    // As in main, a null pointer follows the last argument and is not counted in the size passed
    // on.
    argv.push_back(nullptr);

    // What the parser prints goes nowhere; a usage error must still say something.
    std::ostringstream out;
    std::ostringstream err;
    // The old buffers are kept because the streams outlive this call, while out and err do not.
    std::streambuf* const cout_buffer = std::cout.rdbuf(out.rdbuf());
    std::streambuf* const cerr_buffer = std::cerr.rdbuf(err.rdbuf());
    CliOptions request;
    const std::optional<ExitStatus> status =
        parse_cli(static_cast<int>(arguments.size()), argv.data(), cli_commands(),
                  cli_command_groups(), &request);
    std::cout.rdbuf(cout_buffer);
    std::cerr.rdbuf(cerr_buffer);

    fuzz_check(!status || *status == ExitStatus::Success || *status == ExitStatus::Usage,
               "a parse that ends with a job's status");
    // An empty status equals no value, so a request that goes on passes this check and the next.
    fuzz_check(status != ExitStatus::Usage || err.str().rfind("kestrova-cli: ", 0) == 0,
               "a usage error without its message");
    fuzz_check(status != ExitStatus::Success || !out.str().empty(),
               "help or version without a word");
    if (!status) {
        check_request(request);
    }
    return 0;
}
