// The folders of src/ stand in floors: a folder includes only folders below it, so no two folders include
// each other, directly or around a longer way. This reads every source file's quoted includes and fails on
// a cycle between folders, naming the includes behind each edge of it. A folder is a directory path:
// `sales` and `sales/ui` are two folders.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// The includes from one folder into another: "sales/ui/tfxsgl1.cpp -> app/ui/tfmain1.h".
using Edges = std::map<std::string, std::map<std::string, std::vector<std::string>>>;

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

/// The quoted include of a line (`#include "store/money.h"`), or empty.
std::string quotedInclude(const std::string& line)
{
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#')
        return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0)
        return {};
    const auto open = line.find('"', i + 7);
    if (open == std::string::npos)
        return {};
    const auto close = line.find('"', open + 1);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

/// Folder-to-folder includes of the tree at root; includes of files not in the tree are left out.
Edges includeEdges(const fs::path& root)
{
    Edges edges;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp")
            continue;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        const std::string from = folderOf(file);
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            const std::string target = quotedInclude(line);
            if (target.empty() || !fs::exists(root / target))
                continue;
            const std::string to = folderOf(target);
            if (to != from)
                edges[from][to].push_back(file + " -> " + target);
        }
    }
    return edges;
}

/// The groups of folders that reach each other (Tarjan's strongly connected components of two or more).
std::vector<std::vector<std::string>> cycles(const Edges& edges)
{
    std::set<std::string> nodes;
    for (const auto& [from, tos] : edges) {
        nodes.insert(from);
        for (const auto& to : tos)
            nodes.insert(to.first);
    }
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> out;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        if (const auto it = edges.find(v); it != edges.end()) {
            for (const auto& to : it->second) {
                const std::string& w = to.first;
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        if (low[v] == index[v]) {
            std::vector<std::string> group;
            std::string w;
            do {
                w = stack.back();
                stack.pop_back();
                onStack.erase(w);
                group.push_back(w);
            } while (w != v);
            if (group.size() > 1) {
                std::sort(group.begin(), group.end());
                out.push_back(group);
            }
        }
    };
    for (const std::string& v : nodes)
        if (!index.count(v))
            visit(v);
    return out;
}

/// The shortest way from one folder to another through the group's folders (both ends included), or none.
std::vector<std::string> shortestWay(const Edges& edges, const std::set<std::string>& group,
                                     const std::string& from, const std::string& to)
{
    std::map<std::string, std::string> cameFrom{{from, std::string()}};
    std::vector<std::string> queue{from};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const std::string v = queue[i];
        if (v == to) {
            std::vector<std::string> way;
            for (std::string w = to; !w.empty(); w = cameFrom[w])
                way.insert(way.begin(), w);
            return way;
        }
        if (const auto it = edges.find(v); it != edges.end())
            for (const auto& next : it->second)
                if (group.count(next.first) && !cameFrom.count(next.first)) {
                    cameFrom[next.first] = v;
                    queue.push_back(next.first);
                }
    }
    return {};
}

/// The cycles of a group of folders that reach each other: for every include between two of them, the
/// shortest way back, each cycle once, with the first include behind each of its edges.
std::string describe(const std::vector<std::string>& group, const Edges& edges)
{
    const std::set<std::string> members(group.begin(), group.end());
    std::set<std::vector<std::string>> seen;
    std::ostringstream s;
    for (const std::string& from : group) {
        const auto it = edges.find(from);
        if (it == edges.end())
            continue;
        for (const auto& next : it->second) {
            if (!members.count(next.first))
                continue;
            std::vector<std::string> cycle = shortestWay(edges, members, next.first, from);
            if (cycle.empty())
                continue;
            // The same cycle entered at another folder is the same cycle.
            std::vector<std::string> key = cycle;
            std::rotate(key.begin(), std::min_element(key.begin(), key.end()), key.end());
            if (!seen.insert(key).second)
                continue;
            cycle.insert(cycle.begin(), from);
            s << "cycle:";
            for (const std::string& f : cycle)
                s << ' ' << f;
            s << '\n';
            for (std::size_t i = 0; i + 1 < cycle.size(); ++i) {
                const auto& includes = edges.at(cycle[i]).at(cycle[i + 1]);
                s << "  " << includes.front();
                if (includes.size() > 1)
                    s << " (and " << includes.size() - 1 << " more)";
                s << '\n';
            }
        }
    }
    return s.str();
}

Edges edgesOf(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    Edges e;
    for (const auto& [from, to] : pairs)
        e[from][to].push_back(from + "/x.cpp -> " + to + "/y.h");
    return e;
}

} // namespace

TEST(Floors, CyclesAreFoundAroundAnyWay)
{
    const struct
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> edges;
        std::vector<std::vector<std::string>> expected;
    } cases[] = {
        {"floors", {{"ui", "store"}, {"store", "db"}, {"sales/ui", "ui"}, {"sales/ui", "sales"}}, {}},
        {"two folders", {{"app", "store"}, {"store", "app"}, {"store", "db"}}, {{"app", "store"}}},
        {"around three",
         {{"ui", "printing/ui"}, {"printing/ui", "app/ui"}, {"app/ui", "ui"}, {"app/ui", "db"}},
         {{"app/ui", "printing/ui", "ui"}}},
        {"two apart", {{"a", "b"}, {"b", "a"}, {"c", "d"}, {"d", "c"}, {"b", "c"}}, {{"a", "b"}, {"c", "d"}}},
    };
    for (const auto& c : cases) {
        auto found = cycles(edgesOf(c.edges));
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

TEST(Floors, NoFolderOfTheSourcesIncludesItselfAround)
{
    const fs::path root = fs::path(KELVARA_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(root)) << root;
    const Edges edges = includeEdges(root);
    // The tree is read at all: the families include the data layer.
    ASSERT_TRUE(edges.count("ui") && edges.at("ui").count("db"));
    std::string report;
    for (const auto& group : cycles(edges))
        report += describe(group, edges);
    EXPECT_TRUE(report.empty()) << report;
}
