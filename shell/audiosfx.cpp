/*
 * Ties the catalogue's handle names to sound files and to the member fields that hold the sounds.
 * The first load hands every path to the audio device in one batch and stores each returned handle
 * through slot, the single place that turns a name into a field. byName and ready look sounds up
 * the same way, so a name has to be known both to files and to slot. The loaded_ flag makes the
 * batch run once per object.
 */
#include "shell/audiosfx.h"

#include <algorithm>
#include <vector>

#include "engine/audio/Audio.h"

namespace maros {

const std::array<std::pair<std::string_view, std::string_view>, AudioSfx::count>&
AudioSfx::files() {
    // A name listed here must also be one that slot resolves, since load writes through the
    // returned pointer without testing it. The position matters too: load pairs entry i with the
    // i-th returned sound.
    static const std::array<std::pair<std::string_view, std::string_view>, count> table = {{
        {"overworldMusic", "SFX/music/overworld.mp3"},
        {"selectsound", "SFX/select.mp3"},
        {"starsnd", "SFX/starsnd.mp3"},
        {"dragon", "SFX/dragon.mp3"},
        {"taiko", "SFX/taiko.mp3"},
        {"victory", "SFX/victory.mp3"},
        {"rightSND", "SFX/maru.mp3"},
        {"wrongSND", "SFX/wrong.mp3"},
        {"bam", "SFX/bam.mp3"},
        {"step", "SFX/step.mp3"},
        {"step1", "SFX/step1.mp3"},
        {"step2", "SFX/step2.mp3"},
        {"fall", "SFX/fall.mp3"},
        {"punch", "SFX/punch.mp3"},
        {"flagplant", "SFX/flagplant.mp3"},
        {"drop", "SFX/drop.mp3"},
        {"open", "SFX/open.mp3"},
        {"whistle", "SFX/whistle.mp3"},
        {"bang", "SFX/bang.mp3"},
        {"ouchm", "SFX/ouch-m.mp3"},
        {"diem", "SFX/die-m.mp3"},
        {"ouchf", "SFX/ouch-f.mp3"},
        {"dief", "SFX/die-f.mp3"},
        {"ouchy1", "SFX/ouch-y1.mp3"},
        {"ouchy2", "SFX/ouch-y2.mp3"},
        {"ouchy3", "SFX/ouch-y3.mp3"},
        {"ouchy4", "SFX/ouch-y4.mp3"},
        {"ouchy5", "SFX/ouch-y5.mp3"},
        {"ouchy6", "SFX/ouch-y6.mp3"},
        {"ouchy7", "SFX/ouch-y7.mp3"},
        {"ouchy8", "SFX/ouch-y8.mp3"},
        {"ouchy9", "SFX/ouch-y9.mp3"},
        {"diey1", "SFX/die-y1.mp3"},
        {"diey2", "SFX/die-y2.mp3"},
        {"diey3", "SFX/die-y3.mp3"},
        {"diey4", "SFX/die-y4.mp3"},
        {"diey5", "SFX/die-y5.mp3"},
        {"diey6", "SFX/die-y6.mp3"},
        {"diey7", "SFX/die-y7.mp3"},
        {"diey8", "SFX/die-y8.mp3"},
        {"diey9", "SFX/die-y9.mp3"},
    }};
    return table;
}

bool AudioSfx::load(Audio& audio) {
    // A repeated call leaves before any field is written, so handles already given out stay the
    // current ones.
    if (loaded_) {
        return false;
    }
    // Begun at the moment of start-up where they were loaded one by one; see the class.
    std::vector<std::string_view> paths;
    for (const auto& entry : files()) {
        paths.push_back(entry.second);
    }
    const std::vector<SoundHandle> sounds = audio.loadInBackground(paths);
    // Relies on the sounds coming back in the order of the paths: entry 1, "selectsound", takes
    // sounds[1].
    for (std::size_t i = 0; i < files().size(); ++i) {
        *slot(files()[i].first) = sounds[i];
    }
    loaded_ = true;
    return true;
}

void AudioSfx::finish(Audio& audio) {
    audio.finishLoading();
}

bool AudioSfx::ready() const {
    if (!loaded_) {
        return false;
    }
    // An empty handle counts as not ready, just like one still pending, so a single unfinished
    // sound makes the whole answer false.
    return std::all_of(files().begin(), files().end(), [this](const auto& entry) {
        const SoundHandle sound = byName(entry.first);
        return sound && !sound->pending();
    });
}

SoundHandle AudioSfx::byName(std::string_view handle) const {
    // slot returns a writable pointer because load assigns through it; here the handle is only
    // copied out, so the object stays unchanged despite the cast.
    SoundHandle* found = const_cast<AudioSfx*>(this)->slot(handle);
    return found ? *found : nullptr;
}

SoundHandle* AudioSfx::slot(std::string_view handle) {
    struct Named {
        std::string_view name;
        SoundHandle AudioSfx::*member;
    };
    // Holds pointers to members, not to sounds, so one static table serves every AudioSfx object;
    // the field is picked from this object when a name matches.
    static const Named named[] = {
        {"overworldMusic", &AudioSfx::overworldMusic},
        {"selectsound", &AudioSfx::selectsound},
        {"starsnd", &AudioSfx::starsnd},
        {"dragon", &AudioSfx::dragon},
        {"taiko", &AudioSfx::taiko},
        {"victory", &AudioSfx::victory},
        {"rightSND", &AudioSfx::rightSND},
        {"wrongSND", &AudioSfx::wrongSND},
        {"bam", &AudioSfx::bam},
        {"step", &AudioSfx::step},
        {"step1", &AudioSfx::step1},
        {"step2", &AudioSfx::step2},
        {"fall", &AudioSfx::fall},
        {"punch", &AudioSfx::punch},
        {"flagplant", &AudioSfx::flagplant},
        {"drop", &AudioSfx::drop},
        {"open", &AudioSfx::open},
        {"whistle", &AudioSfx::whistle},
        {"bang", &AudioSfx::bang},
        {"ouchm", &AudioSfx::ouchm},
        {"diem", &AudioSfx::diem},
        {"ouchf", &AudioSfx::ouchf},
        {"dief", &AudioSfx::dief},
    };
    // Whole names are compared, so "step" does not catch "step1".
    for (const auto& entry : named) {
        if (entry.name == handle) {
            return &(this->*entry.member);
        }
    }
    // ouchy1..9 and diey1..9
    for (auto [prefix, list] : {std::pair{std::string_view("ouchy"), &ouchy},
                                std::pair{std::string_view("diey"), &diey}}) {
        // The length test comes first, so an empty name never reaches back(), and "ouchy10" is
        // refused. "ouchy3" has 5 + 1 characters and its digit '3' gives index 2; "ouchy0" falls
        // outside the digit range and ends as null.
        if (handle.size() == prefix.size() + 1 && handle.substr(0, prefix.size()) == prefix) {
            const char digit = handle.back();
            if (digit >= '1' && digit <= '9') {
                return &(*list)[static_cast<std::size_t>(digit - '1')];
            }
        }
    }
    return nullptr;
}

}  // namespace maros
