// Frame cost of animated characters: update, apply, world transform and redraw of a skeleton of
// 30 bones and 20 slots playing a looping animation with mixing, events and colour keys.
// Prints one figure a line as "name: value unit".

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/display/Group.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/AnimationStateListener.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kLimbs = 4;
constexpr int kLimbBones = 7;  // root + torso + 4 x 7 = 30 bones

// A rig of 30 bones: a torso with four limbs of seven bones each; 20 slots, every fourth one a
// weighted mesh over two bones, the rest regions; two looping animations with curves, colour
// keys and events.
std::string rigJson() {
    // A bone's position in this array is the index the mesh vertices use: root is 0, torso 1, and
    // bone i of a limb is 2 + 7 * limb + i. Parents are added before their children.
    Json bones = Json::array();
    bones.push_back({{"name", "root"}});
    bones.push_back({{"name", "torso"}, {"parent", "root"}, {"y", 60}, {"length", 40}});
    for (int limb = 0; limb < kLimbs; ++limb) {
        std::string parent = "torso";
        for (int i = 0; i < kLimbBones; ++i) {
            std::string name = "l" + std::to_string(limb) + "b" + std::to_string(i);
            // The four limbs leave the torso at -135, -45, 45 and 135 degrees. Each later bone
            // sits 12 along its parent, which is the parent's length, and bends 10 degrees
            // further, so a limb is a connected curl.
            Json bone = {{"name", name},
                         {"parent", parent},
                         {"length", 12},
                         {"x", i == 0 ? 0 : 12},
                         {"rotation", i == 0 ? limb * 90 - 135 : 10}};
            // One bone in each limb inherits its parent's transform in another mode, so the world
            // transform does not take a single path for all 30.
            if (i == 3) {
                bone["transform"] = "noScale";
            }
            bones.push_back(bone);
            parent = name;
        }
    }
    Json slots = Json::array();
    Json skin = Json::object();
    const char* regions[] = {"head", "leg", "arm", "sword", "tail", "spark"};
    // Slots are dealt to the limbs in turn, moving one bone outward after every four. Slot 14
    // lands on limb 2, index 3, which is l2b3. Twenty slots reach indices 0 to 4, so the last two
    // bones of each limb carry none.
    for (int s = 0; s < 20; ++s) {
        int limb = s % kLimbs;
        int index = (s / kLimbs) % kLimbBones;
        std::string bone = "l" + std::to_string(limb) + "b" + std::to_string(index);
        std::string name = "s" + std::to_string(s);
        // The slot and its attachment share a name, which is why the skin is filled under
        // [name][name].
        slots.push_back({{"name", name}, {"bone", bone}, {"attachment", name}});
        // With four limbs this picks exactly the slots of limb 3: 3, 7, 11, 15 and 19 are meshes.
        if (s % 4 == 3) {
            int boneIndex = 2 + limb * kLimbBones + index;
            // The last bone of a limb has no successor and would be paired with itself, keeping
            // the index inside the limb.
            int nextIndex = index + 1 < kLimbBones ? boneIndex + 1 : boneIndex;
            Json vertices = Json::array();
            float corners[4][2] = {{0, -6}, {12, -6}, {12, 6}, {0, 6}};
            for (auto& c : corners) {
                // Each corner is a bone count followed by index, x, y and weight for each bone.
                // The next bone starts 12 further along, hence the shifted x: corner (12, -6) is
                // given as (0, -6) there. The weights 0.6 and 0.4 add up to 1.
                vertices.insert(vertices.end(),
                                {2, boneIndex, c[0], c[1], 0.6, nextIndex, c[0] - 12, c[1], 0.4});
            }
            skin[name][name] = {{"type", "mesh"},
                                {"path", "body"},
                                {"uvs", {0, 0, 1, 0, 1, 1, 0, 1}},
                                {"triangles", {0, 1, 2, 2, 3, 0}},
                                {"vertices", vertices},
                                {"hull", 4}};
        } else {
            // These paths, and the meshes' "body", must match region names in the atlas text in
            // main.
            skin[name][name] = {{"path", regions[s % 6]},
                                {"x", 6},
                                {"rotation", 90},
                                {"width", 12},
                                {"height", 24}};
        }
    }
    // Builds one looping animation. Each track returns at the end of the period to its value at
    // time 0, so the loop closes without a jump. The last key has no curve because no key follows
    // it.
    auto animation = [&](float amplitude, float period) {
        Json bonesTimelines = Json::object();
        // Starts at 1 to leave the root still; the bound must match the number of bones built
        // above.
        for (int b = 1; b < 30; ++b) {
            std::string name = bones[b]["name"];
            bonesTimelines[name]["rotate"] = {
                {{"time", 0}, {"angle", 0}, {"curve", {0.25, 0, 0.75, 1}}},
                {{"time", period / 2}, {"angle", amplitude}, {"curve", {0.25, 0, 0.75, 1}}},
                {{"time", period}, {"angle", 0}}};
            // Bones 5, 10, 15, 20 and 25 also move, in addition to turning.
            if (b % 5 == 0) {
                bonesTimelines[name]["translate"] = {{{"time", 0}, {"x", 0}, {"y", 0}},
                                                     {{"time", period / 2}, {"x", 2}, {"y", 3}},
                                                     {{"time", period}, {"x", 0}, {"y", 0}}};
            }
        }
        Json slotTimelines = Json::object();
        // Colours slots 0, 5, 10 and 15; the last is a mesh, so both kinds of attachment get a
        // changing colour.
        for (int s = 0; s < 20; s += 5) {
            slotTimelines["s" + std::to_string(s)]["color"] = {
                {{"time", 0}, {"color", "ffffffff"}},
                {{"time", period / 2}, {"color", "ff8080c0"}},
                {{"time", period}, {"color", "ffffffff"}}};
        }
        // Two events in each loop, at the start and halfway through.
        return Json{{"bones", bonesTimelines},
                    {"slots", slotTimelines},
                    {"events",
                     {{{"time", 0}, {"name", "step"}}, {{"time", period / 2}, {"name", "step"}}}}};
    };
    // The event keys refer to "step" by name, so it is declared here as well. A walk loop lasts 1
    // second and a run loop 0.6.
    Json root = {{"skeleton", {{"hash", "bench"}}},
                 {"bones", bones},
                 {"slots", slots},
                 {"skins", {{"default", skin}}},
                 {"events", {{"step", Json::object()}}},
                 {"animations", {{"walk", animation(15, 1.0f)}, {"run", animation(25, 0.6f)}}}};
    return root.dump();
}

