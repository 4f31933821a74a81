// The command line of kestrova-cli, parsed with CLI11: one subcommand per operation, GNU-style
// options, --help for every command, usage errors with the command's usage on standard error.
#include <CLI/CLI.hpp>
#include <iostream>

#include "hosts/cli/cli_request.h"
#include "platform/host_services.h"

namespace {

// Shared by convert --to and gold apply --as, so both options accept the same two words and the
// parser refuses others.
const std::vector<std::string> FORMATS = {"sfpro", "mgd"};

// A valid 8.3 base name: 1 to 8 characters that DOS allows, no dot.
bool valid_base_name(const std::string& name) {
    // The length is counted in bytes: "longgamea" has 9 and is refused before its characters are
    // looked at.
    if (name.empty() || name.size() > 8) {
        return false;
    }
    for (const char c : name) {
        // The cast keeps a byte of 0x80 or above from arriving as a negative number where char is
        // signed.
        if (!dos_name_char(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Shared by convert and copy. The callbacks keep the request pointer and run during app.parse, so
// the request must still exist then. With neither flag given, overwrite keeps the value the caller
// put there.
void add_answer_flags(CLI::App* command, CliRequest* request) {
    CLI::Option* yes = command->add_flag_callback(
        "-y,--yes", [request] { request->overwrite = CliAnswer::Yes; },
        "answer Yes to every overwrite question");
    CLI::Option* no = command->add_flag_callback(
        "-n,--no", [request] { request->overwrite = CliAnswer::No; },
        "answer No to every overwrite question");
    // CLI11 makes the exclusion mutual, so -y and -n together are a usage error in either order.
    yes->excludes(no);
}

// The command's help, its usage line naming the whole command ("kestrova-cli gold apply").
std::string full_help(const CLI::App* command) {
    // The path is built from the inside out: "apply" gains "gold" in front, then the program's
    // name from the root, whose parent is null and ends the loop.
    std::string path = command->get_name();
    for (const CLI::App* parent = command->get_parent(); parent != nullptr;
         parent = parent->get_parent()) {
        path = parent->get_name() + " " + path;
    }
    std::string help = command->help();
    const std::string usage = "Usage: " + command->get_name();
    const std::size_t at = help.find(usage);
    // The root's usage line is complete already. If CLI11's text does not hold the expected words,
    // the help goes out unchanged.
    if (command->get_parent() != nullptr && at != std::string::npos) {
        help.replace(at, usage.size(), "Usage: " + path);
    }
    return help;
}

// The status comes back as the result, so a caller can print the error and leave in one return
// statement.
int usage_error(const CLI::App* command, const std::string& why) {
    std::cerr << "kestrova-cli: " << why << "\n" << full_help(command);
    return 2;
}

} // namespace

// Returns -1 when the run should go on, 0 after --help or --version, and 2 after a usage error.
// Options are bound to the request's fields and filled while parsing, so after a usage error the
// request may be partly filled and should not be used.
int parse_cli(int argc, char** argv, CliRequest* request) {
    CLI::App app{"Converts, inspects, copies and patches Super Famicom copier images from the "
                 "shell, running the very same program code as the desktop Kestrova.",
                 "kestrova-cli"};
    app.set_version_flag("--version", std::string("kestrova-cli ") + KESTROVA_VERSION);
    app.require_subcommand(1, 1);

    CLI::App* convert = app.add_subcommand("convert", "convert each FILE to the other layout");
    convert->add_option("--mode", request->mode, "normal, protected or single")
        ->check(CLI::IsMember({"normal", "protected", "single"}));
    convert->add_option("--to", request->to, "format for a file that fits neither layout")
        ->check(CLI::IsMember(FORMATS));
    convert->add_option("-o", request->out_dir, "directory for the outputs")->option_text("DIR");
    convert->add_option("--name", request->name, "another 8.3 base name for the outputs")
        ->option_text("NAME");
    add_answer_flags(convert, request);
    // A local string takes the word first, because the request holds a CliAnswer. CLI11 keeps a
    // reference to it, so it must live until app.parse has returned; empty afterwards means the
    // option was not given.
    std::string following;
    convert
        ->add_option("--following", following,
                     "answer to \"Is there any file following this file?\"")
        ->check(CLI::IsMember({"yes", "no"}));
    convert->add_flag("--json", request->json, "print one JSON document of the results");
    CLI::Option* quiet =
        convert->add_flag("-q,--quiet", request->quiet, "no progress line and no summary");
    CLI::Option* verbose =
        convert->add_flag("-v,--verbose", request->verbose, "show every question and its answer");
    quiet->excludes(verbose);
    convert->add_option("FILE", request->files, "the images")->required();

    CLI::App* info = app.add_subcommand(
        "info", "show what Get Info shows for each FILE, then what its ROM data really is: "
                "header, mapping, checksum, hashes and, with --dat, the known dump it is");
    info->add_flag("--json", request->json, "print one JSON document of the results");
    // A DAT that is missing or malformed is reported when the run starts (exit status 1).
    info->add_option("--dat", request->dat, "a Logiqx XML DAT to match the images against")
        ->option_text("FILE");
    info->add_option("--pieces", request->pieces,
                     "how two or more pieces of one image go together: auto (a Protected pair "
                     "when two MGD pieces of equal size, dealt back, show the better header; "
                     "else end to end), split (end to end) or protected (an A and a B file "
                     "dealt back)")
        ->option_text("HOW")
        ->check(CLI::IsMember({"auto", "split", "protected"}));
    info->add_option("FILE", request->files, "the images")->required();

    CLI::App* copy = app.add_subcommand("copy", "copy each FILE to DIR");
    copy->add_option("-o", request->out_dir, "directory for the copies")
        ->option_text("DIR")
        ->required();
    add_answer_flags(copy, request);
    copy->add_flag("--json", request->json, "print one JSON document of the results");
    copy->add_option("FILE", request->files, "the files")->required();

    CLI::App* multigd = app.add_subcommand("multigd", "write the MULTI-GD index of DIR");
    multigd->add_flag("--all", request->all, "list all files, not only SF*.*");
    multigd->add_option("DIR", request->dir, "the directory (default: the working one)");

    CLI::App* gold = app.add_subcommand("gold", "Gold Finger codes");
    // Bare "gold" is an error, which lets the code after the parse tell check from apply without a
    // case for gold alone.
    gold->require_subcommand(1, 1);
    CLI::App* check = gold->add_subcommand("check", "validate each CODE");
    check->add_option("CODE", request->codes, "the codes")->required();
    CLI::App* apply = gold->add_subcommand("apply", "write the CODEs into FILE");
    apply->add_option("--as", request->as, "format of a FILE that fits neither layout")
        ->check(CLI::IsMember(FORMATS));
    std::string gold_file;
    // Positionals fill in the order they are added, so FILE must come before CODE: "gold apply
    // game.078 X Y" puts game.078 into gold_file and X and Y into codes.
    apply->add_option("FILE", gold_file, "the image")->required();
    apply->add_option("CODE", request->codes, "the codes")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const CLI::App* failed = &app;
        // The innermost command wins because gold stands before check and apply in this list: for
        // "gold apply" the loop passes gold and ends on apply. If none was parsed, the root stays.
        for (const CLI::App* command : {convert, info, copy, multigd, gold, check, apply}) {
            if (command->parsed()) {
                failed = command;
            }
        }
        // This test must come before the one for exit code 0, which a help request also carries;
        // app.exit would then print the help without the full command path.
        if (dynamic_cast<const CLI::CallForHelp*>(&error) != nullptr) {
            std::cout << full_help(failed);
            return 0;
        }
        if (error.get_exit_code() == 0) {
            return app.exit(error); // --version, on standard output
        }
        // For "convrt game.078" no subcommand was parsed, so the message names "convrt". A first
        // word starting with '-' is an option and keeps CLI11's own message.
        if (failed == &app && argc > 1 && argv[1][0] != '-') {
            // CLI11 takes a word that is no command for a stray argument; say what it is.
            return usage_error(&app, std::string("unknown command: ") + argv[1]);
        }
        return usage_error(failed, error.what());
    }

    // Exactly one command was parsed by now, so the final else can only be gold apply.
    if (convert->parsed()) {
        request->command = CliCommand::Convert;
        if (!following.empty()) {
            // The IsMember check let through just "yes" and "no", so whatever is not "yes" here is
            // "no".
            request->following = following == "yes" ? CliAnswer::Yes : CliAnswer::No;
        }
        if (!request->name.empty() && !valid_base_name(request->name)) {
            return usage_error(convert, "--name " + request->name +
                                            ": not a valid 8.3 base name (1 to 8 letters, "
                                            "digits or !#$%&'()-@^_`{}~, no dot)");
        }
        // FILE is required, so this refuses two or more: a single base name cannot serve several
        // images.
        if (!request->name.empty() && request->files.size() != 1) {
            return usage_error(convert, "--name gives one FILE its name: give exactly one FILE");
        }
    } else if (info->parsed()) {
        request->command = CliCommand::Info;
    } else if (copy->parsed()) {
        request->command = CliCommand::Copy;
    } else if (multigd->parsed()) {
        request->command = CliCommand::MultiGd;
    } else if (check->parsed()) {
        request->command = CliCommand::GoldCheck;
    } else {
        request->command = CliCommand::GoldApply;
        // The one FILE goes into the list the other commands use, so later code finds it in the
        // same place.
        request->files = {gold_file};
    }
    return -1;
}
