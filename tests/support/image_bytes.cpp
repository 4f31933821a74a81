// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/image_bytes.h"

#include <algorithm>
#include <fstream>

// Makes repeatable test data, cuts and joins it, moves whole files in and out of memory, and lists
// directories in sorted order because directory iteration promises none. The same size and seed
// give the same bytes on each run. The generator starts from the seed times an odd constant, so
// different seeds start from different states. The added constant keeps seed 0 away from state 0,
// where xorshift would stay for good.
Bytes patterned(std::size_t size, uint32_t seed) {
    Bytes data(size);
    uint32_t state = seed * 2654435761u + 0x9E3779B9u;
    for (std::size_t i = 0; i < size; ++i) {
        // xorshift32: no repeat within any size used here.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        data[i] = static_cast<uint8_t>(state >> 24);
    }
    return data;
}

Bytes foreign_header() {
    Bytes header(512);
    for (std::size_t i = 0; i < header.size(); ++i) {
        // The cast keeps the low 8 bits, so the bytes run 0x5A, 0x5D, 0x54 and the sequence starts
        // again after 256.
        header[i] = static_cast<uint8_t>(0x5A ^ (i * 7));
    }
    return header;
}

Bytes concat(const Bytes& first, const Bytes& second) {
    Bytes both = first;
    both.insert(both.end(), second.begin(), second.end());
    return both;
}

Bytes slice(const Bytes& bytes, std::size_t offset, std::size_t count) {
    // Clipping offset first keeps the subtraction below from wrapping: of 10 bytes, offset 8 with
    // count 5 gives the last 2, and offset 12 gives none.
    offset = std::min(offset, bytes.size());
    count = std::min(count, bytes.size() - offset);
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                 bytes.begin() + static_cast<std::ptrdiff_t>(offset + count));
}

void write_bytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes read_bytes(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in) {
        return {};
    }
    Bytes bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Drops the zero-filled tail if fewer bytes arrived than file_size announced.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::vector<std::string> file_names(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> files_under(const std::filesystem::path& dir) {
    std::vector<std::string> files;
    // The iterator below would throw on a missing directory.
    if (!std::filesystem::exists(dir)) {
        return files;
    }
    for (const auto& item : std::filesystem::recursive_directory_iterator(dir)) {
        if (!item.is_directory()) {
            files.push_back(item.path().lexically_relative(dir).string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
