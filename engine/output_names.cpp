// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the files that a conversion writes, from the source's bare name and sizes.
#include "engine/output_names.h"

#include "engine/image_format.h"
#include "engine/names.h"

namespace {

// Appends ".1" for an output split into 12 Mbit pieces and marks its digit.
OutputName split_sfpro(std::string name, int32_t total, const char* unsplit_extension) {
    if (total > SFPRO_PIECE_SIZE) {
        name += ".1";
        const int digit = static_cast<int>(name.size()) - 1;
        return {name, digit};
    }
    return {name + unsplit_extension, -1};
}

} // namespace

const char* size_class_extension(int32_t size, NameMode mode) {
    if (size <= SIZE_CLASS_2MBIT) {
        return ".040";
    }
    if (size <= SIZE_CLASS_4MBIT) {
        return ".048";
    }
    if (size <= SIZE_CLASS_8MBIT) {
        return ".058";
    }
    return mode == NameMode::Normal ? "A.078" : ".078";
}

OutputName mgd_name_normal(const SelectedName& source, int32_t total, uint16_t pieces) {
    const std::string& name = source.base;
    bool split = total > SIZE_CLASS_8MBIT;
    const char* extension = size_class_extension(total, NameMode::Normal);
    if (source.digit >= 0) {
        // The pieces are counted with their headers: the data fits one file up to 8 Mbit.
        const int64_t one_file = int64_t{MGD_PIECE_SIZE} + int64_t{COPIER_HEADER_SIZE} * pieces;
        split = total > one_file;
        extension = split ? "A.078" : ".078";
    }
    return {name + extension, split ? static_cast<int>(name.size()) : -1};
}

std::string mgd_name_single(const SelectedName& source, int32_t size) {
    if (source.digit >= 0) {
        // '1' gives 'A', '2' gives 'B', up to '9' giving 'I'.
        const char letter =
            static_cast<char>(source.text[static_cast<std::size_t>(source.digit)] + 16);
        return source.base + letter + ".078";
    }
    return source.base + size_class_extension(size, NameMode::Single);
}

std::string mgd_name_protected(const SelectedName& source, char letter) {
    return source.base + letter + ".078";
}

std::string sfpro_base_name(const SelectedName& source) {
    std::string name = source.base;
    if (source.letter >= 0) {
        name.pop_back();
    }
    return name;
}

OutputName sfpro_name_normal(const SelectedName& source, int32_t total) {
    const bool bare = source.letter < 0 && source.last_dot == 0;
    return split_sfpro(sfpro_base_name(source), total, bare ? ".pro" : "");
}

std::string sfpro_name_single(const SelectedName& source) {
    if (source.letter >= 0) {
        // 'a' gives '1' up to 'd' giving '4'.
        const char digit =
            static_cast<char>(source.text[static_cast<std::size_t>(source.letter)] - 48);
        return sfpro_base_name(source) + '.' + digit;
    }
    return source.last_dot == 0 ? source.text + ".pro" : source.base;
}

OutputName sfpro_name_protected(const SelectedName& source, int32_t total) {
    if (source.letter < 0) {
        return {"", -1};
    }
    return split_sfpro(sfpro_base_name(source), total, "");
}
