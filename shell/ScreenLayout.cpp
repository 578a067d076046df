/*
 * Turns a layout name into a ready layout by building it, fitting its group and then making its
 * buttons; a failed build ends the sequence before the scaling, and the caller learns of it from
 * the empty optional.
 */
#include "shell/ScreenLayout.h"

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/tiled/TiledLayoutBuilder.h"
#include "shell/App.h"
#include "shell/button.h"
#include "shell/systemalert.h"

namespace maros {

std::optional<TiledLayout> loadScreenLayout(App& app, std::string_view name, Group& parent,
                                            std::function<void()> afterOk) {
    auto built = loadAndBuildLayout(app.engine, name, &parent);
    if (!built.ok()) {
        systemalert::layoutMissing(app.engine, name, std::move(afterOk));
        return std::nullopt;
    }
    TiledLayout layout = built.value();
    app.globals.scaleMap(*layout.group());
    layout.extend("button", button::extension(app.engine, app.globals.fit().scaling));
    return layout;
}

}  // namespace maros
