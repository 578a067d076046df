// The Tiled reader: any text is read into a map or refused with a status and a message, and
// a map it accepts passes or fails the in-memory check without fault.

#include "engine/tiled/TiledMap.h"
#include "engine/tiled/TiledMapLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    maros::fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    maros::TiledLoadResult result =
        maros::parseTiledMap(maros::fuzz::textOf(data, size), "fuzz.json");
    if (result.map) {
        (void)maros::checkTiledMap(*result.map, "fuzz.json");
    }
    return 0;
}
