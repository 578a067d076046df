// The skeleton reader, and what the app does with a skeleton it accepts: posed in its setup
// pose and in every skin, every animation played (looped, then mixed into the next) and
// meshed, as a character on screen is. The attachments come from every atlas the build ships
// (read once, without pictures), so the shipped skeletons read whole as seeds.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonMeshBuilder.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::shared_ptr<const maros::Atlas> shippedAtlases;

// Every *.atlas under the build's characters, one after another: the format is a list of
// pages, so the files joined by blank lines read as one atlas of all their pages.
std::string joinedAtlasText() {
    std::string joined;
    const std::filesystem::path roots[] = {
        std::filesystem::path(MAROS_RESOURCE_DIR) / "GFX/characters",
        std::filesystem::path(MAROS_SOURCE_DIR) / "tests/fixtures/skeleton"};
    for (const auto& root : roots) {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().extension() == ".atlas") {
                std::ifstream in(it->path(), std::ios::binary);
                std::ostringstream text;
                text << in.rdbuf();
                joined += "\n" + text.str() + "\n";
            }
        }
    }
    return joined;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    maros::fuzz::silenceLog();
    auto atlas = maros::Atlas::read(joinedAtlasText(), "shipped atlases", {});
    if (!atlas) {
        std::fprintf(stderr, "fuzz_skeleton: %s\n", atlas.error().c_str());
        std::abort();
    }
    shippedAtlases = *atlas;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto read =
        maros::SkeletonJson::read(maros::fuzz::textOf(data, size), "fuzz.json", shippedAtlases);
    if (!read) {
        return 0;
    }
    const std::shared_ptr<const maros::SkeletonData>& skeletonData = *read;
    maros::Skeleton skeleton(skeletonData);
    maros::SkeletonMeshBuilder meshes;
    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    (void)meshes.build(skeleton);
    for (const maros::Skin& skin : skeletonData->skins) {
        skeleton.setSkin(&skin);
        skeleton.setSlotsToSetupPose();
        skeleton.updateWorldTransform();
        (void)meshes.build(skeleton);
    }

    auto mixes = std::make_shared<maros::AnimationStateData>(skeletonData);
    maros::AnimationState state(mixes);
    const maros::Animation* previous = nullptr;
    for (const maros::Animation& animation : skeletonData->animations) {
        if (previous != nullptr) {
            mixes->setMix(*previous, animation, 0.2f);
        }
        state.setAnimation(0, animation, true);
        state.addAnimation(1, animation, false, 0.1f);
        for (int step = 0; step < 4; ++step) {
            state.update(0.3f);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
            (void)meshes.build(skeleton);
        }
        previous = &animation;
    }
    return 0;
}
