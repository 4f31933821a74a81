// SPDX-License-Identifier: GPL-3.0-or-later
// Creating, writing and closing the output files of an operation.
#include "engine/target_files.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "engine/copier_header.h"
#include "engine/names.h"
#include "engine/target_path.h"
#include "engine/texts.h"
#include "platform/dos.h"
#include "resources/texts.h"

namespace {

// Characters of a format that are not a "%s".
constexpr std::size_t fixed_length(std::string_view format) {
    std::size_t length = format.size();
    for (std::size_t at = format.find("%s"); at != std::string_view::npos;
         at = format.find("%s", at + 2)) {
        length -= 2;
    }
    return length;
}

// Status line 2 and the copy's headline also name a source; the other texts only the target.
constexpr std::size_t longest_fixed_text() {
    return std::max({fixed_length(TEXT_READING) + WORKING_NAME_MAX,
                     fixed_length(HEADLINE_COPY) + WORKING_NAME_MAX, fixed_length(TEXT_DISK_FULL),
                     fixed_length(TEXT_CANT_WRITE_HEADER), fixed_length(TEXT_CANT_OPEN_TARGET),
                     fixed_length(TEXT_OVERWRITE)});
}

// A bare name that the copier's file system takes: '.' (or the last character) at index 8 at
// most, no directory or drive part, and short enough for the working names and every text.
bool target_name_acceptable(std::string_view name, std::size_t full_length) {
    const int dot = last_dot_position(name);
    const int last = dot != 0 ? dot : static_cast<int>(name.size()) - 1;
    if (last > 8) {
        return false;
    }
    // A directory or drive part is no bare name. A ':' elsewhere (the tenth SFPro piece,
    // NAME.:) is a name the file system refuses, which creating it reports.
    if (name.find_first_of("\\/") != std::string_view::npos ||
        (name.size() > 1 && name[1] == ':')) {
        return false;
    }
    return name.size() <= WORKING_NAME_MAX && full_length <= FULL_NAME_MAX &&
           full_length <= FULL_NAME_IN_TEXTS_MAX;
}

} // namespace

const std::size_t FULL_NAME_IN_TEXTS_MAX = TEXT_MAX - longest_fixed_text();

int32_t file_length(const char* name) {
    errno = 0;
    const HFILE file = _lopen(name, OF_READ);
    if (file == HFILE_ERROR) {
        // Only a name that names nothing has no length; a file that is there but cannot be
        // opened (no permission, an I/O error, too large) is not taken for an absent one.
        return errno == ENOENT || errno == ENOTDIR ? 0 : LENGTH_UNREADABLE;
    }
    const int32_t length = dos::filelength(file);
    _lclose(file);
    return length < 0 ? LENGTH_UNREADABLE : length;
}

Target create_target(HWND dialog, const std::string& target_path, const char* name) {
    Target created{HFILE_ERROR, full_target_name(target_path, name)};
    const std::string& full = created.full;
    if (!target_name_acceptable(name, full.size())) {
        show_named_message(dialog, TEXT_BAD_TARGET_NAME, name, CAPTION_MESSAGE, MB_ICONEXCLAMATION);
        return created;
    }
    errno = 0;
    HFILE target = static_cast<HFILE>(
        dos::open(full.c_str(), dos::O_WRONLY | dos::O_CREAT | dos::O_EXCL | dos::O_BINARY,
                  dos::S_IREAD | dos::S_IWRITE));
    if (target == HFILE_ERROR && errno == EEXIST) {
        const int answer = show_named_message(dialog, TEXT_OVERWRITE, full.c_str(), CAPTION_MESSAGE,
                                              MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES) {
            return created;
        }
        target = _lcreat(full.c_str(), 0);
    }
    if (target == HFILE_ERROR) {
        show_named_message(dialog, TEXT_CANT_OPEN_TARGET, full.c_str(), CAPTION_WRITING_ERROR,
                           MB_ICONEXCLAMATION);
    }
    created.handle = target;
    return created;
}

int16_t write_chunk(HFILE target, const char* full_name, const BYTE* buffer, UINT count,
                    HWND dialog) {
    const UINT written = _lwrite(target, buffer, count);
    if (written == 0xFFFF || written < count) {
        show_named_message(dialog, TEXT_DISK_FULL, full_name, CAPTION_WRITING_ERROR,
                           MB_ICONEXCLAMATION);
        return -1;
    }
    return 0;
}

int16_t write_copier_header(int32_t remaining, HWND dialog, HFILE target, const char* name,
                            int16_t continuation, int16_t protected_marker) {
    const CopierHeader header = copier_header(remaining, continuation, protected_marker);
    // One write of the whole header leaves on disk exactly what byte-by-byte writes stopping
    // at the first failure would, without 512 calls per piece. A byte the disk did not take
    // is as much a failure as an error.
    const int written = dos::write(target, header.data(), static_cast<unsigned>(header.size()));
    if (written != static_cast<int>(header.size())) {
        show_named_message(dialog, TEXT_CANT_WRITE_HEADER, name, CAPTION_WRITING_ERROR,
                           MB_ICONEXCLAMATION);
        return -1;
    }
    return 0;
}

bool close_output(HWND dialog, Target& target) {
    if (target.handle == HFILE_ERROR) {
        return true;
    }
    const HFILE file = target.handle;
    target.handle = HFILE_ERROR;
    if (_lclose(file) == 0) {
        return true;
    }
    show_named_message(dialog, TEXT_DISK_FULL, target.full.c_str(), CAPTION_WRITING_ERROR,
                       MB_ICONEXCLAMATION);
    return false;
}

void close_file(HFILE& file) {
    if (file != HFILE_ERROR) {
        _lclose(file);
        file = HFILE_ERROR;
    }
}
