// SPDX-License-Identifier: GPL-3.0-or-later
// One piece of work of a run: a FILE (or DIR, or CODE) on which the program runs one command,
// what the simulated user needs to get there, and what came of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "romid/identify.h"

// A message box the program showed while the job ran; answer is "yes" or "no" for a question,
// "" for a box with only OK.
struct ShownMessage {
    std::string caption;
    std::string text;
    std::string answer;
};

// A file that the job created or changed.
struct WrittenFile {
    std::string path; // as the user named its directory, joined with its host name
    int64_t bytes = 0;
    std::string sha256;
};

// The outcome of one Gold Finger code.
struct CodeOutcome {
    std::string code;
    bool added = false;
    std::string why; // the program's message when the code was refused
};

struct Job {
    std::string label; // how messages name the job: FILE, DIR or CODE as given

    // The host directory the program reads the entry from ("" when the command needs no
    // particular one), and the one outputs go to ("" for none); given drive letters when the
    // job begins.
    std::string source_dir;
    std::string out_dir;
    // The FILE's own directory (canonical), and the names the user knows it and the output
    // directory by.
    std::string file_dir;
    std::string shown_dir;
    std::string shown_out;
    std::string floppy_target; // the target path when out_dir is on a floppy

    // Where the program finds the entry: the current drive and directory to set, as control
    // 113 shows it ("D:\"), and the list entry to select ("" for none: multigd).
    std::string dos_dir;
    char drive = 0;
    std::string entry;
    // The image's pieces beside the FILE (host names in source_dir), the FILE alone for an image
    // of one file; and the lower-case 8.3 names of the outputs it will make, as far as the
    // naming rules tell them beforehand.
    std::vector<std::string> pieces;
    std::vector<std::string> outputs;
    // The directories the program is shown: source_dir and out_dir, or the run's staging
    // directory in their place while the job writes its outputs there.
    std::string program_source_dir;
    std::string program_out_dir;
    std::string staged_in;   // the directory whose staging the job writes into, "" in place
    bool sf_filter = false;  // the file-type filter: SF*.* rather than All files
    std::string target_path; // typed into Set Path ("" when the command needs none)
    int16_t button = 0;      // the Convert dialog's command
    std::vector<std::string> codes;

    // Host directories whose files are reported as written, each with the name the user knows
    // it by.
    struct Watched {
        std::string host_dir;
        std::string shown_dir;
    };
    std::vector<Watched> watched;

    // Outcome.
    bool runnable = true; // false when it failed before the program saw it
    std::string refusal;  // why, reported when the job's turn comes
    std::string note;     // said when the job's turn comes, before the program runs it
    bool ok = true;
    bool skipped = false;      // declined: an overwrite question answered No by the user or -n
    bool write_failed = false; // the program reported a failed write
    bool started = false;      // the program showed that it took the command up
    std::vector<ShownMessage> messages;
    std::vector<WrittenFile> files;
    std::string info_text; // the text of Get Info's box, "" when it showed none
    // info: what the FILE's ROM data is, when it is a file that could be read, else why not.
    bool identify = false;
    std::optional<romid::Identification> identification;
    std::string identify_error;
    std::vector<CodeOutcome> code_outcomes;
};
