// SPDX-License-Identifier: GPL-3.0-or-later
// What a host may use of the platform besides its three seams (host.h, input.h, view.h) and the
// drive table (drives.h, desktop_drives.h): DOS names in and out, the host's existing files,
// the listing of a directory as the program sees it, the current drive, and the reset that
// ends a run. Hosts include this header, never one of platform/dos/ or platform/model/.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/dos_names.h" // the rules of 8.3 names
#include "platform/dos/host_fs.h"   // existing files: hostfs::status, canonical, read_dir

// DOS names in: the host path of an existing entry named by a DOS name; false with errno
// (ENOENT, EISDIR for a name that is a directory by its form, such as "c:\" or "..").
bool dos_existing(const char* name, std::string* host_path, std::string* host_dir = nullptr,
                  std::string* host_name = nullptr, bool* directory = nullptr);
// DOS names out: the 8.3 name that a host name has in a host directory ("" when none).
std::string dos_name_in(const std::string& host_dir, const std::string& host);
// A name inside a host directory.
std::string host_child(const std::string& host_dir, const std::string& name);

// One entry of a host directory as the program lists it.
struct ListedName {
    std::string host; // the name on the host
    std::string dos;  // its 8.3 name, upper case
    bool directory = false;
};
// The directory's visible entries in order of their 8.3 names; false with errno when it cannot
// be read.
bool dos_listing(const std::string& host_dir, std::vector<ListedName>* out);

// The host itself made a file appear in a host directory (created or renamed it there), or
// made one go (removed or renamed it away): the layer's table of the directory follows, as it
// follows its own changes, instead of reading the directory again. Called once the change is
// made; a change left unsaid is noticed as any other change behind the layer's back.
void dos_host_added(const std::string& host_dir, const std::string& host);
void dos_host_removed(const std::string& host_dir, const std::string& host);
// A directory the host made for the run, that nobody but the program and the host changes, and
// the host only as it tells above: the layer trusts its table by the directory's time alone, as
// one that has stood still, instead of reading it again at every use while it keeps changing.
// owns false before the host lets it go.
void dos_host_owns_dir(const std::string& host_dir, bool owns);

// The current drive's letter (lower case), or 0 when there is none.
char drive_current();

// What the run still had open when it was ended.
struct LeftOpen {
    int windows = 0; // controls count as windows
    int queued_messages = 0;
    int files = 0; // DOS handles
    int gdi_objects = 0;
    int memory_blocks = 0;

    bool any() const;
    // "2 windows, 1 file", or "" when nothing was left.
    std::string text() const;
};

// Stops watching the directories of the run for changes made by other programs, and closes the
// host's queue of their notices: a host calls this when the program has ended, so that the end
// of the process does not wait for the host to let the watches go. The tables stay, trusted by
// their directories' times; a directory used later is watched again when it needs it.
void dir_watches_end();

// Closes the files the layer keeps open for the program's next look at them (files it read and
// closed): a host calls this before it waits for its user, who may take the medium out or free
// the file's space.
void dos_files_release();

// Ends a run of the program in the platform at once: every window, dialog, queued message and
// class, every DOS handle, stream, search and directory name, every GDI object but the stock
// ones and the loaded icons, every block of global memory, and every fault a test asked for.
// Nothing is sent to the program. Lets a process run the program again from a clean start.
LeftOpen model_reset();
