/*
 * Exercises TableStorage, which keeps JSON tables as files in one folder, against a real temporary
 * folder. Tests save or plant raw bytes, load, and then compare file contents and the folder's
 * full listing, so stray files are noticed as well as wrong values. The rules held throughout are
 * that a save replaces a file whole and keeps the good one before it as ".previous", that
 * unreadable files are moved to a numbered ".damaged-" name instead of being overwritten, and that
 * a failed save reports a message. The fixture also captures the log, since some tests depend on
 * what was reported.
 */
#include "engine/storage/TableStorage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/JsonParse.h"

namespace maros {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

class TableStorageTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // string holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "maros-storage-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The sink captures this fixture, so TearDown has to put the earlier one back before the
        // fixture is destroyed; otherwise a later log call would write into a dead object.
        previousSink = setLogSink(
            [this](LogLevel level, const std::string& message) { log.push_back(message); });
    }
    void TearDown() override {
        setLogSink(previousSink);
        fs::remove_all(folder);
    }

    void writeRaw(const std::string& name, const std::string& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before the storage looks at it. An existing file is truncated.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::string readRaw(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> files() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no set order; sorting lets tests compare the whole listing with
        // a literal. Subfolders are listed too.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    std::vector<std::string> log;
    LogSink previousSink;
};

TEST_F(TableStorageTest, AbsentFileLoadsAsNothing) {
    TableStorage storage(folder);
    EXPECT_FALSE(storage.load("users.json").has_value());
    EXPECT_FALSE(storage.exists("users.json"));
    EXPECT_TRUE(files().empty());
}

TEST_F(TableStorageTest, RoundTripKeepsValuesAndKeyOrder) {
    TableStorage storage(folder);
    ordered_json table;
    table["user2"] = {{"name", "新規登録"}, {"sex", 0}, {"record", 0}};
    table["user1"] = {{"name", "たろう"},
                      {"sc1", {{"s1", 3}, {"s2", 0}}},
                      {"statistics", ordered_json::object()}};
    table["list"] = ordered_json::array();
    ASSERT_TRUE(storage.save("users.json", table));
    // A new storage object reads the file, so the values have to come from disk and not from
    // anything the first one might hold.
    const auto loaded = TableStorage(folder).load("users.json");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, table);
    EXPECT_EQ(loaded->begin().key(), "user2");  // file order, not sorted
    EXPECT_EQ(loaded->dump(), table.dump());
    EXPECT_TRUE(storage.exists("users.json"));
}

TEST_F(TableStorageTest, SaveReplacesTheWholeFileAndLeavesNoTemporary) {
    TableStorage storage(folder);
    // nlohmann turns a braced list into an object when each element is a pair that starts with a
    // string. The outer list therefore becomes an object, while {1, 2, 3} stays an array.
    ASSERT_TRUE(
        storage.save("kiniiri.json", {{"u1", {1, 2, 3}}, {"u2", "a long value to shrink from"}}));
    ASSERT_TRUE(storage.save("kiniiri.json", {{"u3", ordered_json::array()}}));
    EXPECT_EQ(*storage.load("kiniiri.json"), (ordered_json{{"u3", ordered_json::array()}}));
    EXPECT_EQ(readRaw("kiniiri.json"), R"({"u3":[]})");
    // The generation replaced is kept beside it; no temporary file is left.
    EXPECT_EQ(readRaw("kiniiri.json.previous"),
              R"({"u1":[1,2,3],"u2":"a long value to shrink from"})");
    EXPECT_EQ(files(), (std::vector<std::string>{"kiniiri.json", "kiniiri.json.previous"}));
}

TEST_F(TableStorageTest, DamagedFileIsMovedAsideUnderAFreeNameAndReadsAsAbsent) {
    TableStorage storage(folder);
    const std::string firstDamage = "{\"user1\": {\"name\": \"た";  // cut off mid-write
    writeRaw("users.json", firstDamage);
    EXPECT_FALSE(storage.load("users.json").has_value());
    // Comparing the full listing also shows that users.json itself is gone: the file was renamed,
    // not copied.
    EXPECT_EQ(files(), (std::vector<std::string>{"users.json.damaged-1"}));
    EXPECT_EQ(readRaw("users.json.damaged-1"), firstDamage);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("users.json.damaged-1"), std::string::npos);

    // A second damaged file does not overwrite the first one set aside.
    writeRaw("users.json", "not json at all");
    EXPECT_FALSE(storage.load("users.json").has_value());
    EXPECT_EQ(files(), (std::vector<std::string>{"users.json.damaged-1", "users.json.damaged-2"}));
    EXPECT_EQ(readRaw("users.json.damaged-1"), firstDamage);
    EXPECT_EQ(readRaw("users.json.damaged-2"), "not json at all");

    // The app then creates the file afresh.
    ASSERT_TRUE(storage.save("users.json", {{"user1", 1}}));
    EXPECT_EQ(*storage.load("users.json"), (ordered_json{{"user1", 1}}));
}

