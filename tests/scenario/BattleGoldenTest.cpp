#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "scenario/BattleScenario.h"
#include "support/Golden.h"

// Rewrite the pictures with:
//   MAROS_UPDATE_GOLDENS=1 build/scenario_tests --gtest_filter='*BattleGolden*'
// and look at the full-size shots the test leaves in build/battle-shots/ before committing.
namespace maros {
namespace {

struct GoldenCase {
    int world;
    int stage;
    const char* weather;
    const char* device;
};

class BattleGolden : public test::BattleScenario, public testing::WithParamInterface<GoldenCase> {
  protected:
    // The frame at a quarter of its size in each direction: the golden keeps the landscape,
    // the fighters, the weather and the panel, at a size a repository can hold.
    static std::optional<std::string> saveQuarter(Engine& engine,
                                                  const std::filesystem::path& file) {
        auto shot = engine.capture();
        if (!shot.ok()) {
            return shot.error();
        }
        SDL_Surface* full = shot.value();
        SDL_Surface* quarter = SDL_CreateRGBSurfaceWithFormat(0, full->w / 4, full->h / 4, 32,
                                                              SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(full, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(full, nullptr, quarter, nullptr);
        const int saved = IMG_SavePNG(quarter, file.string().c_str());
        SDL_FreeSurface(quarter);
        SDL_FreeSurface(full);
        return saved == 0 ? std::nullopt : std::optional<std::string>(IMG_GetError());
    }
};

// One stage of each world with its weather, on the tablet and the tall phone: the first
// question resting, the enemy standing, the weather running.
TEST_P(BattleGolden, AStageOfEachWorldWithItsWeather) {
    const GoldenCase& c = GetParam();
    startApp(c.device);
    openBattle(c.world, c.stage);
    ASSERT_TRUE(waitForQuestion());
    harness.run("wait 2500");
    const std::string name =
        "battle-w" + std::to_string(c.world) + "s" + std::to_string(c.stage) + "-" + c.device;
    const std::filesystem::path shots =
        std::filesystem::path(MAROS_RESOURCE_DIR).parent_path() / "battle-shots";
    std::filesystem::create_directories(shots);
    harness.run("shot " + (shots / (name + ".png")).string());
    const std::filesystem::path small = shots / (name + "-quarter.png");
    ASSERT_EQ(saveQuarter(harness.engine(), small), std::nullopt);
    const auto difference = test::matchGolden(name, small);
    EXPECT_EQ(difference, std::nullopt) << difference.value_or("");
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, BattleGolden,
    testing::Values(GoldenCase{1, 1, "rays", "tablet"}, GoldenCase{1, 1, "rays", "tallphone"},
                    GoldenCase{2, 4, "sakura", "tablet"}, GoldenCase{2, 4, "sakura", "tallphone"},
                    GoldenCase{3, 5, "hotaru", "tablet"}, GoldenCase{3, 5, "hotaru", "tallphone"},
                    GoldenCase{4, 6, "dust", "tablet"}, GoldenCase{4, 6, "dust", "tallphone"},
                    GoldenCase{5, 1, "rain", "tablet"}, GoldenCase{5, 1, "rain", "tallphone"},
                    GoldenCase{6, 1, "fubuki", "tablet"}, GoldenCase{6, 1, "fubuki", "tallphone"}),
    [](const testing::TestParamInfo<GoldenCase>& info) {
        return "w" + std::to_string(info.param.world) + "s" + std::to_string(info.param.stage) +
               "_" + info.param.weather + "_" + info.param.device;
    });

}  // namespace
}  // namespace maros
