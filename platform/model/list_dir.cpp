// LB_DIR: the entries of a directory listing. Files are named in lower case, subdirectories
// in brackets ("[..]" for the parent), drives as "[-x-]" in letter order. Without
// DDL_EXCLUSIVE the matching files come too; with it only the kinds asked for. A full list
// takes no more: LB_ERRSPACE, with the entries that fitted kept.
#include <string>

#include "platform/ascii_case.h"
#include "platform/dos/listing.h"
#include "platform/drives.h"
#include "platform/model/controls.h"

int add_directory_entries(Window& list, UINT attributes, const char* pattern, bool sorted) {
    const bool files = (attributes & DDL_EXCLUSIVE) == 0;
    const bool directories = (attributes & DDL_DIRECTORY) != 0;
    int last = LB_ERR;
    if (files || directories) {
        for (const DosDirEntry& entry : dos_list(pattern, files, directories)) {
            std::string text = ascii_lowered(entry.name);
            if (entry.directory) {
                text.insert(0, 1, '[');
                text += ']';
            }
            last = add_entry(list, text, sorted);
            if (last == LB_ERRSPACE) {
                return LB_ERRSPACE;
            }
        }
    }
    if ((attributes & DDL_DRIVES) != 0) {
        for (char letter : drives_letters()) {
            const char drive = ascii_lower(letter);
            last = add_entry(list, std::string("[-") + drive + "-]", sorted);
            if (last == LB_ERRSPACE) {
                return LB_ERRSPACE;
            }
        }
    }
    return last;
}
