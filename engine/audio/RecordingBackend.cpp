/*
 * Imitates an audio device by bookkeeping alone. samples_ maps ids to paths, playing_ holds one
 * voice per channel, and calls_ lists what was done in order. Device calls take channels from 0
 * and log them from 1, while playingOn() takes them from 1. A refused load, release, play or stop
 * leaves no entry in the log.
 */
#include "engine/audio/RecordingBackend.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace maros {

bool RecordingBackend::open(int channels) {
    // Replaces every voice, so opening again silences all channels; channelCount() is the size of
    // this vector.
    playing_.assign(static_cast<std::size_t>(channels), Voice{});
    calls_.push_back({"open", -1, {}, channels, 0.0});
    return true;
}

std::optional<AudioBackend::SampleId> RecordingBackend::load(const std::string& path) {
    std::error_code error;
    if (checkFiles_ && !std::filesystem::is_regular_file(path, error)) {
        logError("audio: cannot load ", path, ": no such file");
        return std::nullopt;
    }
    const SampleId id = nextId_++;
    samples_.emplace(id, path);
    calls_.push_back({"load", -1, path, 0, 0.0});
    return id;
}

void RecordingBackend::release(SampleId sample) {
    auto it = samples_.find(sample);
    if (it == samples_.end()) {
        return;
    }
    for (auto& voice : playing_) {
        if (voice.active && voice.path == it->second) {
            voice = Voice{};
        }
    }
    // Must come before the erase, because the path is read through the iterator.
    calls_.push_back({"release", -1, it->second, 0, 0.0});
    samples_.erase(it);
}

bool RecordingBackend::play(int channel, SampleId sample, int loops) {
    auto it = samples_.find(sample);
    if (it == samples_.end() || channel < 0 || channel >= channelCount()) {
        return false;
    }
    // Negative loops mark the voice endless. Loops of 0 and 3 are treated alike: both voices end
    // at the next advance().
    playing_[static_cast<std::size_t>(channel)] = Voice{it->second, loops < 0, true};
    calls_.push_back({"play", channel + 1, it->second, loops, 0.0});
    return true;
}

void RecordingBackend::stop(int channel) {
    if (channel < 0 || channel >= channelCount()) {
        return;
    }
    playing_[static_cast<std::size_t>(channel)] = Voice{};
    calls_.push_back({"stop", channel + 1, {}, 0, 0.0});
}

bool RecordingBackend::isPlaying(int channel) const {
    return channel >= 0 && channel < channelCount() &&
           playing_[static_cast<std::size_t>(channel)].active;
}

void RecordingBackend::setChannelVolume(int channel, double volume) {
    calls_.push_back({"volume", channel + 1, {}, 0, volume});
}

void RecordingBackend::setMasterVolume(double volume) {
    calls_.push_back({"master", -1, {}, 0, volume});
}

void RecordingBackend::setAmbientMix() {
    calls_.push_back({"ambient", -1, {}, 0, 0.0});
}

// The elapsed time is ignored, so even a very short step ends every finite voice.
void RecordingBackend::advance(double) {
    for (auto& voice : playing_) {
        if (voice.active && !voice.endless) {
            voice = Voice{};
        }
    }
}

std::string RecordingBackend::playingOn(int channel) const {
    // isPlaying() also checks the range: channel 0 becomes -1 here and gives an empty string.
    if (!isPlaying(channel - 1)) {
        return {};
    }
    return playing_[static_cast<std::size_t>(channel - 1)].path;
}

}  // namespace maros
