// SPDX-License-Identifier: GPL-3.0-or-later
// LB_DIR: the entries of a directory listing. Files are named in lower case, subdirectories
// in brackets ("[..]" for the parent), drives as "[-x-]" in letter order. Without
// DDL_EXCLUSIVE the matching files come too; with it only the kinds asked for. A list that
// fills up keeps the way out of the directory: a drive or directory entry that finds no room
// takes the place of a file entry, and files are what is left out (LB_ERRSPACE).
#include <string>

#include "platform/ascii_case.h"
#include "platform/dos/listing.h"
#include "platform/drives.h"
#include "platform/model/controls.h"

namespace {

// Entries in brackets (drives, the root, directories) are how the user moves about.
bool is_navigation(const std::string& entry) {
    return !entry.empty() && entry.front() == '[';
}

// A navigation entry for a full list: the last file entry makes room for it, and *dropped is
// set. LB_ERRSPACE when the list holds nothing but navigation entries.
int add_navigation_entry(Window& list, const std::string& text, bool sorted, bool* dropped) {
    const int added = add_entry(list, text, sorted);
    if (added != LB_ERRSPACE) {
        return added;
    }
    *dropped = true;
    for (int index = static_cast<int>(list.entries.size()) - 1; index >= 0; --index) {
        if (!is_navigation(list.entries[static_cast<std::size_t>(index)])) {
            delete_entry(list, index);
            return add_entry(list, text, sorted);
        }
    }
    return LB_ERRSPACE;
}

} // namespace

int add_directory_entries(Window& list, UINT attributes, const char* pattern, bool sorted) {
    const bool files = (attributes & DDL_EXCLUSIVE) == 0;
    const bool directories = (attributes & DDL_DIRECTORY) != 0;
    bool dropped = false;
    int last = LB_ERR;
    if (files || directories) {
        for (const DosDirEntry& entry : dos_list(pattern, files, directories)) {
            std::string text = ascii_lowered(entry.name);
            if (entry.directory) {
                last = add_navigation_entry(list, "[" + text + "]", sorted, &dropped);
            } else if (!dropped) {
                last = add_entry(list, text, sorted);
                dropped = last == LB_ERRSPACE;
            }
        }
    }
    if ((attributes & DDL_DRIVES) != 0) {
        for (char letter : drives_letters()) {
            const char drive = ascii_lower(letter);
            last = add_navigation_entry(list, std::string("[-") + drive + "-]", sorted, &dropped);
        }
    }
    return dropped ? LB_ERRSPACE : last;
}
