#pragma once

#include <array>
#include <string>

namespace maros {

// The settings of the build that the screens read instead of holding their own: where the
// maker's banner and the share link lead, the app's store identifier for the rating page, and
// the user names for which a battle shows its right answer (empty in every shipped build; tests
// set one).
struct AppSettings {
    std::string makerWebAddress = "https://marosedilyq.example/";
    std::string storeIdentifier = "marosedilyq";
    std::array<std::string, 2> debugUserNames{};

    bool isDebugUser(const std::string& name) const {
        for (const std::string& debugName : debugUserNames) {
            if (!debugName.empty() && debugName == name) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace maros
