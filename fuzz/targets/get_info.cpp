// SPDX-License-Identifier: GPL-3.0-or-later
// The Get Info reader on any image: it shows one message box,
// leaves the file as it was and no file open.
//
// Input: the first byte chooses the file's length (whole Mbits, with or without a copier header,
// or just the input's own length); the rest is written where the cartridge header is read.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "convert_dialog/image_information.h"
#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/scratch_drives.h"
#include "hosts/script/script_host.h"

namespace {

constexpr std::size_t MBIT = 131072;
constexpr std::size_t HEADER = 512;

std::vector<uint8_t> image_of(const uint8_t* data, size_t size) {
    const uint8_t choice = data[0];
    const std::vector<uint8_t> payload(data + 1, data + size);
    const std::size_t mbits = (choice >> 2) % 3;
    std::size_t length = payload.size();
    switch (choice & 3) {
    case 0:
        length = mbits * MBIT;
        break;
    case 1:
        length = HEADER + mbits * MBIT;
        break;
    case 2:
        length = HEADER + mbits * MBIT + payload.size(); // no whole number of Mbits
        break;
    default:
        break;
    }
    std::vector<uint8_t> image(length, 0);
    // Where the reader looks: the header behind a copier header, else the MGD one.
    const std::size_t at = (choice & 3) == 1 ? 0x81C0 : (choice & 3) == 0 ? 0x7FC0 : 0;
    for (std::size_t i = 0; i < payload.size() && at + i < image.size(); ++i) {
        image[at + i] = payload[i];
    }
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    scratch_clear();
    const std::vector<uint8_t> image = image_of(data, size);
    scratch_write(scratch_d() / "sfimage.smc", image);
    const ScriptResult run = script_run(
        "",
        [] {
            show_image_information(0, "sfimage.smc");
            return 0;
        },
        scratch_options());
    fuzz_check(run.error.empty(), "the reader's box went unanswered: " + run.error);
    int boxes = 0;
    std::istringstream lines(run.transcript);
    for (std::string line; std::getline(lines, line);) {
        boxes += line.rfind("box ", 0) == 0 ? 1 : 0;
    }
    fuzz_check(boxes == 1, "not one message box:\n" + run.transcript);
    fuzz_check(scratch_read(scratch_d() / "sfimage.smc") == image, "the reader changed the image");
    fuzz_check(run.left_open.empty(), "the reader left " + run.left_open + " open");
    return 0;
}
