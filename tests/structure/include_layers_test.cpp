// SPDX-License-Identifier: GPL-3.0-or-later
// The program's folders include one another from the top down only (the shell, the Convert
// dialog, the dialogs it owns, then the engine and what every dialog shares), and no two of its
// files include each other round a circle; nor do those of the script host.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder's level: a folder includes only its own files and those of folders below it. The
// platform and the resources lie below the whole program.
struct Layer {
    const char* folder;
    int level;
};

constexpr Layer LAYERS[] = {
    {"shell", 5},  {"convert_dialog", 4}, {"goldfinger", 3}, {"multigd", 3},
    {"engine", 2}, {"dialogs", 2},        {"platform", 1},   {"resources", 1},
};

// The folders that hold the program's own code.
const std::vector<std::string> PROGRAM_FOLDERS = {"shell",   "convert_dialog", "goldfinger",
                                                  "multigd", "engine",         "dialogs"};

// One #include "..." of a file, both as paths from the top of the tree.
struct Include {
    std::string file;
    std::string included;
};

std::string folder_of(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// The file's name without its extension: a header and the .cpp that defines it are one module.
std::string module_of(const std::string& path) {
    return path.substr(0, path.rfind('.'));
}

int level_of(const std::string& folder) {
    for (const Layer& layer : LAYERS) {
        if (folder == layer.folder) {
            return layer.level;
        }
    }
    return -1;
}

// Every include that reaches sideways or up, or out of the program to a folder of no level
// (a host, the command line's libraries, the tests), as "file includes included".
std::vector<std::string> layer_faults(const std::vector<Include>& includes) {
    std::vector<std::string> faults;
    for (const Include& include : includes) {
        const std::string from = folder_of(include.file);
        const std::string to = folder_of(include.included);
        const int below = level_of(to);
        if (from != to && (below < 0 || below >= level_of(from))) {
            faults.push_back(include.file + " includes " + include.included);
        }
    }
    return faults;
}

// A circle of modules, each including the next, its first module repeated at its end; empty
// when there is none.
std::vector<std::string> module_circle(const std::vector<Include>& includes) {
    std::map<std::string, std::set<std::string>> edges;
    for (const Include& include : includes) {
        const std::string from = module_of(include.file);
        const std::string to = module_of(include.included);
        if (from != to) {
            edges[from].insert(to);
        }
    }
    std::map<std::string, int> state; // 1 on the path being walked, 2 done
    std::vector<std::string> path;
    std::vector<std::string> circle;
    auto walk = [&](auto&& self, const std::string& module) -> void {
        state[module] = 1;
        path.push_back(module);
        for (const std::string& next : edges[module]) {
            if (!circle.empty()) {
                break;
            }
            if (state[next] == 1) {
                circle.assign(std::find(path.begin(), path.end(), next), path.end());
                circle.push_back(next);
            } else if (state[next] == 0) {
                self(self, next);
            }
        }
        path.pop_back();
        state[module] = 2;
    };
    for (const auto& [module, targets] : edges) {
        if (circle.empty() && state[module] == 0) {
            walk(walk, module);
        }
    }
    return circle;
}

// The includes of every .cpp and .h below the given folders, read from the source tree.
std::vector<Include> includes_below(const std::vector<std::string>& folders) {
    const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> includes;
    for (const std::string& folder : folders) {
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(fs::path(KESTROVA_SOURCE_DIR) / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") {
                continue;
            }
            const std::string file =
                fs::relative(entry.path(), KESTROVA_SOURCE_DIR).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(in, line)) {
                if (std::regex_search(line, match, quoted)) {
                    includes.push_back({file, match[1]});
                }
            }
        }
    }
    return includes;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

struct LayerCase {
    const char* name;
    std::vector<Include> includes;
    std::vector<std::string> faults;
};

TEST(IncludeLayers, FindsEveryIncludeThatIsNotDownward) {
    const LayerCase cases[] = {
        {"down_and_within_a_folder",
         {{"shell/main_window.cpp", "convert_dialog/convert_dialog.h"},
          {"convert_dialog/file_list.cpp", "convert_dialog/file_list.h"},
          {"goldfinger/gold_dialog.cpp", "dialogs/run_dialog.h"},
          {"engine/frame.cpp", "platform/win16.h"},
          {"dialogs/format_choice.cpp", "resources/ids.h"}},
         {}},
        {"up_a_level",
         {{"goldfinger/gold_dialog.cpp", "convert_dialog/file_list.h"}},
         {"goldfinger/gold_dialog.cpp includes convert_dialog/file_list.h"}},
        {"two_levels_up",
         {{"engine/frame.cpp", "shell/main_window.h"}},
         {"engine/frame.cpp includes shell/main_window.h"}},
        // Folders of one level know nothing of each other.
        {"sideways",
         {{"multigd/multigd.cpp", "goldfinger/gold_code.h"},
          {"engine/sources.cpp", "dialogs/shared_state.h"}},
         {"multigd/multigd.cpp includes goldfinger/gold_code.h",
          "engine/sources.cpp includes dialogs/shared_state.h"}},
        {"out_of_the_program",
         {{"engine/names.cpp", "hosts/cli/cli_run.h"}, {"shell/winmain.cpp", "romid/layout.h"}},
         {"engine/names.cpp includes hosts/cli/cli_run.h",
          "shell/winmain.cpp includes romid/layout.h"}},
    };
    for (const LayerCase& c : cases) {
        EXPECT_EQ(layer_faults(c.includes), c.faults) << c.name;
    }
}

struct CircleCase {
    const char* name;
    std::vector<Include> includes;
    std::vector<std::string> circle;
};

TEST(IncludeLayers, FindsACircleOfModules) {
    const CircleCase cases[] = {
        {"a_chain",
         {{"engine/a.cpp", "engine/b.h"},
          {"engine/b.cpp", "engine/c.h"},
          {"engine/a.h", "engine/c.h"}},
         {}},
        // A header and its .cpp are one module, so that including one's own header is no circle.
        {"own_header", {{"engine/a.cpp", "engine/a.h"}}, {}},
        // Through the .cpp files: each defines what the other's header declares.
        {"two_modules",
         {{"engine/a.cpp", "engine/b.h"}, {"engine/b.cpp", "engine/a.h"}},
         {"engine/a", "engine/b", "engine/a"}},
        {"three_modules_across_folders",
         {{"shell/s.cpp", "engine/e.h"},
          {"engine/e.h", "dialogs/d.h"},
          {"dialogs/d.cpp", "shell/s.h"}},
         {"dialogs/d", "shell/s", "engine/e", "dialogs/d"}},
    };
    for (const CircleCase& c : cases) {
        EXPECT_EQ(module_circle(c.includes), c.circle) << c.name;
    }
}

TEST(IncludeLayers, TheProgramIncludesDownwardOnlyAndWithoutACircle) {
    const std::vector<Include> includes = includes_below(PROGRAM_FOLDERS);
    ASSERT_FALSE(includes.empty());
    EXPECT_EQ(joined(layer_faults(includes)), "");
    EXPECT_EQ(joined(module_circle(includes)), "");
}

// The command line's own test (tests/cli/include_graph_test.cpp) keeps hosts/cli so.
TEST(IncludeLayers, TheScriptHostsFilesIncludeOneAnotherWithoutACircle) {
    const std::vector<Include> includes = includes_below({"hosts/script"});
    ASSERT_FALSE(includes.empty());
    EXPECT_EQ(joined(module_circle(includes)), "");
}

} // namespace
