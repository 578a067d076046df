#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace maros {

// A sound decoded whole into memory. Screens and the sound catalogue hold it through
// SoundHandle; a channel playing it holds it too, so the memory goes back to the device when
// the last holder lets go (or at once through Audio::dispose). A sound that could not be
// loaded is still a Sound: it plays as silence. A sound still being decoded off the app's
// thread is pending: not yet loaded, and settled once by the audio front.
class Sound {
  public:
    Sound(std::string path, std::optional<AudioBackend::SampleId> sample,
          std::function<void(AudioBackend::SampleId)> release)
        : path_(std::move(path)), sample_(sample), release_(std::move(release)) {}
    struct Pending {};
    Sound(std::string path, Pending, std::function<void(AudioBackend::SampleId)> release)
        : path_(std::move(path)), pending_(true), release_(std::move(release)) {}
    ~Sound() { dispose(); }
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& path() const { return path_; }
    bool loaded() const { return sample_.has_value(); }
    bool pending() const { return pending_; }
    // Called by the audio front when the decode has been handed to the device.
    void settle(std::optional<AudioBackend::SampleId> sample) {
        pending_ = false;
        sample_ = sample;
    }
    const std::optional<AudioBackend::SampleId>& sample() const { return sample_; }

    // Gives the decoded data back now; the sound then plays as silence.
    void dispose() {
        if (sample_ && release_) {
            release_(*sample_);
        }
        sample_.reset();
        pending_ = false;
    }

  private:
    std::string path_;
    std::optional<AudioBackend::SampleId> sample_;
    bool pending_ = false;
    std::function<void(AudioBackend::SampleId)> release_;
};

using SoundHandle = std::shared_ptr<Sound>;

}  // namespace maros
