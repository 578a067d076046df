#pragma once

namespace maros {

// A Japanese pentatonic scale on a root note. Degree 0 is the root; degrees count scale
// steps (five to the octave) and may be negative or above 4.
class Scale {
  public:
    enum class Mode {
        Yo,      // 0 2 5 7 9: the bright folk and festival scale
        In,      // 0 1 5 7 10: the dark scale of the in-sen
        Miyako,  // 0 1 5 7 8: miyako-bushi, of the koto's hira-joshi family
        Minyo,   // 0 3 5 7 10: min'yo, of work and field songs
        Ryukyu,  // 0 4 5 7 11: the southern islands' scale
    };

    Scale(Mode mode, int rootMidi) : mode_(mode), root_(rootMidi) {}

    int midi(int degree) const;
    float hz(int degree) const;
    static float midiToHz(float midi);

  private:
    Mode mode_;
    int root_;
};

}  // namespace maros
