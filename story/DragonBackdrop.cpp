/*
 * Builds the dragon scene once, in build(), and then serves the scene's calls to show the balloon,
 * change its text, play its sound and end it. build() keeps pointers to the app and the scope,
 * which the later methods and the running movements share. The clouds and the planet move in
 * endless chains, where each finished transition starts the next through drift() or turnPlanet().
 * Those completions hold this object, so stop() or the end of the scope has to come before it is
 * destroyed.
 */
#include "story/DragonBackdrop.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/tiled/TiledLayout.h"
#include "engine/timer/OwnerScope.h"
#include "engine/tween/Easing.h"
#include "shell/App.h"
#include "shell/OsselHelper.h"

namespace maros {

namespace {

constexpr std::string_view layoutName = "dragon";
constexpr double textFontSize = 66.0;
constexpr double textAboveBalloon = 50.0;  // the text's centre lies this far above the balloon's
constexpr double textMargin = 120.0;       // the wrap width is the balloon's width less this
// On a tall screen the back button comes down by at least 70 x scaling, and far enough to lie
// wholly inside the safe area with this much to spare.
constexpr double tallBackDrop = 70.0;
constexpr double safeMargin = 12.0;

// A null pointer gives an empty handle, so a balloon or shadow missing from the layout is passed
// over later by the null test in showBalloon().
Handle<DisplayObject> handleOf(DisplayObject* object) {
    return object != nullptr ? Handle<DisplayObject>(object->shared()) : Handle<DisplayObject>();
}

// A missing name is logged and still returned as null, so callers test the result and build the
// scene without that piece.
DisplayObject* required(const TiledLayout& layout, std::string_view name) {
    DisplayObject* object = layout.findObject(name);
    if (object == nullptr) {
        logError(layoutName, ": no object ", name);
    }
    return object;
}

}  // namespace

DragonBackdrop::~DragonBackdrop() = default;

void DragonBackdrop::build(App& app, OwnerScope& scope, Group& view, const TiledLayout& layout,
                           const DragonBackdropChoices& choices, const Schedule& schedule,
                           std::function<void()> landing) {
    app_ = &app;
    scope_ = &scope;
    Engine& engine = app.engine;
    const ScreenFit& fit = app.globals.fit();
    const bool tall = fit.screenRatio > 1.8;

    // The layout is 1536 wide and placed unfitted, so on a screen that shows the whole content
    // width a strip of 27 units is left at its right; the same sky, stretched to the content
    // area, lies behind it there.
    if (DisplayObject* sky = required(layout, "background")) {
        // Only an Image has a path to load again, so a background of another type gets no second
        // sky behind it.
        if (const auto* image = dynamic_cast<const Image*>(sky)) {
            Handle<Image> behind = engine.newImageRect(&view, image->path(), fit.W, fit.H);
            behind->name = "skybehind";
            behind->x = fit.W / 2;
            behind->y = fit.H / 2;
            behind->toBack();
        }
    }

    DisplayObject* back = required(layout, "back");
    DisplayObject* backShadow = required(layout, "backshadow");
    double backDrop = 0.0;
    if (tall && back != nullptr) {
        const double safeTop = engine.metrics().screenOriginY + fit.topInset;
        // The larger drop wins. With scaling 0.8 and the button's top edge at 30, the fixed drop
        // is 56; a safeTop of 100 asks for 100 + 12 - 30 = 82, so the button moves 82, while a
        // safeTop of 60 asks for 42 and it moves 56.
        backDrop = std::max(tallBackDrop * fit.scaling,
                            safeTop + safeMargin - (back->y - back->height() / 2));
    }
    // The shadow comes down with its button.
    for (DisplayObject* object : {back, backShadow}) {
        if (object != nullptr) {
            object->alpha = choices.backShown ? 1.0 : 0.0;
            object->y += backDrop;
        }
    }

    DisplayObject* balloon = required(layout, "balloon");
    DisplayObject* balloonShadow = required(layout, "balloonshadow");
    balloon_ = handleOf(balloon);
    balloonShadow_ = handleOf(balloonShadow);
    TextOptions options;
    options.text = choices.firstText;
    options.font = std::string(Text::systemFontBold);
    options.fontSize = textFontSize;
    // A balloon 1100 wide wraps its text at 980; 954 serves when the layout has no balloon.
    options.width = balloon != nullptr ? balloon->width() - textMargin : 954.0;
    options.align = TextAlign::Center;
    text_ = engine.newText(&view, options);
    text_->name = "balloontext";
    text_->setFillColor(1, 1, 1);
    if (balloon != nullptr) {
        text_->x = balloon->x;
        text_->y = balloon->y - textAboveBalloon;
    }
    showBalloon(false);
    if (tall) {
        // Shrunk together; and below the back button, which the safe area may have brought
        // down onto the balloon's top.
        double balloonDrop = 0.0;
        if (back != nullptr && balloon != nullptr) {
            // back->y already includes backDrop here, so this must follow the loop that moves the
            // button. A balloon centred at y 400 and 500 high has its top at 200 when scaled by
            // 0.8; with the button's bottom at 230 it moves down 230 + 12 - 200 = 42. One that is
            // already clear of the button gives a negative value and stays in place.
            const double backBottom = back->y + back->height() / 2;
            const double balloonTop = balloon->y - balloon->height() * fit.scaling / 2;
            balloonDrop = std::max(0.0, backBottom + safeMargin - balloonTop);
        }
        for (DisplayObject* object :
             {balloon, balloonShadow, static_cast<DisplayObject*>(text_.get())}) {
            if (object != nullptr) {
                object->xScale = fit.scaling;
                object->yScale = fit.scaling;
                object->y += balloonDrop;
            }
        }
    }

    OsselHelperOptions dragon;
    dragon.osselJson = "GFX/characters/dragon/skeleton.json";
    dragon.atlasFile = "GFX/characters/dragon/skeleton.atlas";
    dragon.path = "GFX/characters/dragon/";
    dragon.animationName = "idle4";
    dragon.animLoop = true;
    dragon.scale = dragonScale;
    dragon.name = "dragon";
    dragon.displayGroup = Handle<Group>(std::static_pointer_cast<Group>(view.shared()));
    dragon_ = OsselHelper::create(app, dragon);
    if (dragon_) {
        dragon_->x = fit.W / 2;
        // The descent from here to H / 2 covers exactly one content height.
        dragon_->y = -fit.H / 2;
        dragon_->flipX = true;
        DisplayObject* marker = required(layout, "dragon");
        const auto* layer = marker != nullptr ? marker->fieldAs<Handle<Group>>("group") : nullptr;
        // Without a live layer the dragon stays in view, the group it was created in.
        if (layer != nullptr && layer->alive()) {
            dragon_->changeGroup(**layer);
        }
    }

    // The clouds start at once from their appear markers, never from their layout places.
    const DisplayObject* appear1 = required(layout, "cloud1appear");
    const DisplayObject* leave1 = required(layout, "cloud1disappear");
    const DisplayObject* appear2 = required(layout, "cloud2appear");
    const DisplayObject* leave2 = required(layout, "cloud2disappear");
    DisplayObject* cloud1 = required(layout, "cloud1");
    DisplayObject* cloud2 = required(layout, "cloud2");
    for (DisplayObject* cloud : {cloud1, cloud2}) {
        if (cloud != nullptr) {
            cloud->alpha = cloudAlpha;
        }
    }
    // A cloud that lacks a marker stays at its layout place, still drawn at cloudAlpha.
    if (cloud1 != nullptr && appear1 != nullptr && leave1 != nullptr) {
        drift(handleOf(cloud1), appear1->x, leave1->x, 27000, 39000);
    }
    if (cloud2 != nullptr && appear2 != nullptr && leave2 != nullptr) {
        drift(handleOf(cloud2), appear2->x, leave2->x, 17000, 25000);
    }
    if (DisplayObject* planet = required(layout, "planet")) {
        turnPlanet(handleOf(planet));
    }

    // Without the descent, landing is dropped and never runs; the clouds and the planet are
    // already moving by now.
    if (!choices.descend) {
        return;
    }
    if (dragon_) {
        scope.to(dragon_, {{"y", fit.H / 2}}, {.time = descentMs, .easing = easing::outCubic});
    }
    schedule(roarAtMs, [this] { app_->audio.play(app_->audiosfx.dragon); });
    // Timed separately from the dragon's transition, so the scene still reaches its landing step
    // when no dragon could be created. Both use descentMs, which keeps them together.
    schedule(descentMs, std::move(landing));
}

// Runs one crossing, then calls itself with the same arguments when it completes, drawing a new
// duration each time. A handle whose object is gone ends the chain.
void DragonBackdrop::drift(const Handle<DisplayObject>& cloud, double fromX, double toX, int minMs,
                           int maxMs) {
    DisplayObject* object = cloud.get();
    if (object == nullptr) {
        return;
    }
    object->x = fromX;
    const double ms = app_->engine.random().range(minMs, maxMs);
    scope_->to(cloud.tweenTarget(), {{"x", toX}},
               {.time = ms, .onComplete = [this, cloud, fromX, toX, minMs, maxMs] {
                    drift(cloud, fromX, toX, minMs, maxMs);
                }});
}

void DragonBackdrop::turnPlanet(const Handle<DisplayObject>& planet) {
    DisplayObject* object = planet.get();
    if (object == nullptr) {
        return;
    }
    // Back to 0 before each turn, which looks the same as 360. Without it the second transition
    // would run from 360 to 360 and the planet would stand still.
    object->rotation = 0.0;
    scope_->to(planet.tweenTarget(), {{"rotation", 360.0}},
               {.time = planetTurnMs, .onComplete = [this, planet] { turnPlanet(planet); }});
}

// Changes only alpha, so the pieces keep their place and scale while hidden, and setText() can
// change the text before it is shown.
void DragonBackdrop::showBalloon(bool shown) {
    const double alpha = shown ? 1.0 : 0.0;
    for (const Handle<DisplayObject>& object : {balloon_, balloonShadow_}) {
        if (DisplayObject* o = object.get()) {
            o->alpha = alpha;
        }
    }
    if (Text* text = text_.get()) {
        text->alpha = alpha;
    }
}

void DragonBackdrop::setText(std::string text) {
    if (Text* balloonText = text_.get()) {
        balloonText->setText(std::move(text));
    }
}

// The reset makes a second call do nothing, so a scene may remove the dragon early and still call
// stop() later.
void DragonBackdrop::removeDragon() {
    if (dragon_) {
        dragon_->stopAnimation();
        dragon_->remove();
        dragon_.reset();
    }
}

// Does nothing before build(), which sets app_. With the music off, the music file is not even
// loaded, but the ambience still plays.
void DragonBackdrop::startSound(const generalsettings::DragonSound& sound) {
    if (app_ == nullptr) {
        return;
    }
    Audio& audio = app_->audio;
    const std::string folder = "SFX/music/";
    if (app_->globals.music == 1) {
        music_ = audio.load(folder + std::string(sound.music));
        audio.play(music_, {.channel = 1, .loops = -1});
    }
    ambience_ = audio.load(folder + std::string(sound.ambience));
    audio.play(ambience_);
}

// Cancelling by owner ends the cloud and planet chains along with whatever else the scope is
// moving, and stopAll() also silences sounds started elsewhere. The null tests allow a call before
// build().
void DragonBackdrop::stop() {
    removeDragon();
    if (scope_ != nullptr) {
        scope_->transitions().cancelOwner(scope_);
    }
    if (app_ != nullptr) {
        app_->audio.stopAll();
    }
}

}  // namespace maros
