// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's drives file: one "letter: directory" or "letter: image FILE" a line, '#' to the
// end of a line is a comment. A line that cannot be used is described and skipped; the others
// still count.
#include <sstream>

#include "platform/dos/host_fs.h"
#include "platform/drives.h"

static std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

static bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A drives file names a few drives; anything larger is not one.
constexpr uint64_t drives_file_limit = 1 << 20;

bool drives_load_file(const std::string& path, std::vector<std::string>* problems) {
    std::string content;
    const std::string problem = hostfs::read_small_file(path, drives_file_limit, &content);
    if (!problem.empty()) {
        if (problems != nullptr)
            problems->push_back(problem);
        return false;
    }
    std::istringstream file(content);
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        const std::string text = trimmed(line.substr(0, line.find('#')));
        if (text.empty())
            continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (text.size() < 3 || !is_ascii_letter(text[0]) || text[1] != ':') {
            if (problems != nullptr)
                problems->push_back(where + "expected \"letter: directory\", got \"" + text + "\"");
            continue;
        }
        const std::string dir = trimmed(text.substr(2));
        if (dir.empty()) {
            if (problems != nullptr)
                problems->push_back(where + "no directory for " + text.substr(0, 2));
            continue;
        }
        // "a: image PATH": the letter is a floppy disk image file.
        if (dir.rfind("image", 0) == 0 && dir.size() > 5 && (dir[5] == ' ' || dir[5] == '\t')) {
            const std::string image = trimmed(dir.substr(5));
            std::string why;
            if (!drives_set_image(text[0], image, &why) && problems != nullptr)
                problems->push_back(where + why);
            continue;
        }
        if (!hostfs::usable_dir(dir) || !drives_set(text[0], dir)) {
            if (problems != nullptr)
                problems->push_back(where + "\"" + dir + "\" is not a readable directory");
        }
    }
    return true;
}
