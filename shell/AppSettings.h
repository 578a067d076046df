#pragma once

#include <array>
#include <string>

namespace maros {

// The settings of the build that the screens read instead of holding their own, so that a
// release changes only this file: where the maker's banner and the share link lead, the app's
// identifiers in the stores for the rating page, and the user names for which a battle shows
// its right answer (empty in every shipped build; tests set one).
struct AppSettings {
    std::string makerWebAddress = "https://www.marosedilyq.example/";
    // The App Store's numeric id and the Google Play package.
    std::string appleStoreId = "1400000000";
    std::string androidPackage = "com.marosedilyq.orveltane";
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
