/*
 * Holds interleaved audio and provides the steps from mixing to finished level. The mix() methods
 * lengthen the signal as needed, foldLoop() and crossfadeLoop() are two ways to close a loop, and
 * the remaining edits trim, fade or scale in place. Levels are measured over the samples of both
 * channels together, so scaling keeps the stereo balance.
 */
#include "tools/synth/Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace maros {

float dbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

float gainToDb(float gain) {
    // The floor turns zero or a negative gain into -180 dB instead of an invalid logarithm.
    return 20.0f * std::log10(std::max(gain, 1e-9f));
}

// A channel count other than 2 becomes mono.
Signal::Signal(int channels, std::size_t frames)
    : channels_(channels == 2 ? 2 : 1), samples_(frames * (channels == 2 ? 2 : 1), 0.0f) {}

void Signal::resize(std::size_t frames) {
    samples_.resize(frames * channels_, 0.0f);
}

void Signal::mix(const std::vector<float>& mono, std::size_t offset, float gain, float pan) {
    if (mono.empty()) {
        return;
    }
    if (frames() < offset + mono.size()) {
        resize(offset + mono.size());
    }
    if (channels_ == 1) {
        for (std::size_t i = 0; i < mono.size(); ++i) {
            samples_[offset + i] += gain * mono[i];
        }
        return;
    }
    // Equal-power panning, scaled by the square root of 2 so that the centre leaves both sides at
    // `gain`. Hard left gives 1.41 times `gain` on the left and nothing on the right. A mono
    // signal has returned above, ignoring `pan`.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float left = gain * std::cos(angle) * std::numbers::sqrt2_v<float>;
    const float right = gain * std::sin(angle) * std::numbers::sqrt2_v<float>;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        samples_[2 * (offset + i)] += left * mono[i];
        samples_[2 * (offset + i) + 1] += right * mono[i];
    }
}

void Signal::mix(const Signal& other, std::size_t offset, float gain) {
    if (frames() < offset + other.frames()) {
        resize(offset + other.frames());
    }
    for (std::size_t i = 0; i < other.frames(); ++i) {
        for (int c = 0; c < channels_; ++c) {
            // A mono source goes to both channels at full gain.
            const int from = other.channels_ == 1 ? 0 : std::min(c, other.channels_ - 1);
            at(offset + i, c) += gain * other.at(i, from);
        }
    }
    if (channels_ == 1 && other.channels_ == 2) {
        // Stereo into mono: the second channel joins the first.
        for (std::size_t i = 0; i < other.frames(); ++i) {
            // The channels are summed, not averaged, so identical ones arrive at twice the gain.
            at(offset + i, 0) += gain * other.at(i, 1);
        }
    }
}

void Signal::foldLoop(std::size_t loopFrames) {
    // A signal no longer than the loop has nothing to fold and is padded with silence; a loop of 0
    // frames empties it.
    if (loopFrames == 0 || frames() <= loopFrames) {
        resize(loopFrames);
        return;
    }
    const std::size_t total = frames();
    for (std::size_t i = loopFrames; i < total; ++i) {
        for (int c = 0; c < channels_; ++c) {
            // Adds the overhang where it would sound on the next pass. With a loop of 100 frames,
            // frames 130 and 230 both land on 30. Targets lie before loopFrames and sources after
            // it, so nothing folded is read again.
            at(i % loopFrames, c) += at(i, c);
        }
    }
    resize(loopFrames);
}

