// SPDX-License-Identifier: GPL-3.0-or-later
// A drive that is a floppy disk image. The image's files are mirrored into a private staging
// directory when the letter is mapped, and the DOS services work on that directory as on any
// drive; each change goes through to the image at once (a created file when it is created, a
// written file when its handle closes, a removed file when it is removed), so the image is
// always current. Writes are held to the image's own free space, cluster by cluster.
#pragma once

#include <cstdint>
#include <string>

// A descriptor was opened on host_path. For a file just created on an image drive, the image
// gets its entry now: false with errno ENOSPC when the image has no room for it. A file
// emptied by its opening goes to the image when it closes, written or not.
bool image_drive_opened(int fd, const std::string& host_path, bool writing, bool created,
                        bool truncated);
// The descriptor is open on a file of an image drive.
bool image_drive_file(int fd);
// How many bytes a write at offset at may still put in the file: -1 when no image limits it.
int64_t image_drive_room(int fd, int64_t at);
// The descriptor was closed: a file written through it goes to the image. False with errno
// (ENOSPC, EIO) when the image could not take it.
bool image_drive_closed(int fd);
// Before host_path is removed: the file leaves the image. False with errno EIO when it cannot.
bool image_drive_removing(const std::string& host_path);
