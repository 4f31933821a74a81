// Test images in memory and on the host file system.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline constexpr std::size_t MBIT_BYTES = 131072;
inline constexpr std::size_t BLOCK_32K = 32768;

// Data in which no two 32 KiB blocks (nor any two 512-byte runs) are alike, so a byte or a
// block out of place shows.
Bytes patterned(std::size_t size, uint32_t seed);
// A copier header that no conversion writes, so a header carried over into an output shows.
Bytes foreign_header();
Bytes concat(const Bytes& first, const Bytes& second);
Bytes slice(const Bytes& bytes, std::size_t offset, std::size_t count);

void write_bytes(const std::filesystem::path& path, const Bytes& bytes);
// The file's bytes; empty when it cannot be read.
Bytes read_bytes(const std::filesystem::path& path);
// Names of the entries of a directory, sorted.
std::vector<std::string> entries(const std::filesystem::path& dir);
