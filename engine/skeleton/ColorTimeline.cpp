/*
 * Blends a slot's colour in two steps: first between neighbouring keys to get the keyed colour,
 * then by alpha from the setup or present colour toward it.
 */
#include "engine/skeleton/ColorTimeline.h"

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/SlotData.h"

namespace maros {

void ColorTimeline::addFrame(float time, const Color& color, CurveType curve, float cx1, float cy1,
                             float cx2, float cy2) {
    addKey(time, curve, cx1, cy1, cx2, cy2);
    colors_.push_back(color);
}

void ColorTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const {
    Slot& slot = skeleton.slots()[target()];
    const Color& setup = slot.data().color;
    Position at = position(time);
    // Before the first key the setup colour is the target, so a blend other than Setup still pulls
    // the slot toward it.
    Color keyed = setup;
    if (at.key >= 0) {
        keyed = colors_[at.key];
        // A percent above 0 implies a following key, so the next colour exists.
        if (at.percent > 0.0f) {
            const Color& next = colors_[at.key + 1];
            keyed.r += (next.r - keyed.r) * at.percent;
            keyed.g += (next.g - keyed.g) * at.percent;
            keyed.b += (next.b - keyed.b) * at.percent;
            keyed.a += (next.a - keyed.a) * at.percent;
        }
    }
    // A copy, since slot.color is overwritten channel by channel below.
    Color from = blend == MixBlend::Setup ? setup : slot.color;
    slot.color.r = from.r + (keyed.r - from.r) * alpha;
    slot.color.g = from.g + (keyed.g - from.g) * alpha;
    slot.color.b = from.b + (keyed.b - from.b) * alpha;
    slot.color.a = from.a + (keyed.a - from.a) * alpha;
}

void ColorTimeline::setToSetup(Skeleton& skeleton) const {
    Slot& slot = skeleton.slots()[target()];
    slot.color = slot.data().color;
}

}  // namespace maros
