// SPDX-License-Identifier: GPL-3.0-or-later
// The drive table: which host directory each DOS drive letter stands for.
#pragma once

#include <string>
#include <vector>

// Maps letter (a to z, either case) to host_dir; false when host_dir is not a directory. The
// drive is marked removable when the kernel marks the medium of host_dir so (a USB stick).
bool drives_set(char letter, const std::string& host_dir);
// Marks a drive as removable or not: a file written on a removable drive is flushed to the
// device before its close returns, so a run reports nothing done that the medium lacks.
void drives_mark_removable(char letter, bool removable);
bool drives_removable(char letter);
void drives_remove(char letter);
void drives_clear();
// c: is "/" unless told otherwise.
void drives_set_defaults();
// The host directory of a drive, or "" when the letter has none.
std::string drives_host_dir(char letter);
// The letters that have a drive, in order, lower case.
std::string drives_letters();
// Maps letter to the FAT disk image file image, whose files the letter then holds (see
// platform/dos/image_drive.h). False with why saying what is wrong: the file is missing, is not
// a FAT image, or cannot be written; the letter then has no drive.
bool drives_set_image(char letter, const std::string& image, std::string* why);
// Whether the host directory lies on a drive that is a disk image (its staging directory).
bool drives_on_image(const std::string& host_dir);
// Reads lines like "a: /media/me/FLOPPY" ('#' starts a comment); each line that cannot be
// used is described in problems and skipped. False when the file cannot be read at all (it is
// not a regular file, is larger than 1 MiB, or the host refuses it): problems then ends with
// why ("is not a regular file"). A FIFO or a device is never waited for.
bool drives_load_file(const std::string& path, std::vector<std::string>* problems);
// Makes current the drive whose directory is the longest prefix of host_cwd, with the rest of
// host_cwd as its current directory.
void drives_choose_current(const std::string& host_cwd);
