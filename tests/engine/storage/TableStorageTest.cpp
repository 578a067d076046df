/*
 * Runs TableStorage against a real temporary folder and checks both the values it returns and the
 * bytes and file names left on disk. The fixture makes the folder, redirects the log into a vector
 * for the length of a test, and puts both back afterwards. Raw helpers write and read files
 * without going through the storage, so a test can plant damaged content and see exactly what a
 * save produced. The cases cover round trips, replacement, damaged files set aside, failed saves
 * that must leave the old file alone, and names that are refused before they touch the disk.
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

#include "engine/core/Log.h"

namespace maros {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

class TableStorageTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "maros-storage-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so it needs the writable buffer of
        // pattern, and folder can only be set after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The sink captures this, so it must not outlive the fixture; the sink it replaces is kept
        // for TearDown.
        previousSink = setLogSink(
            [this](LogLevel level, const std::string& message) { log.push_back(message); });
    }
    void TearDown() override {
        setLogSink(previousSink);
        fs::remove_all(folder);
    }

    void writeRaw(const std::string& name, const std::string& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before the next load. Binary mode keeps them as given.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::string readRaw(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        // A file that cannot be opened reads as an empty string rather than failing here.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> files() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives no fixed order, so the names are sorted to compare with a
        // plain list.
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
    // Asking for an absent file must not create it or set anything aside.
    EXPECT_TRUE(files().empty());
}

TEST_F(TableStorageTest, RoundTripKeepsValuesAndKeyOrder) {
    TableStorage storage(folder);
    ordered_json table;
    // user2 goes in before user1, so a storage that sorted its keys would be caught below.
    table["user2"] = {{"name", "新規登録"}, {"sex", 0}, {"record", 0}};
    table["user1"] = {{"name", "たろう"},
                      {"sc1", {{"s1", 3}, {"s2", 0}}},
                      {"statistics", ordered_json::object()}};
    table["list"] = ordered_json::array();
    ASSERT_TRUE(storage.save("users.json", table));
    // A second storage object does the loading, so the result has to come from the file and not
    // from anything the first one holds.
    const auto loaded = TableStorage(folder).load("users.json");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, table);
    EXPECT_EQ(loaded->begin().key(), "user2");  // file order, not sorted
    // Comparing the text also covers the key order inside the nested objects.
    EXPECT_EQ(loaded->dump(), table.dump());
    EXPECT_TRUE(storage.exists("users.json"));
}

TEST_F(TableStorageTest, SaveReplacesTheWholeFileAndLeavesNoTemporary) {
    TableStorage storage(folder);
    ASSERT_TRUE(
        storage.save("kiniiri.json", {{"u1", {1, 2, 3}}, {"u2", "a long value to shrink from"}}));
    // The new table is far shorter than the old one: writing over the old bytes without cutting
    // the file would leave a tail after {"u3":[]}.
    ASSERT_TRUE(storage.save("kiniiri.json", {{"u3", ordered_json::array()}}));
    EXPECT_EQ(*storage.load("kiniiri.json"), (ordered_json{{"u3", ordered_json::array()}}));
    EXPECT_EQ(readRaw("kiniiri.json"), R"({"u3":[]})");
    EXPECT_EQ(files(), (std::vector<std::string>{"kiniiri.json"}));
}

TEST_F(TableStorageTest, DamagedFileIsMovedAsideUnderAFreeNameAndReadsAsAbsent) {
    TableStorage storage(folder);
    const std::string firstDamage = "{\"user1\": {\"name\": \"た";  // cut off mid-write
    writeRaw("users.json", firstDamage);
    EXPECT_FALSE(storage.load("users.json").has_value());
    // The load itself renames the file, so users.json is gone and its bytes live on under the
    // first free number.
    EXPECT_EQ(files(), (std::vector<std::string>{"users.json.damaged-1"}));
    EXPECT_EQ(readRaw("users.json.damaged-1"), firstDamage);
    ASSERT_FALSE(log.empty());
    // The last log message has to name the new place, so that the data can be found again.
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
    // A file of zero bytes exists but holds no JSON value, so it is treated as damaged and not as
    // absent.
    writeRaw("sounds.json", "");
    // The byte 0xFF occurs nowhere in valid UTF-8, although the JSON around it is well formed.
    writeRaw("ratefile.json", "{\"done\":\"\xFF\"}");
    EXPECT_FALSE(storage.load("sounds.json").has_value());
    EXPECT_FALSE(storage.load("ratefile.json").has_value());
    EXPECT_EQ(files(),
              (std::vector<std::string>{"ratefile.json.damaged-1", "sounds.json.damaged-1"}));
}

TEST_F(TableStorageTest, ATableThatCannotBeEncodedLeavesTheOldFile) {
    TableStorage storage(folder);
    ASSERT_TRUE(storage.save("users.json", {{"name", "ok"}}));
    // These bytes are not UTF-8, so the table has no valid JSON text and the save must fail before
    // it touches the existing file.
    const SaveResult result = storage.save("users.json", {{"name", "\xFF\xFE"}});
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(readRaw("users.json"), R"({"name":"ok"})");
    // The failed save leaves no temporary file beside the old one either.
    EXPECT_EQ(files(), (std::vector<std::string>{"users.json"}));
}

TEST_F(TableStorageTest, SaveIntoAMissingFolderFailsWithAMessage) {
    // The subfolder is never created, and a save is expected to report that instead of making it.
    TableStorage storage(folder / "gone");
    const SaveResult result = storage.save("users.json", {{"a", 1}});
    EXPECT_FALSE(result);
    EXPECT_NE(result.message.find("users.json"), std::string::npos);
}

class TableStorageNames : public TableStorageTest,
                          public testing::WithParamInterface<std::string> {};

TEST_P(TableStorageNames, NamesThatAreNotPlainFileNamesAreRefused) {
    const std::string name = GetParam();
    // The storage works one level down, so ../outside.json would reach a real file in the parent
    // if it were let through.
    fs::create_directory(folder / "inner");
    TableStorage storage(folder / "inner");
    writeRaw("outside.json", "{\"keep\":1}");
    EXPECT_FALSE(TableStorage::isPlainName(name));
    EXPECT_FALSE(storage.save(name, {{"x", 1}}));
    EXPECT_FALSE(storage.load(name).has_value());
    // Neither the save nor the load may have changed the neighbour or moved it aside.
    EXPECT_EQ(readRaw("outside.json"), "{\"keep\":1}");
    EXPECT_TRUE(fs::is_empty(folder / "inner"));
    EXPECT_FALSE(log.empty());
}

// The last name is built with an explicit length of 12, ten characters plus a NUL and an x;
// without it the string would end at the NUL and become the acceptable users.json. The backslash
// form is refused on every platform, even where a backslash may be part of a file name.
INSTANTIATE_TEST_SUITE_P(Refused, TableStorageNames,
                         testing::Values("", ".", "..", "../outside.json", "sub/users.json",
                                         "/tmp/users.json", "..\\outside.json",
                                         std::string("users.json\0x", 12)));

TEST(TableStorageName, PlainNamesAreAccepted) {
    // Dots are refused only when they make up the whole name, as in . and .., so a leading or
    // inner pair of dots passes, and so do characters outside ASCII.
    for (const char* name : {"users.json", "kiniiri.json", "..hidden", "a..b.json", "新規.json"}) {
        EXPECT_TRUE(TableStorage::isPlainName(name)) << name;
    }
}

}  // namespace
}  // namespace maros
