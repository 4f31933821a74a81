// SPDX-License-Identifier: GPL-3.0-or-later
// What one run of kestrova-cli was asked to do: its command line parsed once (cli_parse.h) into
// the command's row, enums and typed fields.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CliCommand;

// The layouts a format option names.
enum class ImageFormat { SfPro, Mgd };

// convert --mode: which of the Convert dialog's conversions.
enum class ConvertMode { Normal, Protected, Single };

// info --pieces: how two or more pieces of one image go together.
enum class PieceJoin { Automatic, Split, Protected };

// How a Yes/No question is answered: from an option, or by asking on the terminal (No when
// standard input is not one).
enum class CliAnswer { Ask, Yes, No };

struct CliOptions {
    const CliCommand* command = nullptr; // the row of the command given
    ConvertMode mode = ConvertMode::Normal;
    std::optional<ImageFormat> to; // convert --to
    std::string out_dir;           // -o DIR, "" when not given
    std::string name;              // --name NAME, "" when not given
    CliAnswer overwrite = CliAnswer::Ask;
    CliAnswer following = CliAnswer::Ask;
    bool json = false;
    bool quiet = false;
    bool verbose = false;
    std::vector<std::string> files;
    std::string dat; // info --dat FILE, "" when not given
    PieceJoin pieces = PieceJoin::Automatic;
    bool all = false; // multigd --all
    std::string dir;  // multigd DIR, "" for the working directory
    std::vector<std::string> codes;
    std::optional<ImageFormat> as; // gold apply --as
    // The commands beside the program (patch apply, patch make, fix, gold convert, gold export).
    std::string patch;             // patch apply PATCH
    std::string out_file;          // patch make, gold export: -o OUT
    std::string for_file;          // gold convert --for FILE, "" when not given
    bool force = false;            // patch apply --force
    bool patch_has_header = false; // patch apply --patch-has-header
    bool rom_size = false;         // fix --rom-size
    // disk: the image FILE, --format, --names
    std::string disk;
    // --drive L=DIR or L=IMAGE, before the command: drives of this run, in order.
    std::vector<std::string> drives;
    std::string disk_format;
    bool dska_names = false;
    // How outputs are written: beside the old ones and renamed into place when the job has
    // succeeded (the default), or into the files themselves (--in-place); what a failed job
    // wrote kept (--keep-partial); flushed to the device on every medium (--fsync), not only
    // on removable ones.
    bool in_place = false;
    bool keep_partial = false;
    bool fsync = false;
};
