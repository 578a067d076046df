#pragma once

#include <cstddef>
#include <vector>

namespace maros {

// Sample rate of every rendered sound, in frames per second.
inline constexpr int kSampleRate = 44100;

inline std::size_t framesOf(double seconds) {
    return static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

float dbToGain(float db);
float gainToDb(float gain);

// A block of audio: 1 (mono) or 2 (stereo, interleaved left/right) channels of float samples,
// full scale at ±1. Mixing past the end grows the block, so a note's tail is never cut.
class Signal {
  public:
    Signal() = default;
    Signal(int channels, std::size_t frames);

    int channels() const { return channels_; }
    std::size_t frames() const { return channels_ ? samples_.size() / channels_ : 0; }
    float at(std::size_t frame, int channel = 0) const {
        return samples_[frame * channels_ + channel];
    }
    float& at(std::size_t frame, int channel = 0) { return samples_[frame * channels_ + channel]; }
    const std::vector<float>& samples() const { return samples_; }

    // Grows (with silence) or cuts to the given length.
    void resize(std::size_t frames);

    // Adds a mono line starting at frame `offset`. Into stereo, `pan` -1 (left) .. +1 (right)
    // places it with equal power; into mono, pan is ignored.
    void mix(const std::vector<float>& mono, std::size_t offset, float gain = 1.0f,
             float pan = 0.0f);
    // Adds another block; mono into stereo goes to both sides at `gain`.
    void mix(const Signal& other, std::size_t offset, float gain = 1.0f);

    // Makes the first `loopFrames` frames a seamless loop of an additive signal: every frame
    // from loopFrames on is added back at its position modulo loopFrames, then the block is cut.
    // Played in a loop, the result is the steady state of the original events repeating, so
    // notes and reverb that ring past the loop point continue at the start.
    void foldLoop(std::size_t loopFrames);

    // Makes a seamless loop of a stationary signal (noise beds) rendered `fadeFrames` longer than
    // the loop: the frames past the loop point are crossfaded with equal power over the start.
    // Frame 0 of the result is the frame that followed loopFrames - 1 in the original.
    // Returns false (and changes nothing) when the block is shorter than loopFrames + fadeFrames.
    bool crossfadeLoop(std::size_t loopFrames, std::size_t fadeFrames);

    // The block with `frames` frames of its own end before it and of its own start after it,
    // so that an encoder sees the loop's neighbourhood at both edges.
    Signal withWrapContext(std::size_t frames) const;

    float peak() const;
    float rms() const;
    void gain(float factor);
    // Scales so that the peak is `peakDb` dBFS; a silent block stays silent.
    void normalisePeak(float peakDb);
    // Scales so that the RMS level is `rmsDb` dBFS, but never so far that the peak passes
    // `ceilingDb` dBFS.
    void normaliseRms(float rmsDb, float ceilingDb);
    // Fades the first and last frames linearly (milliseconds); for one-shot sounds only.
    void fadeEdges(float inMs, float outMs);
    // Cuts trailing frames whose level stays below `thresholdDb`, keeping `keepMs` after the
    // last louder frame.
    void trimTail(float thresholdDb, float keepMs);

  private:
    int channels_ = 1;
    std::vector<float> samples_;
};

}  // namespace maros
