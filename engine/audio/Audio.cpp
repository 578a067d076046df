/*
 * Keeps the app's view of sound on top of an AudioBackend: which sound each channel holds, the
 * volumes, the running fades and a cache of loaded sounds by path. Loading yields shared handles,
 * either complete at once or pending while a BackgroundDecode works; settling then turns the
 * decoded data into backend samples on the calling thread. Playing stores the handle in its
 * channel's slot, and the per-frame advance empties the slot once the backend reports the channel
 * quiet. Channel 0 stands for the master volume, and real channels count from 1 here but from 0 in
 * the backend, hence the channel - 1 throughout.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/BackgroundDecode.h"
#include "engine/core/Log.h"

namespace maros {

Audio::Audio(std::unique_ptr<AudioBackend> backend, std::filesystem::path resourceFolder,
             int channels)
    : backend_(std::move(backend)),
      alive_(std::make_shared<bool>(true)),
      resources_(std::move(resourceFolder)) {
    // When the device does not open, the count stays 0: no channel is valid, findFreeChannel()
    // finds none and play() returns 0, so callers need no special case.
    channels_ = backend_->open(channels) ? backend_->channelCount() : 0;
    volumes_.assign(static_cast<std::size_t>(channels_), 1.0);
    channelSounds_.resize(static_cast<std::size_t>(channels_));
}

Audio::~Audio() {
    // Sounds may outlive the audio (a screen's member destroyed later); they must not reach
    // a backend that is gone.
    alive_.reset();
    channelSounds_.clear();
}

// The cache holds weak pointers, so it keeps no sound alive. An entry whose last handle is gone
// gives null, and the next load replaces it.
SoundHandle Audio::cached(const std::string& key) const {
    auto it = cache_.find(key);
    return it != cache_.end() ? it->second.lock() : nullptr;
}

// The lambda holds a raw backend pointer, valid only while alive_ exists. The destructor drops
// alive_ before any member goes, so a later release does nothing.
std::function<void(AudioBackend::SampleId)> Audio::releaser() const {
    std::weak_ptr<bool> alive = alive_;
    AudioBackend* backend = backend_.get();
    return [alive, backend](AudioBackend::SampleId id) {
        if (alive.lock()) {
            backend->release(id);
        }
    };
}

// A sound without a sample is cached too, so a failed file is not tried again while someone holds
// its handle.
SoundHandle Audio::made(const std::string& key, std::optional<AudioBackend::SampleId> sample) {
    auto sound = std::make_shared<Sound>(key, sample, releaser());
    cache_[key] = sound;
    return sound;
}

SoundHandle Audio::load(std::string_view path) {
    const std::string key(path);
    if (SoundHandle shared = cached(key)) {
        return shared;
    }
    // The backend logs why a file could not be read; such a sound plays as silence.
    return made(key, backend_->load((resources_ / key).string()));
}

std::vector<SoundHandle> Audio::loadAll(const std::vector<std::string_view>& paths) {
    std::vector<SoundHandle> sounds = loadInBackground(paths);
    finishLoading();
    return sounds;
}

std::vector<SoundHandle> Audio::loadInBackground(const std::vector<std::string_view>& paths) {
    std::vector<SoundHandle> sounds;
    sounds.reserve(paths.size());
    if (!backend_->decodesOffThread()) {
        for (std::string_view path : paths) {
            sounds.push_back(load(path));
        }
        return sounds;
    }
    // One batch at a time: backgroundSounds_ and the files of background_ are matched by index, so
    // an earlier batch must be settled before new entries are added.
    finishLoading();
    std::vector<std::string> files;
    for (std::string_view path : paths) {
        const std::string key(path);
        SoundHandle sound = cached(key);  // also one made pending for an earlier mention
        if (!sound) {
            // Only paths not in the cache reach the workers. For a, b, a with nothing cached,
            // three handles are returned but two files are decoded, and the third handle is the
            // first one again.
            sound = std::make_shared<Sound>(key, Sound::Pending{}, releaser());
            cache_[key] = sound;
            backgroundSounds_.push_back(sound);
            files.push_back((resources_ / key).string());
        }
        sounds.push_back(std::move(sound));
    }
    if (!files.empty()) {
        background_ = std::make_unique<BackgroundDecode>(*backend_, std::move(files));
    }
    return sounds;
}

void Audio::finishLoading() {
    if (background_) {
        background_->wait();
        settleBackground();
    }
}

// Call only once every decode is done, after wait() or finished(), because the workers write the
// results read here.
void Audio::settleBackground() {
    for (std::size_t i = 0; i < backgroundSounds_.size(); ++i) {
        std::optional<AudioBackend::SampleId> sample;
        if (const std::string& failure = background_->failure(i); !failure.empty()) {
            logError("audio: cannot load ", background_->files()[i], ": ", failure);
        } else {
            sample = backend_->adopt(background_->files()[i], background_->take(i));
        }
        // The batch holds its sounds weakly, so one may have vanished by now. Its sample has
        // already been adopted and no handle owns it, so it is released here.
        const SoundHandle sound = backgroundSounds_[i].lock();
        if (sound && sound->pending()) {
            sound->settle(sample);
        } else if (sample) {  // let go (or disposed) while it was being decoded
            backend_->release(*sample);
        }
    }
    backgroundSounds_.clear();
    background_.reset();
}

void Audio::dispose(const SoundHandle& sound) {
    if (!sound) {
        return;
    }
    // Channels are stopped first, so none is still playing the sample when it is released.
    for (int channel = 1; channel <= channels_; ++channel) {
        if (channelSounds_[static_cast<std::size_t>(channel - 1)] == sound) {
            stop(channel);
        }
    }
    sound->dispose();
    // Forgetting the path makes the next load() create a new sound instead of sharing the disposed
    // one.
    cache_.erase(sound->path());
}

int Audio::findFreeChannel() const {
    // With 32 channels and 1 reserved, the search runs from 2 to 32. A reserved channel can still
    // be played on by naming it.
    for (int channel = reserved_ + 1; channel <= channels_; ++channel) {
        if (!isPlaying(channel)) {
            return channel;
        }
    }
    return 0;
}

int Audio::play(const SoundHandle& sound, SoundPlayOptions options) {
    if (sound && sound->pending()) {
        // Waits for the whole batch, not just this sound.
        finishLoading();
    }
    if (!sound || !sound->loaded()) {
        return 0;
    }
    int channel = options.channel;
    if (channel == 0) {
        channel = findFreeChannel();
        if (channel == 0) {
            logWarning("audio: no free channel for ", sound->path());
            return 0;
        }
    } else if (!validChannel(channel)) {
        logWarning("audio: no channel ", channel, " for ", sound->path());
        return 0;
    }
    if (!backend_->play(channel - 1, *sound->sample(), options.loops)) {
        return 0;
    }
    // The slot keeps the sound alive while it plays, even if the caller drops its handle.
    channelSounds_[static_cast<std::size_t>(channel - 1)] = sound;
    return channel;
}

void Audio::stop(int channel) {
    if (!validChannel(channel)) {
        return;
    }
    backend_->stop(channel - 1);
    channelSounds_[static_cast<std::size_t>(channel - 1)].reset();
}

void Audio::stopAll() {
    for (int channel = 1; channel <= channels_; ++channel) {
        stop(channel);
    }
}

bool Audio::isPlaying(int channel) const {
    return validChannel(channel) && backend_->isPlaying(channel - 1);
}

void Audio::reserveChannels(int count) {
    reserved_ = std::clamp(count, 0, channels_);
}

void Audio::setMasterVolume(double volume) {
    // A fade left running would overwrite the new volume on the next advance().
    cancelFade(0);
    applyVolume(0, volume);
}

double Audio::volume(int channel) const {
    if (channel == 0) {
        return master_;
    }
    return validChannel(channel) ? volumes_[static_cast<std::size_t>(channel - 1)] : 0.0;
}

void Audio::setVolume(int channel, double volume) {
    if (channel != 0 && !validChannel(channel)) {
        return;
    }
    cancelFade(channel);
    applyVolume(channel, volume);
}

void Audio::fadeVolume(int channel, double target, double ms) {
    if (channel != 0 && !validChannel(channel)) {
        return;
    }
    // Leaves at most one fade per channel. The volume stays where the old fade had brought it, and
    // the new fade starts from there without a jump.
    cancelFade(channel);
    target = std::clamp(target, 0.0, 1.0);
    // Applied at once; a stored fade therefore has a positive duration, which advance() divides
    // by.
    if (ms <= 0.0) {
        applyVolume(channel, target);
        return;
    }
    fades_.push_back({channel, volume(channel), target, 0.0, ms});
}

void Audio::setAmbientMix() {
    backend_->setAmbientMix();
}

void Audio::advance(double ms) {
    if (background_ && background_->finished()) {
        settleBackground();
    }
    // The backend moves on first, so that the loop below sees channels that ended in this frame.
    backend_->advance(ms);
    for (int channel = 1; channel <= channels_; ++channel) {
        auto& held = channelSounds_[static_cast<std::size_t>(channel - 1)];
        if (held && !backend_->isPlaying(channel - 1)) {
            held.reset();
        }
    }
    for (auto& fade : fades_) {
        fade.elapsed = std::min(fade.elapsed + ms, fade.duration);
        const double t = fade.elapsed / fade.duration;
        // From 1.0 to 0.2 over 400 ms, the first 100 ms give t = 0.25 and a volume of 0.8. At the
        // end the target itself is used, free of rounding.
        applyVolume(fade.channel, t >= 1.0 ? fade.to : fade.from + (fade.to - fade.from) * t);
    }
    std::erase_if(fades_, [](const Fade& fade) { return fade.elapsed >= fade.duration; });
}

std::vector<std::string> Audio::playingPerChannel() const {
    std::vector<std::string> result(static_cast<std::size_t>(channels_));
    for (int channel = 1; channel <= channels_; ++channel) {
        const auto& held = channelSounds_[static_cast<std::size_t>(channel - 1)];
        // A slot can outlast its sound until the next advance(), so the backend is asked as well.
        if (held && isPlaying(channel)) {
            result[static_cast<std::size_t>(channel - 1)] = held->path();
        }
    }
    return result;
}

// Does not check the channel: callers pass 0 or a valid one. Volumes are clamped here, so what is
// stored and what the backend gets agree.
void Audio::applyVolume(int channel, double volume) {
    volume = std::clamp(volume, 0.0, 1.0);
    if (channel == 0) {
        master_ = volume;
        backend_->setMasterVolume(volume);
        return;
    }
    volumes_[static_cast<std::size_t>(channel - 1)] = volume;
    backend_->setChannelVolume(channel - 1, volume);
}

void Audio::cancelFade(int channel) {
    std::erase_if(fades_, [channel](const Fade& fade) { return fade.channel == channel; });
}

}  // namespace maros
