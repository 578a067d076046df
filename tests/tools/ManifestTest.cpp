/*
 * Tests that parsing a sound manifest yields either the list of entries or a single error text,
 * the two alternatives of the returned variant. One test reads a correct manifest; a parameterised
 * one runs each faulty text and looks for the expected words in the error.
 */
#include <gtest/gtest.h>

#include "tools/synth/Manifest.h"

namespace maros {
namespace {

TEST(ManifestParse, ReadsPathRecipeAndKindAndSkipsComments) {
    const auto result = Manifest::parse(
        "# sounds\n\nSFX/select.mp3  select  effect   # the tap\n"
        "SFX/music/fest.mp3 fest music\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<Manifest::Entry>>(result));
    const auto& entries = std::get<0>(result);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "SFX/select.mp3");
    EXPECT_EQ(entries[0].recipe, "select");
    EXPECT_EQ(entries[0].kind, RecipeBook::Kind::Effect);
    EXPECT_EQ(entries[0].line, 3);
    EXPECT_EQ(entries[1].kind, RecipeBook::Kind::Music);
}

struct BadCase {
    const char* text;
    const char* message;
};

// GoogleTest finds this by its name and argument type and prints the message instead of the
// struct's bytes.
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.message;
}

class ManifestErrors : public testing::TestWithParam<BadCase> {};

TEST_P(ManifestErrors, NameTheLineAndTheFault) {
    const auto result = Manifest::parse(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    // A search rather than an equality test, so the table can hold just the telling part of a
    // message.
    EXPECT_NE(std::get<std::string>(result).find(GetParam().message), std::string::npos)
        << std::get<std::string>(result);
}

INSTANTIATE_TEST_SUITE_P(Lines, ManifestErrors,
                         testing::Values(BadCase{"SFX/a.mp3 a\n", "line 1: expected"},
                                         BadCase{"SFX/a.mp3 a effect extra\n", "line 1: expected"},
                                         BadCase{"\nSFX/a.mp3 a sfx\n",
                                                 "line 2: unknown kind \"sfx\""},
                                         BadCase{"GFX/a.mp3 a effect\n", "must lie under SFX/"},
                                         BadCase{"SFX/a.wav a effect\n", "end in .mp3"},
                                         BadCase{"SFX/a.mp3 a effect\nSFX/a.mp3 b voice\n",
                                                 "line 2: path \"SFX/a.mp3\" is listed twice"}));

}  // namespace
}  // namespace maros
