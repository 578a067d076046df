#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/display/DisplayObject.h"
#include "scenario/DragonScenario.h"
#include "shell/OsselHelper.h"
#include "shell/generalsettings.h"

namespace maros {
namespace {

using test::DragonScenario;

std::string que(int n) {
    return std::string(generalsettings::introText("que" + std::to_string(n)));
}

class IntroScenario : public DragonScenario {
  protected:
    IntroScenario() : DragonScenario("introstory") {}

    // A new user of `name` taps the adventure button: the opening story is made now.
    void enter(const std::string& name, const std::string& device = "tablet") {
        writeUser(UserStore::newUser(name, 1));
        startAtModeMenu(device);
        harness.run("tap btn_adventure");
        ASSERT_NE(intro(), nullptr);
        created = harness.engine().timeMs();
    }

    std::string channelOne() {
        return dynamic_cast<RecordingBackend&>(harness.engine().audio().backend()).playingOn(1);
    }
};

TEST_F(IntroScenario, TellsALineATouchEndOnceArmedThenOpensTheWorldMap) {
    const std::string name = "じゅうもじのなまえで";  // ten characters, the longest name
    enter(name);
    until(400);
    EXPECT_TRUE(channelOne().ends_with("SFX/music/dragon.mp3"));
    EXPECT_EQ(harness.plays("SFX/music/amb-blizzard.mp3"), 1);
    const Json stored = harness.readDocument("users.json");
    EXPECT_EQ(stored["user1"]["intro"], 1);

    // During the descent, and until 1300 ms after the landing, touch ends change nothing.
    for (double at : {500.0, 3000.0, 4900.0, 5100.0, 6200.0}) {
        until(at);
        tapFree();
        EXPECT_EQ(balloon(), que(1)) << at;
        EXPECT_EQ(intro()->line(), 1) << at;
    }
    EXPECT_EQ(harness.plays("SFX/dragon.mp3"), 1);
    ASSERT_NE(intro()->backdrop().text().get(), nullptr);
    EXPECT_EQ(intro()->backdrop().text()->alpha, 1.0);

    // A touch that began before the arming and ends after it counts once.
    until(6250);
    touch("began");
    EXPECT_FALSE(intro()->armed());
    until(6400);
    touch("ended");
    EXPECT_EQ(balloon(), que(2));
    for (const std::string& expected : {que(3), name + que(4), que(5)}) {
        tapFree();
        EXPECT_EQ(balloon(), expected);
    }
    IntroStory* story = intro();
    tapFree();
    // The world map counts as current from the start of the change; the story fades out.
    EXPECT_EQ(story->backdrop().dragon(), nullptr);
    harness.run("wait 800\nexpect scene mapscreen");
    EXPECT_EQ(channelOne(), "");
    EXPECT_EQ(harness.readDocument("users.json"), stored);
}

// The moments of the timeline at which the back button is tapped: in the first second (before
// the roar), during the descent, between the landing and the arming, and once armed.
class IntroBackScenario : public IntroScenario, public testing::WithParamInterface<double> {};

TEST_P(IntroBackScenario, BackLeadsToTheModeMenuAndNothingOfTheStoryFollows) {
    const double at = GetParam();
    enter("はなこ");
    until(at);
    harness.run("tap back");
    const int roars = harness.plays("SFX/dragon.mp3");
    EXPECT_EQ(roars, at < 1000 ? 0 : 1);
    harness.run("wait 800\nexpect scene modemenucontroller");
    // Past the roar, the landing and the arming of the story left: none of them acts.
    harness.run("wait 7000");
    EXPECT_EQ(harness.plays("SFX/dragon.mp3"), roars);
    harness.run("expect scene modemenucontroller");
    EXPECT_EQ(harness.readDocument("users.json")["user1"]["intro"], 1);
}

INSTANTIATE_TEST_SUITE_P(Moments, IntroBackScenario,
                         testing::Values(500.0, 3000.0, 5600.0, 7000.0));

TEST_F(IntroScenario, BackDuringTheFadeAfterTheLastLineChangesNothing) {
    enter("はなこ");
    until(6400);
    for (int i = 0; i < 5; ++i) {
        tapFree();
    }
    // The touch router keeps taps away from a scene that is being left; the button's own
    // action, asked directly, must not start a second change either.
    harness.run("wait 100");
    const DisplayObject* back = harness.driver().findVisible("back");
    ASSERT_NE(back, nullptr);
    const auto* action = back->fieldAs<std::function<void()>>("action");
    ASSERT_NE(action, nullptr);
    (*action)();
    harness.run("wait 800\nexpect scene mapscreen\nwait 800\nexpect scene mapscreen");
}

}  // namespace
}  // namespace maros
