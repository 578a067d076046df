/*
 * Checks the order in which the resources folder is looked for, changing MAROS_RESOURCES and
 * putting it back afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Engine.h"

namespace maros {
namespace {

TEST(ResourceDir, EnvironmentThenBesideTheBinaryThenTheBuildsFolder) {
    const char* before = std::getenv("MAROS_RESOURCES");
    // Copied because setenv and unsetenv may invalidate the pointer from getenv.
    const std::string saved = before != nullptr ? before : "";

    setenv("MAROS_RESOURCES", "/opt/somewhere/resources", 1);
    EXPECT_EQ(Engine::findResourceDir("/fallback"), "/opt/somewhere/resources");

    unsetenv("MAROS_RESOURCES");
    char* base = SDL_GetBasePath();
    ASSERT_NE(base, nullptr);
    const std::filesystem::path beside = std::filesystem::path(base) / "resources";
    SDL_free(base);
    // The expectation follows the disk, so the test holds with or without a resources folder
    // beside the binary.
    EXPECT_EQ(Engine::findResourceDir("/fallback"),
              std::filesystem::is_directory(beside) ? beside : std::filesystem::path("/fallback"));

    if (before != nullptr) {
        setenv("MAROS_RESOURCES", saved.c_str(), 1);
    }
}

}  // namespace
}  // namespace maros
