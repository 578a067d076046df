/*
 * Drives OsselHelper on a headless engine and checks what it does to the skeleton, the animation
 * track, the frame listeners, the alerts and the recorded sounds. A test builds a character with
 * make(), changes it through its methods or public fields, and then steps the engine with
 * frames(), because animation time and field changes reach the skeleton only as frames run. The
 * audio backend keeps a list of calls, which playsOf() searches, so no sound needs to be heard.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/system/Native.h"
#include "engine/timer/FrameListeners.h"
#include "shell/App.h"
#include "shell/OsselHelper.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

// The app on a resource folder of its own: the small skeleton of tests/fixtures/skeleton ("idle1",
// "attack2" with "bam", "hurt2" with "ouch-m", "walk4" with "step", "vanish" with "end"; skins
// "default" and "red").
class OsselHelperTest : public testing::Test {
  protected:
    void SetUp() override {
        // The skeleton, and every sound of the catalogue as a file the recording audio finds.
        namespace fs = std::filesystem;
        // Without a recursive option fs::copy takes the files directly in the folder and skips
        // sub-folders, so the skeleton fixture has to stay flat.
        fs::copy(fs::path(MAROS_FIXTURE_DIR) / "skeleton", resources.path() / "skeleton");
        for (const auto& [handle, file] : AudioSfx::files()) {
            // An ofstream does not create missing folders, so the parent of each sound has to
            // exist first.
            fs::create_directories((resources.path() / file).parent_path());
            std::ofstream(resources.path() / file) << "";
        }
        EngineOptions options;
        options.headless = true;
        options.documentsDir = documents.path().string();
        options.resourceDir = resources.path().string();
        auto made = Engine::create(options);
        ASSERT_TRUE(made.ok()) << made.error();
        engine = std::move(made.value());
        test::useInstalledFonts(*engine);
        app = App::create(*engine, engine->audio());
        scene = engine->newGroup(nullptr);
    }

    // Takes the options by value and overwrites the three file fields and the display group, so a
    // test sets only what it is about. What create() writes back lands in this copy and is lost to
    // the caller.
    std::shared_ptr<OsselHelper> make(OsselHelperOptions options = {}) {
        options.osselJson = "skeleton/skeleton.json";
        options.atlasFile = "skeleton/skeleton.atlas";
        options.path = "skeleton/";
        options.displayGroup = scene;
        return OsselHelper::create(*app, options);
    }

    // The cast is unchecked: it relies on the headless engine having been given a
    // RecordingBackend.
    RecordingBackend& recording() {
        return static_cast<RecordingBackend&>(engine->audio().backend());
    }

    // Compares only the end of the path, since the recorded path may begin with the scratch
    // resource folder, whose name differs between runs.
    int playsOf(const std::string& file) {
        int count = 0;
        for (const auto& call : recording().calls()) {
            count += call.op == "play" && call.path.ends_with(file);
        }
        return count;
    }

    // Name of the animation on track 0, or an empty string when the track has no entry.
    static std::string current(const OsselHelper& helper) {
        const TrackEntry* entry = helper.animationState->getCurrent(0);
        return entry ? entry->animation().name() : "";
    }

    // Each frame is worth 1/60 s of animation, so frames(30) moves a track by 0.5 s.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->frame(false);
        }
    }

    // Members are destroyed in reverse order: the scene handle and the app go before the engine
    // they came from, and the folders go last.
    test::TempDir documents{"ossel"};
    test::TempDir resources{"ossel-resources"};
    std::unique_ptr<Engine> engine;
    std::unique_ptr<App> app;
    Handle<Group> scene;
};

// The same unknown name is used twice. Without files create() returns null; with files the
// character starts on the skeleton's first animation, "idle1", looping and with no alert. That
// differs from changeAnimation(), which does open an alert for an unknown name.
TEST_F(OsselHelperTest, StartsWithTheGivenOrTheFirstAnimation) {
    OsselHelperOptions options;
    options.animationName = "walk4";
    auto walker = make(options);
    ASSERT_TRUE(walker);
    EXPECT_EQ(current(*walker), "walk4");
    EXPECT_TRUE(walker->animationIsPlaying);
    EXPECT_TRUE(walker->flipY);
    EXPECT_EQ(walker->name, "no name");

    OsselHelperOptions unknown;
    unknown.animationName = "dance";
    auto fallback = OsselHelper::create(*app, unknown);  // no files: nothing made
    EXPECT_EQ(fallback, nullptr);
    auto first = make(unknown);
    ASSERT_TRUE(first);
    EXPECT_EQ(current(*first), "idle1");
    EXPECT_FALSE(engine->native().alertOpen());
    EXPECT_TRUE(first->animationState->getCurrent(0)->loop);
}

// Calls create() directly instead of make(), because the value written back has to be seen in the
// caller's own options object.
TEST_F(OsselHelperTest, MissingLoopOptionLoopsAndIsWrittenBack) {
    OsselHelperOptions options;
    options.osselJson = "skeleton/skeleton.json";
    options.atlasFile = "skeleton/skeleton.atlas";
    options.path = "skeleton/";
    ASSERT_TRUE(OsselHelper::create(*app, options));
    EXPECT_EQ(options.animLoop, std::optional<bool>(true));
}

// The expected mix depends on the pair of animations: 0.3 from "idle1" to a strike, 0 from
// "walk4", although each call passes a transitionTime of 0.1. The strike gets "idle1" queued
// behind it with the same mix as its own.
TEST_F(OsselHelperTest, MixesOnlyListedPairsAndReturnsToIdleHalfASecondAfterAStrike) {
    auto hero = make();
    frames(1);
    struct Case {
        const char* from;
        const char* to;
        float mix;
    };
    for (const Case c : {Case{"idle1", "attack2", 0.3f}, Case{"walk4", "attack2", 0.0f},
                         Case{"idle1", "hurt2", 0.3f}}) {
        hero->changeAnimation({.newAnimation = c.from});
        // Lets the starting animation run for a moment, so that the strike replaces one that is
        // already playing.
        frames(2);
        hero->changeAnimation({.newAnimation = c.to, .loop = false, .transitionTime = 0.1});
        const TrackEntry* strike = hero->animationState->getCurrent(0);
        ASSERT_NE(strike, nullptr);
        EXPECT_FLOAT_EQ(strike->mixDuration, c.mix) << c.from << " -> " << c.to;
        ASSERT_NE(strike->next(), nullptr);
        EXPECT_EQ(strike->next()->animation().name(), "idle1");
        EXPECT_FLOAT_EQ(strike->next()->mixDuration, c.mix);
        frames(29);  // 29 frames: just under 0.5 s
        EXPECT_EQ(current(*hero), c.to);
        // Now 31 frames have passed, about 0.517 s, which is just over the half second.
        frames(2);
        EXPECT_EQ(current(*hero), "idle1") << c.from << " -> " << c.to;
    }
    // Any other animation queues nothing.
    hero->changeAnimation({.newAnimation = "walk4"});
    EXPECT_EQ(hero->animationState->getCurrent(0)->next(), nullptr);
}

// The character already plays after make(), so the two extra playAnimation() calls must not
// register further listeners; a second driver would double the speed. 30 frames then give 30 / 60
// = 0.5 s, and after stopAnimation() another 30 frames leave the track time where it was.
TEST_F(OsselHelperTest, AdvancesOneSixtiethPerFrameWithOneDriver) {
    auto walker = make({.animationName = "walk4"});
    walker->playAnimation();
    walker->playAnimation();
    EXPECT_EQ(engine->frameListeners().size(), 1u);
    frames(30);
    EXPECT_NEAR(walker->animationState->getCurrent(0)->trackTime, 0.5f, 1e-4f);
    walker->stopAnimation();
    frames(30);
    EXPECT_NEAR(walker->animationState->getCurrent(0)->trackTime, 0.5f, 1e-4f);
    EXPECT_FALSE(walker->animationIsPlaying);
}

// Writing a field does nothing by itself; the next frame copies it over. Position and alpha go to
// the display group, while rotation and scale go to the root bone.
TEST_F(OsselHelperTest, FieldsReachTheSkeletonOnTheNextFrame) {
    auto hero = make();
    Group* group = hero->skeletonGroup().get();
    ASSERT_NE(group, nullptr);
    EXPECT_DOUBLE_EQ(group->x, -300);
    hero->x = 420;
    hero->y = 900;
    hero->alpha = 0.5;
    hero->rotation = 30;
    hero->scaleX = 0.5;
    hero->flipX = true;
    frames(1);
    EXPECT_DOUBLE_EQ(group->x, 420);
    EXPECT_DOUBLE_EQ(group->alpha, 0.5);
    // The sign of the rotation is turned round on the way to the bone: 30 on the helper becomes
    // -30 on the root.
    EXPECT_FLOAT_EQ(hero->root->rotation, -30.0f);
    EXPECT_FLOAT_EQ(hero->root->scaleX, 0.5f);
    EXPECT_TRUE(hero->skeleton->flipX);
    EXPECT_GT(group->numChildren(), 0u);
}

TEST_F(OsselHelperTest, EventsSoundThroughTheCatalogue) {
    auto hero = make({.animationName = "walk4"});
    frames(60);  // one second: the steps at 0 and 0.4 s, then the loop's at 0 again...
    EXPECT_GE(playsOf("SFX/step.mp3"), 2);
    hero->changeAnimation({.newAnimation = "attack2", .loop = false});
    // 25 frames are about 0.42 s, enough for the single "bam" of the strike. "ouch-m" belongs to
    // "hurt2", which is not played here.
    frames(25);
    EXPECT_EQ(playsOf("SFX/bam.mp3"), 1);
    EXPECT_EQ(playsOf("SFX/ouch-m.mp3"), 0);
    // Effects never take the music channel.
    for (const auto& call : recording().calls()) {
        if (call.op == "play") {
            EXPECT_NE(call.channel, 1);
        }
    }
}

// The "end" event of "vanish" falls within the 25 frames and takes away the group and the frame
// listener. The helper object itself stays alive through the shared pointer, so stopAnimation(),
// remove() and changeAnimation() must still accept calls, and must do so without an alert.
TEST_F(OsselHelperTest, EndEventRemovesTheCharacterAndLaterCallsAreHarmless) {
    auto firework = make();
    frames(1);
    firework->changeAnimation({.newAnimation = "vanish", .loop = false});
    frames(25);
    EXPECT_TRUE(firework->removed());
    EXPECT_FALSE(firework->skeletonGroup());
    EXPECT_FALSE(firework->animationIsPlaying);
    EXPECT_EQ(engine->frameListeners().size(), 0u);
    firework->stopAnimation();
    firework->remove();
    firework->changeAnimation({.newAnimation = "idle1"});
    frames(2);
    EXPECT_FALSE(engine->native().alertOpen());
}

// Red alone given means (1, 0, 0), not a change of red only; the alpha stays at 1.
TEST_F(OsselHelperTest, ColourMissingComponentsCountAsZero) {
    auto hero = make();
    hero->changeSkeletonColor(1.0, std::nullopt, std::nullopt);
    EXPECT_FLOAT_EQ(hero->skeleton->color.r, 1.0f);
    EXPECT_FLOAT_EQ(hero->skeleton->color.g, 0.0f);
    EXPECT_FLOAT_EQ(hero->skeleton->color.b, 0.0f);
    EXPECT_FLOAT_EQ(hero->skeleton->color.a, 1.0f);
}

// An unknown skin name and a call without a name both end at "default". "red" is set again in
// between, since otherwise the last call would have nothing to change.
TEST_F(OsselHelperTest, SkinsFallBackToTheFirst) {
    auto hero = make({.skin = "red"});
    EXPECT_EQ(hero->skeleton->skin()->name(), "red");
    hero->changeSkin("gold");
    EXPECT_EQ(hero->skeleton->skin()->name(), "default");
    hero->changeSkin("red");
    hero->changeSkin();
    EXPECT_EQ(hero->skeleton->skin()->name(), "default");
}

// The wording is compared letter for letter, so the texts here and in the helper have to change
// together.
TEST_F(OsselHelperTest, MisuseOpensTheAlertsWithTheirOwnWording) {
    auto hero = make();
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // The slot is checked before the attachment: "wing" with "x" reports only the slot, so the
    // last case needs a real slot, "weapon", to reach the attachment message.
    const Case cases[] = {
        {[&] { hero->changeAnimation({}); }, "Pleaes provide a valid animation name"},
        {[&] { hero->changeAnimation({.newAnimation = "fly"}); },
         "Animation named: fly is not valid. Pleaese provide a valid animation name"},
        {[&] { hero->changeItem(std::nullopt, "x"); }, "Plese provide a slot name"},
        {[&] { hero->changeItem("wing", "x"); }, "Slot named: wing doesn't exist. Please verity"},
        {[&] { hero->changeItem("weapon", "banana"); },
         "Attachment named: banana doesn't exist. Please verify"},
    };
    for (const auto& c : cases) {
        c.call();
        const auto open = engine->native().openAlert();
        ASSERT_TRUE(open) << c.message;
        EXPECT_EQ(open->title, "OsselHelper");
        EXPECT_EQ(open->message, c.message);
        EXPECT_EQ(open->buttons, std::vector<std::string>{"OK"});
        // Answers the alert before the next case, so that openAlert() there shows that case's own
        // message.
        ASSERT_FALSE(engine->native().pressAlertButton(1).has_value());
    }
    // None of the refused calls has disturbed the animation that was playing.
    EXPECT_EQ(current(*hero), "idle1");
}

}  // namespace
}  // namespace maros
