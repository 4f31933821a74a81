// kestrova-cli's command line: the input is its arguments, separated by NUL bytes. Parsing
// ends with a usage error, --help or --version, or a request that holds what its command needs.
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "hosts/cli/cli_request.h"
#include "platform/dos/dos_names.h"

namespace {

bool one_of(const std::string& text, std::initializer_list<const char*> allowed) {
    for (const char* each : allowed) {
        if (text == each) {
            return true;
        }
    }
    return false;
}

void check_request(const CliRequest& request) {
    switch (request.command) {
    case CliCommand::Convert:
        fuzz_check(!request.files.empty(), "convert without a FILE");
        fuzz_check(one_of(request.mode, {"normal", "protected", "single"}), "an unknown mode");
        fuzz_check(one_of(request.to, {"", "sfpro", "mgd"}), "an unknown --to");
        fuzz_check(request.name.empty() ||
                       (request.files.size() == 1 && request.name.size() <= 8 &&
                        request.name.find('.') == std::string::npos && dos_valid_83(request.name)),
                   "--name that is no 8.3 base name for one FILE: " + request.name);
        fuzz_check(!(request.quiet && request.verbose), "both --quiet and --verbose");
        break;
    case CliCommand::Info:
        fuzz_check(!request.files.empty(), "info without a FILE");
        break;
    case CliCommand::Copy:
        // -o is required, but may be given as "": the copy then goes to the working directory.
        fuzz_check(!request.files.empty(), "copy without a FILE");
        break;
    case CliCommand::MultiGd:
        break;
    case CliCommand::GoldCheck:
        fuzz_check(!request.codes.empty(), "gold check without a CODE");
        break;
    case CliCommand::GoldApply:
        fuzz_check(request.files.size() == 1 && !request.codes.empty(),
                   "gold apply without its FILE and a CODE");
        fuzz_check(one_of(request.as, {"", "sfpro", "mgd"}), "an unknown --as");
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments = {"kestrova-cli"};
    std::string argument;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(argument);
            argument.clear();
        } else {
            argument.push_back(static_cast<char>(data[i]));
        }
    }
    arguments.push_back(argument);
    std::vector<char*> argv;
    for (std::string& each : arguments) {
        argv.push_back(each.data());
    }
    argv.push_back(nullptr);

    // What the parser prints goes nowhere; a usage error must still say something.
    std::ostringstream out;
    std::ostringstream err;
    std::streambuf* const cout_buffer = std::cout.rdbuf(out.rdbuf());
    std::streambuf* const cerr_buffer = std::cerr.rdbuf(err.rdbuf());
    CliRequest request;
    const int status = parse_cli(static_cast<int>(arguments.size()), argv.data(), &request);
    std::cout.rdbuf(cout_buffer);
    std::cerr.rdbuf(cerr_buffer);

    fuzz_check(status == -1 || status == 0 || status == 2, "an unknown exit status");
    fuzz_check(status != 2 || err.str().rfind("kestrova-cli: ", 0) == 0,
               "a usage error without its message");
    fuzz_check(status != 0 || !out.str().empty(), "help or version without a word");
    if (status == -1) {
        check_request(request);
    }
    return 0;
}
