#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace maros {

class Animation;
struct SkeletonData;

// The mix table: how many seconds one animation blends into the next, by pair, with a default
// for every pair not listed.
class AnimationStateData {
  public:
    explicit AnimationStateData(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& skeletonData() const { return *data_; }

    float defaultMix = 0.0f;  // seconds

    // False (nothing stored) when the skeleton lacks either animation.
    bool setMix(std::string_view from, std::string_view to, float seconds);
    void setMix(const Animation& from, const Animation& to, float seconds);
    // The listed mix of the pair, else defaultMix; from may be nullptr (no mix then: 0).
    float getMix(const Animation* from, const Animation& to) const;

  private:
    struct Entry {
        const Animation* from;
        const Animation* to;
        float seconds;
    };
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Entry> entries_;
};

}  // namespace maros
