/*
 * Reads texture atlas descriptions, from the fixture's file and from text in the tests, and checks
 * the pages and regions that result. A region's pixel rectangle becomes texture coordinates by
 * division by the page size, which is why a page without a size is an error. Reading returns a
 * result holding either the atlas or a message, so the tests check it before taking the value.
 * Textures come through a callback, which lets the parser run without any graphics.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonFixture.h"

namespace maros {
namespace {

TEST(Atlas, ReadsPagesAndRegionsOfTheFixture) {
    std::vector<std::string> loaded;
    // The callback is asked once for each page. It returns an empty texture pointer and notes the
    // name, so the test can check which pages were requested without loading a picture.
    auto result =
        Atlas::readFile(testing::skeletonFixturePath("skeleton.atlas"), [&](const AtlasPage& page) {
            loaded.push_back(page.name);
            return std::shared_ptr<Texture>();
        });
    ASSERT_TRUE(result) << result.error();
    const Atlas& atlas = *result.value();
    ASSERT_EQ(atlas.pages().size(), 1u);
    const AtlasPage& page = atlas.pages()[0];
    EXPECT_EQ(page.name, "page.png");
    EXPECT_EQ(page.width, 128);
    EXPECT_EQ(page.height, 128);
    EXPECT_EQ(page.format, "RGBA8888");
    EXPECT_EQ(page.minFilter, "Linear");
    EXPECT_EQ(page.magFilter, "Linear");
    EXPECT_FALSE(page.repeatX);
    EXPECT_EQ(loaded, std::vector<std::string>{"page.png"});
    EXPECT_EQ(atlas.regions().size(), 8u);

    const AtlasRegion* arm = atlas.findRegion("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_TRUE(arm->rotate);
    EXPECT_EQ(arm->width, 28);
    EXPECT_EQ(arm->height, 10);
    // Turned on the page, the packed area is 10 wide and 28 tall.
    EXPECT_FLOAT_EQ(arm->u, 86.0f / 128);
    // Left 86 plus the packed width 10 gives 96, and top 2 plus the packed height 28 gives 30;
    // width and height themselves keep the unturned 28 by 10.
    EXPECT_FLOAT_EQ(arm->u2, 96.0f / 128);
    EXPECT_FLOAT_EQ(arm->v, 2.0f / 128);
    EXPECT_FLOAT_EQ(arm->v2, 30.0f / 128);

    const AtlasRegion* sword = atlas.findRegion("sword");
    ASSERT_NE(sword, nullptr);
    // The original size includes the transparent border cut off before packing; the offsets say
    // where the packed part lies in it.
    EXPECT_EQ(sword->originalWidth, 12);
    EXPECT_EQ(sword->originalHeight, 40);
    EXPECT_EQ(sword->offsetX, 2);
    EXPECT_EQ(sword->offsetY, 2);
    // A region without an index reads as -1, which sets it apart from a frame numbered 0.
    EXPECT_EQ(sword->index, -1);
    EXPECT_EQ(atlas.findRegion("missing"), nullptr);
}

TEST(Atlas, ReadsSeveralPagesAndTheCompactFieldForms) {
    // The first region uses the compact fields: "bounds" joins position and size, "offsets" joins
    // the offsets and the original size, and "rotate: 90" means the same as true. The second uses
    // separate fields. A blank line ends a page, and the space after a comma may be left out.
    const char* text =
        "a.png\nsize: 64, 32\nformat: RGB565\nfilter: Nearest, Linear\nrepeat: xy\n"
        "one\n  bounds: 1, 2, 3, 4\n  offsets: 1, 1, 5, 6\n  rotate: 90\n  index: 2\n"
        "one\n  xy: 10, 10\n  size: 4, 4\n  index: 0\n"
        "\n"
        "b.png\nsize: 16,16\nfilter: Linear,Linear\nrepeat: none\n"
        "two\n  xy: 0, 0\n  size: 16, 16\n";
    // An empty callback is allowed, and the pages are then read without textures.
    auto result = Atlas::read(text, "two.atlas", {});
    ASSERT_TRUE(result) << result.error();
    const Atlas& atlas = *result.value();
    ASSERT_EQ(atlas.pages().size(), 2u);
    EXPECT_EQ(atlas.pages()[0].format, "RGB565");
    EXPECT_EQ(atlas.pages()[0].minFilter, "Nearest");
    EXPECT_TRUE(atlas.pages()[0].repeatX);
    EXPECT_TRUE(atlas.pages()[0].repeatY);
    ASSERT_EQ(atlas.regions().size(), 3u);
    const AtlasRegion& first = atlas.regions()[0];
    EXPECT_EQ(first.x, 1);
    EXPECT_EQ(first.height, 4);
    EXPECT_EQ(first.originalWidth, 5);
    EXPECT_TRUE(first.rotate);
    // Of two frames of the same name, the lowest index is found.
    EXPECT_EQ(atlas.findRegion("one")->index, 0);
    // The page is an index into the list of pages, so 1 is b.png.
    EXPECT_EQ(atlas.findRegion("two")->page, 1);
    // A region without orig keeps its packed size as the original.
    EXPECT_EQ(atlas.findRegion("two")->originalWidth, 16);
}

// Pairs an atlas text with a fragment that the error must contain.
struct BadAtlas {
    const char* text;
    const char* message;
};

class AtlasErrors : public ::testing::TestWithParam<BadAtlas> {};

// The name passed to the reader must appear beside the cause, so that a message can be traced to
// its atlas.
TEST_P(AtlasErrors, NameTheFileAndWhatIsWrong) {
    auto result = Atlas::read(GetParam().text, "bad.atlas", {});
    EXPECT_FALSE(result);
    EXPECT_NE(result.error().find("bad.atlas"), std::string::npos) << result.error();
    EXPECT_NE(result.error().find(GetParam().message), std::string::npos) << result.error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtlasErrors,
    ::testing::Values(BadAtlas{"", "no atlas page"},
                      BadAtlas{"p.png\nsize: 10\n", "page 'p.png': bad size"},
                      BadAtlas{"p.png\nformat: RGBA8888\n", "page 'p.png' has no size"},
                      BadAtlas{"p.png\nsize: 8,8\nr\n  xy: 1, x\n", "region 'r': bad xy"},
                      BadAtlas{"p.png\nsize: 8,8\nr\n  rotate: 45\n", "region 'r': bad rotate"},
                      BadAtlas{"p.png\nsize: 8,8\nr\n  size: -1, 2\n", "line 4"}));

}  // namespace
}  // namespace maros
