/*
 * Exercises the JSON tables that hold user records, favourites and world data, together with their
 * lookups. Most tests build a table in memory, change it through the store's functions and then
 * read the raw keys too, so the stored layout is pinned as well as the results. The file tests
 * each work in a TempFolder through a TableStorage and cover first creation, a damaged file and
 * hand-edited content. The last two tests run tables of odd stored values, to fix how numbers and
 * the flag of a used slot are read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/TableStorage.h"
#include "shell/FavouriteStore.h"
#include "shell/UserStore.h"
#include "shell/WorldTable.h"

namespace maros {
namespace {

using Json = nlohmann::ordered_json;

// Gives one test a directory of its own and removes it again at the end. Declare it before the
// TableStorage that uses its path: locals are destroyed in reverse order, so the storage is gone
// before its directory is.
class TempFolder {
  public:
    TempFolder() {
        // The name comes from the running test, and current_test_info() is null outside one, so a
        // TempFolder has to be made inside a test body.
        path_ = std::filesystem::temp_directory_path() /
                ("userstore-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Seed and test name can repeat from run to run, so a run that was killed may have left
        // files under the same path. Without this, a test of the first load could find an old
        // users.json.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

TEST(UserStore, EmptyRecordHoldsThirtySixZeroStarsAndNoCounters) {
    const Json record = UserStore::emptyRecord();
    EXPECT_EQ(record["name"], "新規登録");
    EXPECT_EQ(record["sex"], 0);
    EXPECT_EQ(record["record"], 0);
    EXPECT_EQ(record["intro"], 0);
    EXPECT_TRUE(record["statistics"].is_object());
    EXPECT_TRUE(record["statistics"].empty());
    int keys = 0;
    for (int world = 1; world <= 6; ++world) {
        // Six entries, with each of s1 to s6 read as 0 below, leave no room for a differently
        // named key.
        const auto& stars = record["sc" + std::to_string(world)];
        ASSERT_EQ(stars.size(), 6u);
        for (int stage = 1; stage <= 6; ++stage) {
            EXPECT_EQ(stars["s" + std::to_string(stage)], 0);
            ++keys;
        }
    }
    EXPECT_EQ(keys, 36);
    const Json store = UserStore::emptyStore();
    EXPECT_EQ(store.size(), 3u);
    for (const char* key : {"user1", "user2", "user3"}) {
        EXPECT_EQ(store[key], record) << key;
    }
}

TEST(UserStore, CounterIsCreatedAsOneThenRaised) {
    Json record = UserStore::newUser("はなこ", 1);
    // Reading an absent counter gives 0, while count returns the value after raising it, hence 1
    // and then 2. The raw lookup at the end shows that the record itself was changed.
    EXPECT_EQ(UserStore::counter(record, "correctanswersADV"), 0);
    EXPECT_EQ(UserStore::count(record, "correctanswersADV"), 1);
    EXPECT_EQ(UserStore::count(record, "correctanswersADV"), 2);
    EXPECT_EQ(record["statistics"]["correctanswersADV"], 2);

    // An empty statistics written as a list, or missing altogether, is made anew.
    record["statistics"] = Json::array();
    EXPECT_EQ(UserStore::count(record, "doshiTSTc"), 1);
    record.erase("statistics");
    // The read has to come before the count here, because count puts the statistics object back.
    EXPECT_EQ(UserStore::counter(record, "doshiTSTc"), 0);
    EXPECT_EQ(UserStore::count(record, "doshiTSTc"), 1);
}

TEST(UserStore, StarsAreOnlyRaised) {
    Json record = UserStore::newUser("たろう", 0);
    struct Case {
        int hitPoints;
        bool changed;
        int stored;
    };
    // The rows share one record and must run in this order: 1 is stored, 3 replaces it, then 2 is
    // lower and the second 3 is equal, so both report no change and leave 3 in place.
    const Case cases[] = {{1, true, 1}, {3, true, 3}, {2, false, 3}, {3, false, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(UserStore::raiseStars(record, 2, 4, c.hitPoints), c.changed) << c.hitPoints;
        EXPECT_EQ(UserStore::stars(record, 2, 4), c.stored);
    }
    EXPECT_EQ(record["sc2"]["s4"], 3);
    // Worlds and stages are numbered from 1 to 6. World 7 and stage 0 are refused with false.
    EXPECT_FALSE(UserStore::raiseStars(record, 7, 1, 3));
    EXPECT_FALSE(UserStore::raiseStars(record, 1, 0, 3));
}

TEST(UserStore, ConquestAndCountryStars) {
    Json record = UserStore::newUser("a", 0);
    EXPECT_FALSE(UserStore::isConquered(record, 4));
    // One star in stage 6 is enough for conquest, even though stages 1 to 5 of this world still
    // hold 0.
    UserStore::raiseStars(record, 4, 6, 1);
    EXPECT_TRUE(UserStore::isConquered(record, 4));
    EXPECT_FALSE(UserStore::isConquered(record, 1));

    // The rows sit on both sides of each limit: only the full 18 gives 3 stars, 17 down to 12
    // gives 2, and 11 down to 1 gives 1.
    const std::pair<int, int> sums[] = {{18, 3}, {17, 2}, {12, 2}, {11, 1}, {1, 1}};
    for (auto [sum, stars] : sums) {
        EXPECT_EQ(UserStore::countryStars(sum), stars) << sum;
    }
    // Six stages with 3 stars each make 6 x 3 = 18, the highest sum a world can reach here.
    for (int stage = 1; stage <= 6; ++stage) {
        UserStore::raiseStars(record, 1, stage, 3);
    }
    EXPECT_EQ(UserStore::starSum(record, 1), 18);
}

TEST(UserStore, EnemyIsNotedOnce) {
    Json record = UserStore::newUser("a", 0);
    EXPECT_TRUE(UserStore::noteEnemy(record, 9));
    EXPECT_FALSE(UserStore::noteEnemy(record, 9));
    EXPECT_TRUE(UserStore::noteEnemy(record, 12));
    // Enemy numbers become string keys, and the repeated 9 keeps its value of 1. An ordered_json
    // object compares in insertion order, so "9" has to stand before "12" here as well.
    EXPECT_EQ(record["statistics"]["enemies"], (Json{{"9", 1}, {"12", 1}}));
}

TEST(UserStore, MalformedRecordsReadAsEmpty) {
    // Each value has the wrong type: a number as name, text in place of a star table, and a
    // counter stored as the string "3", which is not converted. The readers fall back to their
    // defaults.
    const Json record = {{"name", 5}, {"sc1", "x"}, {"statistics", {{"wronganswersADV", "3"}}}};
    EXPECT_EQ(UserStore::name(record), "新規登録");
    EXPECT_EQ(UserStore::stars(record, 1, 1), 0);
    EXPECT_EQ(UserStore::counter(record, "wronganswersADV"), 0);
    EXPECT_FALSE(UserStore::isUsed(record));
    // Three ways to have no record: slot 1 holds a number, slot 2 is absent, and slot 4 lies
    // beyond the three slots. All give null, so callers must test the pointer before using it.
    const Json store = {{"user1", 3}};
    EXPECT_EQ(UserStore::record(store, 1), nullptr);
    EXPECT_EQ(UserStore::record(store, 2), nullptr);
    EXPECT_EQ(UserStore::record(UserStore::emptyStore(), 4), nullptr);
}

TEST(UserStore, FirstLoadCreatesBothFilesAndKeepsThem) {
    TempFolder folder;
    TableStorage storage(folder.path());
    Json store = UserStore::loadOrCreate(storage);
    EXPECT_EQ(store, UserStore::emptyStore());
    // A plain load only succeeds if the call before it also wrote the file, so this checks the
    // disk and not just the returned value.
    EXPECT_EQ(UserStore::load(storage), UserStore::emptyStore());

    (*UserStore::record(store, 2)) = UserStore::newUser("さくら", 1);
    ASSERT_TRUE(UserStore::save(storage, store));
    // With a file present, loadOrCreate must return its content and not start afresh. The store is
    // a temporary here, so the pointer into it may only be used within this one expression.
    EXPECT_EQ(UserStore::name(*UserStore::record(UserStore::loadOrCreate(storage), 2)), "さくら");

    EXPECT_EQ(FavouriteStore::loadOrCreate(storage), FavouriteStore::emptyFavourites());
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "kiniiri.json"));
}

TEST(UserStore, DamagedFileIsKeptAsideAndNotOverwritten) {
    TempFolder folder;
    {
        // The inner block closes the stream, which flushes the bytes before the storage reads the
        // file.
        std::ofstream out(folder.path() / "users.json");
        out << "{\"user1\": {\"name\": \"けんじ\"";  // cut short
    }
    TableStorage storage(folder.path());
    // The cut text does not parse, so the caller gets an empty store while the old bytes move to
    // another file name.
    EXPECT_EQ(UserStore::loadOrCreate(storage), UserStore::emptyStore());
    int aside = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
        // rfind at position 0 is a starts-with test. The final dot keeps users.json itself out of
        // the count.
        if (file.path().filename().string().rfind("users.json.", 0) == 0) {
            std::ifstream in(file.path());
            std::string bytes((std::istreambuf_iterator<char>(in)), {});
            // The raw bytes are searched because the kept copy is still cut short and could not be
            // parsed.
            EXPECT_NE(bytes.find("けんじ"), std::string::npos);
            ++aside;
        }
    }
    EXPECT_EQ(aside, 1);
}

TEST(UserStore, HandEditedRecordsAreCompletedWhenRead) {
    TempFolder folder;
    {
        std::ofstream out(folder.path() / "users.json");
        // Covers one fault of each kind: a partial star table, text in place of a star count, a
        // list in place of statistics, an unknown key, a user that is no object, and a third user
        // left out.
        out << R"({"user1": {"name": "けんじ", "sc2": {"s1": 3, "s6": "two"}, "record": 1,
                   "statistics": [], "extra": true},
                   "user2": "broken"})";
    }
    TableStorage storage(folder.path());
    const auto store = UserStore::load(storage);
    ASSERT_TRUE(store);
    const Json& user1 = (*store)["user1"];
    EXPECT_EQ(user1["name"], "けんじ");
    // Repair goes value by value: s1 keeps its 3 while the unreadable s6 beside it becomes 0.
    // Missing parts are filled from the empty record, and the unknown key survives.
    EXPECT_EQ(user1["sc2"]["s1"], 3);
    EXPECT_EQ(user1["sc2"]["s6"], 0);
    EXPECT_EQ(user1["sc5"], UserStore::emptyRecord()["sc5"]);
    EXPECT_EQ(user1["intro"], 0);
    EXPECT_EQ(user1["sex"], 0);
    EXPECT_TRUE(user1["statistics"].is_object());
    EXPECT_EQ(user1["extra"], true);
    EXPECT_EQ((*store)["user2"], UserStore::emptyRecord());
    EXPECT_EQ((*store)["user3"], UserStore::emptyRecord());
}

TEST(FavouriteStore, IdentityIsFrontBackAndCategory) {
    Json favourites = FavouriteStore::emptyFavourites();
    // a and b differ in category alone, which is enough to make them two favourites.
    const FavouriteEntry a{"doushi", "問", "答", "w1", "w2", "w3"};
    FavouriteEntry b = a;
    b.category = "tango";
    FavouriteStore::add(favourites, 1, a);
    FavouriteStore::add(favourites, 1, b);
    FavouriteStore::add(favourites, 1, a);  // a screen never does this; removal takes both
    EXPECT_TRUE(FavouriteStore::contains(favourites, 1, b));
    EXPECT_FALSE(FavouriteStore::contains(favourites, 2, a));
    // The filter finds both copies of a and leaves out b, whose category is "tango".
    EXPECT_EQ(FavouriteStore::entries(favourites, 1, "doushi").size(), 2u);

    EXPECT_EQ(FavouriteStore::remove(favourites, 1, a), 2u);
    const auto left = FavouriteStore::entries(favourites, 1);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].category, "tango");
    // After both copies of a are gone, b moves up to index 0 of the first user's list, with its
    // wrong answers intact.
    EXPECT_EQ(favourites["u1"][0]["WRONG3"], "w3");
    EXPECT_TRUE(favourites["u2"].empty());
    EXPECT_TRUE(favourites["u3"].empty());
}

TEST(FavouriteStore, EmptyListStoredAsObjectIsAccepted) {
    Json favourites = {{"u1", Json::object()}, {"u2", Json::array()}, {"u3", Json::array()}};
    EXPECT_TRUE(FavouriteStore::entries(favourites, 1).empty());
    // Adding must turn the stored object into a list first, or the entry would have no place to
    // go.
    FavouriteStore::add(favourites, 1, {"keigo", "f", "b", "1", "2", "3"});
    EXPECT_EQ(FavouriteStore::entries(favourites, 1).size(), 1u);
}

TEST(WorldTable, LookupsAgreeInEveryDirection) {
    for (const auto& row : WorldTable::rows()) {
        // Addresses are compared, not contents, so each lookup has to return a pointer into the
        // table itself. A lookup that handed out a copy of the row would fail.
        EXPECT_EQ(WorldTable::byIndex(row.index), &row);
        EXPECT_EQ(WorldTable::byCategory(row.categoryKey), &row);
        EXPECT_EQ(WorldTable::byScrollColour(row.scrollColour), &row);
    }
    const WorldRow* particles = WorldTable::byScrollColour("darkblue");
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->index, 3);
    EXPECT_EQ(particles->countryTitle, "助詞国");
    EXPECT_EQ(particles->categoryTitle, "助詞");
    EXPECT_EQ(particles->tint[0], 76);
    EXPECT_EQ(WorldTable::byIndex(4)->worldMapRegion, "jyodoshiReg");
    EXPECT_EQ(WorldTable::stageMapLayout(*WorldTable::byIndex(2)), "map-keiyoushi");
    EXPECT_EQ(WorldTable::stageMapPath(*WorldTable::byIndex(5), 3), "GFX/interface/w5path3.png");
    EXPECT_EQ(WorldTable::worldMapStar(*WorldTable::byIndex(6), 2), "startango2");
    EXPECT_EQ(WorldTable::stageBackground(2, 6, 'm'), "GFX/backgrounds/w2s6m.png");
    // An unknown index or key gives null and not some default row, so an unchecked lookup may only
    // be dereferenced when its argument is known to be in the table.
    EXPECT_EQ(WorldTable::byIndex(0), nullptr);
    EXPECT_EQ(WorldTable::byCategory("jyoshi"), nullptr);
}

}  // namespace
}  // namespace maros

namespace maros {
namespace {

TEST(UserStoreNumbers, StoredNumbersAreReadWithACheckedConversion) {
    struct Case {
        const char* stored;
        int read;   // intField with fallback 0
        int after;  // the counter after count()
    };
    // A float is accepted when it is whole, so 7.0 reads as 7 but 2.5 as 0. The -3 row shows that
    // the two functions differ: counter returns -3, yet count gives 1 and not -2, as raising does
    // not start below zero.
    const Case cases[] = {
        {"5", 5, 6},
        {"7.0", 7, 8},
        {"2147483647", 2147483647, 2147483647},  // saturates, never wraps
        {"4294967296", 0, 1},                    // beyond int: not a stored number
        {"1e20", 0, 1},
        {"-1e20", 0, 1},
        {"2.5", 0, 1},
        {"-3", -3, 1},
        {"\"12\"", 0, 1},
        {"true", 0, 1},
        {"null", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Json record = UserStore::newUser("はなこ", 1);
        // Parsing the text keeps the JSON type under test, so 7.0 is stored as a float and "12"
        // with its quotes as a string.
        record["statistics"]["doshiTSTc"] = Json::parse(c.stored);
        EXPECT_EQ(UserStore::counter(record, "doshiTSTc"), c.read);
        EXPECT_EQ(UserStore::count(record, "doshiTSTc"), c.after);
        EXPECT_EQ(record["statistics"]["doshiTSTc"], c.after);
    }
}

TEST(UserStoreSlots, AnUnreadableRecordFlagKeepsTheSlotUsed) {
    struct Case {
        const char* flag;  // the stored `record`, or "" for none
        bool progress;     // the record holds a name and stars
        int completed;
    };
    // A stored 0 leaves the slot unused. Every other value in the table, readable or not,
    // completes to 1, so that a slot is not offered as empty by mistake. With no flag at all the
    // content decides: name and stars make it 1, an untouched record 0.
    const Case cases[] = {
        {"1", true, 1},     {"0", false, 0},   {"\"1\"", true, 1}, {"true", false, 1},
        {"null", false, 1}, {"-1", false, 1},  {"2", false, 1},    {"0.5", false, 1},
        {"", true, 1},      {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + (c.progress ? " with progress" : ""));
        Json stored = UserStore::emptyStore();
        // A reference into stored, so the edits below are part of what completed receives.
        Json& user = stored["user2"];
        if (c.progress) {
            user["name"] = "たろう";
            UserStore::raiseStars(user, 1, 1, 3);
        }
        if (*c.flag == '\0') {
            user.erase("record");
        } else {
            user["record"] = Json::parse(c.flag);
        }
        const Json completed = UserStore::completed(stored);
        EXPECT_EQ(completed["user2"]["record"], c.completed);
        EXPECT_EQ(completed["user2"]["name"], c.progress ? "たろう" : "新規登録");
        // Settling the flag must not cost the user anything: the name and the 3 stars come through
        // unchanged.
        EXPECT_EQ(UserStore::stars(completed["user2"], 1, 1), c.progress ? 3 : 0);
    }
    // A used slot whose name cannot be read shows a placeholder name.
    Json stored = UserStore::emptyStore();
    // "yes" is no readable flag, so the slot counts as used. The unreadable name then becomes the
    // placeholder and not the default name of an empty slot.
    stored["user1"]["record"] = "yes";
    stored["user1"]["name"] = 42;
    EXPECT_EQ(UserStore::completed(stored)["user1"]["name"], UserStore::unnamed);
}

}  // namespace
}  // namespace maros
