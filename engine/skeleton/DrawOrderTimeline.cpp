/*
 * Switches a skeleton's whole draw order at keyed times. findKey picks the key, whose index
 * selects the entry of orders_, so both must grow together; alpha is ignored because an order
 * cannot be blended.
 */
#include "engine/skeleton/DrawOrderTimeline.h"

#include <algorithm>

#include "engine/skeleton/Skeleton.h"

namespace maros {

void DrawOrderTimeline::addFrame(float time, std::vector<int> order) {
    addKey(time, CurveType::Stepped);
    orders_.push_back(std::move(order));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float time, float, MixBlend blend) const {
    int key = findKey(time);
    if (key < 0) {
        // Before the first key, other blends keep the order already there.
        if (blend == MixBlend::Setup) {
            setToSetup(skeleton);
        }
        return;
    }
    const std::vector<int>& order = orders_[key];
    if (order.empty()) {
        setToSetup(skeleton);
        return;
    }
    std::copy(order.begin(), order.end(), skeleton.drawOrder().begin());
}

void DrawOrderTimeline::setToSetup(Skeleton& skeleton) const {
    std::vector<int>& order = skeleton.drawOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
}

}  // namespace maros
