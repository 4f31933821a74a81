// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's files include one another without a cycle: a file NAME.h or NAME.cpp of
// hosts/cli is one node NAME, and each #include "hosts/cli/OTHER.h" an edge to OTHER.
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
using Graph = std::map<std::string, std::set<std::string>>;

// Collects the edges line by line with a regex. The stem folds NAME.h and NAME.cpp into one node,
// so what either file includes lands in the same set.
Graph include_graph(const fs::path& folder) {
    Graph graph;
    const std::regex include(R"re(#include "hosts/cli/([A-Za-z0-9_]+)\.h")re");
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string node = entry.path().stem().string();
        std::ifstream in(entry.path());
        std::string line;
        // Creates the node even when the file includes nothing, so the layout test can look a file
        // up by name.
        graph[node];
        while (std::getline(in, line)) {
            std::smatch match;
            // A NAME.cpp including its own NAME.h would be an edge from the node to itself and be
            // reported as a cycle.
            if (std::regex_search(line, match, include) && match[1] != node) {
                graph[node].insert(match[1]);
            }
        }
    }
    return graph;
}

// A cycle through the graph as "a -> b -> a", or "" when there is none.
std::string find_cycle(const Graph& graph) {
    // A node without an entry reads as 0 through operator[], which stands for not visited yet.
    std::map<std::string, int> state; // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string found;
    auto visit = [&](auto&& self, const std::string& node) -> void {
        state[node] = 1;
        path.push_back(node);
        const auto edges = graph.find(node);
        for (const std::string& next :
             edges != graph.end() ? edges->second : std::set<std::string>{}) {
            if (!found.empty()) {
                break;
            }
            // next is still on the path, so the path from next onwards, closed with next again, is
            // the cycle.
            if (state[next] == 1) {
                for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at) {
                    found += *at + " -> ";
                }
                found += next;
            } else if (state[next] == 0) {
                self(self, next);
            }
        }
        path.pop_back();
        state[node] = 2;
    };
    for (const auto& [node, edges] : graph) {
        if (state[node] == 0 && found.empty()) {
            visit(visit, node);
        }
    }
    return found;
}

TEST(CliLayout, TheCycleFinderSeesACycle) {
    const Graph looped = {{"run", {"results"}}, {"results", {"plan"}}, {"plan", {"run"}}};
    // The map is walked in sorted order, so the search starts at plan, goes on to run and results,
    // and meets plan again while its state is 1.
    EXPECT_EQ(find_cycle(looped), "plan -> run -> results -> plan");
    // run is reached through plan and again from host; by then its state is 2, so the second visit
    // is no cycle.
    const Graph layered = {{"host", {"run", "plan"}}, {"plan", {"run"}}, {"run", {}}};
    EXPECT_EQ(find_cycle(layered), "");
}

TEST(CliLayout, FilesIncludeOneAnotherWithoutACycle) {
    const Graph graph = include_graph(fs::path(KESTROVA_SOURCE_DIR) / "hosts" / "cli");
    ASSERT_TRUE(graph.count("cli_run")) << "hosts/cli not found";
    EXPECT_EQ(find_cycle(graph), "");
}

} // namespace
