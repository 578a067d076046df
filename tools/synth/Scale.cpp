/*
 * Maps pentatonic scale degrees to MIDI notes and on to equal-tempered frequencies, with note 69
 * at 440 Hz.
 */
#include "tools/synth/Scale.h"

#include <cmath>

namespace maros {

int Scale::midi(int degree) const {
    // Rows follow the order of Mode, whose value is the index.
    static constexpr int kSteps[5][5] = {
        {0, 2, 5, 7, 9}, {0, 1, 5, 7, 10}, {0, 1, 5, 7, 8}, {0, 3, 5, 7, 10}, {0, 4, 5, 7, 11}};
    // Rounds down for negatives too, keeping step within 0..4: degree -1 gives octave -1, step 4.
    const int octave = degree >= 0 ? degree / 5 : -((4 - degree) / 5);
    const int step = degree - 5 * octave;
    return root_ + 12 * octave + kSteps[static_cast<int>(mode_)][step];
}

float Scale::hz(int degree) const {
    return midiToHz(static_cast<float>(midi(degree)));
}

float Scale::midiToHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

}  // namespace maros
