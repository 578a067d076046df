#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/tiled/TiledLayout.h"

namespace maros {

class App;
class Group;

// Loads the layout `name` into parent, scales it to the screen (Globals::scaleMap) and makes
// its "button" objects buttons. A layout that cannot be loaded is told to the player
// (systemalert::layoutMissing, then afterOk) and comes back as nullopt, with nothing built.
std::optional<TiledLayout> loadScreenLayout(App& app, std::string_view name, Group& parent,
                                            std::function<void()> afterOk = {});

}  // namespace maros