TEST_F(TableStorageTest, EmptyAndInvalidUtf8FilesCountAsDamaged) {
    TableStorage storage(folder);
    writeRaw("sounds.json", "");
    writeRaw("ratefile.json", "{\"done\":\"\xFF\"}");
    EXPECT_FALSE(storage.load("sounds.json").has_value());
    EXPECT_FALSE(storage.load("ratefile.json").has_value());
    EXPECT_EQ(files(),
              (std::vector<std::string>{"ratefile.json.damaged-1", "sounds.json.damaged-1"}));
}

TEST_F(TableStorageTest, ATableThatCannotBeEncodedLeavesTheOldFile) {
    TableStorage storage(folder);
    ASSERT_TRUE(storage.save("users.json", {{"name", "ok"}}));
    // These bytes are not UTF-8, which makes nlohmann's dump throw by default; the caller sees a
    // failed result instead. The listing below shows no ".previous" and no temporary file, so
    // encoding has to succeed before the good file is touched.
    const SaveResult result = storage.save("users.json", {{"name", "\xFF\xFE"}});
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(readRaw("users.json"), R"({"name":"ok"})");
    EXPECT_EQ(files(), (std::vector<std::string>{"users.json"}));
}

TEST_F(TableStorageTest, SaveIntoAMissingFolderFailsWithAMessage) {
    // The folder is never created. Constructing a storage on it has to work, and the failure shows
    // up in the save.
    TableStorage storage(folder / "gone");
    const SaveResult result = storage.save("users.json", {{"a", 1}});
    EXPECT_FALSE(result);
    EXPECT_NE(result.message.find("users.json"), std::string::npos);
}

std::string nestedArrays(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// Files that parse (valid JSON, or nearly) but that no reader could walk safely count as damaged
// like any unreadable file: moved aside byte for byte, never left to fail every start.
TEST_F(TableStorageTest, FilesTooDeepOrOutOfRangeAreDamaged) {
    // The last row sits just past the limit: the arrays use all of jsonDepthLimit and the object
    // round them adds one more level. The 1e400 row is well-formed JSON whose number no double can
    // hold.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"users.json", "{\"user1\":" + nestedArrays(100000) + "}"},
        {"kiniiri.json", R"({"u1":[{"FRONT":1e400}]})"},
        {"sounds.json", "{\"a\":" + nestedArrays(jsonDepthLimit) + "}"},
    };
    for (const auto& [name, bytes] : damaged) {
        writeRaw(name, bytes);
    }
    TableStorage storage(folder);
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        const TableLoad<ordered_json> loaded = storage.loadWithStatus(name);
        EXPECT_FALSE(loaded.table.has_value());
        // No earlier generation was saved, so there is nothing to fall back on and the table stays
        // absent.
        EXPECT_FALSE(loaded.restoredFromPrevious);
        EXPECT_EQ(loaded.damagedMovedTo, folder / (name + ".damaged-1"));
        EXPECT_FALSE(loaded.message.empty());
        EXPECT_EQ(readRaw(name + ".damaged-1"), bytes);
        EXPECT_FALSE(fs::exists(folder / name));
    }
    // The sorted kind of table reads by the same rules.
    writeRaw("ratefile.json", nestedArrays(100000));
    EXPECT_FALSE(storage.loadSorted("ratefile.json").has_value());
    EXPECT_EQ(readRaw("ratefile.json.damaged-1"), nestedArrays(100000));
}

