#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/display/TouchRouter.h"
#include "shell/Screen.h"
#include "story/DragonBackdrop.h"
#include "story/ScrollDiploma.h"

namespace maros {

class App;
class OsselHelper;
struct WorldRow;

// The diploma story: hands over (award mode) or shows (viewing mode) the scroll of one world
// as a scroll diploma over the dragon backdrop.
//
// Award mode, {world, map} from the battle after a boss win. Timeline (ms from the build):
//   0      the dragon descends (5000), the chest rises in the world's colour (3000)
//   1000   the roar
//   5000   landing: the balloon with the line for the number of conquered worlds (a replayed
//          boss: diploma7; the sixth conquest: diploma6.que1); touches count from now, every
//          phase of them
//   touch  (sixth conquest only) diploma6.que2; touches within the next 1000 do nothing else
//   touch  the balloon goes; the chest flies up (1000); the diploma slides down while the
//          scene darkens (1000); 400 later the seal falls (400); it lands with its sound and
//          the paper answers from now; the stars pop at +300, +600, +900
//   paper  the rating request, then the stage map fades in (800) with {map, worldsWon, lost}
// Viewing mode, {scroll} from the mode menu: the diploma slides down at once (1000) with its
// seal and its stars; the paper answers once it has arrived and returns to the mode menu.
//
// The paper acts on the end of a touch that began on it once it answers; the share stamp holds
// every touch that begins on it and shares what the player sees when the touch ends on it.
// No step acts once the screen has begun to hide. Only ratefile.json is written.
class DiplomaStory : public Screen {
  public:
    static constexpr double chestRiseMs = 3000.0;
    static constexpr double chestFlightMs = 1000.0;
    static constexpr double slideMs = 1000.0;
    static constexpr double sealPauseMs = 400.0;
    static constexpr double sealMs = 400.0;
    static constexpr double sealStartScale = 2.7;
    static constexpr double starStepMs = 300.0;
    static constexpr double starPopMs = 200.0;
    static constexpr double secondLineLockMs = 1000.0;
    static constexpr double leaveMs = 800.0;

    enum class Mode { Award, Viewing };

    explicit DiplomaStory(App& app);
    ~DiplomaStory() override;

    // The dragon's line for a conquest: "diploma7" for a replay, "diploma1".."diploma5" for
    // the first to fifth conquered world, "diploma6" (its two lines) for the sixth.
    static std::string lineKey(int conquered, bool replay);

    // Read by tests.
    Mode mode() const { return mode_; }
    const WorldRow* world() const { return world_; }
    int starCount() const { return starCount_; }
    int conquered() const { return conquered_; }
    bool replay() const { return replay_; }
    bool armed() const { return armed_; }
    bool diplomaRequested() const { return requested_; }
    bool paperAnswers() const { return paperAnswers_; }
    const DragonBackdrop& backdrop() const { return backdrop_; }
    const ScrollDiploma& diploma() const { return diploma_; }
    const std::shared_ptr<OsselHelper>& chest() const { return chest_; }

  private:
    enum class SecondLine { None, Pending, Shown, Done };

    void onCreate(const SceneEvent& event) override;
    void didShow(const SceneEvent& event) override;
    void willHide(const SceneEvent& event) override;
    void onDestroy(const SceneEvent& event) override;

    bool readParameters(const PropertyMap& params);
    void makeChest();
    void makeDiploma();
    void land();
    std::string filled(std::string_view line) const;
    bool onScreenTouch(const TouchEvent& event);
    void callInDiploma();
    void slideDiploma();
    void pressSeal();
    void sealLanded();
    void popStar(int i);
    void onPaper();
    void askForRating();
    void leaveForStageMap();
    void removeChest();

    DragonBackdrop backdrop_;
    ScrollDiploma diploma_;
    std::shared_ptr<OsselHelper> chest_;
    Mode mode_ = Mode::Viewing;
    const WorldRow* world_ = nullptr;
    std::string map_;
    std::string name_;
    int starCount_ = 1;
    bool ratefilePresent_ = false;
    int conquered_ = 0;
    bool replay_ = false;
    bool armed_ = false;
    SecondLine secondLine_ = SecondLine::None;
    bool requested_ = false;
    bool paperAnswers_ = false;
    bool paperActed_ = false;
    TouchRouter::ListenerId listener_ = 0;
};

}  // namespace maros
