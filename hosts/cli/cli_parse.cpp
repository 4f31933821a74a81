// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of kestrova-cli, parsed with CLI11: one subcommand per row of the command
// table, GNU-style options, --help for every command (fitting 80 columns), usage errors on one
// line of standard error.
#include "hosts/cli/cli_parse.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <map>

#include "hosts/cli/help_text.h"

namespace {

// The command's help, its usage line naming the whole command ("kestrova-cli gold apply").
std::string full_help(const CLI::App* command) {
    std::string path = command->get_name();
    for (const CLI::App* parent = command->get_parent(); parent != nullptr;
         parent = parent->get_parent()) {
        path = parent->get_name() + " " + path;
    }
    std::string help = command->help();
    const std::string usage = "Usage: " + command->get_name();
    const std::size_t at = help.find(usage);
    if (command->get_parent() != nullptr && at != std::string::npos) {
        help.replace(at, usage.size(), "Usage: " + path);
    }
    return fit_columns(help);
}

// The error on one line and where help is, rather than the whole usage, which would bury it.
ExitStatus usage_error(const std::string& why, std::string* said) {
    std::cerr << "kestrova-cli: " << why << "\nTry 'kestrova-cli --help' for more information.\n";
    if (said != nullptr) {
        *said = why;
    }
    return ExitStatus::Usage;
}

// "gold apply" into "gold" and "apply"; a one-word name has no group.
std::pair<std::string, std::string> split_name(const std::string& name) {
    const std::size_t space = name.find(' ');
    if (space == std::string::npos) {
        return {"", name};
    }
    return {name.substr(0, space), name.substr(space + 1)};
}

} // namespace

std::optional<ExitStatus> parse_cli(int argc, char** argv, std::span<const CliCommand> commands,
                                    std::span<const CliCommandGroup> groups, CliOptions* options,
                                    std::string* usage_why) {
    CLI::App app{"Converts, inspects, copies and patches Super Famicom copier images from the "
                 "shell, running the very same program code as the desktop Kestrova.",
                 "kestrova-cli"};
    app.set_version_flag("--version", std::string("kestrova-cli ") + KESTROVA_VERSION);
    app.require_subcommand(1, 1);
    app.add_option("--drive", options->drives,
                   "drive L: is the directory DIR, or the FAT floppy disk image file IMAGE, for "
                   "this run (repeatable); -o L: then writes onto it")
        ->option_text("L=DIR|L=IMAGE");
    app.footer("Run 'kestrova-cli COMMAND --help' for the options of a command.");

    // Each row's subcommand, in the order of the table; a group is made where its first row is.
    std::map<std::string, CLI::App*> made_groups;
    std::vector<std::pair<const CliCommand*, CLI::App*>> made;
    std::vector<const CLI::App*> all = {&app};
    for (const CliCommand& row : commands) {
        const auto [group, word] = split_name(row.name);
        CLI::App* parent = &app;
        if (!group.empty()) {
            CLI::App*& sub = made_groups[group];
            if (sub == nullptr) {
                std::string about;
                for (const CliCommandGroup& g : groups) {
                    about = group == g.name ? g.about : about;
                }
                sub = app.add_subcommand(group, about);
                sub->require_subcommand(1, 1);
                all.push_back(sub);
            }
            parent = sub;
        }
        CLI::App* command = parent->add_subcommand(word, row.about);
        row.add_options(*command, *options);
        made.push_back({&row, command});
        all.push_back(command);
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const CLI::App* failed = &app;
        for (const CLI::App* command : all) {
            if (command->parsed()) {
                failed = command;
            }
        }
        if (dynamic_cast<const CLI::CallForHelp*>(&error) != nullptr) {
            std::cout << full_help(failed);
            return ExitStatus::Success;
        }
        if (error.get_exit_code() == 0) {
            app.exit(error); // --version, on standard output
            return ExitStatus::Success;
        }
        if (failed == &app && argc > 1 && argv[1][0] != '-') {
            // CLI11 takes a word that is no command for a stray argument; say what it is.
            return usage_error(std::string("unknown command: ") + argv[1], usage_why);
        }
        return usage_error(error.what(), usage_why);
    }

    for (const auto& [row, command] : made) {
        if (!command->parsed()) {
            continue;
        }
        options->command = row;
        for (const std::string& file : options->files) {
            if (file == "-") {
                return usage_error("-: a FILE is read by its name, not from standard input",
                                   usage_why);
            }
        }
        const std::string why = row->check != nullptr ? row->check(*options) : "";
        if (!why.empty()) {
            return usage_error(why, usage_why);
        }
        return std::nullopt;
    }
    return usage_error("no command given", usage_why); // require_subcommand makes this unreachable
}