bool Signal::crossfadeLoop(std::size_t loopFrames, std::size_t fadeFrames) {
    // The fade reads fadeFrames beyond the loop and must fit inside it; otherwise the signal is
    // left untouched.
    if (frames() < loopFrames + fadeFrames || fadeFrames > loopFrames) {
        return false;
    }
    for (std::size_t i = 0; i < fadeFrames; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(fadeFrames);
        const float in = std::sin(t * std::numbers::pi_v<float> / 2.0f);
        const float out = std::cos(t * std::numbers::pi_v<float> / 2.0f);
        for (int c = 0; c < channels_; ++c) {
            // The start fades in over the material that follows the loop's end, so the first frame
            // continues the last one. The squares of `in` and `out` add up to 1, which holds the
            // power steady for unrelated material such as noise.
            at(i, c) = in * at(i, c) + out * at(loopFrames + i, c);
        }
    }
    resize(loopFrames);
    return true;
}

Signal Signal::withWrapContext(std::size_t frames) const {
    const std::size_t n = this->frames();
    Signal out(channels_, n + 2 * frames);
    if (n == 0) {
        return out;
    }
    for (std::size_t i = 0; i < n + 2 * frames; ++i) {
        // Position in the loop of output frame i, counted from `frames` before its start.
        const std::size_t source = (i + n - frames % n) % n;
        for (int c = 0; c < channels_; ++c) {
            out.at(i, c) = at(source, c);
        }
    }
    return out;
}

float Signal::peak() const {
    float p = 0.0f;
    for (float s : samples_) {
        p = std::max(p, std::abs(s));
    }
    return p;
}

float Signal::rms() const {
    if (samples_.empty()) {
        return 0.0f;
    }
    // Summed in double, since a float total would lose small squares over a long signal.
    double sum = 0.0;
    for (float s : samples_) {
        sum += static_cast<double>(s) * s;
    }
    return static_cast<float>(std::sqrt(sum / samples_.size()));
}

void Signal::gain(float factor) {
    for (float& s : samples_) {
        s *= factor;
    }
}

void Signal::normalisePeak(float peakDb) {
    const float p = peak();
    // Silence is left alone, which also avoids dividing by zero.
    if (p > 0.0f) {
        gain(dbToGain(peakDb) / p);
    }
}

void Signal::normaliseRms(float rmsDb, float ceilingDb) {
    const float r = rms();
    const float p = peak();
    if (r <= 0.0f || p <= 0.0f) {
        return;
    }
    // The smaller gain wins, so the ceiling outranks the loudness target. At RMS -30 and peak -10
    // dB, targets of -21 and -3 ask for +9 and +7 dB; +7 is used and RMS ends at -23.
    gain(std::min(dbToGain(rmsDb) / r, dbToGain(ceilingDb) / p));
}

void Signal::fadeEdges(float inMs, float outMs) {
    const std::size_t n = frames();
    // Each fade is cut to the signal's length, so on a short sound the two may overlap and
    // multiply.
    const std::size_t in = std::min(n, framesOf(inMs / 1000.0));
    const std::size_t out = std::min(n, framesOf(outMs / 1000.0));
    for (std::size_t i = 0; i < in; ++i) {
        for (int c = 0; c < channels_; ++c) {
            at(i, c) *= static_cast<float>(i) / in;
        }
    }
    for (std::size_t i = 0; i < out; ++i) {
        for (int c = 0; c < channels_; ++c) {
            // Counts back from the end, so the last frame becomes exactly zero.
            at(n - 1 - i, c) *= static_cast<float>(i) / out;
        }
    }
}

void Signal::trimTail(float thresholdDb, float keepMs) {
    // Relative to the signal's own peak, so a quiet sound is trimmed at the same point as a loud
    // copy of it.
    const float threshold = dbToGain(thresholdDb) * std::max(peak(), 1e-9f);
    std::size_t last = 0;
    for (std::size_t i = 0; i < frames(); ++i) {
        for (int c = 0; c < channels_; ++c) {
            if (std::abs(at(i, c)) > threshold) {
                last = i;
            }
        }
    }
    // The minimum keeps the trim from lengthening the signal. In silence `last` stays 0, leaving
    // at most keepMs.
    resize(std::min(frames(), last + framesOf(keepMs / 1000.0)));
}

}  // namespace maros