TEST_F(TableStorageTest, ADamagedFileGivesWayToThePreviousGenerationOnce) {
    TableStorage storage(folder);
    const ordered_json first{{"user1", {{"name", "たろう"}}}};
    const ordered_json second{{"user1", {{"name", "はなこ"}}}};
    ASSERT_TRUE(storage.save("users.json", first));
    ASSERT_TRUE(storage.save("users.json", second));
    const std::string damage = R"({"user1": {"name": "は)";
    writeRaw("users.json", damage);

    // Two saves left second in the file and first in ".previous". With second damaged, the load
    // goes back one save and returns first; the result says so and names where the damaged bytes
    // went.
    const TableLoad<ordered_json> loaded = storage.loadWithStatus("users.json");
    ASSERT_TRUE(loaded.table.has_value());
    EXPECT_EQ(*loaded.table, first);
    EXPECT_TRUE(loaded.restoredFromPrevious);
    EXPECT_EQ(loaded.damagedMovedTo, folder / "users.json.damaged-1");
    EXPECT_NE(loaded.message.find("users.json.damaged-1"), std::string::npos);
    EXPECT_EQ(readRaw("users.json.damaged-1"), damage);
    // Put back as the file, so the next load reads it plainly and reports nothing.
    EXPECT_EQ(readRaw("users.json"), first.dump());
    const TableLoad<ordered_json> again = TableStorage(folder).loadWithStatus("users.json");
    EXPECT_EQ(again.table, first);
    EXPECT_FALSE(again.restoredFromPrevious);
    EXPECT_TRUE(again.damagedMovedTo.empty());
    EXPECT_TRUE(again.message.empty());

    // A file gone while its previous generation is there is restored the same way.
    fs::remove(folder / "users.json");
    // No save has happened since the first restore, yet the previous generation is still
    // available. Restoring therefore has to copy it, not move it. Nothing was damaged this time,
    // so no set-aside path is reported.
    const TableLoad<ordered_json> gone = storage.loadWithStatus("users.json");
    EXPECT_EQ(gone.table, first);
    EXPECT_TRUE(gone.restoredFromPrevious);
    EXPECT_TRUE(gone.damagedMovedTo.empty());
}

TEST_F(TableStorageTest, OnlyAGoodGenerationIsKeptAsThePreviousOne) {
    TableStorage storage(folder);
    const ordered_json good{{"u1", ordered_json::array()}};
    ASSERT_TRUE(storage.save("kiniiri.json", good));
    ASSERT_TRUE(storage.save("kiniiri.json", good));
    writeRaw("kiniiri.json", "{\"u1\":[");  // damaged after it was loaded
    // The save has to check the file it replaces. Keeping the cut-off bytes as ".previous" would
    // push out the last good copy, so they go to ".damaged-1" and ".previous" stays as it was.
    ASSERT_TRUE(storage.save("kiniiri.json", {{"u2", 1}}));
    EXPECT_EQ(readRaw("kiniiri.json.previous"), good.dump());
    EXPECT_EQ(readRaw("kiniiri.json.damaged-1"), "{\"u1\":[");

    // A damaged previous generation is set aside too and restores nothing.
    writeRaw("kiniiri.json", "");
    writeRaw("kiniiri.json.previous", "[");
    // Both generations are unreadable now. The main file takes number 2, since 1 is in use, while
    // the previous file is numbered separately under its own name.
    const TableLoad<ordered_json> loaded = storage.loadWithStatus("kiniiri.json");
    EXPECT_FALSE(loaded.table.has_value());
    EXPECT_FALSE(loaded.restoredFromPrevious);
    EXPECT_EQ(readRaw("kiniiri.json.damaged-2"), "");
    EXPECT_EQ(readRaw("kiniiri.json.previous.damaged-1"), "[");
}

TEST_F(TableStorageTest, WhenTheNumberedNamesRunOutAnotherFreeNameIsChosen) {
    // Numbers 1 to 10000 are taken, each file holding its own number, so an overwritten one would
    // show by its content.
    for (int n = 1; n <= 10000; ++n) {
        writeRaw("users.json.damaged-" + std::to_string(n), std::to_string(n));
    }
    writeRaw("users.json", "damaged");
    const TableLoad<ordered_json> loaded = TableStorage(folder).loadWithStatus("users.json");
    ASSERT_FALSE(loaded.damagedMovedTo.empty());
    EXPECT_EQ(readRaw(loaded.damagedMovedTo.filename().string()), "damaged");
    // The suffix after the prefix is left open; the name just has to be free and recognisable as
    // damaged.
    EXPECT_EQ(loaded.damagedMovedTo.filename().string().rfind("users.json.damaged-", 0), 0u);
    for (int n : {1, 5000, 10000}) {
        EXPECT_EQ(readRaw("users.json.damaged-" + std::to_string(n)), std::to_string(n));
    }
    // The 10000 planted files plus the one set aside; users.json has moved away and no longer
    // counts.
    EXPECT_EQ(files().size(), 10001u);
}

