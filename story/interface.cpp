#include "story/interface.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "shell/globals.h"

namespace maros {

namespace {

constexpr double gaugeInset = 400;  // from the content area's side to a gauge's centre
constexpr double fillInset = 3;     // the fill's extra step inward from its end of the gauge

// anchorX 0 for the hero's fill (it shrinks towards its left end), 1 for the enemy's.
Interface::Gauge makeGauge(Engine& engine, Group& hud, double x, double y, double shadowY,
                           std::string_view fillPicture, double fillAnchorX) {
    Interface::Gauge gauge;
    gauge.shadow = engine.newImage(&hud, "GFX/interface/gauge_shadow.png");
    gauge.back = engine.newImage(&hud, "GFX/interface/gauge_back.png");
    gauge.fill = engine.newImage(&hud, fillPicture);
    gauge.front = engine.newImage(&hud, "GFX/interface/gauge_front.png");
    for (Image* image : {gauge.back.get(), gauge.front.get()}) {
        image->x = x;
        image->y = y;
    }
    gauge.shadow->x = x;
    gauge.shadow->y = shadowY;
    Image& fill = *gauge.fill;
    const double halfWidth = fill.width() / 2;
    fill.anchorX = fillAnchorX;
    fill.x = fillAnchorX == 0 ? x - halfWidth + fillInset : x + halfWidth - fillInset;
    fill.y = y;
    return gauge;
}

}  // namespace

Interface::Gauges Interface::generateInterfaceFN(Engine& engine, const ScreenFit& fit, Group& hud) {
    Gauges gauges;
    gauges.hero =
        makeGauge(engine, hud, gaugeInset, gaugeY, shadowY, "GFX/interface/gauge_red.png", 0);
    gauges.enemy = makeGauge(engine, hud, fit.W - gaugeInset, parkedGaugeY, parkedShadowY,
                             "GFX/interface/gauge_yellow.png", 1);
    return gauges;
}

double Interface::fillScale(int hitPoints, int maxHitPoints) {
    if (maxHitPoints <= 0) {
        return 0.01;
    }
    return std::max(static_cast<double>(hitPoints) / maxHitPoints, 0.01);
}

}  // namespace maros
