/*
 * Checks text layout and rendering: wrapping, size, shared textures and a font that cannot be
 * found. Expected sizes come from the engine's own text measurer instead of fixed numbers, so they
 * do not depend on the exact metrics of the font.
 */
#include <gtest/gtest.h>

#include "engine/display/Text.h"
#include "engine/display/TextRenderer.h"
#include "engine/display/Texture.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

class TextObjects : public ::testing::Test {
  protected:
    Handle<Text> make(std::string content, double width = 0, std::string font = "systemFont") {
        TextOptions options;
        options.text = std::move(content);
        // 0 leaves the text unbounded, so its lines end only at newlines.
        options.width = width;
        options.font = std::move(font);
        options.fontSize = 40;
        return engine->newText(nullptr, options);
    }
    test::TestEngine engine;
};

TEST_F(TextObjects, WrapsToTheWidthWithoutPunctuationAtALineStart) {
    Handle<Text> text = make("古文の世界へようこそ。今日は動詞の活用を学びましょう。", 300);
    ASSERT_GT(text->lines().size(), 1u);
    for (const std::string& line : text->lines()) {
        EXPECT_LE(engine->texts().measure(Text::systemFont, 40, line), 300.0 + 1e-9) << line;
        // rfind from position 0 can match only at the very start, so a result of 0 means the line
        // begins with the mark.
        EXPECT_NE(line.rfind("。", 0), 0u) << "a line starts with 。: " << line;
    }
    EXPECT_DOUBLE_EQ(text->width(), 300.0) << "a bounded text is as wide as its bound";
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
    // The colour is not part of the picture, so tinting b leaves both on one texture.
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_NE(a->texture(), make("別")->texture());
}

TEST_F(TextObjects, MissingFontIsLoggedWithItsPathAndDrawsNothing) {
    std::vector<std::string> messages;
    LogSink old = setLogSink([&](LogLevel, const std::string& m) { messages.push_back(m); });
    Handle<Text> text = make("文字", 0, "fonts/Missing.ttf");
    // Put back before messages goes out of scope, because the sink holds a reference to it.
    setLogSink(old);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.front().find("fonts/Missing.ttf"), std::string::npos);
    EXPECT_EQ(text->texture(), nullptr);
    EXPECT_DOUBLE_EQ(text->width(), 0.0);
    // Drawing must get through a text that has no texture.
    engine->draw();
}

}  // namespace
}  // namespace maros
