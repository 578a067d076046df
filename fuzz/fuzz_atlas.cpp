// The atlas reader: any text is read into pages and regions or refused with a message, and
// every region of an accepted atlas can be looked up by its name.

#include "engine/skeleton/Atlas.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    maros::fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto atlas = maros::Atlas::read(maros::fuzz::textOf(data, size), "fuzz.atlas", {});
    if (atlas) {
        for (const maros::AtlasRegion& region : (*atlas)->regions()) {
            const maros::AtlasRegion* found = (*atlas)->findRegion(region.name);
            if (found == nullptr || found->page < 0 ||
                found->page >= static_cast<int>((*atlas)->pages().size())) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
