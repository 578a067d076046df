#pragma once

#include <string>

namespace maros {

// How much of its parent's transform a bone takes on.
enum class TransformMode {
    Normal,
    OnlyTranslation,         // the parent's position only
    NoRotationOrReflection,  // the parent's scale and shear, not its rotation or mirroring
    NoScale,                 // the parent's rotation, not its scale (mirroring kept)
    NoScaleOrReflection,     // the parent's rotation only; flips of the skeleton still apply
};

// A bone's setup pose. Lengths and positions are in skeleton units at the load scale, y up;
// angles in degrees, counter-clockwise.
struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1;  // index of the parent bone, which always comes earlier; -1 for a root
    float length = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float shearX = 0.0f;
    float shearY = 0.0f;
    TransformMode transformMode = TransformMode::Normal;
};

}  // namespace maros
