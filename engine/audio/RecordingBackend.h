#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace maros {

// A device that plays nothing and keeps every call, for tests and the headless driver.
//
// Timing model: a sound played a finite number of times ends at the next advance() (its
// play is in the log either way); a sound looped without end plays until it is stopped.
// Loading checks only that the file exists, so a missing sound fails as it would on a device.
class RecordingBackend final : public AudioBackend {
  public:
    struct Call {
        std::string op;  // "open", "load", "release", "play", "stop", "volume", "master", "ambient"
        int channel = -1;  // 1-based as the app counts channels; -1 when none
        std::string path;  // the sound's file, for load, release and play
        int loops = 0;
        double volume = 0.0;
    };

    explicit RecordingBackend(bool checkFilesExist = true) : checkFiles_(checkFilesExist) {}

    bool open(int channels) override;
    int channelCount() const override { return static_cast<int>(playing_.size()); }
    std::optional<SampleId> load(const std::string& path) override;
    void release(SampleId sample) override;
    bool play(int channel, SampleId sample, int loops) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;
    void setChannelVolume(int channel, double volume) override;
    void setMasterVolume(double volume) override;
    void setAmbientMix() override;
    void advance(double ms) override;

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The file playing on a 1-based channel, or "" when it is silent.
    std::string playingOn(int channel) const;

  private:
    struct Voice {
        std::string path;
        bool endless = false;
        bool active = false;
    };

    bool checkFiles_;
    SampleId nextId_ = 1;
    std::unordered_map<SampleId, std::string> samples_;
    std::vector<Voice> playing_;
    std::vector<Call> calls_;
};

}  // namespace maros
