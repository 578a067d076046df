/*
 * Loads and plays sounds through SDL_mixer. open starts the audio subsystem, opens the device and
 * stores the format it really runs at, which decode then uses as its target; adopt turns the
 * decoded samples into a chunk, or falls back to load. chunks_ maps sample ids to chunks, and
 * buffers_ keeps, under the same id, the memory of chunks that do not own theirs. Until open
 * succeeds nothing loads and the playing calls do nothing.
 */
#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Mp3Decoder.h"
#include "engine/core/Log.h"

namespace maros {

namespace {
int mixerVolume(double volume) {
    // Clamped first because SDL_mixer takes a negative volume as a query and changes nothing. With
    // MIX_MAX_VOLUME at 128, 0.3 gives 38.4 and so 38, and 1.7 gives 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}
}  // namespace

MixerBackend::~MixerBackend() {
    if (!opened_) {
        return;
    }
    Mix_HaltChannel(-1);
    // buffers_ is destroyed only after this body, so the samples under adopted chunks outlive both
    // the chunks and the device.
    for (auto& [id, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::open(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logError("audio: no audio device (", SDL_GetError(), "); the app runs silent");
        return false;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        logWarning("audio: MP3 decoding unavailable: ", Mix_GetError());
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logError("audio: cannot open the device (", Mix_GetError(), "); the app runs silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    channels_ = Mix_AllocateChannels(channels);
    int rate = 0;
    Uint16 format = 0;
    int outputs = 0;
    // The device may have settled on another rate or channel count than was asked for, so its own
    // answer becomes the decoding target.
    Mix_QuerySpec(&rate, &format, &outputs);
    device_ = {format, outputs, rate};
    // SDL picks its sample converters (and, for a rate change, its resampling table) at the
    // first conversion it builds; done here, on the app's thread, the decoders' later
    // conversions on worker threads only read them.
    SDL_AudioCVT warmUp;
    SDL_BuildAudioCVT(&warmUp, AUDIO_S16SYS, 1, 22050, format, static_cast<Uint8>(outputs), rate);
    opened_ = true;
    return true;
}

std::optional<AudioBackend::SampleId> MixerBackend::load(const std::string& path) {
    if (!opened_) {
        return std::nullopt;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        logError("audio: cannot load ", path, ": ", Mix_GetError());
        return std::nullopt;
    }
    const SampleId id = nextId_++;
    chunks_.emplace(id, chunk);
    return id;
}

void MixerBackend::release(SampleId sample) {
    auto it = chunks_.find(sample);
    if (it == chunks_.end()) {
        return;
    }
    // A chunk must not be freed while a channel still mixes it.
    for (int channel = 0; channel < channels_; ++channel) {
        // Mix_GetChunk still names the last chunk on a channel that has finished, so Mix_Playing
        // is asked as well.
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == it->second) {
            Mix_HaltChannel(channel);
        }
    }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
    buffers_.erase(sample);
}

namespace {
struct DecodedPcm final : AudioBackend::Decoded {
    explicit DecodedPcm(Result<std::vector<std::uint8_t>> pcm) : pcm(std::move(pcm)) {}
    Result<std::vector<std::uint8_t>> pcm;
};
}  // namespace

std::unique_ptr<AudioBackend::Decoded> MixerBackend::decode(const std::string& path) const {
    // A null result sends adopt to load; device_ holds no usable format before open.
    if (!opened_ || !Mp3Decoder::handles(path)) {
        return nullptr;
    }
    return std::make_unique<DecodedPcm>(Mp3Decoder::decode(path, device_));
}

std::optional<AudioBackend::SampleId> MixerBackend::adopt(const std::string& path,
                                                          std::unique_ptr<Decoded> decoded) {
    auto* pcm = dynamic_cast<DecodedPcm*>(decoded.get());
    if (pcm == nullptr) {
        return load(path);
    }
    if (!opened_) {
        return std::nullopt;
    }
    if (!pcm->pcm.ok()) {
        logError("audio: cannot load ", path, ": ", pcm->pcm.error());
        return std::nullopt;
    }
    std::vector<std::uint8_t> samples = std::move(*pcm->pcm);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples.data(), static_cast<Uint32>(samples.size()));
    if (chunk == nullptr) {
        logError("audio: cannot load ", path, ": ", Mix_GetError());
        return std::nullopt;
    }
    const SampleId id = nextId_++;
    chunks_.emplace(id, chunk);
    // Moving a vector keeps its storage in place, so the chunk's pointer stays valid while
    // buffers_ owns the samples.
    buffers_.emplace(id, std::move(samples));
    return id;
}

bool MixerBackend::play(int channel, SampleId sample, int loops) {
    auto it = chunks_.find(sample);
    // Before open chunks_ is empty, so this also covers a closed device. loops counts repeats: 0
    // plays once, 2 three times, -1 without end.
    if (it == chunks_.end() || channel < 0 || channel >= channels_) {
        return false;
    }
    if (Mix_PlayChannel(channel, it->second, loops) < 0) {
        logWarning("audio: cannot play on channel ", channel + 1, ": ", Mix_GetError());
        return false;
    }
    return true;
}

void MixerBackend::stop(int channel) {
    // The range check matters: SDL_mixer reads channel -1 as all channels and would silence
    // everything.
    if (opened_ && channel >= 0 && channel < channels_) {
        Mix_HaltChannel(channel);
    }
}

bool MixerBackend::isPlaying(int channel) const {
    return opened_ && channel >= 0 && channel < channels_ && Mix_Playing(channel) != 0;
}

void MixerBackend::setChannelVolume(int channel, double volume) {
    if (opened_ && channel >= 0 && channel < channels_) {
        Mix_Volume(channel, mixerVolume(volume));
    }
}

void MixerBackend::setMasterVolume(double volume) {
    if (opened_) {
        Mix_MasterVolume(mixerVolume(volume));
    }
}

}  // namespace maros
