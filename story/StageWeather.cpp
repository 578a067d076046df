/*
 * Runs a stage's weather: start() either builds the swaying rays at once or sets a repeating timer
 * whose ticks each spawn one picture. From then on a picture is driven by its own transitions,
 * whose completion callbacks start the next step or remove it. These callbacks hold the scope, the
 * random generator and shared state, not the StageWeather, so stop() ends the spawning while
 * particles already in the air finish their course. The App and the scope must outlive the object
 * and its callbacks.
 */
#include "story/StageWeather.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/timer/OwnerScope.h"
#include "shell/App.h"

namespace maros {

namespace {

constexpr const char* tag = "workingTrans";
constexpr double startY = -10;

// Linear unless told otherwise, which suits falls and drifts; only bob() passes an easing. An
// empty onComplete means nothing follows.
TweenOptions tagged(double ms, std::function<void()> onComplete = {},
                    EasingFunction easing = easing::linear) {
    TweenOptions options;
    options.time = ms;
    options.easing = easing;
    options.tag = tag;
    options.onComplete = std::move(onComplete);
    return options;
}

// The callback owns a copy of the handle, so it outlasts the spawning function, and it does
// nothing if the picture is already gone.
std::function<void()> removing(Handle<Image> image) {
    return [image] {
        if (Image* object = image.get()) {
            object->removeSelf();
        }
    };
}

// A petal or leaf: its flutter chain runs until its fall ends.
struct Leaf {
    // References, not copies: both must live as long as any callback that holds this Leaf.
    OwnerScope& scope;
    Random& random;
    Handle<Image> image;
    double scale = 1;
    // The step now running; each step overwrites it, so the fall's end cancels the right one.
    TransitionHandle flutter;
};

// Swings xScale between -scale and +scale, through zero, so the leaf seems to turn over. Each step
// starts the next with the sign flipped and a new random time, which a plain repeat could not
// give. At scale 0.7 the targets run -0.7, 0.7, -0.7 and so on. The captured pointer keeps the
// Leaf alive between steps.
void flutter(const std::shared_ptr<Leaf>& leaf, double sign) {
    const int ms = leaf->random.range(100, 5000);
    leaf->flutter = leaf->scope.to(leaf->image.tweenTarget(), {{"xScale", sign * leaf->scale}},
                                   tagged(ms, [leaf, sign] { flutter(leaf, -sign); }));
}

// A firefly or dust mote: a bob chain and a blink chain until its drift ends.
struct Light {
    OwnerScope& scope;
    Random& random;
    Handle<Image> image;
    int turnMin = 0;
    int turnMax = 0;
    TransitionHandle bob;
    TransitionHandle blink;
};

// Each step starts from the current y with a new distance, so the light wanders instead of
// returning to one height: from 300, down 120 to 420, then up 50 to 370. The chain ends by itself
// when the picture is gone.
void bob(const std::shared_ptr<Light>& light, bool down) {
    const Image* image = light->image.get();
    if (image == nullptr) {
        return;
    }
    const double dy = light->random.range(20, 200) * (down ? 1 : -1);
    const int ms = light->random.range(1000, 5000);
    light->bob = light->scope.to(light->image.tweenTarget(), {{"y", image->y + dy}},
                                 tagged(
                                     ms, [light, down] { bob(light, !down); }, easing::inOutCubic));
}

// One pass is a fade of 500 to 1000 ms and then a turn of 2000 to 4000 ms, during which the alpha
// reached is held; the turn's end starts the opposite fade. A new light is at alpha 0, so its
// first pass fades in.
void blink(const std::shared_ptr<Light>& light) {
    const Image* image = light->image.get();
    if (image == nullptr) {
        return;
    }
    // Exactly 1 only once a fade has landed: transitions set their exact end values.
    const double alpha = image->alpha == 1.0 ? 0.0 : 1.0;
    const int ms = light->random.range(500, 1000);
    light->blink = light->scope.to(
        light->image.tweenTarget(), {{"alpha", alpha}}, tagged(ms, [light] {
            const double turn = light->random.range(light->turnMin, light->turnMax);
            const int turnMs = light->random.range(2000, 4000);
            // The turn takes over the same handle, so a single cancel stops the chain in either
            // half. The rotation is an absolute angle, so a later turn may go backwards.
            light->blink = light->scope.to(light->image.tweenTarget(), {{"rotation", turn}},
                                           tagged(turnMs, [light] { blink(light); }));
        }));
}

}  // namespace

StageWeather::Kind StageWeather::forStage(int world, int stage) {
    if (world < 1 || world > 6 || stage < 1 || stage > 6) {
        return Kind::none;
    }
    // Tested before the switch, so every world ends in dust and the cases sort only stages 1 to 5:
    // for world 6 the fubuki branch means 1, 2 and 4.
    if (stage == 6) {
        return Kind::dust;
    }
    switch (world) {
        case 5:
            return stage <= 3 ? Kind::rain : Kind::momiji;
        case 6:
            return stage == 3 || stage == 5 ? Kind::snow : Kind::fubuki;
        case 2:
            return stage <= 3 ? Kind::rays : Kind::sakura;
        default:
            return stage <= 3 ? Kind::rays : Kind::hotaru;
    }
}

std::string_view StageWeather::name(Kind kind) {
    switch (kind) {
        case Kind::rays:
            return "rays";
        case Kind::rain:
            return "rain";
        case Kind::fubuki:
            return "fubuki";
        case Kind::snow:
            return "snow";
        case Kind::sakura:
            return "sakura";
        case Kind::momiji:
            return "momiji";
        case Kind::hotaru:
            return "hotaru";
        case Kind::dust:
            return "dust";
        case Kind::none:
            break;
    }
    return "none";
}

StageWeather::StageWeather(App& app, OwnerScope& scope) : app_(app), scope_(scope) {}

StageWeather::~StageWeather() {
    // The timer callbacks capture this object, so none may fire after it is gone.
    stop();
}

void StageWeather::start(Kind kind, const GraphicRegions& layers) {
    // Otherwise the old timer would go on spawning with its handle overwritten. The counter reset
    // below makes every blizzard begin by blowing right.
    stop();
    layers_ = layers;
    kind_ = kind;
    flakeCounter_ = 0;
    // Takes a pointer to a member function without arguments; effects that need arguments set up
    // their own timer below.
    auto every = [this](double ms, auto spawn) {
        timer_ = scope_.startTimer(
            ms, [this, spawn](int) { (this->*spawn)(); }, Timers::forever);
    };
    switch (kind) {
        case Kind::rays:
            // Builds its one picture straight away, so timer_ stays empty.
            rays();
            break;
        case Kind::rain:
            every(5, &StageWeather::rainDrop);
            break;
        case Kind::fubuki:
            every(20, &StageWeather::blizzardFlake);
            break;
        case Kind::snow:
            every(50, &StageWeather::snowFlake);
            break;
        case Kind::sakura:
            timer_ = scope_.startTimer(
                200, [this](int) { fallingLeaf("GFX/ambience/sakura.png", 0.5); }, Timers::forever);
            break;
        case Kind::momiji:
            timer_ = scope_.startTimer(
                1700,
                [this](int) {
                    // Drawn at each tick, so both maple pictures mix within one effect.
                    const int leaf = random(1, 2);
                    fallingLeaf("GFX/ambience/momiji" + std::to_string(leaf) + ".png", 0.9);
                },
                Timers::forever);
            break;
        case Kind::hotaru:
            timer_ = scope_.startTimer(
                2000, [this](int) { floatingLight("GFX/ambience/firefly1.png", 20, 90); },
                Timers::forever);
            break;
        case Kind::dust:
            timer_ = scope_.startTimer(
                1000, [this](int) { floatingLight("GFX/ambience/dust.png", 120, 290); },
                Timers::forever);
            break;
        case Kind::none:
            break;
    }
}

void StageWeather::stop() {
    if (timer_) {
        scope_.timers().cancel(timer_);
    }
    // kind_ keeps its value, so kind() still names the last effect after a stop.
    timer_ = {};
}

int StageWeather::random(int lo, int hi) const {
    return app_.engine.random().range(lo, hi);
}

double StageWeather::spawnX(const Group& layer, int lo, int hi) const {
    // With the layer scrolled to x = -500, a draw of 300 gives 800, which shows at 300 on screen.
    return random(lo, hi) - layer.x;
}

double StageWeather::groundLine() const {
    // A new draw at each call, so a caller needing the same line twice must keep the result. With
    // H = 1920 it lies between 760 and 940.
    return app_.globals.fit().H / 2 - random(20, 200);
}

void StageWeather::rays() {
    Group* layer = layers_.raysGroup.get();
    if (layer == nullptr) {
        return;
    }
    const ScreenFit& fit = app_.globals.fit();
    Handle<Image> image = app_.engine.newImage(layer, "GFX/ambience/rays.png");
    image->x = fit.W / 2 + 50;
    image->y = fit.H / 2 - 760;
    image->xScale = -1;
    image->alpha = 1;
    // Sways without end: dimmer to the right, then back.
    struct Sway {
        OwnerScope& scope;
        Random& random;
        Handle<Image> image;
        double W;
        // A static member can name itself in its own callback, which a lambda cannot do directly.
        // The shared pointer keeps the state alive from pass to pass.
        static void run(const std::shared_ptr<Sway>& sway, bool dim) {
            const int ms = sway->random.range(1000, 4000);
            const double alpha = dim ? 0.5 : 1.0;
            const double x = sway->W / 2 + (dim ? 50 : 0);
            sway->scope.to(sway->image.tweenTarget(), {{"alpha", alpha}, {"x", x}},
                           tagged(ms, [sway, dim] { run(sway, !dim); }));
        }
    };
    // The picture already stands at W/2 + 50, so the first pass only dims it; sideways movement
    // begins with the second.
    Sway::run(std::make_shared<Sway>(Sway{scope_, app_.engine.random(), image, fit.W}), true);
}

void StageWeather::rainDrop() {
    Group* layer = layers_.cloudGroup.get();
    if (layer == nullptr) {
        return;
    }
    Handle<Image> drop = app_.engine.newImage(layer, "GFX/ambience/raindrop.png");
    drop->x = spawnX(*layer, 0, static_cast<int>(app_.globals.fit().W));
    drop->y = startY;
    drop->xScale = drop->yScale = random(1, 3) * 0.5;
    // Kept for the landing too, so the ring opens exactly where the drop ended.
    const double ground = groundLine();
    const int fallMs = random(100, 300);
    // Taken as locals so that the landing callback does not capture this object, which may be gone
    // before the drop lands.
    Engine& engine = app_.engine;
    OwnerScope& scope = scope_;
    Random& rng = engine.random();
    const Handle<Group> layerHandle = layers_.cloudGroup;
    scope_.to(drop.tweenTarget(), {{"y", ground}},
              tagged(fallMs, [&engine, &scope, &rng, layerHandle, drop, ground] {
                  Group* group = layerHandle.get();
                  Image* landed = drop.get();
                  // The layer or the drop may have been removed during the fall; then no ring is
                  // made.
                  if (group == nullptr || landed == nullptr) {
                      return;
                  }
                  // A new child is in front of the layer's other children.
                  Handle<Image> ring = engine.newImage(group, "GFX/ambience/raincircle.png");
                  // Read before the drop is removed, as the pointer must not be used afterwards.
                  ring->x = landed->x;
                  ring->y = ground;
                  landed->removeSelf();
                  scope.to(ring.tweenTarget(), {{"xScale", 3.0}, {"yScale", 3.0}, {"alpha", 0.0}},
                           tagged(rng.range(100, 1000), removing(ring)));
              }));
}

void StageWeather::blizzardFlake() {
    ++flakeCounter_;
    // Chosen before the reset below, so flake 1298 still blows left. At 20 ms a flake, the wind
    // blows right for about 12 s and left for about 14 s.
    const double wind = flakeCounter_ < 600 ? 1.0 : -1.0;
    if (flakeCounter_ >= 1298) {
        flakeCounter_ = 0;
    }
    fallingFlake(800, 2500, [this, wind] { return wind * random(900, 1900); });
}

void StageWeather::snowFlake() {
    // Gives -100 to 100, so snow strays a little to either side.
    fallingFlake(2000, 5000, [this] { return random(0, 200) - 100.0; });
}

void StageWeather::fallingFlake(int minMs, int maxMs, const std::function<double()>& sideways) {
    Group* layer = layers_.snowGroup.get();
    if (layer == nullptr) {
        return;
    }
    const std::string picture = "GFX/ambience/snowflake" + std::to_string(random(1, 3)) + ".png";
    Handle<Image> flake = app_.engine.newImage(layer, picture);
    flake->x = spawnX(*layer, 0, static_cast<int>(app_.globals.fit().W));
    flake->y = startY;
    flake->xScale = flake->yScale = random(1, 3) * 0.2;
    const int ms = random(minMs, maxMs);
    const double ground = groundLine();
    const double turn = random(900, 3000);
    // Asked once per flake. All three values share one linear transition, so the path is a
    // straight slant: from x 400 a left wind of 1000 ends at -600.
    const double x = flake->x + sideways();
    scope_.to(flake.tweenTarget(), {{"y", ground}, {"rotation", turn}, {"x", x}},
              tagged(ms, removing(flake)));
}

void StageWeather::fallingLeaf(std::string_view picture, double baseScale) {
    Group* layer = layers_.snowGroup.get();
    if (layer == nullptr) {
        return;
    }
    Handle<Image> image = app_.engine.newImage(layer, picture);
    // Drawn over twice the width because every leaf travels 800 to 1800 to the left: those
    // starting beyond the right edge can drift into view.
    image->x = spawnX(*layer, 0, static_cast<int>(2 * app_.globals.fit().W));
    image->y = startY;
    // Sakura come out at 0.7 or 0.9, momiji at 1.1 or 1.3.
    const double scale = baseScale + random(1, 2) * 0.2;
    image->xScale = image->yScale = scale;
    auto leaf = std::make_shared<Leaf>(Leaf{scope_, app_.engine.random(), image, scale, {}});
    const int ms = random(5000, 8000);
    const double ground = groundLine();
    // From -2100 to 3000, so leaves spin either way.
    const double turn = random(900, 6000) - 3000;
    const double x = image->x - random(800, 1800);
    scope_.to(image.tweenTarget(), {{"y", ground}, {"rotation", turn}, {"x", x}},
              tagged(ms, [leaf] {
                  // flutter() does not check for a missing picture, so nothing else would end its
                  // chain.
                  leaf->scope.transitions().cancel(leaf->flutter);
                  removing(leaf->image)();
              }));
    // Starts towards the mirrored side, since the picture begins at +scale.
    flutter(leaf, -1);
}

void StageWeather::floatingLight(std::string_view picture, int turnMin, int turnMax) {
    Group* snow = layers_.snowGroup.get();
    Group* cloud = layers_.cloudGroup.get();
    // Both are required up front, as the layer is picked at random only later.
    if (snow == nullptr || cloud == nullptr) {
        return;
    }
    const ScreenFit& fit = app_.globals.fit();
    // The x is corrected by snowGroup's scroll wherever the light goes; both layers scroll
    // alike.
    const double x = spawnX(*snow, static_cast<int>(fit.W / 3), static_cast<int>(fit.W));
    const double y = random(150, 600) - 150;
    const double scale = 0.2 + random(1, 2) * 0.2;
    Group* layer = random(1, 2) == 1 ? snow : cloud;
    Handle<Image> image = app_.engine.newImage(layer, picture);
    image->x = x;
    image->y = y;
    image->alpha = 0;
    image->xScale = image->yScale = scale;

    auto light = std::make_shared<Light>(
        Light{scope_, app_.engine.random(), image, turnMin, turnMax, {}, {}});
    scope_.to(image.tweenTarget(), {{"alpha", 1.0}}, tagged(random(500, 1500)));
    const double driftTo = x - random(200, 800);
    // The drift sets the light's life. At its end the blink is cancelled first, or it would
    // compete with the fade-out for alpha; the bob goes on until the fade is done, and only then
    // is the picture removed. In all a light lasts 5500 to 9500 ms.
    scope_.to(image.tweenTarget(), {{"x", driftTo}}, tagged(random(5000, 8000), [light] {
                  light->scope.transitions().cancel(light->blink);
                  const int fadeMs = light->random.range(500, 1500);
                  light->scope.to(light->image.tweenTarget(), {{"alpha", 0.0}},
                                  tagged(fadeMs, [light] {
                                      light->scope.transitions().cancel(light->bob);
                                      removing(light->image)();
                                  }));
              }));
    bob(light, true);
    blink(light);
}

}  // namespace maros
