#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace maros {

// SDL_mixer opened as the app opens it (44.1 kHz, 16-bit, stereo) for decoding sounds in
// tests (the test programs select SDL's dummy audio driver).
class DecoderSession {
  public:
    // Empty on success, else the reason.
    static std::string open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return std::string("SDL audio: ") + SDL_GetError();
        }
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            return std::string("Mix_OpenAudio: ") + Mix_GetError();
        }
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        if (rate != 44100 || format != AUDIO_S16SYS || channels != 2) {
            return "the mixer opened at " + std::to_string(rate) + " Hz, " +
                   std::to_string(channels) + " channels, not 44100 Hz 16-bit stereo";
        }
        return {};
    }

    static void close() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

}  // namespace maros
