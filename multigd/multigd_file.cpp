// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the MULTI-GD index from the dialog's image list.
#include "multigd/multigd_file.h"

#include "platform/dos.h"
#include "resources/ids.h"
#include "resources/texts.h"

namespace {

enum class Attempt { Written, NotCreated, WriteFailed };

std::string list_entry(HWND list, int index) {
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied = SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), text.data(),
                                       static_cast<int>(text.size()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

bool write_lines(HWND list, dos::FILE* stream) {
    const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        if (dos::fputs(list_entry(list, index).c_str(), stream) < 0 ||
            dos::fputc(0x0D, stream) < 0 || dos::fputc(0x0A, stream) < 0) {
            return false;
        }
    }
    return true;
}

// One attempt: create the file and write every line. A failure that shows only when the
// stream is flushed at its close counts as a failed write too, so a full disk is never
// reported as a written index.
Attempt write_once(HWND dialog, const std::string& path) {
    OFSTRUCT info{};
    const HFILE file = OpenFile(path.c_str(), &info, OF_CREATE);
    if (file == HFILE_ERROR) {
        return Attempt::NotCreated;
    }
    dos::FILE* stream = dos::fdopen(file, "w");
    if (stream == nullptr) {
        _lclose(file);
        return Attempt::WriteFailed;
    }
    const bool lines_written = write_lines(GetDlgItem(dialog, MULTI_GD_LIST), stream);
    const bool closed = dos::fclose(stream) == 0;
    return lines_written && closed ? Attempt::Written : Attempt::WriteFailed;
}

} // namespace

void write_multi_gd(HWND dialog, const std::string& path) {
    for (int attempt = 1; attempt <= MULTI_GD_WRITE_ATTEMPTS; ++attempt) {
        const Attempt outcome = write_once(dialog, path);
        if (outcome == Attempt::Written) {
            break;
        }
        MessageBox(dialog, TEXT_DISK_PROBLEM, CAPTION_PROBLEM, MB_ICONEXCLAMATION);
        // A file that cannot be created on the first attempt leaves the choice to the user.
        if (outcome == Attempt::NotCreated) {
            if (attempt == 1) {
                return;
            }
            break;
        }
    }
    EndDialog(dialog, 1);
}
