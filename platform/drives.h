// The drive table: which host directory each DOS drive letter stands for.
#pragma once

#include <string>
#include <vector>

// Maps letter (a to z, either case) to host_dir; false when host_dir is not a directory.
bool drives_set(char letter, const std::string& host_dir);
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
// Reads lines like "a: /media/me/FLOPPY" ('#' starts a comment); each line that cannot be
// used is described in problems and skipped. False when the file cannot be read at all.
bool drives_load_file(const std::string& path, std::vector<std::string>* problems);
// Makes current the drive whose directory is the longest prefix of host_cwd, with the rest of
// host_cwd as its current directory.
void drives_choose_current(const std::string& host_cwd);
