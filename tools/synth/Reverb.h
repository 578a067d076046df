#pragma once

namespace maros {

class Signal;

// A stereo room (eight damped feedback combs and four all-passes per side, Schroeder and
// Moorer's design). It is linear and time-invariant, so a reverberated loop folded at its loop
// point stays seamless.
class Reverb {
  public:
    // `room` 0..1 sets the decay time (about 0.8 s .. 6 s); `damping` 0..1 darkens the tail.
    Reverb(float room, float damping) : room_(room), damping_(damping) {}

    // Mixes the reverberated block into itself at `wet` (linear gain), the dry signal at
    // `dry`, and extends the block by `tailSeconds` so that the tail is kept. A mono block
    // becomes stereo.
    void apply(Signal& signal, float wet, float dry, float tailSeconds) const;

  private:
    float room_;
    float damping_;
};

}  // namespace maros
