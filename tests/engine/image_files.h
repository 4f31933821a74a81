// Test images on the host file system: patterned ROM data, SFPro and MGD files and pieces.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// ROM data in which no two 8 KiB blocks are alike, so a byte out of place shows.
Bytes patterned_rom(std::size_t size, uint32_t seed);
// A copier header of 512 bytes that no conversion writes (so a kept header would show).
Bytes foreign_header();
Bytes concat(const Bytes& first, const Bytes& second);
Bytes slice(const Bytes& bytes, std::size_t offset, std::size_t count);

void write_bytes(const std::filesystem::path& path, const Bytes& bytes);
// The file's bytes; empty when it does not exist.
Bytes read_bytes(const std::filesystem::path& path);
// Names of the regular files of a directory, sorted.
std::vector<std::string> file_names(const std::filesystem::path& dir);
