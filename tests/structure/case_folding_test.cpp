// SPDX-License-Identifier: GPL-3.0-or-later
// Case is folded by platform/ascii_case.h only: the C library's tolower and toupper follow the
// locale, which the desktop host sets to the user's, so a name would fold one way there and
// another in the tests and on the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::regex LOCALE_FOLD(R"re(\bto(lower|upper)\s*\()re");

bool folds_by_locale(const std::string& line) {
    return std::regex_search(line, LOCALE_FOLD);
}

TEST(CaseFolding, TellsTheLocaleFoldsFromTheAsciiOnes) {
    struct Row {
        const char* line;
        bool locale;
    };
    const Row rows[] = {
        {"c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));", true},
        {"return toupper(c) == 'A';", true},
        {"const char letter = ascii_lower(text[i]);", false},
        {"const std::string name = ascii_uppered(text);", false},
        {"QString lower = text.toLower();", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(folds_by_locale(row.line), row.locale) << row.line;
    }
}

// Every .cpp and .h of the tree but the build folders, as "file:line: text".
std::vector<std::string> locale_folds_in_tree() {
    const fs::path root(KESTROVA_SOURCE_DIR);
    std::vector<std::string> found;
    for (const fs::directory_entry& top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || name.rfind("build", 0) == 0 || name.front() == '.') {
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top.path())) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") {
                continue;
            }
            const std::string file = fs::relative(entry.path(), root).generic_string();
            if (file == "tests/structure/case_folding_test.cpp") {
                continue;
            }
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                if (folds_by_locale(line)) {
                    found.push_back(file + ":" + std::to_string(number) + ": " + line);
                }
            }
        }
    }
    return found;
}

TEST(CaseFolding, NoFileFoldsCaseByTheLocale) {
    std::string found;
    for (const std::string& line : locale_folds_in_tree()) {
        found += line + "\n";
    }
    EXPECT_EQ(found, "") << "fold with platform/ascii_case.h instead";
}

} // namespace
