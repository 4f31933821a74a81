// SPDX-License-Identifier: GPL-3.0-or-later
// Outputs whole or absent: a job writes into a directory of the run's own inside the target
// directory, and what it wrote is renamed into place only when the job has succeeded. Files of
// the target that the job may write over are stood in for by empty files of the same names, so
// the program asks its overwrite question as it would in the target itself, and writes the
// new file beside the old one.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "hosts/cli/cached_staging.h"
#include "hosts/cli/written_files.h"

struct Staging {
    std::string target_dir; // canonical host directory the outputs belong in
    std::string dir;        // the run's directory for it ("" until made or taken)
    std::string dos_name;   // its 8.3 name, for a target path that must name it
    CachedStaging cached;   // the kept directory of the cache that dir is, when it is one
    int cleanup_slot = -1;
    bool removable = false; // the target lies on a removable medium
    bool empty = true;      // nothing in the directory since it was last emptied
    std::map<std::string, FileStamp> stand_ins; // host name: the empty file as it was made
    // The target's files by lower-case 8.3 name (host names), in the order of those names, so
    // that the files near a job's name are found without going through all of them.
    std::multimap<std::string, std::string> known;
};

// The target's files a job may write over, for which it gets stand-ins: none, every one, or
// those whose lower-case 8.3 base is base, or base with one character more or less at its end.
struct WriteOver {
    enum Kind { None, Every, Near };
    Kind kind = None;
    std::string base;
};

// Where the staging directory is: a kept one of the user's cache where it can be, else one made
// inside the target; InTarget where the program reaches it by a path in the target.
enum class StagingPlace { Anywhere, InTarget };

// Takes or makes the staging directory when there is none yet, empties it, and puts in an
// empty stand-in for each regular file of target_dir that the job may write over. False with
// why when that cannot be done.
bool staging_begin(Staging& staging, const std::string& target_dir, const WriteOver& over,
                   StagingPlace place, std::string* why);
// Renames every file the job wrote into the target directory (a stand-in written over replaces
// the file it stood in for; a new file never replaces one that appeared meanwhile), each
// flushed to the device first when sync is set, then the directory. Returns the host names
// moved; false with why when the outputs could not go in.
bool staging_commit(Staging& staging, bool sync, std::vector<std::string>* moved, std::string* why);
// The host names of the files the job wrote (not the stand-ins left as they were).
std::vector<std::string> staging_written(const Staging& staging);
// Throws away what the job wrote; the target directory is as it was.
void staging_discard(Staging& staging);
// Removes the staging directory itself (a kept one is only emptied and let go), at the end of
// the run.
void staging_remove(Staging& staging);

// Whether the directory lies on a removable medium (a floppy, a USB stick).
bool on_removable_medium(const std::string& dir);
