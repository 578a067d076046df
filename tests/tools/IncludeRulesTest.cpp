#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace maros {
namespace {

namespace fs = std::filesystem;

// The design's dependency rules, held over the sources' #include lines and the libraries'
// link lines of CMakeLists.txt:
// - engine/ includes nothing from shell/, story/ or study/;
// - story/ and study/ never include each other;
// - shell/ includes neither (shell/main.cpp, which registers every subsystem's scenes, aside);
// - a subsystem library links a third-party library only when its own sources include that
//   library's headers, and every third-party header its sources include comes from a library
//   it links (itself or through the subsystem libraries it links).

const fs::path root = MAROS_SOURCE_DIR;
const char* const subsystems[] = {"engine", "shell", "story", "study"};

struct Include {
    fs::path file;  // relative to the root
    int line = 0;
    std::string target;  // as written between the quotes or the angle brackets
    bool quoted = false;
};

std::vector<fs::path> sourcesUnder(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root / folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string extension = it->path().extension().string();
        if (it->is_regular_file() && (extension == ".cpp" || extension == ".h")) {
            files.push_back(fs::relative(it->path(), root));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Every #include line of a file, outside /* */ comments.
std::vector<Include> includesOf(const fs::path& file) {
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    std::ifstream in(root / file);
    std::string text;
    bool inComment = false;
    for (int number = 1; std::getline(in, text); ++number) {
        if (inComment) {
            const auto end = text.find("*/");
            if (end == std::string::npos) {
                continue;
            }
            inComment = false;
            text = text.substr(end + 2);
        }
        std::smatch match;
        if (std::regex_search(text, match, directive)) {
            found.push_back({file, number, match[2].str(), match[1].str() == "\""});
        } else if (const auto open = text.find("/*");
                   open != std::string::npos && text.find("*/", open) == std::string::npos) {
            inComment = true;
        }
    }
    return found;
}

// The top folder of the source a quoted include names: resolved beside the including file
// first (as the compiler does), else from the root; empty when it is neither.
std::string subsystemOf(const Include& include) {
    fs::path resolved = (root / include.file).parent_path() / include.target;
    if (!fs::exists(resolved)) {
        resolved = root / include.target;
    }
    const fs::path relative =
        fs::weakly_canonical(resolved).lexically_relative(fs::weakly_canonical(root));
    return relative.empty() || *relative.begin() == ".." ? std::string()
                                                         : relative.begin()->string();
}

// Whether a file of subsystem `from` may include a source of subsystem `to`.
bool allowed(const fs::path& file, const std::string& from, const std::string& to) {
    if (to.empty() || to == from || to == "engine") {
        return true;
    }
    if (from == "engine") {
        return false;
    }
    if (from == "shell") {
        return file == fs::path("shell/main.cpp");
    }
    return to == "shell";  // story and study lean on shell only
}

TEST(IncludeRules, TheRuleTable) {
    const struct {
        const char* file;
        const char* to;
        bool ok;
    } cases[] = {
        {"engine/a.cpp", "engine", true},  {"engine/a.cpp", "shell", false},
        {"engine/a.h", "study", false},    {"engine/a.h", "story", false},
        {"shell/a.cpp", "study", false},   {"shell/a.cpp", "story", false},
        {"shell/main.cpp", "study", true}, {"shell/main.cpp", "story", true},
        {"study/a.cpp", "shell", true},    {"study/a.cpp", "story", false},
        {"story/a.cpp", "study", false},   {"story/a.cpp", "engine", true},
        {"shell/a.h", "", true},  // a system or third-party header found by quotes
    };
    for (const auto& c : cases) {
        const fs::path file = c.file;
        EXPECT_EQ(allowed(file, file.begin()->string(), c.to), c.ok) << c.file << " -> " << c.to;
    }
}

TEST(IncludeRules, SubsystemsIncludeOnlyWhatTheDesignAllows) {
    int seen = 0;
    bool sawMainRegisterStudy = false;
    for (const char* subsystem : subsystems) {
        for (const fs::path& file : sourcesUnder(subsystem)) {
            for (const Include& include : includesOf(file)) {
                if (!include.quoted) {
                    continue;
                }
                ++seen;
                const std::string to = subsystemOf(include);
                sawMainRegisterStudy =
                    sawMainRegisterStudy || (file == fs::path("shell/main.cpp") && to == "study");
                EXPECT_TRUE(allowed(file, subsystem, to))
                    << file.string() << ":" << include.line << " includes \"" << include.target
                    << "\" (" << to << "/), which " << subsystem << "/ may not include";
            }
        }
    }
    // The scan reads the tree: it meets the one place that includes every subsystem.
    EXPECT_GT(seen, 100);
    EXPECT_TRUE(sawMainRegisterStudy);
}

// Third-party libraries the subsystem libraries may link, each known by its headers.
const std::map<std::string, std::vector<std::string>> headersOf = {
    {"PkgConfig::SDL2", {"SDL.h", "SDL_"}},
    {"SQLite::SQLite3", {"sqlite3.h"}},
    {"nlohmann_json::nlohmann_json", {"nlohmann/"}},
    {"utf8cpp", {"utf8.h", "utf8/"}},
    {"Threads::Threads",
     {"thread", "mutex", "shared_mutex", "condition_variable", "future", "pthread.h"}},
};

// An entry ending in '/' or '_' names the headers that start with it; any other, one header.
bool fromLibrary(const std::string& header, const std::string& library) {
    for (const std::string& entry : headersOf.at(library)) {
        const bool prefix = entry.back() == '/' || entry.back() == '_';
        if (prefix ? header.starts_with(entry) : header == entry) {
            return true;
        }
    }
    return false;
}

struct Library {
    std::string folder;
    std::vector<std::string> links;
};

// The maros_library(NAME DIR [EXCLUDE ...] [LINK ...]) calls of CMakeLists.txt.
std::map<std::string, Library> subsystemLibraries() {
    std::ifstream in(root / "CMakeLists.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string cmake = text.str();
    static const std::regex call(R"(\bmaros_library\(\s*(\w+)\s+(\S+)([^)]*)\))");
    std::map<std::string, Library> libraries;
    for (std::sregex_iterator it(cmake.begin(), cmake.end(), call), end; it != end; ++it) {
        Library library{(*it)[2].str(), {}};
        std::istringstream words((*it)[3].str());
        bool linking = false;
        for (std::string word; words >> word;) {
            if (word == "LINK" || word == "EXCLUDE") {
                linking = word == "LINK";
            } else if (linking) {
                library.links.push_back(word);
            }
        }
        libraries[(*it)[1].str()] = library;
    }
    return libraries;
}

TEST(LinkRules, LibrariesLinkWhatTheirSourcesUse) {
    const std::map<std::string, Library> libraries = subsystemLibraries();
    ASSERT_TRUE(libraries.contains("maros_engine"));
    ASSERT_TRUE(libraries.contains("maros_shell"));
    // Third-party libraries reached through a library's links, itself included.
    std::function<std::set<std::string>(const std::string&)> reached =
        [&](const std::string& name) {
            std::set<std::string> out;
            for (const std::string& link : libraries.at(name).links) {
                if (libraries.contains(link)) {
                    const std::set<std::string> more = reached(link);
                    out.insert(more.begin(), more.end());
                } else {
                    out.insert(link);
                }
            }
            return out;
        };
    for (const auto& [name, library] : libraries) {
        std::map<std::string, std::string> usedBy;  // library -> a file that includes it
        for (const fs::path& file : sourcesUnder(library.folder)) {
            if (name == "maros_shell" && file == fs::path("shell/main.cpp")) {
                continue;  // the app's entry is no part of the library
            }
            for (const Include& include : includesOf(file)) {
                for (const auto& [third, headers] : headersOf) {
                    if (!include.quoted && fromLibrary(include.target, third)) {
                        usedBy.emplace(third, file.string() + ":" + std::to_string(include.line));
                    }
                }
            }
        }
        for (const std::string& link : library.links) {
            if (headersOf.contains(link)) {
                EXPECT_TRUE(usedBy.contains(link))
                    << name << " links " << link << ", which nothing under " << library.folder
                    << "/ includes";
            }
        }
        const std::set<std::string> available = reached(name);
        for (const auto& [third, where] : usedBy) {
            EXPECT_TRUE(available.contains(third)) << where << " includes a header of " << third
                                                   << ", which " << name << " does not link";
        }
    }
}

}  // namespace
}  // namespace maros
