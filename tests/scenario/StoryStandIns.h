#pragma once

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/display/PropertyValue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/timer/OwnerScope.h"
#include "shell/App.h"
#include "shell/UserStore.h"
#include "shell/WorldTable.h"

namespace maros::test {

// Stand-ins for the story screens the maps open, written by others: each hands back what its
// screen hands back (globals, the stored stars, the scene and its parameters) and, as those
// screens do, discards the hidden screens once shown and stops every channel as it hides.

// What the stand-in battle does once shown.
struct BattleScript {
    enum class Ending { Win, Defeat, Back, Stay };
    Ending ending = Ending::Win;
    int heroHP = 3;        // stars of a win
    double afterMs = 500;  // from its show "did"
    int entered = 0;       // how many battles were shown
    PropertyMap params;    // those of the last one
};

class StandInBattle : public Scene {
  public:
    StandInBattle(App& app, std::shared_ptr<BattleScript> script)
        : app_(app), script_(std::move(script)) {}

    void show(const SceneEvent& event) override {
        if (event.phase == ScenePhase::Will) {
            ++script_->entered;
            script_->params = event.params;
            return;
        }
        app_.engine.scenes().removeHidden();
        scope().startTimer(script_->afterMs, [this](int) { end(); });
    }
    void hide(const SceneEvent& event) override {
        if (event.phase == ScenePhase::Will) {
            app_.audio.stopAll();
        }
    }

  private:
    void end() {
        Globals& globals = app_.globals;
        const std::string map =
            app_.globals.world ? std::string(WorldTable::byIndex(globals.world->world)->categoryKey)
                               : std::string();
        PropertyMap params;
        params["map"] = map;
        SceneManager& scenes = app_.engine.scenes();
        switch (script_->ending) {
            case BattleScript::Ending::Win: {
                UserStore::Json* user =
                    UserStore::record(app_.users.table(), globals.buttonPressed);
                const bool raised =
                    user && UserStore::raiseStars(*user, globals.world->world, globals.world->scene,
                                                  script_->heroHP);
                if (raised) {
                    app_.users.save();
                }
                globals.newRecord = raised;
                if (globals.world->scene == 6) {
                    params["world"] = static_cast<std::int64_t>(globals.world->world);
                    scenes.gotoScene("diplomastory", "fromTop", 800, params);
                } else {
                    scenes.gotoScene("countrychooser", "fromTop", 800, params);
                }
                break;
            }
            case BattleScript::Ending::Defeat:
                globals.newChallenge = false;
                params["lost"] = true;
                scenes.gotoScene("countrychooser", "fade", 800, params);
                break;
            case BattleScript::Ending::Back:
                globals.newChallenge = false;
                scenes.gotoScene("countrychooser", "fade", 300, params);
                break;
            case BattleScript::Ending::Stay:
                break;
        }
    }

    App& app_;
    std::shared_ptr<BattleScript> script_;
};

// The diploma story's award mode: the stage map again with the conquered count and whether
// the world had been conquered before this battle.
class StandInDiploma : public Scene {
  public:
    explicit StandInDiploma(App& app) : app_(app) {}

    void show(const SceneEvent& event) override {
        if (event.phase == ScenePhase::Will) {
            map_ = event.params.contains("map") ? std::get<std::string>(event.params.at("map"))
                                                : std::string();
            return;
        }
        app_.engine.scenes().removeHidden();
        scope().startTimer(500, [this](int) {
            const UserStore::Json* user =
                UserStore::record(app_.users.table(), app_.globals.buttonPressed);
            std::int64_t won = 0;
            for (int world = 1; world <= 6; ++world) {
                won += user && UserStore::isConquered(*user, world);
            }
            PropertyMap params;
            params["map"] = map_;
            params["worldsWon"] = won;
            params["lost"] = !app_.globals.newChallenge;
            app_.engine.scenes().gotoScene("countrychooser", "fade", 800, params);
        });
    }
    void hide(const SceneEvent& event) override {
        if (event.phase == ScenePhase::Will) {
            app_.audio.stopAll();
        }
    }

  private:
    App& app_;
    std::string map_;
};

// The opening story: the world map after its last line.
class StandInIntro : public Scene {
  public:
    explicit StandInIntro(App& app) : app_(app) {}
    void show(const SceneEvent& event) override {
        if (event.phase == ScenePhase::Did) {
            app_.engine.scenes().removeHidden();
            scope().startTimer(
                500, [this](int) { app_.engine.scenes().gotoScene("mapscreen", "fade", 800); });
        }
    }
    void hide(const SceneEvent& event) override {
        if (event.phase == ScenePhase::Will) {
            app_.audio.stopAll();
        }
    }

  private:
    App& app_;
};

// Registers the stand-ins: the battle only when `battle` is given (a real battle may play).
inline void registerStoryStandIns(App& app, std::shared_ptr<BattleScript> battle) {
    SceneManager& scenes = app.engine.scenes();
    if (battle) {
        scenes.registerScene(
            "testsscreen", [&app, battle] { return std::make_unique<StandInBattle>(app, battle); });
    }
    scenes.registerScene("diplomastory", [&app] { return std::make_unique<StandInDiploma>(app); });
    scenes.registerScene("introstory", [&app] { return std::make_unique<StandInIntro>(app); });
}

}  // namespace maros::test
