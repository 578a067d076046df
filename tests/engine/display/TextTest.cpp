/*
 * Exercises text objects from layout to pixels: line breaking, measured sizes, shared textures, a
 * missing font and the fallback fonts. Layout is checked by measuring the same strings again
 * through the engine's text renderer, at the font size the objects were made with. Where glyphs
 * matter, a frame is captured and the pixels inside the text's bounds are counted and compared.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/ScreenMetrics.h"
#include "engine/display/Text.h"
#include "engine/display/TextRenderer.h"
#include "engine/display/Texture.h"
#include "engine/storage/Utf8.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

class TextObjects : public ::testing::Test {
  protected:
    // Makes a text at font size 40, the size the tests repeat when they call measure or
    // lineHeight; change it in both places. A width of 0 leaves the text unbounded, so that it
    // breaks at newlines alone.
    Handle<Text> make(std::string content, double width = 0, std::string font = "systemFont") {
        TextOptions options;
        options.text = std::move(content);
        options.width = width;
        options.font = std::move(font);
        options.fontSize = 40;
        return engine->newText(nullptr, options);
    }
    test::TestEngine engine;
};

TEST_F(TextObjects, WrapsToTheWidthWithoutPunctuationAtALineStart) {
    Handle<Text> text = make("古文の世界へようこそ。今日は動詞の活用を学びましょう。", 300);
    // More than one line is needed, or the checks in the loop would say nothing about wrapping.
    ASSERT_GT(text->lines().size(), 1u);
    for (const std::string& line : text->lines()) {
        EXPECT_LE(engine->texts().measure(Text::systemFont, 40, line), 300.0 + 1e-9) << line;
        // rfind with position 0 can match only at the very start: it gives 0 if the line begins
        // with the full stop and npos otherwise.
        EXPECT_NE(line.rfind("。", 0), 0u) << "a line starts with 。: " << line;
    }
    EXPECT_DOUBLE_EQ(text->width(), 300.0) << "a bounded text is as wide as its bound";
    // The height is the line height times the number of lines, with no extra space above, below or
    // between.
    EXPECT_NEAR(text->height(),
                engine->texts().lineHeight(Text::systemFont, 40) * text->lines().size(), 1e-9);
}

TEST_F(TextObjects, UnboundedTextBreaksOnlyAtNewlines) {
    Handle<Text> text = make("一行目\n二行目の方が長い");
    ASSERT_EQ(text->lines().size(), 2u);
    // The second line is the longer one, and the widest line sets the width of an unbounded text.
    EXPECT_NEAR(text->width(), engine->texts().measure(Text::systemFont, 40, "二行目の方が長い"),
                1e-9);
    const double before = text->width();
    text->setText("短い");
    EXPECT_LT(text->width(), before) << "setting the text lays it out again";
}

TEST_F(TextObjects, ThreeFontsRender) {
    for (const char* font : {"systemFont", "systemFontBold", "Jiyucho.ttf"}) {
        Handle<Text> text = make("ひらがな", 0, font);
        EXPECT_GT(text->width(), 0.0) << font;
        ASSERT_NE(text->texture(), nullptr) << font;
    }
}

TEST_F(TextObjects, SamePicturesAreSharedAndColourIsATint) {
    Handle<Text> a = make("共有");
    Handle<Text> b = make("共有");
    b->setFillColor(1, 0, 0);
    // The same texture serves both although b is red, so the colour cannot be part of the picture.
    // Other characters need another texture, as the next check shows.
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_NE(a->texture(), make("別")->texture());
}

TEST_F(TextObjects, MissingFontIsLoggedWithItsPathAndDrawsNothing) {
    std::vector<std::string> messages;
    LogSink old = setLogSink([&](LogLevel, const std::string& m) { messages.push_back(m); });
    Handle<Text> text = make("文字", 0, "fonts/Missing.ttf");
    // The old sink goes back before the first ASSERT, which may leave the test early: the lambda
    // refers to the local vector.
    setLogSink(old);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.front().find("fonts/Missing.ttf"), std::string::npos);
    EXPECT_EQ(text->texture(), nullptr);
    EXPECT_DOUBLE_EQ(text->width(), 0.0);
    // Drawing an object that has no texture must pass without a crash.
    engine->draw();
}

// What a text draws inside its bounds: pixels that are not the background, and of those the
// ones in colour (not grey).
struct Ink {
    int drawn = 0;
    int coloured = 0;
    std::vector<Uint32> pixels;
};

// Runs a frame, captures the screen and collects the pixels inside the text's bounds. Anything
// else drawn within those bounds would be counted too, so callers keep the text alone there.
Ink inkOf(Engine& engine, Text& text) {
    engine.frame(true);
    Result<SDL_Surface*> shot = engine.capture();
    EXPECT_TRUE(shot) << shot.error();
    Ink ink;
    // EXPECT does not leave the function, so a failed capture must return here, before the surface
    // is used. The ink is then empty.
    if (!shot) {
        return ink;
    }
    // In ARGB8888 a pixel read as one Uint32 has red at bit 16, green at bit 8 and blue at bit 0,
    // which the shifts below rely on. The captured surface is the caller's to free.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(*shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(*shot);
    const Bounds b = text.contentBounds();
    const ScreenMetrics& m = engine.metrics();
    const double scale = m.scale;
    // Bounds are in content units, the surface in pixels. With an origin of 13.5 and a scale of 1,
    // an edge at 700 becomes 686.5 and is cut to 686. Clamping keeps the loops inside the surface
    // when a text reaches over the screen's edge.
    const int x0 = std::max(0, static_cast<int>((b.xMin - m.screenOriginX) * scale));
    const int x1 = std::min(s->w, static_cast<int>((b.xMax - m.screenOriginX) * scale));
    const int y0 = std::max(0, static_cast<int>((b.yMin - m.screenOriginY) * scale));
    const int y1 = std::min(s->h, static_cast<int>((b.yMax - m.screenOriginY) * scale));
    // The top-left pixel stands for the background, which holds while nothing is drawn in that
    // corner.
    const Uint32 background = static_cast<Uint32*>(s->pixels)[0];
    for (int y = y0; y < y1; ++y) {
        // The pitch counts bytes, so it is added before the cast to 32-bit pixels.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = x0; x < x1; ++x) {
            // Background pixels are kept as well, so comparing two inks compares the shape and
            // place of the glyphs, and bounds of another area differ at once.
            ink.pixels.push_back(row[x]);
            if (row[x] == background) {
                continue;
            }
            ++ink.drawn;
            const int r = (row[x] >> 16) & 0xff;
            const int g = (row[x] >> 8) & 0xff;
            const int bl = row[x] & 0xff;
            // The widest gap between two channels tells colour from grey: (200, 190, 180) has a
            // gap of 20 and is not counted, (250, 200, 60) has 190 and adds 1.
            ink.coloured += std::max({std::abs(r - g), std::abs(g - bl), std::abs(r - bl)}) > 40;
        }
    }
    SDL_FreeSurface(s);
    return ink;
}

// Characters the app's fonts lack come from the fallback fonts: an emoji in colour, Hebrew and
// Devanagari letters as real glyphs, where the app's font alone draws its missing-glyph box.
TEST_F(TextObjects, CharactersTheFontLacksAreDrawnFromFallbackFonts) {
    // With an empty list the comparison below would set boxes against boxes.
    ASSERT_FALSE(engine->texts().fallbackFonts().empty());
    struct Sample {
        const char* text;
        bool colour;
    };
    // (The emoji font draws the family in grey.)
    for (const Sample& sample :
         {Sample{"😀", true}, Sample{"👩‍🚀", true}, Sample{"👨‍👩‍👧", false},
          Sample{"שלום", false}, Sample{"क्षि", false}}) {
        SCOPED_TRACE(sample.text);
        Handle<Text> text = make(sample.text);
        text->x = 700;
        text->y = 1000;
        const Ink drawn = inkOf(*engine, *text);
        EXPECT_GT(drawn.drawn, 50);
        // This works in both directions: the samples marked false must stay at 50 coloured pixels
        // or fewer.
        EXPECT_EQ(drawn.coloured > 50, sample.colour);
        EXPECT_LT(text->width(), 60.0 * utf8Length(sample.text)) << "emoji are scaled to the line";

        // Kept to be put back at the end of the round, since the next sample needs the fallbacks
        // again.
        const std::vector<FallbackFont> fallbacks = engine->texts().fallbackFonts();
        engine->texts().setFallbackFonts({});
        text->setText(std::string(sample.text) + " ");  // laid out again, without fallbacks
        text->setText(sample.text);
        const Ink boxes = inkOf(*engine, *text);
        EXPECT_NE(drawn.pixels, boxes.pixels) << "the fallback draws something else than boxes";
        engine->texts().setFallbackFonts(fallbacks);
        // Leaves the screen empty for the next sample, which is drawn at the same place.
        text->removeSelf();
    }
    // A joined sequence is one emoji wide.
    EXPECT_NEAR(engine->texts().measure(Text::systemFont, 40, "👨‍👩‍👧"),
                engine->texts().measure(Text::systemFont, 40, "😀"), 1.0);
    // Mixed with the app's own characters, each piece keeps its width.
    const double mixed = engine->texts().measure(Text::systemFont, 40, "名前😀שक");
    // The whole must equal the sum of its four pieces, so changing fonts within a line neither
    // adds nor loses width beyond the tolerance of 2 units.
    EXPECT_NEAR(mixed,
                engine->texts().measure(Text::systemFont, 40, "名前") +
                    engine->texts().measure(Text::systemFont, 40, "😀") +
                    engine->texts().measure(Text::systemFont, 40, "ש") +
                    engine->texts().measure(Text::systemFont, 40, "क"),
                2.0);
}

}  // namespace
}  // namespace maros
