#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/CurveTimeline.h"

namespace maros {

// Which attachment a slot shows, switched at each key (an empty name shows none).
class AttachmentTimeline : public CurveTimeline {
  public:
    explicit AttachmentTimeline(int slot) : CurveTimeline(TimelineKind::Attachment, slot) {}

    void addFrame(float time, std::string attachmentName);

    void apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;
    void setToSetup(Skeleton& skeleton) const override;

  private:
    std::vector<std::string> names_;
};

}  // namespace maros
