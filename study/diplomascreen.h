#pragma once

#include <array>
#include <optional>

#include "engine/audio/Sound.h"
#include "engine/display/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/tiled/TiledLayout.h"

namespace maros {

class App;
class Text;

// The test diploma: on a paper scroll, the score over the test length and one line per chosen
// category (right answers over questions asked in it), revealed behind a sweeping mask, then a
// pass or fail stamp that is counted in the user's statistics. The layout is drawn unfitted,
// at scale 1 from the content origin, on every screen shape.
//
// Reveal, from the show's end: the mask sweeps in over 0..1000 ms, the texts and the scroll
// appear at 1000 ms, the mask sweeps back until 2000 ms, and at 3000 ms the stamp starts and
// its counter is saved; it lands with its sound 200 ms later. Once the screen is leaving,
// the stamp neither shows nor counts, so a reveal cut short by `ok` counts nothing.
class DiplomaScreen : public Scene {
  public:
    explicit DiplomaScreen(App& app);

    void create(const SceneEvent& event) override;
    void show(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;

    // Passed exactly when questions / score < 1.8, in whole numbers and so without a division:
    // a score of 0 fails.
    static bool passed(int score, int questions);

    // Read by tests.
    const TiledLayout& layout() const { return layout_; }
    const Handle<Text>& scoreLine() const { return scoreLine_; }
    const Handle<Text>& label(int k) const { return labels_.at(static_cast<std::size_t>(k - 1)); }
    const Handle<Text>& result(int k) const { return results_.at(static_cast<std::size_t>(k - 1)); }
    // Set when the stamp starts.
    std::optional<bool> verdict() const { return verdict_; }

  private:
    void revealLines();
    void stamp();
    void countVerdict(bool pass);

    App& app_;
    TiledLayout layout_;
    Handle<Text> scoreLine_;
    std::array<Handle<Text>, 6> labels_;   // label k (from 1) lies on line 8 - k
    std::array<Handle<Text>, 6> results_;  // result k lies on lineb 8 - k
    SoundHandle stampSound_;
    std::optional<bool> verdict_;
    bool leaving_ = false;
};

}  // namespace maros
