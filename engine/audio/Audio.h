#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/Sound.h"

namespace maros {

class AudioBackend;
class BackgroundDecode;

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
    // The same for many sounds, in their order, decoded at once on worker threads where the
    // device can: returns when every one is loaded (or known not to load).
    std::vector<SoundHandle> loadAll(const std::vector<std::string_view>& paths);
    // Starts that decoding and gives the handles back at once. A sound is pending until it
    // is handed to the device on this thread: by the first advance after every decode has
    // finished, by finishLoading, or by a play of it (which waits for it first), so that no
    // play is lost. Where the device cannot decode off its thread, loads as loadAll does.
    std::vector<SoundHandle> loadInBackground(const std::vector<std::string_view>& paths);
    // Waits for the decoding started last and settles its sounds; at once when none runs.
    void finishLoading();
    bool loading() const { return background_ != nullptr; }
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

    SoundHandle cached(const std::string& key) const;
    SoundHandle made(const std::string& key, std::optional<AudioBackend::SampleId> sample);
    std::function<void(AudioBackend::SampleId)> releaser() const;
    void settleBackground();

    // Last, so that the workers stop before anything they read goes.
    std::vector<std::weak_ptr<Sound>> backgroundSounds_;  // one per file of background_
    std::unique_ptr<BackgroundDecode> background_;
};

}  // namespace maros
