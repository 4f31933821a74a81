// What one run of kestrova-cli was asked to do, as its command line gave it.
#pragma once

#include <string>
#include <vector>

enum class CliCommand { Convert, Info, Copy, MultiGd, GoldCheck, GoldApply };

// How a Yes/No question is answered: from an option, or by asking on the terminal (No when
// standard input is not one).
enum class CliAnswer { Ask, Yes, No };

struct CliRequest {
    CliCommand command = CliCommand::Convert;
    std::string mode = "normal"; // convert: normal, protected or single
    std::string to;              // convert: sfpro or mgd, "" when not given
    std::string out_dir;         // -o DIR, "" when not given
    std::string name;            // --name NAME, "" when not given
    CliAnswer overwrite = CliAnswer::Ask;
    CliAnswer following = CliAnswer::Ask;
    bool json = false;
    bool quiet = false;
    bool verbose = false;
    std::vector<std::string> files;
    std::string dat;             // info --dat FILE, "" when not given
    std::string pieces = "auto"; // info --pieces: auto, split or protected
    bool all = false;            // multigd --all
    std::string dir;             // multigd DIR, "" for the working directory
    std::vector<std::string> codes;
    std::string as; // gold apply --as: sfpro or mgd, "" when not given
};

// Parses the command line into request. Returns -1 when the run should go on, else the exit
// status to end with: 0 after --help or --version (printed on standard output), 2 after a
// usage error (the error and the usage printed on standard error).
int parse_cli(int argc, char** argv, CliRequest* request);
