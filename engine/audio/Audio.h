#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/Sound.h"

namespace maros {

class AudioBackend;

struct SoundPlayOptions {
    int channel = 0;  // 1-based; 0 takes the first free channel that is not reserved
    int loops = 0;    // repeats after the first play; -1 without end
};

// The app's sound: channels numbered from 1, of which the first few may be reserved (the app
// reserves channel 1 for music). Volumes are 0..1; the master volume scales every channel.
// Fades run on the frame clock through advance().
class Audio {
  public:
    static constexpr int defaultChannelCount = 32;

    // Sound paths are relative to the resource folder.
    Audio(std::unique_ptr<AudioBackend> backend, std::filesystem::path resourceFolder,
          int channels = defaultChannelCount);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Decodes a sound whole into memory. A path already loaded and still held is shared, not
    // decoded again. A file that cannot be read is logged with its path and plays as silence.
    SoundHandle load(std::string_view path);
    // Releases the decoded data at once; channels playing it stop.
    void dispose(const SoundHandle& sound);

    // The channel it plays on, or 0 when nothing plays (no free channel, a sound that could
    // not be loaded, a channel out of range).
    int play(const SoundHandle& sound, SoundPlayOptions options = {});

    void stop(int channel);
    void stopAll();
    bool isPlaying(int channel) const;
    // The first free channel that is not reserved, or 0 when every one is busy.
    int findFreeChannel() const;

    // Channels 1 to count are left out of the free-channel choice.
    void reserveChannels(int count);
    int reservedChannels() const { return reserved_; }
    int channelCount() const { return channels_; }

    double masterVolume() const { return master_; }
    void setMasterVolume(double volume);
    double volume(int channel) const;
    void setVolume(int channel, double volume);
    // Moves a channel's volume (channel 0: the master volume) to the target over ms; the
    // last frame sets the target exactly. A later set or fade of the same channel replaces it.
    void fadeVolume(int channel, double target, double ms);

    // Mixes with other apps' audio where the platform lets the app choose; a no-op elsewhere.
    void setAmbientMix();

    // Once per frame.
    void advance(double ms);

    AudioBackend& backend() { return *backend_; }
    // The file each channel plays now, for the driver's dump; "" for a silent channel.
    std::vector<std::string> playingPerChannel() const;

  private:
    struct Fade {
        int channel = 0;
        double from = 0.0;
        double to = 0.0;
        double elapsed = 0.0;
        double duration = 0.0;
    };

    bool validChannel(int channel) const { return channel >= 1 && channel <= channels_; }
    void applyVolume(int channel, double volume);
    void cancelFade(int channel);

    std::unique_ptr<AudioBackend> backend_;
    std::shared_ptr<bool> alive_;
    std::filesystem::path resources_;
    int channels_ = 0;
    int reserved_ = 0;
    double master_ = 1.0;
    std::vector<double> volumes_;             // per channel, index 0 = channel 1
    std::vector<SoundHandle> channelSounds_;  // what each channel holds while it plays
    std::vector<Fade> fades_;
    std::unordered_map<std::string, std::weak_ptr<Sound>> cache_;
};

}  // namespace maros
