#pragma once

namespace maros {

class Skeleton;

// Where a timeline's value is blended from.
enum class MixBlend {
    Setup,    // from the setup pose: value = setup + (keyed - setup) * alpha
    Current,  // from the current pose: value += (keyed - value) * alpha
};

enum class TimelineKind { Rotate, Translate, Scale, Shear, Attachment, Color, DrawOrder };

// One animated property of a skeleton over time. Times are seconds into the animation;
// before the first key the property takes its setup value.
class Timeline {
  public:
    virtual ~Timeline() = default;

    TimelineKind kind() const { return kind_; }
    // Bone index for bone timelines, slot index for slot timelines, 0 for draw order.
    int target() const { return target_; }
    // Equal for two timelines that animate the same property.
    int propertyId() const { return (static_cast<int>(kind_) << 24) | target_; }
    // Attachments and draw order switch at keys and are not blended.
    bool discrete() const {
        return kind_ == TimelineKind::Attachment || kind_ == TimelineKind::DrawOrder;
    }

    // alpha 0..1 is the weight of the keyed value. Discrete timelines ignore alpha.
    virtual void apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const = 0;
    // Puts the property back to its setup value.
    virtual void setToSetup(Skeleton& skeleton) const = 0;

  protected:
    Timeline(TimelineKind kind, int target) : kind_(kind), target_(target) {}

  private:
    TimelineKind kind_;
    int target_;
};

}  // namespace maros
