#pragma once

#include <array>
#include <optional>

#include "engine/audio/Sound.h"
#include "engine/display/Handle.h"
#include "shell/Screen.h"

namespace maros {

class App;
class Text;

// The test diploma: on a paper scroll, the score over the test length and one line per chosen
// category (right answers over questions asked in it), revealed behind a sweeping mask, then a
// pass or fail stamp that is counted in the user's statistics. The layout is drawn unfitted,
// at scale 1 from the content origin, on every screen shape.
//
// Timeline (ms), from the show's end:
//   0     the mask sweeps in (over 1000)
//   1000  the texts and the scroll appear; the mask sweeps back (over 1000)
//   3000  the stamp starts (over 200) and its counter is saved
//   3200  the stamp lands with its sound
//   ok:   the chooser fades in (800)
// Once the screen is leaving, the stamp neither shows nor counts, so a reveal cut short by
// `ok` counts nothing. The steps run on the screen's timers: without a mask the verdict is
// still counted.
class DiplomaScreen : public Screen {
  public:
    explicit DiplomaScreen(App& app);

    // Passed exactly when questions / score < 1.8, in whole numbers and so without a division:
    // a score of 0 fails.
    static bool passed(int score, int questions);

    // Read by tests.
    const Handle<Text>& scoreLine() const { return scoreLine_; }
    const Handle<Text>& label(int k) const { return labels_.at(static_cast<std::size_t>(k - 1)); }
    const Handle<Text>& result(int k) const { return results_.at(static_cast<std::size_t>(k - 1)); }
    // Set when the stamp starts.
    std::optional<bool> verdict() const { return verdict_; }

  private:
    void onCreate(const SceneEvent& event) override;
    void didShow(const SceneEvent& event) override;
    void revealLines();
    void stamp();
    void countVerdict(bool pass);

    Handle<Text> scoreLine_;
    std::array<Handle<Text>, 6> labels_;   // label k (from 1) lies on line 8 - k
    std::array<Handle<Text>, 6> results_;  // result k lies on lineb 8 - k
    SoundHandle stampSound_;
    std::optional<bool> verdict_;
};

}  // namespace maros
