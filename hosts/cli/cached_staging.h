// SPDX-License-Identifier: GPL-3.0-or-later
// Staging directories kept in the user's cache ($XDG_CACHE_HOME/kestrova/staging/N) from one run
// to the next. A run that makes its staging directory in the target and removes it at the end
// frees that directory's block each time, and on a file system that discards freed blocks at
// once the removal waits for the device. A kept directory is only emptied, so a run frees no
// block; it is taken under a lock, so that runs at the same time each have their own.
#pragma once

#include <string>

struct CachedStaging {
    std::string dir;  // host path of the directory, "" when none was taken
    int lock_fd = -1; // open while the run holds it
};

// A kept directory, empty and held by this run, from which a file renamed into target_dir
// comes out as if it had been made there: the same mount, a target the run may write into,
// whose new files take neither its group, its default ACL, its project nor its security
// label. False when there is none such (no cache, another file system, all taken): the run
// then makes its own directory in the target.
bool take_cached_staging(const std::string& target_dir, CachedStaging* taken);
// Lets the next run have it; the directory itself stays.
void give_back_cached_staging(CachedStaging* taken);
