/*
 * Chooses between a user slot's whole favourites list and one category's entries, and leaves the
 * reading itself to FavouriteStore.
 */
#include "study/kiniiriDB.h"

#include "shell/FavouriteStore.h"
#include "shell/SceneNames.h"

namespace maros::kiniiriDB {

std::vector<FavouriteEntry> populateWithQuestions(const nlohmann::ordered_json& favourites,
                                                  int slot, std::string_view gKind) {
    if (gKind == scene::gakushuu) {
        return FavouriteStore::entries(favourites, slot);
    }
    return FavouriteStore::entries(favourites, slot, gKind);
}

}  // namespace maros::kiniiriDB
