/*
 * Finds a screen profile by exact name in a fixed table.
 */
#include "engine/core/DeviceProfile.h"

namespace maros {

const std::vector<DeviceProfile>& DeviceProfile::known() {
    // Built on the first call and kept until exit, so the returned reference stays valid. The last
    // four numbers are the top, left, bottom and right insets.
    static const std::vector<DeviceProfile> profiles = {
        {"tablet", 1536, 2048, 2.0, 0.0, 0.0, 0.0, 0.0},
        {"phone", 1080, 1920, 3.0, 0.0, 0.0, 0.0, 0.0},
        {"tallphone", 1170, 2532, 3.0, 47.0, 0.0, 34.0, 0.0},
    };
    return profiles;
}

std::optional<DeviceProfile> DeviceProfile::find(std::string_view name) {
    for (const DeviceProfile& profile : known()) {
        if (profile.name == name) {
            return profile;
        }
    }
    return std::nullopt;
}

}  // namespace maros
