#pragma once

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/DisplayObject.h"
#include "engine/display/Rect.h"
#include "engine/display/Snapshot.h"
#include "engine/scene/SceneManager.h"
#include "scenario/AppHarness.h"
#include "shell/FavouriteStore.h"
#include "shell/UserStore.h"
#include "study/FlipcardList.h"
#include "study/flipscreen.h"
#include "study/flipscreenkiniiri.h"
#include "study/kiniiritest.h"

namespace maros::test {

// The study mode from the study menu on, for user 1 of two, entered through the save slots and
// the mode menu. A scene change fades for 300 ms; "wait 400" lets it end.
class StudyScenario : public testing::Test {
  protected:
    using Json = nlohmann::ordered_json;

    explicit StudyScenario(const std::string& name = "study") : harness(name) {}

    static Json entry(const std::string& category, const std::string& front,
                      const std::string& back, const std::string& tag = "") {
        return {{"category", category}, {"FRONT", front},       {"BACK", back},
                {"WRONG1", "w1" + tag}, {"WRONG2", "w2" + tag}, {"WRONG3", "w3" + tag}};
    }

    // Writes the favourites file as given (compact JSON unless `indent` is given), then opens
    // the study menu for user 1.
    void startAtStudyMenu(const std::string& device = "tablet",
                          const Json& favourites = FavouriteStore::emptyFavourites(),
                          int indent = -1) {
        Json store = UserStore::emptyStore();
        store["user1"] = UserStore::newUser("はなこ", 1);
        store["user2"] = UserStore::newUser("たろう", 0);
        harness.writeDocument("users.json", store);
        std::ofstream(harness.documents() / "kiniiri.json") << favourites.dump(indent);
        harness.start(device);
        harness.run("tap placeDone1\nwait 400\ntap btn_learn\nwait 400\nexpect scene gakushuu");
        ASSERT_EQ(harness.app().globals.buttonPressed, 1);
    }

    // From the study menu: the category screen, then its button `object`.
    void openList(const std::string& category, const std::string& object) {
        harness.run("tap " + category + "\nwait 400\nexpect scene " + category);
        harness.run("tap " + object + "\nwait 400\nexpect scene flipscreen");
    }

    template <class T>
    T* screen() {
        return dynamic_cast<T*>(harness.engine().scenes().currentScene());
    }
    const FlipcardList& list() {
        if (auto* flip = screen<FlipScreen>()) {
            return flip->list();
        }
        if (auto* favourites = screen<FlipScreenKiniiri>()) {
            return favourites->list();
        }
        static const FlipcardList none;
        ADD_FAILURE() << "no flipcard list shows";
        return none;
    }
    const Flipcard& card(std::size_t place) {
        if (place < 1 || place > list().cards().size()) {
            ADD_FAILURE() << "no card " << place;
        }
        return *list().cards().at(place - 1);
    }

    void touch(double x, double y, const std::string& phase) {
        harness.run("touch " + std::to_string(x) + " " + std::to_string(y) + " " + phase);
    }
    void tapAt(double x, double y) {
        touch(x, y, "began");
        touch(x, y, "ended");
    }
    // The heart area is invisible, so the driver cannot aim at it by name.
    void tapHeart(const Flipcard& card) {
        const Bounds area = card.heartArea()->contentBounds();
        tapAt((area.xMin + area.xMax) / 2, (area.yMin + area.yMax) / 2);
    }

    Json favouritesFile() { return harness.readDocument("kiniiri.json"); }
    std::string favouritesText() {
        std::ifstream in(harness.documents() / "kiniiri.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A resource folder that is the build's but for a test.db of the given SQL; the question
    // tables have the shipped columns without their NOT NULL, so that damaged rows can be made.
    void useQuestionBank(const std::string& sql) {
        const std::filesystem::path built = MAROS_RESOURCE_DIR;
        for (const auto& item : std::filesystem::directory_iterator(built)) {
            if (item.path().filename() != "test.db") {
                std::filesystem::create_directory_symlink(
                    item.path(), resources_.path() / item.path().filename());
            }
        }
        std::string schema = "CREATE TABLE SETSUMEI (front TEXT, back TEXT, CATEGORY TEXT);";
        for (const char* table : {"doushi", "jodoushi", "joshi", "keigo", "keiyoushi", "tango"}) {
            schema += std::string("CREATE TABLE ") + table +
                      " (question TEXT, correct TEXT, wrong1 TEXT, wrong2 TEXT, wrong3 TEXT, "
                      "CATEGORY TEXT);";
        }
        sqlite3* db = nullptr;
        sqlite3_open((resources_.path() / "test.db").string().c_str(), &db);
        char* message = nullptr;
        if (sqlite3_exec(db, (schema + sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << "fixture SQL: " << (message ? message : "error");
        }
        sqlite3_free(message);
        sqlite3_close(db);
        harness.useResources(resources_.path());
    }

  private:
    TempDir resources_{"study-resources"};

  protected:
    AppHarness harness;
};

}  // namespace maros::test
