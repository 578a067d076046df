#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/audio/Sound.h"

namespace maros {

class Audio;

// The catalogue of shared sounds: the world-map music and the effects that several screens
// and every animated character play. Every sound is decoded whole at the first load and kept
// for the whole run; later loads change nothing. Screens stop channels, never these sounds.
//
// The first load starts the decoding on worker threads and returns with every handle made,
// so that the first frame does not wait for 41 decodes: the sounds are handed to the device
// as soon as all are decoded (a frame later), a sound played before then waits for its own
// decode, and finish() waits for all of them (the save-slot screen calls it before it takes
// its first touch).
class AudioSfx {
  public:
    static constexpr std::size_t count = 41;

    // Loads all 41 sounds the first time; true when this call loaded them.
    bool load(Audio& audio);
    bool loaded() const { return loaded_; }
    // Waits until every sound of the catalogue is decoded and handed to the device.
    void finish(Audio& audio);
    // Whether every sound is: loaded and none of them still being decoded.
    bool ready() const;

    // The sound of a handle name ("selectsound", "ouchy3", ...); null for an unknown name or
    // before the first load.
    SoundHandle byName(std::string_view handle) const;

    // handle name and file, in catalogue order
    static const std::array<std::pair<std::string_view, std::string_view>, count>& files();

    SoundHandle overworldMusic;
    SoundHandle selectsound;
    SoundHandle starsnd;
    SoundHandle dragon;
    SoundHandle taiko;
    SoundHandle victory;
    SoundHandle rightSND;
    SoundHandle wrongSND;
    SoundHandle bam;
    SoundHandle step;
    SoundHandle step1;
    SoundHandle step2;
    SoundHandle fall;
    SoundHandle punch;
    SoundHandle flagplant;
    SoundHandle drop;
    SoundHandle open;
    SoundHandle whistle;
    SoundHandle bang;
    SoundHandle ouchm;
    SoundHandle diem;
    SoundHandle ouchf;
    SoundHandle dief;
    std::array<SoundHandle, 9> ouchy;  // ouchy1 .. ouchy9
    std::array<SoundHandle, 9> diey;   // diey1 .. diey9

  private:
    SoundHandle* slot(std::string_view handle);

    bool loaded_ = false;
};

}  // namespace maros
