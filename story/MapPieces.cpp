/*
 * Supplies the maps with functions that keep no state of their own: what they change lives in the
 * App's globals and audio, in the flags, or in the layout objects handed in. For a planted or
 * chosen flag, flagLayer yields the group, placeIn turns a marker's position into that group's
 * coordinates, and makeFlag puts the flag there.
 */
#include "story/MapPieces.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/tiled/TiledLayout.h"
#include "shell/App.h"
#include "shell/OsselHelper.h"
#include "shell/UserStore.h"
#include "story/Fireworks.h"

namespace maros::MapPieces {

namespace {
constexpr double flagScale = 0.6;
constexpr int musicChannel = 1;
}  // namespace

int storedStars(const nlohmann::ordered_json& record, int world, int stage) {
    return std::clamp(UserStore::stars(record, world, stage), 0, 3);
}

std::shared_ptr<OsselHelper> makeFlag(App& app, const Handle<Group>& group, Flag flag, Point at,
                                      const std::string& name) {
    const std::string file = flag == Flag::Chosen ? "flag_chosen" : "flag_shutoku";
    OsselHelperOptions options;
    options.osselJson = "GFX/interface/" + file + ".json";
    options.atlasFile = "GFX/interface/" + file + ".atlas";
    options.path = "GFX/interface/";
    options.animationName = "animation";
    options.animLoop = true;
    options.scale = flagScale;
    options.name = name;
    options.displayGroup = group;
    std::shared_ptr<OsselHelper> made = OsselHelper::create(app, options);
    // A failed load yields null, which is passed on; removeCharacters skips such entries.
    if (made) {
        made->x = at.x;
        made->y = at.y;
    }
    return made;
}

void thrust(OsselHelper& flag) {
    AnimationChangeOptions options;
    options.newAnimation = "thrust";
    options.loop = false;
    options.transitionTime = 0.0;
    flag.changeAnimation(options);
}

Handle<Group> flagLayer(const DisplayObject* marker, const Handle<Group>& view) {
    // The pointer stays null without a marker, and the group it names may be gone, hence both
    // tests below.
    const Handle<Group>* layer = marker ? marker->fieldAs<Handle<Group>>("group") : nullptr;
    return layer != nullptr && layer->alive() ? *layer : view;
}

Point placeIn(const DisplayObject& object, const Group& group) {
    // Content coordinates are the common ground, so the object and the group may have different
    // parents.
    const Point content = object.localToContent(0.0, 0.0);
    return group.contentToLocal(content.x, content.y);
}

void lowerBack(const TiledLayout& layout, double scaling) {
    for (const char* name : {"back", "back_shadow"}) {
        if (DisplayObject* object = layout.findObject(name)) {
            // A relative move: at scaling 0.5 each call lowers the object by 40, so call it once
            // per layout.
            object->y += tallBackShift * scaling;
        }
    }
}

bool startOverworldMusic(App& app) {
    Globals& globals = app.globals;
    if (globals.music != 1 || globals.alreadyplaying) {
        return false;
    }
    // Never cleared here, so later calls return false while it stays set.
    globals.alreadyplaying = true;
    app.audio.play(app.audiosfx.overworldMusic, {musicChannel, -1});
    return true;
}

void removeCharacters(OsselHelper* chosenFlag,
                      std::span<const std::shared_ptr<OsselHelper>> plantedFlags,
                      Fireworks* fireworks) {
    if (chosenFlag != nullptr) {
        chosenFlag->remove();
    }
    for (const auto& flag : plantedFlags) {
        if (flag) {
            flag->remove();
        }
    }
    if (fireworks != nullptr) {
        fireworks->clear();
    }
}

}  // namespace maros::MapPieces
