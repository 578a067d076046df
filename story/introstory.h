#pragma once

#include <string>

#include "engine/display/TouchRouter.h"
#include "shell/Screen.h"
#include "story/DragonBackdrop.h"

namespace maros {

class App;

// The opening story: the dragon king descends before the turning planet and tells, one line
// per touch, why the player must win back the six scrolls; after the fifth line the world map
// opens. The back button returns to the mode menu at any moment. Reads the user's name from
// users.json and writes nothing (the mode menu has already stored `intro`).
//
// Timeline (ms from the build):
//   0           the dragon starts its descent; the planet turns, the clouds drift; back works
//   1000        the roar
//   5000        landing: the balloon with que1
//   5000 + 1300 armed: from now each touch end shows the next line
//   touch ends  que2, que3, the name followed by que4, que5
//   touch end   the dragon goes; the world map fades in (800)
//   back        the mode menu fades in (800)
// Touches before arming, and every touch once the screen is leaving, do nothing; the roar and
// the arming never act once the screen has begun to hide.
class IntroStory : public Screen {
  public:
    static constexpr double armAfterLandingMs = 1300.0;
    static constexpr double leaveMs = 800.0;
    static constexpr int lineCount = 5;

    explicit IntroStory(App& app);

    // Read by tests.
    bool armed() const { return armed_; }
    int line() const { return line_; }
    const DragonBackdrop& backdrop() const { return backdrop_; }

  private:
    void onCreate(const SceneEvent& event) override;
    void didShow(const SceneEvent& event) override;
    void willHide(const SceneEvent& event) override;
    void land();
    bool onScreenTouch(const TouchEvent& event);
    // The balloon's text for line n (1 to 5).
    std::string lineText(int n) const;

    DragonBackdrop backdrop_;
    std::string name_;
    bool armed_ = false;
    int line_ = 1;
    TouchRouter::ListenerId listener_ = 0;
};

}  // namespace maros
