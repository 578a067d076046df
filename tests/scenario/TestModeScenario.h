#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/display/DisplayObject.h"
#include "engine/scene/SceneManager.h"
#include "scenario/AppHarness.h"
#include "shell/UserStore.h"
#include "study/TestCategories.h"
#include "study/diplomascreen.h"
#include "study/teststarter.h"

namespace maros::test {

// The test mode from the chooser on, for user 1 of two, entered through the save slots and
// the mode menu.
// Times: a test's first question rests 1500 ms after start is released (800 ms fade, then
// 1000 ms and a 500 ms slide from its creation); after an answer, the next one rests 1200 ms
// after the release.
class TestModeScenario : public testing::Test {
  protected:
    using Json = nlohmann::ordered_json;

    static constexpr int firstQuestionMs = 1600;
    static constexpr int nextQuestionMs = 1250;

    explicit TestModeScenario(const std::string& name = "testmode") : harness(name) {}

    void startAtChooser(const std::string& device = "tablet") {
        Json store = UserStore::emptyStore();
        store["user1"] = UserStore::newUser("はなこ", 1);
        store["user2"] = UserStore::newUser("たろう", 0);
        UserStore::count(store["user2"], "teststakenTST");
        harness.writeDocument("users.json", store);
        harness.start(device);
        harness.run("tap placeDone1\nwait 400\nexpect scene modemenucontroller");
        harness.run("tap btn_test\nwait 400\nexpect scene choosermenu");
        ASSERT_EQ(harness.app().globals.buttonPressed, 1);
    }

    // Turns the categories on, cycles the length and starts; returns once the first question
    // rests on the panel.
    void startTest(const std::vector<std::string>& keys, int length) {
        for (const auto& key : keys) {
            harness.run("tap " + std::string(TestCategories::byKey(key)->toggleOff));
        }
        while (harness.app().globals.numberOfQuestions != length) {
            harness.run("tap mondaisuuBTN");
        }
        harness.run("wait 250\ntap startBTN\nwait " + std::to_string(firstQuestionMs));
        ASSERT_EQ(harness.scene(), "teststarter");
    }

    TestStarter* run() {
        return dynamic_cast<TestStarter*>(harness.engine().scenes().currentScene());
    }

    // The tile (from 0) that shows the current record's right answer, or else a wrong one.
    int tileFor(bool right) {
        TestStarter* screen = run();
        if (screen == nullptr || screen->current() == nullptr) {
            ADD_FAILURE() << "no question is shown";
            return 0;
        }
        const QuestionPanel& panel = screen->panel();
        for (int i = 0; i < QuestionPanel::tileCount; ++i) {
            const bool showsRight = panel.answerText(i)->text() == screen->current()->an1JP;
            EXPECT_EQ(showsRight, panel.isRight(i));
            if (showsRight == right) {
                return i;
            }
        }
        ADD_FAILURE() << "no tile shows a " << (right ? "right" : "wrong") << " answer";
        return 0;
    }

    static std::string tileName(int tile) { return "anTile" + std::to_string(tile + 1); }

    void answer(bool right) { harness.run("tap " + tileName(tileFor(right))); }

    Json statistics(int slot = 1) {
        return harness.readDocument("users.json")[UserStore::userKey(slot)]["statistics"];
    }
    int counter(const std::string& name) { return statistics().value(name, 0); }

    DisplayObject* find(const std::string& name) { return harness.driver().findVisible(name); }

    // How many times a sound file was played so far.
    int plays(const std::string& file) { return harness.plays(file); }

    // The alpha of a stamp of the diploma on screen; -1 when it is not shown.
    double stampAlpha(const std::string& name) {
        auto* diploma = dynamic_cast<DiplomaScreen*>(harness.engine().scenes().currentScene());
        const DisplayObject* stamp = diploma ? diploma->layout().findObject(name) : nullptr;
        return stamp ? stamp->alpha : -1.0;
    }

    AppHarness harness;
};

}  // namespace maros::test