TEST_F(TableStorageTest, TemporaryFilesLeftByAKillAreRemovedWhenOpened) {
    writeRaw("users.json", R"({"user1":1})");
    writeRaw("users.json.tmp", R"({"user1":)");  // the process died while writing it
    writeRaw("users.json.previous.tmp", "");
    fs::create_directory(folder / "folder.tmp");  // not a file the storage writes
    // Cleaning up happens in the constructor, so the leftovers have to be planted before this
    // line. The listing is checked before the first load to show that loading plays no part in it.
    TableStorage storage(folder);
    EXPECT_EQ(files(), (std::vector<std::string>{"folder.tmp", "users.json"}));
    EXPECT_EQ(*storage.load("users.json"), (ordered_json{{"user1", 1}}));
}

TEST_F(TableStorageTest, SavesThatCannotBeWrittenFailWithAMessage) {
    // A directory where the file belongs, and one where its temporary file goes.
    fs::create_directories(folder / "users.json" / "inside");
    // A directory cannot be opened as a file for writing or replaced by renaming a file onto it.
    // The "inside" folders keep both directories non-empty, so a plain remove would not clear them
    // either.
    fs::create_directories(folder / "kiniiri.json.tmp" / "inside");
    TableStorage storage(folder);
    const SaveResult overDirectory = storage.save("users.json", {{"a", 1}});
    EXPECT_FALSE(overDirectory);
    EXPECT_NE(overDirectory.message.find("users.json"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(folder / "users.json" / "inside"));

    writeRaw("kiniiri.json", R"({"u1":[]})");
    const SaveResult noTemporary = storage.saveSorted("kiniiri.json", {{"u1", 2}});
    EXPECT_FALSE(noTemporary);
    EXPECT_NE(noTemporary.message.find("kiniiri.json.tmp"), std::string::npos);
    // The failure comes while the temporary file is being opened, so the existing table must still
    // have its old bytes.
    EXPECT_EQ(readRaw("kiniiri.json"), R"({"u1":[]})");

    // A folder nobody may write in, whoever runs the test (root included).
    const SaveResult readOnly = TableStorage("/proc").save("users.json", {{"a", 1}});
    EXPECT_FALSE(readOnly);
    EXPECT_NE(readOnly.message.find("users.json"), std::string::npos);
}

// Tools that watch the log (the kill soak) learn from this line which bytes are on the disk:
// it comes once the rename is done, with the file's size and FNV-1a 64 hash, and never for a
// save that failed or for the previous generation kept beside it.
TEST_F(TableStorageTest, ACompletedSaveLogsTheSizeAndHashOfTheFile) {
    TableStorage storage(folder);
    ASSERT_TRUE(storage.save("kiniiri.json", {{"u1", ordered_json::array()}}));
    // Drops whatever the first save logged, so the comparison below also shows that replacing a
    // file logs one line, with none for ".previous".
    log.clear();
    ASSERT_TRUE(storage.save("kiniiri.json", {{"u3", ordered_json::array()}}));
    // Pins the bytes that the logged size and hash belong to: {"u3":[]} is 9 characters. Changing
    // the table means changing both numbers.
    ASSERT_EQ(readRaw("kiniiri.json"), R"({"u3":[]})");
    EXPECT_EQ(log, std::vector<std::string>{
                       "storage: saved kiniiri.json (9 bytes, fnv1a64 1bd8cd4722408f8b)"});

    fs::create_directories(folder / "users.json" / "inside");
    log.clear();
    EXPECT_FALSE(storage.save("users.json", {{"a", 1}}));
    for (const std::string& line : log) {
        EXPECT_FALSE(line.starts_with("storage: saved ")) << line;
    }
}

// A file its reader may not open: loading keeps it aside (the previous generation taken), and
// no save writes over one that became unreadable later. Root opens every file whatever its
// mode, so the loads and saves run in a child process as an ordinary user.
TEST_F(TableStorageTest, AFileThatCannotBeOpenedIsKeptAsideNotWrittenOver) {
    const std::string kept = R"({"user1":{"name":"たろう"}})";
    writeRaw("users.json", kept);
    writeRaw("users.json.previous", R"({"user1":{"name":"はなこ"}})");
    writeRaw("kiniiri.json", R"({"u1":[]})");
    // Renaming needs write permission on the folder, not on the file. mkdtemp gives the folder to
    // its owner alone, so it is opened up for the child's other user to move and create files.
    fs::permissions(folder, fs::perms::all);
    for (const char* file : {"users.json", "kiniiri.json"}) {
        fs::permissions(folder / file, fs::perms::none);
    }
    // A gtest failure recorded in the child would stay in the child's copy of memory, so the
    // result travels back as an exit code. _exit ends the child without running the cleanup
    // handlers it inherited from the test program.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        // The group has to be changed first: once the user id is dropped, the process may no
        // longer change its group. Without root no switch is needed.
        if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
            ::_exit(2);
        }
        TableStorage storage(folder);
        const TableLoad<ordered_json> users = storage.loadWithStatus("users.json");
        const bool restored = users.restoredFromPrevious && !users.damagedMovedTo.empty() &&
                              users.table == ordered_json::parse(R"({"user1":{"name":"はなこ"}})");
        const bool saved = storage.save("kiniiri.json", {{"u2", 1}}).ok;
        ::_exit(restored && saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Separates a child that ended by itself from one killed by a signal, whose exit status would
    // mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a check failed in the child; 2: no ordinary user";
    for (const char* file : {"users.json.damaged-1", "kiniiri.json.damaged-1"}) {
        ASSERT_TRUE(fs::exists(folder / file)) << file;
        // Renaming kept the files' mode, which lets nobody read them. Adding owner read lets
        // readRaw open them when the tests run as an ordinary user.
        fs::permissions(folder / file, fs::perms::owner_read, fs::perm_options::add);
    }
    EXPECT_EQ(readRaw("users.json.damaged-1"), kept);
    EXPECT_EQ(readRaw("kiniiri.json.damaged-1"), R"({"u1":[]})");
    EXPECT_EQ(readRaw("kiniiri.json"), R"({"u2":1})");
}

TEST_F(TableStorageTest, SortedTablesRoundTripWithSortedKeys) {
    TableStorage storage(folder);
    nlohmann::json table;
    table["user2"] = {{"record", 0}};
    table["user1"] = {{"statistics", {{"enemies", {{"9", 1}, {"12", 1}}}}}};
    ASSERT_TRUE(storage.saveSorted("users.json", table));
    // Keys are sorted as strings, so "12" comes before "9", and user1 before user2 although it was
    // added later.
    EXPECT_EQ(readRaw("users.json"),
              R"({"user1":{"statistics":{"enemies":{"12":1,"9":1}}},"user2":{"record":0}})");
    const auto loaded = storage.loadSorted("users.json");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, table);
    // Either kind reads the other's files.
    EXPECT_EQ(storage.load("users.json")->dump(), table.dump());
}

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TableStorageNames : public TableStorageTest,
                          public testing::WithParamInterface<std::string> {};

