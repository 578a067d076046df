#pragma once

#include <array>

#include "engine/display/Handle.h"
#include "story/StageWeather.h"
#include "story/graphicRegions.h"
#include "story/w1s1.h"

namespace maros {

class App;
class DisplayObject;
class Image;
class OwnerScope;

// The stage background of a battle: the stage's template (w1s1) built into the battle's layers,
// the cloud drift, the walk scroll and the weather.
//
// BGimageGroup draws, back to front: the sky (centred, its top on the content's top), clouds 1
// to 5 (parked beyond the right edge at y 120), the middle strip and the front strip (anchored
// at their left edges at x 0, top at 0), and the gradient "GFX/interface/back_gradient.png" at
// (W/2, H/2). The back-button shadow and the back button go into the HUD, keeping their
// template places. The template's own layout group, and the label the button extension puts
// into it, are freed as soon as the objects are taken out.
//
// Cloud drift, one cloud at a time without end: a random cloud moves to x = minus its width in
// 32000 ms (linear, tagged "workingTrans"), goes back beyond the right edge, and the next one
// is drawn (the same cloud may come again).
//
// Walk scroll, moveBG(slots, steps): over walkTime x steps ms (inOutQuad, untagged) the front
// strip moves left by (front width - W) / (slots - 2) per step, the middle strip by
// (middle width - W) / (slots - 2), and cloudGroup and snowGroup by four middle steps. With 18
// slots and W = 1563: 225.5625, 63.9375 and 255.75 per step; after 16 steps the strips' right
// edges lie on the content's right edge. The sky, clouds, gradient and rays never scroll.
class TestBG {
  public:
    struct Background {
        Handle<Image> sky;
        Handle<DisplayObject> backBTN;  // a layout button; the battle gives it its action
        Handle<DisplayObject> backBTNshadow;
        std::array<Handle<Image>, 5> clouds;  // cloud1 .. cloud5
        Handle<Image> landscape;              // the middle strip
        Handle<Image> foregroung;             // the front strip
        Handle<Image> BGgrad;
    };

    TestBG(App& app, OwnerScope& scope);

    // Builds the background of the stage in globals.world into `layers` and starts the clouds.
    // Once per battle, before createEffect.
    const Background& generateBG(const GraphicRegions& layers);
    // Starts the weather of the stage in globals.world on the layers given to generateBG.
    void createEffect();
    // The walk scroll; needs more than 2 slots (the battle passes 18).
    void moveBG(int slots, int steps = 1);

    const Background& background() const { return background_; }
    StageWeather& weather() { return weather_; }
    const StageWeather& weather() const { return weather_; }
    // The weather's spawn timer (none for rays); the battle cancels it when it has hidden.
    TimerHandle timer() const { return weather_.timer(); }

  private:
    void driftCloud();

    App& app_;
    OwnerScope& scope_;
    W1s1 w1s1_;
    GraphicRegions layers_;
    Background background_;
    StageWeather weather_;
};

}  // namespace maros
