/*
 * Checks how command-line arguments become EngineOptions: the values read, the defaults, and the
 * lines that are refused with a message.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineOptions.h"

namespace maros {
namespace {

TEST(EngineOptions, ParsesEveryFlag) {
    const auto parsed =
        EngineOptions::parse({"--headless", "--device", "tallphone", "--documents", "/tmp/docs",
                              "--seed", "42", "--script", "run.txt", "--audio", "sdl"});
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_TRUE(parsed->headless);
    EXPECT_EQ(parsed->device, "tallphone");
    EXPECT_EQ(parsed->documentsDir, "/tmp/docs");
    EXPECT_EQ(parsed->seed, 42u);
    EXPECT_EQ(parsed->scriptFile, "run.txt");
    EXPECT_EQ(parsed->audio, "sdl");
}

TEST(EngineOptions, AudioDefaultsToRecordingOnlyWhenHeadless) {
    // The audio default depends on another flag: recording with --headless, sdl without it.
    EXPECT_EQ(EngineOptions::parse({"--headless"})->audio, "record");
    EXPECT_EQ(EngineOptions::parse({})->audio, "sdl");
    EXPECT_FALSE(EngineOptions::parse({})->seed.has_value());
    EXPECT_EQ(EngineOptions::parse({})->device, "tablet");
}

// Besides unknown flags, values and devices, this covers flags with no value after them, seeds
// that are not whole non-negative numbers, and --script without --headless.
TEST(EngineOptions, RejectsBadCommandLines) {
    const std::vector<std::vector<std::string>> bad = {
        {"--device", "desktop"},
        {"--device"},
        {"--seed", "12x"},
        {"--seed", "-3"},
        {"--seed"},
        {"--audio", "alsa"},
        {"--documents"},
        {"--frobnicate"},
        {"--script", "a.txt"},
        {"--headless", "--script"},
    };
    for (const auto& args : bad) {
        const auto parsed = EngineOptions::parse(args);
        // The first argument labels a failure, so a case must hold at least one.
        EXPECT_FALSE(parsed.ok()) << args.front();
        EXPECT_FALSE(parsed.error().empty());
    }
}

}  // namespace
}  // namespace maros
