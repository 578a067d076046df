/*
 * Decodes an MP3 file into raw samples in two stages: libmpg123 reads it as 16-bit signed sound at
 * the file's own rate and channel count, then SDL converts the finished buffer in place to the
 * target format. handles looks at the name alone, so the content is first judged in decode. A
 * failed read or conversion comes back as a message, and the samples gathered so far are dropped.
 */
#include "engine/audio/Mp3Decoder.h"

#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"

namespace maros {

namespace {

struct HandleCloser {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using Handle = std::unique_ptr<mpg123_handle, HandleCloser>;

}  // namespace

bool Mp3Decoder::handles(const std::string& path) {
    // Without this, the subtraction below would wrap around for a short name and substr would
    // throw.
    if (path.size() < 4) {
        return false;
    }
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".mp3";
}

Result<std::vector<std::uint8_t>> Mp3Decoder::decode(const std::string& path, PcmFormat target) {
    using Out = Result<std::vector<std::uint8_t>>;
    static std::once_flag initialised;
    // Threads arriving together wait here until the one mpg123_init has finished.
    std::call_once(initialised, [] { mpg123_init(); });

    int error = MPG123_OK;
    Handle handle(mpg123_new(nullptr, &error));
    if (!handle) {
        return Out::failure(concat("no MP3 decoder: ", mpg123_plain_strerror(error)));
    }
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // 16-bit signed samples at whatever rate and channels the file has; SDL converts after.
    mpg123_format_none(handle.get());
    // mpg123_format_none emptied the list of accepted formats, so each rate the library knows is
    // added back, in one encoding only.
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i) {
        mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK) {
        return Out::failure(concat("not read: ", mpg123_strerror(handle.get())));
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK) {
        return Out::failure(concat("not MP3: ", mpg123_strerror(handle.get())));
    }
    // The format is fixed from here on, even if a later frame would state another.
    mpg123_format_none(handle.get());
    mpg123_format(handle.get(), rate, channels, encoding);

    std::vector<std::uint8_t> pcm;
    // The length a file states (its Info frame) is only trusted for the first reservation up
    // to a bound: a damaged one may claim days of sound; the buffer grows past it as needed.
    constexpr off_t mostFramesReserved = 10 * 60 * 48000;  // ten minutes at 48 kHz
    const off_t frames = mpg123_length(handle.get());
    // Frames times channels times two bytes: three minutes of 44.1 kHz stereo reserve 7,938,000 *
    // 4 = 31,752,000 bytes. An unknown length is negative and reserves nothing.
    if (frames > 0) {
        pcm.reserve(static_cast<std::size_t>(std::min(frames, mostFramesReserved)) *
                    static_cast<std::size_t>(channels) * 2);
    }
    std::uint8_t buffer[16384];
    for (;;) {
        std::size_t done = 0;
        const int status = mpg123_read(handle.get(), buffer, sizeof buffer, &done);
        // Appended before the status is looked at, since a read can deliver samples along with
        // MPG123_DONE.
        pcm.insert(pcm.end(), buffer, buffer + done);
        if (status == MPG123_DONE) {
            break;
        }
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
            return Out::failure(concat("damaged MP3: ", mpg123_strerror(handle.get())));
        }
    }
    if (pcm.empty()) {
        return Out::failure("no sound in the MP3");
    }

    SDL_AudioCVT cvt;
    const int built =
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels), static_cast<int>(rate),
                          target.format, static_cast<Uint8>(target.channels), target.rate);
    if (built < 0) {
        return Out::failure(concat("cannot convert the MP3's format: ", SDL_GetError()));
    }
    if (built == 0) {
        return pcm;
    }
    const std::size_t length = pcm.size();
    // The conversion works in place, so the buffer needs room for its largest stage before cvt.buf
    // is taken; a later resize could move it. From 22050 Hz mono to 44100 Hz stereo in 16 bits,
    // 1,000 bytes end as about 4,000.
    pcm.resize(length * static_cast<std::size_t>(cvt.len_mult));
    cvt.buf = pcm.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) {
        return Out::failure(concat("cannot convert the MP3's format: ", SDL_GetError()));
    }
    // len_cvt is the size really produced; the rest was working room.
    pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
    pcm.shrink_to_fit();
    return pcm;
}

}  // namespace maros
