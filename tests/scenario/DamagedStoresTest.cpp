#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/system/Native.h"
#include "scenario/AppHarness.h"
#include "shell/UserStore.h"

namespace maros {
namespace {

using Json = nlohmann::ordered_json;

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string goodStore() {
    Json store = UserStore::emptyStore();
    store["user2"] = UserStore::newUser("たろう", 0);
    UserStore::raiseStars(store["user2"], 1, 1, 3);
    return store.dump();
}

std::string deeplyNested() {
    return std::string(100000, '[') + std::string(100000, ']');
}

struct DamageCase {
    const char* name;
    std::string bytes;     // users.json as found
    bool withPrevious;     // a good previous generation lies beside it
    const char* slotName;  // what slot 2 shows afterwards
};

class DamagedUsers : public testing::TestWithParam<DamageCase> {};

// Every damaged users.json: the app reaches the save slots, the file's bytes are kept aside,
// the previous generation (when there is one) is taken, and the player is told once.
TEST_P(DamagedUsers, TheAppStartsKeepsTheFileAsideAndSaysSo) {
    const DamageCase& c = GetParam();
    test::AppHarness harness(std::string("damaged-") + c.name);
    { std::ofstream(harness.documentsPath() / "users.json", std::ios::binary) << c.bytes; }
    if (c.withPrevious) {
        std::ofstream(harness.documentsPath() / "users.json.previous") << goodStore();
    }
    harness.start();
    harness.run("expect scene loginmenu\nexpect alert お知らせ\nalert 1\nwait 100");
    EXPECT_FALSE(harness.engine().native().alertOpen());
    harness.run(std::string("expect text ") + c.slotName);
    EXPECT_EQ(readBytes(harness.documentsPath() / "users.json.damaged-1"), c.bytes);
    const Json now = harness.readDocument("users.json");
    ASSERT_TRUE(now.is_object());
    EXPECT_EQ(UserStore::name(now["user2"]), c.slotName);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedUsers,
    testing::Values(DamageCase{"truncated", goodStore().substr(0, 120), false, "新規登録"},
                    DamageCase{"notJson", "users: taro", false, "新規登録"},
                    DamageCase{"emptyFile", "", false, "新規登録"},
                    DamageCase{"aList", "[]", false, "新規登録"},
                    DamageCase{"aNumber", "42", false, "新規登録"},
                    DamageCase{"null", "null", false, "新規登録"},
                    DamageCase{"deeplyNested", deeplyNested(), false, "新規登録"},
                    DamageCase{"invalidUtf8", "{\"user2\":{\"name\":\"\xff\xfe\"}}", false,
                               "新規登録"},
                    DamageCase{"truncatedWithPrevious", goodStore().substr(0, 120), true, "たろう"},
                    DamageCase{"aListWithPrevious", "[]", true, "たろう"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(DamagedUsers, AGoodFileTellsNothing) {
    test::AppHarness harness("damaged-none");
    harness.writeDocument("users.json", Json::parse(goodStore()));
    harness.start();
    harness.run("expect scene loginmenu\nexpect text たろう");
    EXPECT_FALSE(harness.engine().native().alertOpen());
    EXPECT_FALSE(harness.hasDocument("users.json.damaged-1"));
}

}  // namespace
}  // namespace maros

namespace maros {
namespace {

// The favourites and the volumes, damaged: the app starts on the save slots all the same, and
// the damaged bytes are kept aside.
TEST(DamagedFiles, FavouritesOfAnotherShapeAreSetAsideAndTold) {
    test::AppHarness harness("damaged-kiniiri");
    { std::ofstream(harness.documentsPath() / "kiniiri.json") << "[1, 2, 3]"; }
    harness.start();
    harness.run("expect scene loginmenu\nexpect alert お知らせ\nalert 1");
    EXPECT_EQ(readBytes(harness.documentsPath() / "kiniiri.json.damaged-1"), "[1, 2, 3]");
    EXPECT_TRUE(harness.readDocument("kiniiri.json").is_object());
}

TEST(DamagedFiles, UnreadableVolumesStartAtTheDefaults) {
    test::AppHarness harness("damaged-sounds");
    { std::ofstream(harness.documentsPath() / "sounds.json") << "{\"genvol\": 1e400}"; }
    harness.start();
    harness.run("expect scene loginmenu");
    EXPECT_EQ(harness.engine().audio().masterVolume(), 1.0);
    EXPECT_NEAR(harness.engine().audio().volume(1), 0.3, 1e-12);
    EXPECT_EQ(readBytes(harness.documentsPath() / "sounds.json.damaged-1"), "{\"genvol\": 1e400}");
}

}  // namespace
}  // namespace maros
