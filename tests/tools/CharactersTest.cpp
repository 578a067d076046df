// The delivered character files: each loads through the skeleton runtime, holds the animations,
// events and bones that the screens use, names only events that the event-to-sound table knows,
// and stays inside the area of its screen in every pose of every animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/AnimationStateListener.h"
#include "engine/skeleton/EventTimeline.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/SkeletonMeshBuilder.h"
#include "engine/skeleton/Timeline.h"
#include "tools/CharacterFiles.h"

namespace maros::testing {
namespace {

// Area a character may cover, in content units around its origin (x right, y down), at the
// scale its screen loads it with.
struct Area {
    float left, top, right, bottom;
};

struct Expectation {
    std::string label;
    std::vector<std::string> animations;
    std::vector<std::string> bones;
    // Events an animation must carry (others may come too).
    std::map<std::string, std::vector<std::string>> events;
    Area area;
    std::map<std::string, Area> areaOf;  // per animation, where it differs
};

const std::vector<std::string> kHeroAnimations = {"idle1", "walk4",   "victory1", "victory2",
                                                  "hurt2", "defeat1", "attack2"};
const std::vector<std::string> kEnemyAnimations = {"walk2",   "idle1",    "hurt2",   "defeat2",
                                                   "attack2", "victory1", "victory2"};
const std::vector<std::string> kChestSuffixes = {"red",   "purple", "dblue",
                                                 "lblue", "green",  "yellow"};
const std::set<int> kBosses = {7, 11, 23, 24, 25, 26};

// Battle: the hero stands at x 560 and the enemy at x 1031 (mirrored), both on y 700; the
// question panel begins near y 860 and the HP gauges end near y 240. Mirrored, the enemy's
// left is the screen's right, up to its edge at 1563.
constexpr Area kFighter{-480.0f, -460.0f, 330.0f, 80.0f};
constexpr Area kBoss{-540.0f, -620.0f, 460.0f, 160.0f};

std::vector<Expectation> expectations() {
    std::vector<Expectation> list;
    for (const char* hero : {"char02", "char03"}) {
        char voice = hero == std::string("char02") ? 'm' : 'f';
        list.push_back({hero,
                        kHeroAnimations,
                        {"root"},
                        {{"hurt2", {std::string("ouch-") + voice}},
                         {"defeat1", {std::string("die-") + voice, "fall"}}},
                        kFighter,
                        {}});
    }
    for (int id = 1; id <= 26; ++id) {
        char label[16];
        std::snprintf(label, sizeof label, "enemy%02d", id);
        list.push_back({label,
                        kEnemyAnimations,
                        {"root", "torso"},
                        {},
                        kBosses.count(id) ? kBoss : kFighter,
                        {}});
    }
    // The soul hovers beside the fallen enemy; "fly" carries it up and out of the picture.
    list.push_back({"soul",
                    {"idle1", "fly"},
                    {"root"},
                    {},
                    {-200, -400, 200, 40},
                    {{"fly", {-450, -1400, 450, 40}}}});
    // The dragon's origin is put at the centre of the screen (781, 1024), at scale 0.7.
    list.push_back({"dragon", {"idle4"}, {"root"}, {}, {-781, -1024, 782, 1024}, {}});
    // The chest: at (560, 700) in the battle, which must keep it off the question panel and
    // on screen; at x -300 (scale 1 there, half of it here) in the diploma story, where its
    // float must bring it into the screen's width. The question panel is out of view by then,
    // so the opening's glow may reach a little below the ground.
    Expectation chest{
        "chest", {"idle", "drop"}, {"root"}, {{"drop", {"drop"}}}, {-560, -700, 1000, 120}, {}};
    for (const std::string& suffix : kChestSuffixes) {
        chest.animations.push_back("float-" + suffix);
        chest.animations.push_back("open-" + suffix);
        chest.events["open-" + suffix] = {"open"};
        chest.areaOf["float-" + suffix] = {150, -700, 930, 300};
    }
    list.push_back(chest);
    for (const char* flag : {"flag_chosen", "flag_shutoku"}) {
        // "thrust" brings the flag down from above onto its marker.
        list.push_back({flag,
                        {"animation", "thrust"},
                        {"root"},
                        {{"thrust", {"plant"}}},
                        {-60, -260, 180, 20},
                        {{"thrust", {-60, -480, 180, 20}}}});
    }
    // Fireworks are placed at least 500 from each edge of the content area.
    list.push_back({"firework",
                    {"animation", "animation1"},
                    {"root"},
                    {{"animation1", {"whistle", "bang", "end"}}},
                    {-500, -500, 500, 500},
                    {}});
    return list;
}

// Event names that play a sound, and "end", which removes the character.
bool knownEvent(const std::string& name) {
    static const std::set<std::string> fixed = {
        "step", "step1", "step2",   "plant",  "bam",   "fall",   "punch", "drop",
        "open", "bang",  "whistle", "ouch-m", "die-m", "ouch-f", "die-f", "end"};
    if (fixed.count(name)) {
        return true;
    }
    for (int n = 1; n <= 9; ++n) {
        if (name == "ouch-y" + std::to_string(n) || name == "die-y" + std::to_string(n)) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> eventsOf(const Animation& animation) {
    std::vector<std::string> names;
    for (const auto& key : animation.events().events()) {
        names.push_back(key.name());
    }
    return names;
}

CharacterFile fileOf(const std::string& label) {
    for (const CharacterFile& file : allCharacterFiles()) {
        if (file.label == label) {
            return file;
        }
    }
    ADD_FAILURE() << "no character file for " << label;
    return {};
}

void PrintTo(const Expectation& expected, std::ostream* out) {
    *out << expected.label;
}

std::vector<Expectation> fighterExpectations() {
    std::vector<Expectation> fighters;
    for (const Expectation& e : expectations()) {
        if (e.label.starts_with("enemy") || e.label.starts_with("char")) {
            fighters.push_back(e);
        }
    }
    return fighters;
}

class CharacterTest : public ::testing::TestWithParam<Expectation> {};
class FighterTest : public ::testing::TestWithParam<Expectation> {};

TEST_P(CharacterTest, HoldsTheAnimationsEventsAndBonesTheScreensUse) {
    const Expectation& expected = GetParam();
    auto data = loadCharacter(fileOf(expected.label));
    ASSERT_NE(data, nullptr);
    for (const std::string& name : expected.animations) {
        const Animation* animation = data->findAnimation(name);
        ASSERT_NE(animation, nullptr) << "animation " << name;
        EXPECT_GT(animation->duration(), 0.0f) << name;
        auto events = eventsOf(*animation);
        auto wanted = expected.events.find(name);
        if (wanted != expected.events.end()) {
            for (const std::string& event : wanted->second) {
                EXPECT_NE(std::find(events.begin(), events.end(), event), events.end())
                    << name << " lacks the event " << event;
            }
        }
    }
    for (const std::string& bone : expected.bones) {
        EXPECT_NE(data->findBone(bone), nullptr) << "bone " << bone;
    }
    for (const Animation& animation : data->animations) {
        for (const std::string& event : eventsOf(animation)) {
            EXPECT_TRUE(knownEvent(event)) << animation.name() << " names the event " << event;
        }
    }
}

// The animated-character class sets the root bone's rotation and scale from its own fields on
// every frame, so keys on the root would be lost: a fall keyed there would never fall.
TEST_P(CharacterTest, NoAnimationMovesTheRootBone) {
    const Expectation& expected = GetParam();
    auto data = loadCharacter(fileOf(expected.label));
    ASSERT_NE(data, nullptr);
    for (const Animation& animation : data->animations) {
        for (const auto& timeline : animation.timelines()) {
            bool boneTimeline = timeline->kind() == TimelineKind::Rotate ||
                                timeline->kind() == TimelineKind::Translate ||
                                timeline->kind() == TimelineKind::Scale ||
                                timeline->kind() == TimelineKind::Shear;
            EXPECT_FALSE(boneTimeline && timeline->target() == 0)
                << animation.name() << " keys the root bone";
        }
    }
}

// Fighters voice their hit and their fall with one voice, strike with an impact, and step when
// they walk on feet.
TEST_P(FighterTest, VoicesItsHitsAndStrikesWithAnImpact) {
    const Expectation& expected = GetParam();
    auto data = loadCharacter(fileOf(expected.label));
    ASSERT_NE(data, nullptr);
    auto has = [&](const char* animation, auto predicate) {
        const Animation* found = data->findAnimation(animation);
        if (!found) {
            return false;
        }
        auto events = eventsOf(*found);
        return std::any_of(events.begin(), events.end(), predicate);
    };
    EXPECT_TRUE(has("attack2", [](const std::string& e) { return e == "punch" || e == "bam"; }));
    if (expected.label.starts_with("enemy")) {
        std::string ouch, die;
        for (const auto& e : eventsOf(*data->findAnimation("hurt2"))) {
            if (e.starts_with("ouch-y"))
                ouch = e.substr(6);
        }
        for (const auto& e : eventsOf(*data->findAnimation("defeat2"))) {
            if (e.starts_with("die-y"))
                die = e.substr(5);
        }
        EXPECT_FALSE(ouch.empty()) << "hurt2 has no monster voice";
        EXPECT_EQ(ouch, die) << "hurt2 and defeat2 speak with different voices";
    }
    // A walk on feet steps; a hovering walk has no foot to put down.
    if (data->findBone("legF") != nullptr) {
        const char* walk = expected.label.starts_with("char") ? "walk4" : "walk2";
        EXPECT_TRUE(has(walk, [](const std::string& e) { return e.starts_with("step"); }));
    }
}

TEST_P(CharacterTest, EveryPoseStaysInsideItsArea) {
    const Expectation& expected = GetParam();
    auto data = loadCharacter(fileOf(expected.label));
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(data);
    skeleton.flipY = true;
    SkeletonMeshBuilder builder;
    for (const Animation& animation : data->animations) {
        auto custom = expected.areaOf.find(animation.name());
        Area area = custom != expected.areaOf.end() ? custom->second : expected.area;
        constexpr int kSamples = 24;
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        int visibleVertices = 0;
        for (int i = 0; i <= kSamples; ++i) {
            float time = animation.duration() * i / kSamples;
            skeleton.setToSetupPose();
            animation.apply(skeleton, time, false, 1.0f, MixBlend::Setup);
            skeleton.updateWorldTransform();
            for (const auto& batch : builder.build(skeleton)) {
                for (const auto& v : batch.vertices) {
                    if (v.color.a <= 0.0f) {
                        continue;
                    }
                    ++visibleVertices;
                    minX = std::min(minX, v.x);
                    maxX = std::max(maxX, v.x);
                    minY = std::min(minY, v.y);
                    maxY = std::max(maxY, v.y);
                }
            }
        }
        ASSERT_GT(visibleVertices, 0) << animation.name() << " draws nothing";
        EXPECT_GE(minX, area.left) << animation.name();
        EXPECT_GE(minY, area.top) << animation.name();
        EXPECT_LE(maxX, area.right) << animation.name();
        EXPECT_LE(maxY, area.bottom) << animation.name();
    }
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterTest, ::testing::ValuesIn(expectations()),
                         [](const auto& info) { return info.param.label; });
INSTANTIATE_TEST_SUITE_P(Fighters, FighterTest, ::testing::ValuesIn(fighterExpectations()),
                         [](const auto& info) { return info.param.label; });

// The planted flag loops "animation" on every conquered world at once: a "plant" there would
// sound again and again.
TEST(CharacterEvents, LoopingFlagAnimationsPlantNothing) {
    for (const char* label : {"flag_chosen", "flag_shutoku"}) {
        auto data = loadCharacter(fileOf(label));
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(eventsOf(*data->findAnimation("animation")).empty()) << label;
    }
}

struct EventLog : AnimationStateListener {
    std::vector<std::pair<std::string, float>> events;
    float now = 0.0f;
    void onEvent(TrackEntry&, const SkeletonEvent& event) override {
        events.push_back({event.name(), now});
    }
};

// Played as the maps play it (looping, 1/60 s a frame), a firework reports "end" once its
// burst has faded: the app removes it at that event.
TEST(CharacterEvents, AFireworkEndsAfterItsBurst) {
    auto data = loadCharacter(fileOf("firework"));
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(data);
    auto mixes = std::make_shared<AnimationStateData>(data);
    AnimationState state(mixes);
    EventLog log;
    state.setListener(&log);
    ASSERT_NE(state.setAnimation(0, "animation1", true), nullptr);
    float duration = data->findAnimation("animation1")->duration();
    for (int frame = 0; frame < int(duration * 60.0f) + 3; ++frame) {
        log.now += 1.0f / 60.0f;
        state.update(1.0f / 60.0f);
        state.apply(skeleton);
        auto end = std::find_if(log.events.begin(), log.events.end(),
                                [](const auto& e) { return e.first == "end"; });
        if (end != log.events.end()) {
            break;
        }
    }
    std::vector<std::string> order;
    for (const auto& [name, time] : log.events) {
        order.push_back(name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"whistle", "bang", "end"}));
    ASSERT_FALSE(log.events.empty());
    EXPECT_NEAR(log.events.back().second, duration, 2.0f / 60.0f);
}

// The strike and the hit must have landed before the automatic return to "idle1", which the
// app queues 0.5 s after "attack2" or "hurt2" starts.
TEST(CharacterEvents, StrikesAndHitsSoundWithinTheirFirstHalfSecond) {
    for (const CharacterFile& file : allCharacterFiles()) {
        if (!file.label.starts_with("enemy") && !file.label.starts_with("char")) {
            continue;
        }
        auto data = loadCharacter(file);
        ASSERT_NE(data, nullptr);
        for (const char* name : {"attack2", "hurt2"}) {
            const Animation* animation = data->findAnimation(name);
            ASSERT_NE(animation, nullptr) << file.label << " " << name;
            for (const auto& key : animation->events().events()) {
                EXPECT_LT(key.time, 0.5f) << file.label << " " << name << " " << key.name();
            }
        }
    }
}

}  // namespace
}  // namespace maros::testing
