// SPDX-License-Identifier: GPL-3.0-or-later
// The run's own drive table. It starts as the desktop's (c: is /, a: and b: the floppy media
// mounted now, then the user's drives file), and gives every directory that a job reads or
// writes a drive letter of its own, so that any host directory, however long its path, is
// reached as "X:\".
#pragma once

#include <ostream>
#include <string>
#include <vector>

// The desktop's drives, then those of --drive (L=DIR or L=IMAGE); what cannot be used is
// described on problems.
void run_drives_setup(std::ostream& problems, const std::vector<std::string>& given = {});
// The host directory of a directory given as a drive, "L:" or "L:\" with L mapped; "" for any
// other text.
std::string run_drive_named(const std::string& text);
// The letter whose drive's root is the canonical host directory dir, giving dir a free letter
// when none has it; when none is free, the least recently used of the letters given out here
// that is neither the current drive nor one of keep. 0 when there is no letter to give.
char run_drive_for(const std::string& dir, const std::string& keep);
// When dir (canonical) is a mounted floppy (a: or b:) or a directory on one: the target path
// that names it ("A:\" or "A:\SUB\") in path, true. False when dir is on no floppy; true with
// path "" when it is on one but its path does not fit the program's target path.
bool run_floppy_target(const std::string& dir, std::string* path);
