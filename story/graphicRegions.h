#pragma once

#include "engine/display/Handle.h"

namespace maros {

class Engine;
class Globals;
class Group;

// The battle's layer groups. bigGroup holds the other eight, back to front:
//   BGimageGroup      sky, clouds, middle and front strips, gradient
//   cloudGroup        rain drops and rings; half of the fireflies and dust (scrolls with a walk)
//   raysGroup         the sun rays (never scrolls)
//   effectsGroup      nothing visible
//   heroGroup         the hero, the enemy and its soul
//   snowGroup         flakes, petals, leaves; the other fireflies and dust (scrolls with a walk)
//   interfaceRegions  the HUD: back button, HP gauges, the hero's hit images
//   questionRegions   the question panel
// The battle moves interfaceRegions out of bigGroup into its screen, above bigGroup, so that a
// shake of bigGroup leaves the HUD still while the question panel shakes with the landscape.
struct GraphicRegions {
    Handle<Group> BGimageGroup;
    Handle<Group> cloudGroup;
    Handle<Group> raysGroup;
    Handle<Group> effectsGroup;
    Handle<Group> heroGroup;
    Handle<Group> snowGroup;
    Handle<Group> interfaceRegions;
    Handle<Group> questionRegions;
    Handle<Group> bigGroup;

    // Makes the nine groups afresh, stacks eight of them in bigGroup in the order above and puts
    // bigGroup into globals.bufferGroup (onto the overlay when that group is gone), where it
    // waits until the battle moves it into its view. Each group is named as its field.
    static GraphicRegions genGroups(Engine& engine, Globals& globals);
};

}  // namespace maros
