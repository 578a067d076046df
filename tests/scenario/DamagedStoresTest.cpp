#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/system/Native.h"
#include "scenario/AppHarness.h"
#include "shell/UserStore.h"

namespace maros {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path corpus = fs::path(MAROS_FIXTURE_DIR) / "damaged";

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string fixture(const std::string& file, const std::string& name) {
    return readBytes(corpus / file / name);
}

// The good table of the corpus with one more top-level key holding `padding` characters.
std::string padded(const std::string& file, std::size_t padding) {
    Json table = Json::parse(fixture(file, "good.json"));
    table["padding"] = std::string(padding, 'x');
    return table.dump();
}

const std::string longName = [] {
    std::string name;
    for (int i = 0; i < 10000; ++i) {
        name += i % 2 == 0 ? "あ" : "a";
    }
    return name;
}();

enum class Found {
    SetAside,    // unreadable: moved aside, a fresh table (or the previous generation) taken
    ReadAsIs,    // read: the file is left as it was until the player saves
    CannotSave,  // cannot be written: the player is told at the first save
    Unread       // something else stands in its place: left there, the app goes on without it
};

// How a case's documents folder is made: the file's bytes, or something else in its place.
enum class Place { Bytes, Directory, ReadOnlyFile, ReadOnlyFolder };

struct StoredCase {
    std::string file;   // users.json, kiniiri.json or sounds.json
    std::string name;   // the corpus file, or a made case's name
    std::string bytes;  // what lies in the documents folder
    Found found;
    bool withPrevious = false;  // a good previous generation lies beside it
    Place place = Place::Bytes;
    // users.json: slot 2's name afterwards; sounds.json: the volumes in percent afterwards.
    std::string slot2 = "たろう";
    double master = 100, music = 30;
};

// Makes what the case finds in the documents folder. Root ignores file modes, so a folder
// that cannot be written is one where a directory stands in place of every temporary file a
// save writes (and its mode says read-only for anyone else).
void lay(const StoredCase& c, const fs::path& documents) {
    const fs::path target = documents / c.file;
    if (c.place == Place::Directory) {
        fs::create_directories(target / "inside");
    } else {
        std::ofstream(target, std::ios::binary) << c.bytes;
    }
    if (c.withPrevious) {
        std::ofstream(documents / (c.file + ".previous")) << fixture(c.file, "good.json");
    }
    if (c.place == Place::ReadOnlyFile) {
        fs::permissions(target,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    if (c.place == Place::ReadOnlyFolder) {
        for (const char* table : {"users.json", "kiniiri.json", "sounds.json"}) {
            for (const char* kept : {"", ".previous"}) {
                fs::create_directories(documents / (std::string(table) + kept + ".tmp"));
            }
        }
        fs::permissions(documents, fs::perms::owner_read | fs::perms::owner_exec);
    }
}

void PrintTo(const StoredCase& c, std::ostream* out) {
    *out << c.file << "/" << c.name;
}

class DamagedStores : public testing::TestWithParam<StoredCase> {};

// Every stored file of the corpus: the app reaches the save slots; an unreadable file's bytes
// are kept aside and the player told (the volumes just start again); a readable one is left as
// it was; the previous generation is taken when there is one. Then a user is made in slot 3:
// what was readable is still there after a restart, or the player is told it cannot be saved.
TEST_P(DamagedStores, TheAppStartsKeepsWhatItCouldReadAndTellsWhatItCouldNotSave) {
    const StoredCase& c = GetParam();
    test::AppHarness harness("stored-" + c.name);
    const fs::path documents = harness.documentsPath();
    // The folder is made writable again before it is removed.
    struct Writable {
        fs::path folder;
        ~Writable() { fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add); }
    } writable{documents};
    lay(c, documents);
    harness.standIn("modemenucontroller");
    harness.start();
    harness.run("expect scene loginmenu");

    const bool told = c.found == Found::SetAside && c.file != "sounds.json";
    EXPECT_EQ(harness.engine().native().alertOpen(), told);
    if (told) {
        harness.run("expect alert お知らせ\nalert 1\nwait 100");
    }
    if (c.found == Found::SetAside) {
        EXPECT_EQ(readBytes(documents / (c.file + ".damaged-1")), c.bytes);
    } else {
        EXPECT_FALSE(fs::exists(documents / (c.file + ".damaged-1")));
    }
    if (c.place == Place::Bytes && c.found == Found::ReadAsIs) {
        EXPECT_EQ(readBytes(documents / c.file), c.bytes);
    }
    if (c.withPrevious) {
        EXPECT_EQ(readBytes(documents / c.file), fixture(c.file, "good.json"));
    }
    if (c.file == "sounds.json") {
        EXPECT_NEAR(harness.engine().audio().masterVolume() * 100, c.master, 1e-9);
        EXPECT_NEAR(harness.engine().audio().volume(1) * 100, c.music, 1e-9);
    }
    if (c.file == "users.json") {
        harness.run("expect text \"" + c.slot2 + "\"");
    }

    harness.run(
        "tap place3\nwait 400\nexpect scene usercreator\ntap namefield\ntype はなこ\n"
        "submit\nwait 100\ntap OKbtn\nwait 100");
    if (c.found == Found::CannotSave) {
        harness.run("expect alert 保存できません\nalert 1");
        return;
    }
    EXPECT_FALSE(harness.engine().native().alertOpen());
    harness.run("wait 800\nexpect scene loginmenu");
    harness.restart();
    harness.run("expect scene loginmenu\nexpect text はなこ");
    EXPECT_FALSE(harness.engine().native().alertOpen());
    if (c.file == "users.json") {
        harness.run("expect text \"" + c.slot2 + "\"");
        // Keys the app does not know survive its saves.
        const Json found = Json::parse(c.bytes, nullptr, false);
        const Json now = harness.readDocument("users.json");
        if (c.found == Found::ReadAsIs && found.is_object()) {
            for (const auto& [key, value] : found.items()) {
                EXPECT_TRUE(now.contains(key)) << key;
            }
        }
    } else if (c.found == Found::ReadAsIs && c.place == Place::Bytes) {
        EXPECT_EQ(readBytes(documents / c.file), c.bytes);
    }
    if (c.found == Found::SetAside) {
        EXPECT_EQ(readBytes(documents / (c.file + ".damaged-1")), c.bytes);
    }
    if (c.place == Place::Directory) {
        EXPECT_TRUE(fs::is_directory(documents / c.file / "inside"));
    }
}

std::vector<StoredCase> corpusCases() {
    std::vector<StoredCase> cases;
    auto add = [&cases](const std::string& file, const std::string& name, Found found) {
        cases.push_back({file, name, fixture(file, name + ".json"), found});
        return &cases.back();
    };
    auto addMade = [&cases](const std::string& file, const std::string& name, std::string bytes,
                            Found found, Place place = Place::Bytes) {
        cases.push_back({file, name, std::move(bytes), found, false, place});
        return &cases.back();
    };
    const char* unreadable[] = {"truncated-at-the-first-byte",
                                "truncated-before-the-last-brace",
                                "empty",
                                "not-json",
                                "a-list",
                                "a-number",
                                "null"};
    for (const std::string file : {"users.json", "kiniiri.json", "sounds.json"}) {
        for (const char* name : unreadable) {
            add(file, name, Found::SetAside);
        }
        for (const char* name : {"truncated-before-the-last-brace", "a-list"}) {
            StoredCase* c = add(file, name, Found::SetAside);
            c->name += "-with-previous";
            c->withPrevious = true;
        }
        for (const char* name : {"extra-keys", "good"}) {
            add(file, name, Found::ReadAsIs);
        }
        add(file, "missing-keys", Found::ReadAsIs);
        add(file, "wrong-types", Found::ReadAsIs);
        add(file, "huge-numbers", Found::ReadAsIs);
        add(file, "negative-numbers", Found::ReadAsIs);
        addMade(file, "ten-megabytes", padded(file, 10 << 20), Found::ReadAsIs);
        addMade(file, "nested-too-deep", std::string(100000, '[') + std::string(100000, ']'),
                Found::SetAside);
        // Only users.json is saved by making a user; the other two are then left unwritten.
        addMade(file, "a-directory", "", file == "users.json" ? Found::CannotSave : Found::Unread,
                Place::Directory);
        addMade(file, "read-only-file", fixture(file, "good.json"), Found::ReadAsIs,
                Place::ReadOnlyFile);
        addMade(file, "read-only-folder", fixture(file, "good.json"), Found::CannotSave,
                Place::ReadOnlyFolder);
    }
    add("users.json", "truncated-inside-a-character", Found::SetAside);
    add("users.json", "a-string", Found::SetAside);
    add("users.json", "invalid-utf8-in-a-name", Found::SetAside);
    add("kiniiri.json", "truncated-inside-a-character", Found::SetAside);
    add("kiniiri.json", "invalid-utf8-in-a-card", Found::SetAside);
    add("sounds.json", "truncated-inside-a-number", Found::SetAside);
    add("sounds.json", "beyond-a-double", Found::SetAside);
    add("sounds.json", "invalid-utf8-in-a-key", Found::SetAside);
    Json withLongName = Json::parse(fixture("users.json", "good.json"));
    withLongName["user2"]["name"] = longName;
    addMade("users.json", "a-name-of-ten-thousand-characters", withLongName.dump(), Found::ReadAsIs)
        ->slot2 = longName;

    // What each case leaves on the save slots and in the volumes.
    for (StoredCase& c : cases) {
        const bool unread = c.found == Found::SetAside || c.place == Place::Directory;
        if (c.file == "users.json" && unread && !c.withPrevious) {
            c.slot2 = std::string(UserStore::emptyName);
        }
        if (c.file == "users.json" && c.name == "wrong-types") {
            c.slot2 = std::string(UserStore::unnamed);
        }
        if (c.file == "sounds.json" && (!unread || c.withPrevious)) {
            c.master = 40;
            c.music = 20;
        }
    }
    auto volumes = [&cases](const std::string& name, double master, double music) {
        for (StoredCase& c : cases) {
            if (c.file == "sounds.json" && c.name == name) {
                c.master = master;
                c.music = music;
            }
        }
    };
    volumes("wrong-types", 100, 30);
    volumes("missing-keys", 100, 20);
    volumes("huge-numbers", 100, 100);
    volumes("negative-numbers", 0, 0);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedStores, testing::ValuesIn(corpusCases()),
                         [](const testing::TestParamInfo<StoredCase>& info) {
                             std::string name = info.param.file + "_" + info.param.name;
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

// Every file of the corpus is one of the cases above.
TEST(DamagedStoresCorpus, EveryFixtureIsACase) {
    std::set<std::string> used;
    for (const StoredCase& c : corpusCases()) {
        used.insert(c.file + "/" + c.name + ".json");
    }
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (entry.is_regular_file()) {
            const std::string file = fs::relative(entry.path(), corpus).generic_string();
            EXPECT_TRUE(used.contains(file)) << file << " is in no case";
        }
    }
}

}  // namespace
}  // namespace maros
