#pragma once

#include <string_view>

#include "engine/display/Handle.h"
#include "shell/Screen.h"

namespace maros {

class Image;

// Screens the app registers but that no path reaches: nothing opens the splash screen or the
// results screen, and only the results screen opens the setup screen.

// Draws nothing; once fully shown it fades to the save slots (800).
class SplashScreen : public Screen {
  public:
    explicit SplashScreen(App& app);

  private:
    void didShow(const SceneEvent& event) override;
};

// The menu background and one button picture with its bottom edge on the screen's bottom edge.
// A touch that begins on the button shrinks it to 0.85; its end plays the select sound, restores
// the button and fades (800) to the next screen.
class ButtonOnlyScreen : public Screen {
  public:
    ButtonOnlyScreen(App& app, Discard discard, std::string_view picture, std::string_view next);

    const Handle<Image>& button() const { return button_; }

  private:
    void willShow(const SceneEvent& event) override;

    std::string_view picture_;
    std::string_view next_;
    Handle<Image> button_;
};

// The OK button, to the setup screen; it discards the hidden screens as it hides.
class ResultsScreen : public ButtonOnlyScreen {
  public:
    explicit ResultsScreen(App& app);
};

// The start button, to the world map; it discards the hidden screens once fully shown.
class SetupScreen : public ButtonOnlyScreen {
  public:
    explicit SetupScreen(App& app);
};

}  // namespace maros
