// SPDX-License-Identifier: GPL-3.0-or-later
// Image bytes for tests: patterned ROM data, copier headers, and whole-file reads and writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline constexpr std::size_t MBIT_BYTES = 131072;
inline constexpr std::size_t BLOCK_32K = 32768;

// Data that repeats within no size used in the tests, different for each seed.
Bytes patterned(std::size_t size, uint32_t seed);
// A 512-byte copier header of no particular meaning, which every reader must skip.
Bytes foreign_header();
Bytes concat(const Bytes& first, const Bytes& second);
// At most count bytes from offset, clipped to the data.
Bytes slice(const Bytes& bytes, std::size_t offset, std::size_t count);

void write_bytes(const std::filesystem::path& path, const Bytes& bytes);
// The whole file; empty when it cannot be read.
Bytes read_bytes(const std::filesystem::path& path);
// The regular files of a directory, sorted.
std::vector<std::string> file_names(const std::filesystem::path& dir);
// Every entry of a directory (files and directories), sorted.
std::vector<std::string> entries(const std::filesystem::path& dir);
// Every file anywhere under a directory, by its path relative to it, sorted; none when the
// directory does not exist.
std::vector<std::string> files_under(const std::filesystem::path& dir);
