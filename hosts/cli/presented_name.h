// SPDX-License-Identifier: GPL-3.0-or-later
// --name: the source shown to the program under another 8.3 base name, without copying it. A
// private directory holds a symbolic link NAME.EXT to the source (EXT the extension of the
// source's DOS name), and one for every file beside the source whose DOS name has the same
// base, so the pieces of a split image (GAME.1, GAME.2, ...) come along. Pieces told apart by the
// last character of the base (GAMEA.078, GAMEB.078) cannot come along under NAME: such a
// source is refused rather than converted without its other pieces.
#pragma once

#include <string>
#include <vector>

// The private directory and the host name of the source in it; false with why set when the
// directory or a link cannot be made. A source without a DOS name (a hidden one) comes alone,
// with the extension of its host name when that is a valid DOS extension.
bool present_under_name(const std::string& source_dir, const std::string& source_host_name,
                        const std::string& source_dos_name, const std::string& name,
                        std::string* dir, std::string* host_name, std::string* why);
// The files hosts of source_dir shown to the program as names (one each, in the same order), in
// a private directory of links; false with why when it cannot be made.
bool present_as(const std::string& source_dir, const std::vector<std::string>& hosts,
                const std::vector<std::string>& names, std::string* dir, std::string* why);
// Removes every directory made by present_under_name (the links only, never their targets).
void remove_presentations();
