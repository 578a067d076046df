/*
 * Draws the first channel of a sound onto one SDL surface and saves it as a PNG. Both halves share
 * the time axis: column x starts at frame frames * x / width. The envelope can be painted at once,
 * but the frequency half takes two passes, because its colours are relative to the loudest level
 * of the whole picture. The first pass stores every level in db, and the second turns them into
 * pixels.
 */
#include "tools/synth/SoundPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/synth/Signal.h"

namespace maros {

std::optional<std::string> SoundPicture::write(const Signal& signal, const std::string& pngPath,
                                              double seconds, int width) {
    const std::size_t frames = std::min(signal.frames(), framesOf(seconds));
    if (frames == 0 || width < 16) {
        return "nothing to draw";
    }
    constexpr int kWaveHeight = 120, kBins = 260, kWindow = 1024;
    const int height = kWaveHeight + kBins;
    SDL_Surface* image =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!image) {
        return std::string("cannot make a picture: ") + SDL_GetError();
    }
    auto* pixels = static_cast<Uint32*>(image->pixels);
    // SDL gives the pitch in bytes and may pad rows, so the row step in pixels can be larger than
    // width.
    const int pitch = image->pitch / 4;
    auto put = [&](int x, int y, Uint8 r, Uint8 g, Uint8 b) {
        pixels[y * pitch + x] = SDL_MapRGBA(image->format, r, g, b, 255);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            put(x, y, 32, 32, 32);
        }
    }
    for (int x = 0; x < width; ++x) {
        // 44100 frames over 900 columns give 49 frames each. With fewer frames than columns, from
        // + 1 still gives each column one frame.
        const std::size_t from = frames * x / width,
                          to = std::max(from + 1, frames * (x + 1) / width);
        float lo = 0.0f, hi = 0.0f;
        for (std::size_t i = from; i < to && i < frames; ++i) {
            lo = std::min(lo, signal.at(i, 0));
            hi = std::max(hi, signal.at(i, 0));
        }
        // Level +1 lands on row 0 and level 0 on row 60; -1 would give row 120, which the clamp
        // pulls back to 119. As lo and hi start at 0, each bar touches the middle row.
        const int top =
            std::clamp(static_cast<int>((0.5f - 0.5f * hi) * kWaveHeight), 0, kWaveHeight - 1);
        const int bottom =
            std::clamp(static_cast<int>((0.5f - 0.5f * lo) * kWaveHeight), 0, kWaveHeight - 1);
        for (int y = top; y <= bottom; ++y) {
            put(x, y, 128, 255, 128);
        }
    }
    std::vector<double> window(kWindow);
    for (int i = 0; i < kWindow; ++i) {
        // A Hann window fades the ends of each slice, so that the cut edges do not smear energy
        // over the other bins.
        window[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / kWindow);
    }
    std::vector<double> db(static_cast<std::size_t>(width) * kBins);
    double loudest = -300.0;
    for (int x = 0; x < width; ++x) {
        const std::size_t at = frames * x / width;
        for (int bin = 0; bin < kBins; ++bin) {
            // Bin 0 is the top row at 16 kHz and bin 259 the bottom one at 50 Hz; each step up is
            // about 2.3% higher. The bins are not evenly spaced in Hz, so each one is correlated
            // directly with a cosine and a sine, about 240 million steps at 900 columns.
            const double hz =
                50.0 * std::pow(16000.0 / 50.0, static_cast<double>(kBins - 1 - bin) / (kBins - 1));
            const double w = 2.0 * std::numbers::pi * hz / kSampleRate;
            double re = 0.0, im = 0.0;
            for (int i = 0; i < kWindow && at + i < frames; ++i) {
                const double v = signal.at(at + i, 0) * window[i];
                re += v * std::cos(w * i);
                im += v * std::sin(w * i);
            }
            // The small addend keeps log10 away from zero: pure silence gives -240 dB, still above
            // the -300 that loudest starts from.
            const double level = 20.0 * std::log10(std::sqrt(re * re + im * im) + 1e-12);
            db[static_cast<std::size_t>(x) * kBins + bin] = level;
            loudest = std::max(loudest, level);
        }
    }
    for (int x = 0; x < width; ++x) {
        for (int bin = 0; bin < kBins; ++bin) {
            const double v =
                (db[static_cast<std::size_t>(x) * kBins + bin] - loudest + 60.0) / 60.0;
            // The loudest bin gives 255 (yellow), 30 dB below it 127 (violet), and 60 dB or more
            // below it 0 (black).
            const int g = std::clamp(static_cast<int>(v * 255.0), 0, 255);
            put(x, kWaveHeight + bin, static_cast<Uint8>(g),
                static_cast<Uint8>(g > 128 ? (g - 128) * 2 : 0),
                static_cast<Uint8>(g < 128 ? g * 2 : 255 - (g - 128) * 2));
        }
    }
    const bool saved = IMG_SavePNG(image, pngPath.c_str()) == 0;
    SDL_FreeSurface(image);
    if (!saved) {
        return "cannot write " + pngPath + ": " + IMG_GetError();
    }
    return std::nullopt;
}

}  // namespace maros
