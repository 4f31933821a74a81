// SPDX-License-Identifier: GPL-3.0-or-later
// The DOS layer's directory tables against the directories themselves: the layer keeps a
// table of a directory that has not changed for a while and updates it in place with its own
// creations and removals, so after any run each table must name every entry as a fresh scan.
#pragma once

#include <filesystem>
#include <string>

// Dates every directory below root (root included) an hour back, so that the layer trusts
// its tables of them and follows its own changes in place.
void settle_dirs(const std::filesystem::path& root);
// "" when the layer's table of every directory below root (root included) names each entry as
// a fresh scan of the directory in the same run does; else the first difference. The scan is
// forced by moving the directory's time, so the layer's next look scans it too.
std::string table_differs_from_scan(const std::filesystem::path& root);
