/*
 * Captures a group into a JPEG during the call, then leaves a delayed callback that chooses
 * between the share popup and an alert. The callback carries its own picture path and save result,
 * so it needs the engine to live on but neither the group nor the screen that asked.
 */
#include "shell/sharefn.h"

#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/GroupCapture.h"
#include "engine/system/Native.h"
#include "engine/timer/Timers.h"
#include "shell/App.h"
#include "shell/systemalert.h"

namespace maros::sharefn {

namespace {

constexpr std::string_view shareService = "share";

}  // namespace

void shareFN(App& app, Group& group) {
    Native& native = app.engine.native();
    // The platform is asked from inside the delayed callback, so the answer is the one that holds
    // when the popup is due. Native is held by reference and has to outlive the delay.
    shareFN(app, group, [&native] { return native.canShowPopup(shareService); });
}

void shareFN(App& app, Group& group, std::function<bool()> canShowPopup) {
    Engine& engine = app.engine;
    const std::filesystem::path picture = engine.documentsDir() / std::string(pictureFile);
    const auto failure = GroupCapture::saveJpeg(engine, group, picture, pictureQuality);
    if (failure) {
        logError("share: the picture was not saved: ", *failure);
    }
    const bool saved = !failure.has_value();
    // Not owned by a screen: the popup belongs to the app and may open over the next screen.
    engine.timers().start(
        popupDelayMs, [&engine, picture, saved, link = app.settings.makerWebAddress,
                       canShowPopup = std::move(canShowPopup)](int) {
            // A failed save goes to the alert without asking the platform at all, and an empty
            // canShowPopup counts as no popup.
            if (saved && canShowPopup && canShowPopup()) {
                ShareOptions options;
                options.message = std::string(shareText);
                options.pictures = {picture};
                options.links = {link};
                engine.native().showPopup(shareService, std::move(options));
                return;
            }
            systemalert::show(engine, noShareTitle, noShareMessage, {"OK"}, nullptr);
        });
}

}  // namespace maros::sharefn
