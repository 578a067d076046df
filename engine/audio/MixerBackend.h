#pragma once

#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace maros {

// The real device through SDL_mixer: every sound decoded whole (MP3 through mpg123) into a
// chunk and played on mixer channels.
class MixerBackend final : public AudioBackend {
  public:
    MixerBackend() = default;
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    bool open(int channels) override;
    int channelCount() const override { return channels_; }
    std::optional<SampleId> load(const std::string& path) override;
    void release(SampleId sample) override;
    bool play(int channel, SampleId sample, int loops) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;
    void setChannelVolume(int channel, double volume) override;
    void setMasterVolume(double volume) override;

  private:
    bool opened_ = false;
    int channels_ = 0;
    SampleId nextId_ = 1;
    std::unordered_map<SampleId, Mix_Chunk*> chunks_;
};

}  // namespace maros
