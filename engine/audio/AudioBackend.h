#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace maros {

// What the audio front needs of a sound device. Channels here are 0-based and the volumes
// 0..1; the front (Audio) does the numbering from 1, reservation, free-channel choice and
// fades. Every call but decode is made on the app's thread.
class AudioBackend {
  public:
    using SampleId = std::uint64_t;

    virtual ~AudioBackend() = default;

    // Opens the device with the given number of mixing channels. False when there is none;
    // the front then goes on silently.
    virtual bool open(int channels) = 0;
    virtual int channelCount() const = 0;

    // Decodes a whole file into memory. Nothing when it cannot be read.
    virtual std::optional<SampleId> load(const std::string& path) = 0;
    // Decoding off the app's thread. decode() may run on worker threads, several at once, and
    // touches no device state; adopt() runs on the app's thread and hands what was decoded to
    // the device. A backend that cannot decode off its thread (decodesOffThread false, or
    // decode giving nothing for a kind of file) loads the file in adopt instead.
    struct Decoded {
        virtual ~Decoded() = default;
    };
    virtual bool decodesOffThread() const { return false; }
    virtual std::unique_ptr<Decoded> decode(const std::string& path) const { return nullptr; }
    virtual std::optional<SampleId> adopt(const std::string& path,
                                          std::unique_ptr<Decoded> decoded) {
        return load(path);
    }
    virtual void release(SampleId sample) = 0;

    // loops: repeats after the first play; -1 without end.
    virtual bool play(int channel, SampleId sample, int loops) = 0;
    virtual void stop(int channel) = 0;
    virtual bool isPlaying(int channel) const = 0;

    virtual void setChannelVolume(int channel, double volume) = 0;
    virtual void setMasterVolume(double volume) = 0;

    // Lets the app's sound mix with other apps' audio, where the platform has such a choice.
    virtual void setAmbientMix() {}

    // Once per frame, before the front looks at which channels still play.
    virtual void advance(double ms) {}
};

}  // namespace maros
