#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mp3Decoder.h"

struct Mix_Chunk;

namespace maros {

// The real device through SDL_mixer: every sound decoded whole (MP3 through mpg123) into a
// chunk and played on mixer channels.
//
// Off the app's thread, MP3 files are decoded by Mp3Decoder (no SDL_mixer call: its loaders
// are not documented as safe there) into the device's format; adopt makes the chunk on the
// app's thread (Mix_QuickLoad_RAW over the decoded buffer, which the backend keeps until the
// chunk is freed). Other kinds of file load through SDL_mixer in adopt.
class MixerBackend final : public AudioBackend {
  public:
    MixerBackend() = default;
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    bool open(int channels) override;
    int channelCount() const override { return channels_; }
    std::optional<SampleId> load(const std::string& path) override;
    bool decodesOffThread() const override { return opened_; }
    std::unique_ptr<Decoded> decode(const std::string& path) const override;
    std::optional<SampleId> adopt(const std::string& path,
                                  std::unique_ptr<Decoded> decoded) override;
    void release(SampleId sample) override;
    bool play(int channel, SampleId sample, int loops) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;
    void setChannelVolume(int channel, double volume) override;
    void setMasterVolume(double volume) override;

  private:
    bool opened_ = false;
    PcmFormat device_;  // set by open, read by decode on any thread
    int channels_ = 0;
    SampleId nextId_ = 1;
    std::unordered_map<SampleId, Mix_Chunk*> chunks_;
    // The samples of chunks made over decoded buffers (Mix_QuickLoad_RAW does not own them).
    std::unordered_map<SampleId, std::vector<std::uint8_t>> buffers_;
};

}  // namespace maros
