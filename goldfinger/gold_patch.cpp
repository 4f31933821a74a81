// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the bytes of Gold Finger codes into an image's files.
#include "goldfinger/gold_patch.h"

#include "platform/dos.h"
#include "resources/texts.h"

namespace {

// Puts one byte at a position inside an existing file. The file is never created, emptied or
// lengthened: a position at or past its end fails.
bool write_byte_in_place(const std::string& piece, int32_t position, uint8_t value) {
    const int handle = dos::open(piece.c_str(), dos::O_WRONLY | dos::O_BINARY);
    if (handle < 0) {
        return false;
    }
    const auto file = static_cast<HFILE>(handle);
    const int32_t length = dos::filelength(handle);
    const bool written = position >= 0 && position < length &&
                         _llseek(file, position, 0) == position &&
                         dos::write(handle, &value, 1) == 1;
    // A close that reports an error means the byte may not have been stored.
    const bool closed = _lclose(file) == 0;
    return written && closed;
}

} // namespace

bool write_code_bytes(HWND dialog, const std::vector<CodeByteTarget>& targets) {
    bool all_written = true;
    for (const CodeByteTarget& target : targets) {
        if (target.unchanged) {
            continue;
        }
        if (!write_byte_in_place(target.piece, target.position, target.value)) {
            MessageBox(dialog, TEXT_WRITE_FAILED, CAPTION_ERROR, MB_ICONEXCLAMATION);
            all_written = false;
        }
    }
    return all_written;
}
