/*
 * Holds the constant game content in tables and answers lookups by world number, stage key or line
 * key. World and stage numbers count from 1 and are checked before being turned into array
 * positions; text and music lookups answer an unknown key with an empty view. The views point at
 * string literals, so they stay valid for the whole run. Two functions go beyond lookup: loadEnemy
 * draws from the caller's random source, and unlock writes a new user store.
 */
#include "shell/generalsettings.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shell/UserStore.h"

namespace maros::generalsettings {

namespace {

// stages[0] to stages[4] serve stages 1 to 5; stage 6 has no list and uses boss.
struct WorldEnemies {
    std::array<std::vector<int>, 5> stages;
    BossEncounter boss;
};

// Rows are worlds 1 to 6 in order. Each stage list needs at least one id, since loadEnemy draws a
// position from 1 to its size, and an id entered twice would be drawn twice as often. The stage
// ids must lie within 1 to 26 for giveEnemyHP to know them.
const std::array<WorldEnemies, 6>& enemyTable() {
    static const std::array<WorldEnemies, 6> table = {{
        {{{{1, 4}, {1, 4}, {1, 4, 14}, {1, 4, 14}, {1, 4, 14, 9}}}, {9, 7}},
        {{{{2, 1, 9}, {2, 17, 1, 4}, {2, 17, 1, 14, 12}, {17, 2, 9, 12}, {2, 1, 14, 9}}}, {1, 24}},
        {{{{3, 12, 1, 4}, {3, 22, 14, 2}, {22, 20, 2, 14}, {3, 20, 5, 1, 17}, {3, 22, 20, 12, 4}}},
         {22, 26}},
        {{{{18, 22, 14},
           {6, 18, 2, 17},
           {6, 18, 17, 21, 1},
           {6, 21, 1, 12, 2},
           {18, 9, 4, 1, 2, 22, 20}}},
         {6, 23}},
        {{{{16, 1, 2, 9},
           {10, 16, 17, 3},
           {10, 16, 18, 21},
           {10, 6, 14, 21, 5, 13, 9},
           {16, 4, 3, 22, 12, 13}}},
         {10, 11}},
        {{{{8, 13, 17, 20, 22},
           {8, 15, 2, 1, 6, 22},
           {8, 15, 19, 5, 21, 18},
           {15, 13, 19, 16, 10, 6},
           {8, 19, 21, 16, 10, 14, 18}}},
         {5, 25}},
    }};
    return table;
}

// Stage keys "sc1".."sc6" to 0..5, "boss" to 6; -1 otherwise.
int stageColumn(std::string_view key) {
    if (key == "boss") {
        return 6;
    }
    // "sc3" gives column 2. "sc7" fails the digit test and "sc10" the length test, so both give
    // -1.
    if (key.size() == 3 && key.substr(0, 2) == "sc" && key[2] >= '1' && key[2] <= '6') {
        return key[2] - '1';
    }
    return -1;
}

using MusicRow = std::array<std::string_view, 7>;  // sc1..sc6, boss

// One row per world, read through stageColumn. The boss has a seventh column of its own, so "sc6"
// and "boss" give different music.
const std::array<MusicRow, 6> musicTable = {{
    {"itsuki.mp3", "itsuki.mp3", "itsuki.mp3", "murky.mp3", "murky.mp3", "murky.mp3", "boss2.mp3"},
    {"shari.mp3", "shari.mp3", "shari.mp3", "shari.mp3", "shari.mp3", "shari.mp3", "boss2.mp3"},
    {"takoto.mp3", "murky.mp3", "takoto.mp3", "murky.mp3", "takoto.mp3", "takoto.mp3", "boss2.mp3"},
    {"summer.mp3", "summer.mp3", "summer.mp3", "summer.mp3", "summer.mp3", "summer.mp3",
     "boss1.mp3"},
    {"autumn.mp3", "autumn.mp3", "autumn.mp3", "autumn.mp3", "autumn.mp3", "autumn.mp3",
     "boss1.mp3"},
    {"winter.mp3", "winter.mp3", "winter.mp3", "winter.mp3", "winter.mp3", "winter.mp3",
     "boss1.mp3"},
}};

using AmbienceRow = std::array<std::string_view, 6>;  // sc1..sc6

// One column fewer than the music table: there is no ambience for "boss", and musicAMB has to turn
// that column away.
const std::array<AmbienceRow, 6> ambienceTable = {{
    {"amb-forest-noon.mp3", "amb-forest-noon.mp3", "amb-forest-noon.mp3", "amb-night-cricket.mp3",
     "amb-night-frogs.mp3", "amb-night-frogs.mp3"},
    {"amb-forest-morning.mp3", "amb-forest-morning.mp3", "amb-forest-morning.mp3",
     "amb-forest-morning.mp3", "amb-forest-morning.mp3", "amb-forest-morning.mp3"},
    {"amb-forest-noon.mp3", "amb-coyote-forest.mp3", "amb-night-cricket.mp3", "amb-night-frogs.mp3",
     "amb-semi.mp3", "amb-forest-noon.mp3"},
    {"amb-forest-morning.mp3", "amb-semi.mp3", "amb-night-cricket.mp3", "amb-night-frogs.mp3",
     "amb-night-frogs.mp3", "amb-night-frogs.mp3"},
    {"amb-rain1.mp3", "amb-rain2.mp3", "amb-forest-rain.mp3", "amb-crows.mp3", "amb-crows.mp3",
     "amb-crows.mp3"},
    {"amb-wind.mp3", "amb-wind.mp3", "amb-crows.mp3", "amb-wind.mp3", "amb-crows.mp3",
     "amb-crows.mp3"},
}};

struct Line {
    std::string_view key;
    std::string_view text;
};

// Linear search where the first match wins, so a key must be unique within its table. The size N
// is deduced, which lets one function serve tables of different lengths.
template <std::size_t N>
std::string_view find(const std::array<Line, N>& lines, std::string_view key) {
    for (const auto& line : lines) {
        if (line.key == key) {
            return line.text;
        }
    }
    return {};
}

// The dragon king speaks an old-fashioned, warm Japanese (わし, お主, ～じゃ).
const std::array<Line, 5> introLines = {{
    {"que1", "よくぞ参った、若き旅人よ。わしはこの空を治める竜王じゃ。"},
    {"que2", "いにしえの言葉の力を封じた六つの巻物が、魔物どもに奪われてしもうた。"},
    {"que3", "巻物が戻らねば、古典の言葉は人々の心から消えてしまうのじゃ。"},
    {"que4", "殿、どうか六つの国をめぐり、魔物を倒して巻物を取り戻してくれぬか。"},
    {"que5", "問いに正しく答えれば、お主の言葉が剣となる。さあ、旅立つのじゃ！"},
}};

// The lines name how many scrolls are left, so the text is tied to its number: "diploma1" says
// five remain and "diploma4" says two. The placeholders are returned as they stand, for the caller
// to fill in.
const std::array<Line, 6> diplomaLines = {{
    {"diploma1", "見事じゃ！^kの巻物を取り戻したな。残る巻物はあと五つじゃ。"},
    {"diploma2", "^kの巻物も戻ってきたか。お主の力は本物じゃな。あと四つじゃ。"},
    {"diploma3", "^nよ、^kの巻物まで取り戻すとは！これでちょうど半分じゃ。"},
    {"diploma4", "^kの巻物、確かに受け取った。残るはあと二つじゃぞ。"},
    {"diploma5", "^kの巻物も戻った！いよいよ最後の一つじゃ。油断するでないぞ。"},
    {"diploma7", "この国の巻物はすでにお主のもの。腕を磨き続けるとは感心じゃのう。"},
}};

// A table of its own because its keys "que1" and "que2" also occur in introLines; in one shared
// table find would return whichever came first.
const std::array<Line, 2> diploma6Lines = {{
    {"que1", "^nよ、ついに六つの巻物がすべて揃うた！いにしえの言葉は救われたのじゃ。"},
    {"que2", "ありがとう、^n。お主こそ真の言葉の勇者じゃ。この証を受け取るがよい。"},
}};

}  // namespace

// The extern declaration in the header gives this constant external linkage. Without it a
// namespace-scope const would be private to this source file.
const std::string_view rateContents =
    "わしはすっかりお主が気に入ったぞ。このアプリを気に入ってくれたなら、ぜひ評価してくれぬか。";

// A mix has a direction: "idle1" to "walk4" and "walk4" to "idle1" are separate rows. "walk2" to
// "idle1" is listed but its reverse is not, so the reverse takes defaultMix.
const std::array<AnimationMix, 14>& animationMixes() {
    static const std::array<AnimationMix, 14> mixes = {{
        {"idle1", "attack2", 0.3},
        {"attack2", "walk4", 0.3},
        {"attack2", "idle1", 0.3},
        {"attack2", "victory1", 0.3},
        {"attack2", "victory2", 0.3},
        {"idle1", "hurt2", 0.3},
        {"hurt2", "idle1", 0.3},
        {"walk2", "idle1", 0.3},
        {"walk3", "idle1", 0.3},
        {"walk4", "idle1", 0.3},
        {"idle1", "walk4", 0.3},
        {"idle1", "defeat2", 0.3},
        {"idle1", "attack3", 0.3},
        {"attack3", "idle1", 0.3},
    }};
    return mixes;
}

// The ids with 10 or 13 points are exactly the second numbers of the six boss entries in
// enemyTable. Ids named in no case fall through to the range check below: 4 gives 2 points, while
// 0 and 27 give nothing.
std::optional<int> giveEnemyHP(int enemyId) {
    switch (enemyId) {
        case 1:
        case 2:
        case 3:
        case 8:
        case 16:
        case 18:
            return 1;
        case 7:
        case 11:
        case 23:
        case 25:
        case 26:
            return 10;
        case 24:
            return 13;
        default:
            break;
    }
    if (enemyId >= 1 && enemyId <= 26) {
        return 2;
    }
    return std::nullopt;
}

// The range check comes first because both numbers become array positions.
EnemyEncounter loadEnemy(int world, int scene, Random& random) {
    if (world < 1 || world > 6 || scene < 1 || scene > 6) {
        return std::monostate{};
    }
    const auto& enemies = enemyTable()[static_cast<std::size_t>(world - 1)];
    // The boss leaves here: scene - 1 would be 5, one past the end of the five stage lists.
    if (scene == 6) {
        return enemies.boss;
    }
    const auto& list = enemies.stages[static_cast<std::size_t>(scene - 1)];
    // For world 1, scene 3 the list is 1, 4, 14, so the draw runs from 1 to 3; a draw of 2 takes
    // position 1, enemy 4.
    const int position = random.range(1, static_cast<int>(list.size()));
    return list[static_cast<std::size_t>(position - 1)];
}

// World 3 with "sc2" reads row 2, column 1: "murky.mp3". A world out of range gives an empty view,
// just as an unknown key does.
std::string_view music(int world, std::string_view key) {
    const int column = stageColumn(key);
    if (world < 1 || world > 6 || column < 0) {
        return {};
    }
    return musicTable[static_cast<std::size_t>(world - 1)][static_cast<std::size_t>(column)];
}

std::string_view musicAMB(int world, std::string_view key) {
    const int column = stageColumn(key);
    // Column 6 is a valid answer from stageColumn for "boss", but lies past the end of an ambience
    // row.
    if (world < 1 || world > 6 || column < 0 || column > 5) {
        return {};
    }
    return ambienceTable[static_cast<std::size_t>(world - 1)][static_cast<std::size_t>(column)];
}

// The keys have to match the category keys in WorldTable; a key spelt differently gives an empty
// view.
std::string_view mapAmbient(std::string_view categoryKey) {
    static const std::array<Line, 6> ambience = {{
        {"doushi", "amb-forest-noon.mp3"},
        {"keiyoushi", "amb-forest-morning.mp3"},
        {"joshi", "amb-forest-noon.mp3"},
        {"jodoushi", "amb-semi.mp3"},
        {"keigo", "amb-crows.mp3"},
        {"tango", "amb-wind.mp3"},
    }};
    return find(ambience, categoryKey);
}

std::string_view introText(std::string_view key) {
    return find(introLines, key);
}

std::string_view diplomaDialog(std::string_view key) {
    return find(diplomaLines, key);
}

std::string_view diploma6Text(std::string_view key) {
    return find(diploma6Lines, key);
}

// Builds the whole store in memory and saves it in one call. It starts from an empty object and
// not from the saved store, so users already there are lost.
bool unlock(const TableStorage& storage, std::string_view name1, std::string_view name2,
            std::string_view /*name3: unused*/) {
    auto preset = [](std::string_view name, bool bossWon) {
        auto record = UserStore::newUser(name.empty() ? "Nemo" : name, 1);
        record["intro"] = 1;
        for (int world = 1; world <= UserStore::worldCount; ++world) {
            for (int stage = 1; stage <= UserStore::stageCount; ++stage) {
                // Three stars go to each stage before the last in all worlds; the last stage gets
                // them just when bossWon is true.
                if (stage < UserStore::stageCount || bossWon) {
                    UserStore::raiseStars(record, world, stage, 3);
                }
            }
        }
        return record;
    };
    UserStore::Json store = UserStore::Json::object();
    store[UserStore::userKey(1)] = preset(name1, true);
    store[UserStore::userKey(2)] = preset(name2, false);
    // Slot 3 is written as an empty record and not left out, so its key exists in the store.
    store[UserStore::userKey(3)] = UserStore::emptyRecord();
    const auto saved = UserStore::save(storage, store);
    // A failed save is logged and also reported to the caller as false.
    if (!saved) {
        logError("preset user store not saved: ", saved.message);
    }
    return saved.ok;
}

}  // namespace maros::generalsettings