TEST_P(TableStorageNames, NamesThatAreNotPlainFileNamesAreRefused) {
    const std::string name = GetParam();
    fs::create_directory(folder / "inner");
    TableStorage storage(folder / "inner");
    // Lands in the folder above the storage's own, exactly where "../outside.json" would lead if
    // the name were simply joined to the path.
    writeRaw("outside.json", "{\"keep\":1}");
    EXPECT_FALSE(TableStorage::isPlainName(name));
    EXPECT_FALSE(storage.save(name, {{"x", 1}}));
    EXPECT_FALSE(storage.load(name).has_value());
    EXPECT_EQ(readRaw("outside.json"), "{\"keep\":1}");
    EXPECT_TRUE(fs::is_empty(folder / "inner"));
    // A refused name must leave a trace in the log, since load by itself returns the same as for
    // an absent file.
    EXPECT_FALSE(log.empty());
}

// The explicit length of 12 covers "users.json", a NUL and an "x". Built from the literal alone,
// the string would end at the NUL and become an acceptable name. The backslash form is refused
// too, although POSIX treats a backslash as an ordinary character.
INSTANTIATE_TEST_SUITE_P(Refused, TableStorageNames,
                         testing::Values("", ".", "..", "../outside.json", "sub/users.json",
                                         "/tmp/users.json", "..\\outside.json",
                                         std::string("users.json\0x", 12)));

TEST(TableStorageName, PlainNamesAreAccepted) {
    // Dots are refused as the whole name "." or "..", not as part of a longer one, and non-ASCII
    // names are fine.
    for (const char* name : {"users.json", "kiniiri.json", "..hidden", "a..b.json", "新規.json"}) {
        EXPECT_TRUE(TableStorage::isPlainName(name)) << name;
    }
}

}  // namespace
}  // namespace maros
