#pragma once

#include <cstdint>
#include <random>

namespace maros {

// The app's one random generator. Every choice is uniform over an inclusive integer range;
// the seed comes from the clock at start-up, or from --seed so that a run can be repeated.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}

    void seed(std::uint64_t value) { engine_.seed(value); }

    // A whole number from lo to hi, both included; lo when hi < lo.
    int range(int lo, int hi) {
        if (hi <= lo) {
            return lo;
        }
        return std::uniform_int_distribution<int>(lo, hi)(engine_);
    }

    // A real number in [0, 1).
    double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937_64 engine_;
};

}  // namespace maros
