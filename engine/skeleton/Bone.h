#pragma once

namespace maros {

struct BoneData;

// A posed bone. The local fields are the pose relative to the parent (setup values plus what
// animations applied); a b c d worldX worldY are the bone-to-skeleton transform, valid after
// Skeleton::updateWorldTransform: skeleton = (a*x + b*y + worldX, c*x + d*y + worldY).
class Bone {
  public:
    explicit Bone(const BoneData& data) : data_(&data) { setToSetupPose(); }

    // The setup pose, and so the bone's setup position (data().x, data().y).
    const BoneData& data() const { return *data_; }
    void setToSetupPose();

    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  // degrees, counter-clockwise
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float shearX = 0.0f;
    float shearY = 0.0f;

    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float worldX = 0.0f;
    float worldY = 0.0f;

  private:
    const BoneData* data_;
};

}  // namespace maros
