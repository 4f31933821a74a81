// SPDX-License-Identifier: GPL-3.0-or-later
// Writes through the layer, limited by what the disk still takes (the test seam fault_disk) and
// by the longest length that DOS can give a file.
#include <algorithm>
#include <cerrno>

#include "platform/dos/gathered_writes.h"
#include "platform/dos/handles.h"
#include "platform/dos/image_drive.h"
#include "platform/seams.h"

namespace {

int64_t& disk_left() {
    static int64_t left = -1; // negative: no limit
    return left;
}

int64_t& bytes_before_error() {
    static int64_t bytes = -1; // negative: no error to come
    return bytes;
}

// The host's write, or the fault a test asked for: a part written, then an I/O error. Only the
// program's own writes meet the fault (nothing is gathered while it waits; gathered bytes go
// out by plain host writes), so it fails the write it was armed for.
int64_t host_write(int fd, const unsigned char* bytes, uint64_t count) {
    int64_t& before = bytes_before_error();
    if (before < 0)
        return hostfs::write(fd, bytes, count);
    if (before == 0) {
        before = -1;
        errno = EIO;
        return -1;
    }
    const int64_t wrote =
        hostfs::write(fd, bytes, std::min<uint64_t>(count, static_cast<uint64_t>(before)));
    if (wrote > 0)
        before -= wrote;
    return wrote;
}

} // namespace

void fault_disk(int64_t bytes) {
    disk_left() = bytes < 0 ? -1 : bytes;
}

void fault_write_error(int64_t bytes) {
    bytes_before_error() = bytes < 0 ? -1 : bytes;
}

int64_t handle_write(DosHandle& handle, const void* buffer, uint64_t count) {
    if (!handle.writable) {
        errno = EBADF;
        return -1;
    }
    // Appending writes at the end as the host has it, wherever the handle stood.
    const int64_t at = handle.append ? handle_length(handle) : handle.position;
    if (at < 0)
        return -1;
    uint64_t allowed = count;
    int short_reason = 0;
    const int64_t room = std::max<int64_t>(0, dos_file_limit - at);
    if (allowed > static_cast<uint64_t>(room)) {
        allowed = static_cast<uint64_t>(room);
        short_reason = EFBIG;
    }
    // A drive that is a disk image holds what its free clusters hold.
    const int64_t image_room = image_drive_room(handle.fd, at);
    if (image_room >= 0 && allowed > static_cast<uint64_t>(image_room)) {
        allowed = static_cast<uint64_t>(image_room);
        short_reason = ENOSPC;
    }
    int64_t& left = disk_left();
    if (left >= 0 && allowed > static_cast<uint64_t>(left)) {
        allowed = static_cast<uint64_t>(left);
        short_reason = ENOSPC;
    }
    // A gathered write that failed on its way out fails the write after it.
    int failure = gather_failure(handle);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    // A write that the disk takes whole may be gathered; one of a file of an image drive is
    // never, as the image counts what its files hold on the host.
    if (failure == 0 && allowed == count && image_room < 0 && !handle.append && handle.gather &&
        bytes_before_error() < 0 && gather_take(handle, at, bytes, count)) {
        failure = gather_failure(handle);
        if (failure == 0) {
            if (left >= 0)
                left -= static_cast<int64_t>(count);
            handle.position = at + static_cast<int64_t>(count);
            handle.length = std::max(handle.length, handle.position);
            return static_cast<int64_t>(count);
        }
    }
    // Anything gathered goes out before a write of the host's own.
    if (failure == 0 && !gather_flush(handle))
        failure = gather_failure(handle);
    if (failure != 0) {
        // Nothing of this write counts: the descriptor goes back to where the handle stands.
        hostfs::seek(handle.fd, at, 0);
        errno = failure;
        return -1;
    }
    uint64_t done = 0;
    while (done < allowed) {
        const int64_t wrote = host_write(handle.fd, bytes + done, allowed - done);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            // A full disk is a short write, as DOS reports it; anything else is a failure.
            if (errno != ENOSPC && errno != EDQUOT && errno != EFBIG)
                failure = errno;
            short_reason = errno;
            break;
        }
        if (wrote == 0)
            break;
        done += static_cast<uint64_t>(wrote);
    }
    // What was written counts, even before a failure: the handle stands after it.
    if (left >= 0)
        left -= static_cast<int64_t>(done);
    handle.position = at + static_cast<int64_t>(done);
    handle.length = std::max(handle.length, handle.position);
    if (failure != 0) {
        errno = failure;
        return done > 0 ? static_cast<int64_t>(done) : -1;
    }
    if (done < count)
        errno = short_reason != 0 ? short_reason : ENOSPC;
    return static_cast<int64_t>(done);
}
