/*
 * Loads a skeleton character from its atlas and JSON, animates it frame by frame and draws it into
 * a display group of its own. create builds everything through initialize and then registers a
 * frame listener; from there step advances the animation, copies the placement fields onto the
 * group and the root bone, and redraws. Events raised while the animation advances come back
 * through onEvent, which plays a sound or sets a flag that step reads afterwards. Once removed, a
 * character cannot be started again.
 */
#include "shell/OsselHelper.h"

#include <array>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/display/TextureCache.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/timer/FrameListeners.h"
#include "shell/App.h"
#include "shell/generalsettings.h"
#include "shell/systemalert.h"

namespace maros {

namespace {

// The fixed animation step of one displayed frame, whatever time really passed.
constexpr float frameStep = 1.0f / 60.0f;

// Animation events and the catalogue handle each one sounds; "end" is handled apart.
std::string_view soundFor(std::string_view event) {
    static const std::array<std::pair<std::string_view, std::string_view>, 18> named = {{
        {"step", "step"},
        {"step1", "step1"},
        {"step2", "step2"},
        {"plant", "flagplant"},
        {"bam", "bam"},
        {"fall", "fall"},
        {"punch", "punch"},
        {"drop", "drop"},
        {"open", "open"},
        {"bang", "bang"},
        {"whistle", "whistle"},
        {"ouch-m", "ouchm"},
        {"die-m", "diem"},
        {"ouch-f", "ouchf"},
        {"die-f", "dief"},
    }};
    for (const auto& [name, handle] : named) {
        // The array has 18 places for 15 listed pairs; the other three are empty views, which this
        // test passes over.
        if (!name.empty() && name == event) {
            return handle;
        }
    }
    return {};
}

// "ouch-y3" -> "ouchy3", "die-y9" -> "diey9"; empty for anything else.
std::string monsterVoice(std::string_view event) {
    for (std::string_view stem : {std::string_view("ouch"), std::string_view("die")}) {
        // Stem plus three characters leaves room for exactly one digit: "ouch-y3" has 4 + 3 = 7
        // and passes, "ouch-y10" has 8 and fails, and "die-y0" fails on the digit range.
        if (event.size() == stem.size() + 3 && event.substr(0, stem.size()) == stem &&
            event.substr(stem.size(), 2) == "-y" && event.back() >= '1' && event.back() <= '9') {
            return std::string(stem) + "y" + event.back();
        }
    }
    return {};
}

}  // namespace

OsselHelper::OsselHelper(App& app) : app_(app) {}

OsselHelper::~OsselHelper() {
    if (moveEF) {
        app_.engine.frameListeners().remove(moveEF);
    }
}

std::shared_ptr<OsselHelper> OsselHelper::create(App& app, OsselHelperOptions& options) {
    // The private constructor rules out std::make_shared. The shared pointer has to exist before
    // playAnimation runs, because weak_from_this yields an empty pointer for an object that no
    // shared_ptr owns.
    std::shared_ptr<OsselHelper> helper(new OsselHelper(app));
    if (!helper->initialize(options)) {
        return nullptr;
    }
    helper->playAnimation();
    return helper;
}

// The files are read and checked before the group is created, so a failed load leaves nothing on
// display.
bool OsselHelper::initialize(OsselHelperOptions& options) {
    Engine& engine = app_.engine;
    name = options.name;
    displayGroup = options.displayGroup;

    TextureCache& textures = engine.textures();
    const std::string prefix = options.path;
    auto atlas = Atlas::readFile(
        (engine.resourceDir() / options.atlasFile).string(),
        [&textures, &prefix](const AtlasPage& page) { return textures.load(prefix + page.name); });
    if (!atlas) {
        logError("character ", options.osselJson, ": ", atlas.error());
        return false;
    }
    auto data = SkeletonJson::readFile((engine.resourceDir() / options.osselJson).string(), *atlas,
                                       static_cast<float>(options.scale));
    if (!data) {
        logError("character ", options.osselJson, ": ", data.error());
        return false;
    }
    if ((*data)->bones.empty()) {
        // Valid JSON of another shape reads as a skeleton of nothing: no character to show.
        logError("character ", options.osselJson, ": holds no bones");
        return false;
    }
    skeletonData = *data;
    skeleton = std::make_unique<Skeleton>(skeletonData);
    renderer_ = std::make_unique<SkeletonRenderer>();

    group_ = engine.newGroup(displayGroup.get());
    if (Group* group = group_.get()) {
        // Parks the group here until the first step moves it to x and y.
        group->x = -300;
        group->y = -300;
        group->alpha = alpha;
        group->name = name;
    }
    skeleton->flipX = flipX;
    skeleton->flipY = flipY;

    skeleton->setToSetupPose();
    skeleton->updateWorldTransform();
    root = skeleton->rootBone();
    if (root) {
        root->x = 0;
        root->y = 0;
        root->rotation = 0;
        root->scaleX = 1;
        root->scaleY = 1;
    }
    if (!skeletonData->skins.empty()) {
        changeSkin(options.skin);
    }

    animationStateData = std::make_shared<AnimationStateData>(skeletonData);
    animationStateData->defaultMix = static_cast<float>(generalsettings::defaultMix);
    for (const auto& mix : generalsettings::animationMixes()) {
        animationStateData->setMix(mix.from, mix.to, static_cast<float>(mix.seconds));
    }

    // start is null when no name is given or the name is unknown. Both fall back to the first
    // animation, but only the unknown name is logged. Without any animation, track 0 stays empty.
    const Animation* start =
        options.animationName ? skeletonData->findAnimation(*options.animationName) : nullptr;
    if (!start && options.animationName) {
        logWarning(
            "character ", options.osselJson, ": no animation ", *options.animationName,
            skeletonData->animations.empty() ? "; it stands still" : "; the first one plays");
    }
    if (!start && !skeletonData->animations.empty()) {
        start = &skeletonData->animations.front();
    }
    // Filled in before it is dereferenced below.
    if (!options.animLoop) {
        options.animLoop = true;
    }
    animationState = std::make_unique<AnimationState>(animationStateData);
    // Registered ahead of the first setAnimation, so that events of the start animation are heard
    // too. This object owns the state, so the raw pointer stays valid for as long as the state
    // needs it.
    animationState->setListener(this);
    if (start) {
        animationState->setAnimation(0, *start, *options.animLoop);
    }
    return true;
}

Bone* OsselHelper::findBone(std::string_view boneName) const {
    return skeleton && !removed_ ? skeleton->findBone(boneName) : nullptr;
}

void OsselHelper::changeGroup(Group& group) {
    if (auto own = group_.lock()) {
        group.insert(own);
    }
}

// Scales the whole group, whereas scaleX and scaleY go to the root bone. step leaves the group's
// scale alone, so the two combine.
void OsselHelper::resize(double xScale, double yScale) {
    if (Group* group = group_.get()) {
        group->xScale = xScale;
        group->yScale = yScale;
    }
}

void OsselHelper::toFront() {
    if (Group* group = group_.get()) {
        group->toFront();
    }
}

void OsselHelper::toBack() {
    if (Group* group = group_.get()) {
        group->toBack();
    }
}

void OsselHelper::playAnimation() {
    // A second listener would run step twice per frame and double the speed.
    if (removed_ || moveEF) {
        return;
    }
    std::weak_ptr<OsselHelper> self = weak_from_this();
    moveEF = app_.engine.frameListeners().add([self](const FrameEvent&) {
        if (auto helper = self.lock()) {
            helper->step();
        }
    });
    animationIsPlaying = true;
}

// Halts the clock but leaves the group in place with its last drawn pose. Emptying moveEF is what
// lets playAnimation register again.
void OsselHelper::stopAnimation() {
    if (moveEF) {
        app_.engine.frameListeners().remove(moveEF);
        moveEF = {};
    }
    animationIsPlaying = false;
}

// The order matters: apply poses the bones, the fields then override the root's rotation and
// scale, updateWorldTransform carries that to the child bones, and redraw uses the result. Writing
// the root any earlier would let the animation overwrite it.
void OsselHelper::step() {
    if (removed_) {
        return;
    }
    // Read before update, so it tells whether track 0 was empty when this frame began.
    // changeAnimation uses it to choose between a hard cut and a blend.
    animationCompleted = animationState->getCurrent(0) == nullptr;
    animationState->update(frameStep);
    animationState->apply(*skeleton);
    // An "end" event asked for removal: done now that the update pass is over.
    if (removeAfterStep_) {
        remove();
        return;
    }
    Group* group = group_.get();
    if (!group) {
        return;
    }
    group->x = x;
    group->y = y;
    group->alpha = alpha;
    skeleton->flipX = flipX;
    skeleton->flipY = flipY;
    if (root) {
        root->rotation = static_cast<float>(-rotation);
        root->scaleX = static_cast<float>(scaleX);
        root->scaleY = static_cast<float>(scaleY);
    }
    skeleton->updateWorldTransform();
    renderer_->redraw(*skeleton, *group);
}

void OsselHelper::changeSkin(std::optional<std::string> skinName) {
    if (removed_ || !skeleton || skeletonData->skins.empty()) {
        return;
    }
    // An unknown name makes setSkin return false and so ends in the same fallback as no name. The
    // emptiness check above keeps front() valid.
    if (!skinName || !skeleton->setSkin(*skinName)) {
        skeleton->setSkin(skeletonData->skins.front().name());
    }
    skeleton->setSlotsToSetupPose();
}

void OsselHelper::changeAnimation(const AnimationChangeOptions& options) {
    if (removed_) {
        return;
    }
    if (!options.newAnimation) {
        alert("Pleaes provide a valid animation name");
        return;
    }
    const Animation* animation = skeletonData->findAnimation(*options.newAnimation);
    if (!animation) {
        alert("Animation named: " + *options.newAnimation +
              " is not valid. Pleaese provide a valid animation name");
        return;
    }
    // With track 0 empty there is no animation to blend from, so the mix is zero. The flag starts
    // as true and is refreshed in step, so a change made before the first frame also takes this
    // path. It returns early and queues nothing behind the animation.
    if (animationCompleted) {
        if (TrackEntry* entry =
                animationState->setAnimation(options.track, *animation, options.loop)) {
            entry->mixDuration = 0.0f;
        }
        return;
    }
    // Looked up before setAnimation, which on track 0 replaces the current entry and would make
    // the new animation its own predecessor. Track 0 decides the mix even when options.track is
    // another one.
    const TrackEntry* current = animationState->getCurrent(0);
    const Animation* from = current ? &current->animation() : nullptr;
    const float mix = animationStateData->getMix(from, *animation);
    TrackEntry* entry = animationState->setAnimation(options.track, *animation, options.loop);
    if (entry) {
        entry->mixDuration = mix;
    }
    const std::string& next = animation->name();
    // These two are followed by idle1, looping on track 0 with a delay of 0.5 and the same mix: if
    // attack2 was entered with 0.2, idle1 gets 0.2 as well.
    if (next == "attack2" || next == "hurt2") {
        if (TrackEntry* idle = animationState->addAnimation(0, "idle1", true, 0.5f)) {
            idle->mixDuration = mix;
        }
    }
}

void OsselHelper::changeItem(std::optional<std::string> slot, std::optional<std::string> item) {
    if (removed_) {
        return;
    }
    if (!slot) {
        alert("Plese provide a slot name");
        return;
    }
    const int index = skeleton->findSlotIndex(*slot);
    if (index < 0) {
        alert("Slot named: " + *slot + " doesn't exist. Please verity");
        return;
    }
    if (!item) {
        skeleton->setAttachment(*slot, "");
        return;
    }
    // Checked first, so that an unknown item alerts and leaves the slot as it was.
    if (!skeleton->getAttachment(index, *item)) {
        alert("Attachment named: " + *item + " doesn't exist. Please verify");
        return;
    }
    skeleton->setAttachment(*slot, *item);
}

// An absent channel counts as 0, not as unchanged: r = 1 alone gives (1, 0, 0), and three absent
// values give black. Fading is done by the group's alpha in step, not here.
void OsselHelper::changeSkeletonColor(std::optional<double> r, std::optional<double> g,
                                      std::optional<double> b) {
    if (removed_) {
        return;
    }
    skeleton->color.r = static_cast<float>(r.value_or(0.0));
    skeleton->color.g = static_cast<float>(g.value_or(0.0));
    skeleton->color.b = static_cast<float>(b.value_or(0.0));
    skeleton->color.a = 1.0f;
}

// The skeleton and the animation state stay allocated until the helper is destroyed; only the
// listener and the group go.
void OsselHelper::remove() {
    if (removed_) {
        return;
    }
    stopAnimation();
    removed_ = true;
    if (Group* group = group_.get()) {
        group->removeSelf();
    }
    group_.reset();
}

// An unknown name returns false and leaves value untouched. setTweenValue repeats this table, so a
// new property has to go into both.
bool OsselHelper::getTweenValue(std::string_view property, double& value) const {
    const std::pair<std::string_view, const double*> fields[] = {
        {"x", &x},           {"y", &y},          {"alpha", &alpha}, {"rotation", &rotation},
        {"scaleX", &scaleX}, {"scaleY", &scaleY}};
    for (const auto& [key, field] : fields) {
        if (key == property) {
            value = *field;
            return true;
        }
    }
    return false;
}

// Only the field changes here; step carries it to the screen, so a stopped character shows no
// change until it plays again.
void OsselHelper::setTweenValue(std::string_view property, double value) {
    const std::pair<std::string_view, double*> fields[] = {
        {"x", &x},           {"y", &y},          {"alpha", &alpha}, {"rotation", &rotation},
        {"scaleX", &scaleX}, {"scaleY", &scaleY}};
    for (const auto& [key, field] : fields) {
        if (key == property) {
            *field = value;
            return;
        }
    }
}

// Runs inside the animation pass of step, so "end" only raises a flag. Other names try the fixed
// table, then the pattern: "plant" gives flagplant, "ouch-y3" gives ouchy3, and a name that fits
// neither is silent.
void OsselHelper::onEvent(TrackEntry&, const SkeletonEvent& event) {
    const std::string& eventName = event.name();
    if (eventName == "end") {
        removeAfterStep_ = true;
        return;
    }
    std::string handle(soundFor(eventName));
    if (handle.empty()) {
        handle = monsterVoice(eventName);
    }
    if (handle.empty()) {
        return;
    }
    if (auto sound = app_.audiosfx.byName(handle)) {
        app_.audio.play(sound);
    }
}

void OsselHelper::alert(const std::string& message) const {
    systemalert::show(app_.engine, "OsselHelper", message, {"OK"}, nullptr);
}

}  // namespace maros
