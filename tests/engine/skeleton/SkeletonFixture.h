/*
 * Loads the shared fixture skeleton and its atlas from the fixture directory for the tests; a
 * failed read is reported as a test failure and gives null, so callers still have to check the
 * pointer.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace maros::testing {

inline std::string skeletonFixturePath(const std::string& name) {
    return std::string(MAROS_FIXTURE_DIR) + "/skeleton/" + name;
}

inline std::shared_ptr<const Atlas> loadFixtureAtlas() {
    // The empty second argument supplies no page loader, so the atlas is read without an SDL
    // renderer.
    auto result = Atlas::readFile(skeletonFixturePath("skeleton.atlas"), {});
    EXPECT_TRUE(result) << result.error();
    return result ? result.value() : nullptr;
}

inline std::shared_ptr<const SkeletonData> loadFixtureSkeleton(float scale = 1.0f) {
    auto result =
        SkeletonJson::readFile(skeletonFixturePath("skeleton.json"), loadFixtureAtlas(), scale);
    EXPECT_TRUE(result) << result.error();
    return result ? result.value() : nullptr;
}

}  // namespace maros::testing
