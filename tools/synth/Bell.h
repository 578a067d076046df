#pragma once

#include <vector>

namespace maros {

// Struck metal and glass: inharmonic partials with their own decays, each doubled by a
// slightly detuned twin so that the tone beats like a real bell.
class Bell {
  public:
    enum class Kind {
        Rin,     // a temple singing bowl: warm, long
        Furin,   // a glass wind chime: high, clear
        Chime,   // a bright, short signal bell for interface sounds
        Temple,  // a great temple bell (bonsho): deep, very long
    };

    // One stroke of fundamental `hz`, lasting `seconds` in all; peak near 1.
    static std::vector<float> render(Kind kind, float hz, float seconds);
};

}  // namespace maros
