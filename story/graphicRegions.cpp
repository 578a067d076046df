/*
 * Builds the tree of battle layers: one parent group, then its children in a fixed order, returned
 * together as handles.
 */
#include "story/graphicRegions.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "shell/globals.h"

namespace maros {

GraphicRegions GraphicRegions::genGroups(Engine& engine, Globals& globals) {
    GraphicRegions layers;
    layers.bigGroup = engine.newGroup(globals.bufferGroup.get());
    layers.bigGroup->name = "bigGroup";
    Group* big = layers.bigGroup.get();
    // The order of this table is the stacking order, back to front, so moving a row changes what
    // covers what. The pointers lead into the local layers, which the loop fills before it is
    // returned.
    const std::pair<Handle<Group>*, std::string_view> stacked[] = {
        {&layers.BGimageGroup, "BGimageGroup"},
        {&layers.cloudGroup, "cloudGroup"},
        {&layers.raysGroup, "raysGroup"},
        {&layers.effectsGroup, "effectsGroup"},
        {&layers.heroGroup, "heroGroup"},
        {&layers.snowGroup, "snowGroup"},
        {&layers.interfaceRegions, "interfaceRegions"},
        {&layers.questionRegions, "questionRegions"}};
    for (const auto& [field, name] : stacked) {
        *field = engine.newGroup(big);
        (*field)->name = std::string(name);
    }
    return layers;
}

}  // namespace maros
