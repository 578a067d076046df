#include <gtest/gtest.h>

#include <string>

#include "engine/system/Native.h"
#include "scenario/DragonScenario.h"
#include "shell/generalsettings.h"

namespace maros {
namespace {

using test::DragonScenario;

// The road of the adventure through the screens that exist, from a user created on the save
// slots. The world map, the stage map and the battle are stand-ins here: where the road passes
// them, the test does what they would (the battle stores a boss win before it opens the
// diploma story, as its Part says), and it checks what the diploma story hands the stage map.
class AdventureScenario : public DragonScenario {
  protected:
    AdventureScenario() : DragonScenario("adventure") {}

    // What the battle leaves behind after winning stage 6 of `world` for the first time with
    // 3 hit points left: every stage of the world at 3 stars, users.json saved.
    void winBoss(int world) {
        Json* user = UserStore::record(harness.app().users.table(), 1);
        ASSERT_NE(user, nullptr);
        for (int stage = 1; stage <= 6; ++stage) {
            UserStore::raiseStars(*user, world, stage, 3);
        }
        ASSERT_TRUE(harness.app().users.save());
        harness.app().globals.world = WorldScene{world, 6};
    }

    // The award from the landing to the stage map, answering the rating alert with "また後で".
    void takeTheScroll(int world, const std::string& line) {
        openAward(world);
        until(5100);
        EXPECT_EQ(balloon(), line);
        tapFree();
        harness.run("wait 2900\ntap paper\nwait 100");
        if (harness.engine().native().alertOpen()) {
            harness.run("alert 2");
        }
        harness.run("wait 800\nexpect scene countrychooser");
        // The stage map discards the screens it hides.
        harness.engine().scenes().removeHidden();
    }
};

TEST_F(AdventureScenario, FromANewUserThroughTheOpeningStoryToTheScrollsOfAllSixWorlds) {
    harness.start();
    stageMap = std::make_shared<PropertyMap>();
    harness.engine().scenes().registerScene("countrychooser", [seen = stageMap] {
        return std::make_unique<test::RecordingScene>(seen);
    });
    harness.run("tap place1\nwait 400\nexpect scene usercreator");
    harness.run("tap namefield\ntype ゆうき\nsubmit\nwait 100\ntap OKbtn\nwait 900");
    harness.run(
        "expect scene loginmenu\ntap placeDone1\nwait 400\nexpect scene modemenucontroller");

    // The opening story, once: its five lines, then the world map.
    harness.run("tap btn_adventure");
    ASSERT_NE(intro(), nullptr);
    created = harness.engine().timeMs();
    until(6400);
    for (int line = 1; line <= 5; ++line) {
        tapFree();
    }
    harness.run("wait 800\nexpect scene mapscreen");

    // World 1 conquered: its diploma, then the stage map told of the first conquest.
    winBoss(1);
    const auto fill = [](std::string_view line, int world) {
        return generalsettings::fillPlaceholders(line, "ゆうき",
                                                 WorldTable::byIndex(world)->categoryTitle);
    };
    takeTheScroll(1, fill(generalsettings::diplomaDialog("diploma1"), 1));
    EXPECT_EQ(std::get<std::string>(stageMap->at("map")), "doushi");
    EXPECT_EQ(propertyNumber(stageMap->at("worldsWon")), 1);
    EXPECT_FALSE(std::get<bool>(stageMap->at("lost")));

    // Worlds 2 to 5, then the sixth: both of its lines, and worldsWon 6 for the final victory.
    for (int world = 2; world <= 5; ++world) {
        winBoss(world);
        takeTheScroll(
            world, fill(generalsettings::diplomaDialog("diploma" + std::to_string(world)), world));
        EXPECT_EQ(propertyNumber(stageMap->at("worldsWon")), world);
    }
    winBoss(6);
    openAward(6);
    until(5100);
    EXPECT_EQ(balloon(), fill(generalsettings::diploma6Text("que1"), 6));
    tapFree();
    EXPECT_EQ(balloon(), fill(generalsettings::diploma6Text("que2"), 6));
    harness.run("wait 1100");
    tapFree();
    harness.run("wait 2900\ntap paper\nwait 100\nalert 3\nwait 800\nexpect scene countrychooser");
    EXPECT_EQ(propertyNumber(stageMap->at("worldsWon")), 6);
    EXPECT_TRUE(harness.hasDocument("ratefile.json"));
    harness.engine().scenes().removeHidden();

    // Back at the mode menu every scroll is there; each opens its diploma with three stars.
    ASSERT_TRUE(harness.engine().scenes().gotoScene("modemenucontroller", "fade", 300));
    harness.run("wait 400\nexpect scene modemenucontroller");
    for (const WorldRow& world : WorldTable::rows()) {
        harness.run("tap scroll_" + std::string(world.scrollColour) +
                    "\nwait 1400\nexpect scene diplomastory");
        EXPECT_EQ(diploma()->world(), &world);
        EXPECT_EQ(diploma()->starCount(), 3);
        harness.run("expect text " + std::string(world.countryTitle));
        harness.run("tap paper\nwait 800\nexpect scene modemenucontroller");
    }
}

}  // namespace
}  // namespace maros
