// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the files that a conversion writes, from the source's bare name and sizes.
#pragma once

#include "engine/names.h"
#include <cstdint>
#include <string>

// An output name and, for the first piece of a split output, where its piece character sits
// (the letter of "A.078", the digit of ".1"); -1 for an output in one file.
struct OutputName {
    std::string name;
    int piece_index;
};

enum class NameMode { Normal, Single };

// The extension of an MGD output from the size of its SFPro source, header included; above
// 8 Mbit a normal conversion makes split pieces ("A.078"), a single one keeps one ".078" file.
const char* size_class_extension(int32_t size, NameMode mode);

// Every rule takes the selected name as parse_selected_name took it apart.

// SFPro to MGD. total and pieces: T and k of the source (its length and 1 for one file).
OutputName mgd_name_normal(const SelectedName& source, int32_t total, uint16_t pieces);
std::string mgd_name_single(const SelectedName& source, int32_t size);
// The A or B file of a Protected pair: letter is 'A' or 'B'.
std::string mgd_name_protected(const SelectedName& source, char letter);

// MGD to SFPro. The base name: cut at the last dot position, and without its piece letter.
std::string sfpro_base_name(const SelectedName& source);
OutputName sfpro_name_normal(const SelectedName& source, int32_t total);
std::string sfpro_name_single(const SelectedName& source);
// A Protected pair joined back; only a name with a piece letter has one (empty name otherwise).
OutputName sfpro_name_protected(const SelectedName& source, int32_t total);