class CountingListener : public maros::AnimationStateListener {
  public:
    void onEvent(maros::TrackEntry&, const maros::SkeletonEvent&) override { ++events; }
    long long events = 0;
};

// One animated figure with its own pose, playback state and output group; the rig and the mix
// times are shared. The state is given the address of the listener member, so an object must stay
// where it was built, and main therefore holds each one through a unique_ptr.
struct Character {
    explicit Character(const std::shared_ptr<const maros::SkeletonData>& data,
                       const std::shared_ptr<const maros::AnimationStateData>& mixes)
        : skeleton(data), state(mixes), group(std::make_shared<maros::Group>()) {
        skeleton.flipY = true;
        state.setListener(&listener);
        state.setAnimation(0, "walk", true);
    }

    // The order matters: time advances, the animation sets the local pose, world transforms are
    // computed from that pose, and only then is it drawn. Redrawing before the world transforms
    // would show the previous frame's bones.
    void frame(float delta) {
        state.update(delta);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        renderer.redraw(skeleton, *group);
    }

    maros::Skeleton skeleton;
    maros::AnimationState state;
    CountingListener listener;
    std::shared_ptr<maros::Group> group;
    maros::SkeletonRenderer renderer;
};

double microsecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int main() {
    // The regions of the test fixture's page; no picture is needed to pose and mesh.
    const char* atlasText =
        "page.png\nsize: 128,128\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
        "head\n  xy: 2, 2\n  size: 32, 32\nleg\n  xy: 70, 2\n  size: 12, 40\n"
        "arm\n  rotate: true\n  xy: 86, 2\n  size: 28, 10\n"
        "sword\n  xy: 100, 2\n  size: 8, 36\n  orig: 12, 40\n  offset: 2, 2\n"
        "body\n  xy: 2, 48\n  size: 40, 48\ntail\n  xy: 46, 48\n  size: 16, 40\n"
        "spark\n  xy: 66, 48\n  size: 16, 16\n";
    auto atlas = maros::Atlas::read(atlasText, "bench.atlas", {});
    if (!atlas) {
        std::fprintf(stderr, "%s\n", atlas.error().c_str());
        return 1;
    }
    // Comes after the atlas, which the reader needs for the attachments' regions.
    auto data = maros::SkeletonJson::read(rigJson(), "bench-rig.json", atlas.value());
    if (!data) {
        std::fprintf(stderr, "%s\n", data.error().c_str());
        return 1;
    }
    // Mix times are set by direction, so walk to run and run to walk each need an entry.
    auto mixes = std::make_shared<maros::AnimationStateData>(data.value());
    mixes->setMix("walk", "run", 0.3f);
    mixes->setMix("run", "walk", 0.3f);

    // A fixed step rather than measured time, so every run plays the same animation however fast
    // the machine is; 6,000 frames are 100 seconds of it.
    const float delta = 1.0f / 60.0f;
    const int frames = 6000;
    std::vector<std::unique_ptr<Character>> characters;
    for (int i = 0; i < 10; ++i) {
        characters.push_back(std::make_unique<Character>(data.value(), mixes));
    }
    // Warm: every buffer has grown to its size, and one mix has run through.
    for (int f = 0; f < 120; ++f) {
        // Only character 0 changes to "run", half a second in. The 0.3 second mix takes about 18
        // frames, so it is over well before the 120 warm frames end.
        if (f == 30) {
            characters[0]->state.setAnimation(0, "run", true);
        }
        for (auto& c : characters) {
            c->frame(delta);
        }
    }

    // The character that now plays "run"; the other nine still walk.
    Character& one = *characters[0];
    long long before = maros::heapAllocations.load();
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        one.frame(delta);
    }
    // A mean over all the frames, so an occasional slow frame is included in the figure.
    double oneMicros = microsecondsSince(start) / frames;
    long long oneAllocations = maros::heapAllocations.load() - before;

    before = maros::heapAllocations.load();
    start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        for (auto& c : characters) {
            c->frame(delta);
        }
    }
    // Divided by frames and not by characters: this is the cost of one frame with all ten in it.
    double tenMicros = microsecondsSince(start) / frames;
    long long tenAllocations = maros::heapAllocations.load() - before;

    // The parts of one frame.
    start = std::chrono::steady_clock::now();
    // Each part gets a loop of its own, so the clock is not read inside a frame. This one moves
    // the animation on by another 6,000 frames without computing world transforms.
    for (int f = 0; f < frames; ++f) {
        one.state.update(delta);
        one.state.apply(one.skeleton);
    }
    double animateMicros = microsecondsSince(start) / frames;
    start = std::chrono::steady_clock::now();
    // The pose no longer changes from here on: this loop and the redraw loop repeat the same work
    // on the last pose applied.
    for (int f = 0; f < frames; ++f) {
        one.skeleton.updateWorldTransform();
    }
    double worldMicros = microsecondsSince(start) / frames;
    start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        one.renderer.redraw(one.skeleton, *one.group);
    }
    double redrawMicros = microsecondsSince(start) / frames;

    std::printf("skeleton_bones: %zu count\n", data.value()->bones.size());
    std::printf("skeleton_slots: %zu count\n", data.value()->slots.size());
    std::printf("skeleton_frame_one_character: %.2f us\n", oneMicros);
    std::printf("skeleton_frame_ten_characters: %.2f us\n", tenMicros);
    std::printf("skeleton_update_apply: %.2f us\n", animateMicros);
    std::printf("skeleton_world_transform: %.2f us\n", worldMicros);
    std::printf("skeleton_redraw: %.2f us\n", redrawMicros);
    std::printf("skeleton_allocations_per_frame_one: %.3f count\n",
                static_cast<double>(oneAllocations) / frames);
    std::printf("skeleton_allocations_per_frame_ten: %.3f count\n",
                static_cast<double>(tenAllocations) / frames);
    // A running total since the character was built: the 120 warm frames and the three loops that
    // advance its state, 18,120 frames or 302 seconds in all.
    std::printf("skeleton_events_fired: %lld count\n", one.listener.events);
    return 0;
}
