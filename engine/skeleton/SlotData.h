#pragma once

#include <string>

#include "engine/display/Color.h"

namespace maros {

enum class BlendMode { Normal, Additive, Multiply, Screen };

// A slot's setup pose: the bone it hangs on, its colour and the attachment it shows.
struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    Color color;
    std::string attachmentName;  // empty: no attachment in the setup pose
    BlendMode blendMode = BlendMode::Normal;
};

}  // namespace maros
