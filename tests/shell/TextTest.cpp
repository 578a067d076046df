/*
 * Checks how long texts are cut and how the text extension turns a layout rectangle into a
 * displayed Text. The fixture builds a layout with one such rectangle, runs the extension over it
 * and hands back the Text found through the object's myText field. The tests then compare its look
 * with the properties that were given, or with the defaults when there were none.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "shell/LayoutFixture.h"
#include "shell/text.h"

namespace maros {
namespace {

// The limit counts characters, not bytes: five kana take 15 bytes in UTF-8 and still pass a limit
// of 5. The ellipsis comes on top of the limit, so a cut text shows limit + 1 characters. A limit
// of zero or below leaves just the ellipsis.
TEST(TextTruncation, CutsOnlyTextsLongerThanTheLimit) {
    struct Case {
        const char* text;
        long long limit;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"あいうえおかき", 5, "あいうえお…"},  // above the limit
        {"あいうえお", 5, "あいうえお"},       // at the limit
        {"あいう", 5, "あいう"},               // below the limit
        {"abcdefg", 5, "abcde…"},
        {"", 5, ""},
        {"あ", 0, "…"},
        {"あい", -3, "…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text::truncated(c.text, c.limit), c.shown);
    }
}

class TextExtensionTest : public testing::LayoutFixture {
  protected:
    // The properties are set before build(), so that the built object carries them when the
    // extension runs. The extension must report one extended object and make the rectangle itself
    // invisible (alpha 0), leaving the Text to be seen in its place.
    Text& makeText(const TiledProperties& properties) {
        TiledObject& obj = add(rectangle(2, "label", 100, 200, 400, 60, "text"));
        obj.properties = properties;
        build();
        EXPECT_EQ(layout_.extend("text", text::extension(*engine_)), 1u);
        DisplayObject& object = *layout_.findObject("label");
        EXPECT_DOUBLE_EQ(object.alpha, 0.0);
        const Handle<Text>* label = object.fieldAs<Handle<Text>>("myText");
        EXPECT_TRUE(label && label->alive());
        return **label;
    }
    // Maps channels of 0..255 to 0..1, with full opacity; 205 becomes about 0.804.
    static Color rgb(int r, int g, int b) {
        return {static_cast<float>(r / 255.0), static_cast<float>(g / 255.0),
                static_cast<float>(b / 255.0), 1.0f};
    }
};

TEST_F(TextExtensionTest, TakesItsLookFromTheObjectsProperties) {
    TiledProperties props;
    props.set("text", std::string("あいうえおかき"));
    props.set("truncate", std::int64_t{5});
    props.set("fsize", std::int64_t{48});
    props.set("align", std::string("right"));
    props.set("col", std::string("yellow"));
    Text& t = makeText(props);
    EXPECT_EQ(t.text(), "あいうえお…");
    EXPECT_DOUBLE_EQ(t.fontSize(), 48);
    EXPECT_EQ(t.align(), TextAlign::Right);
    EXPECT_EQ(t.font(), Text::systemFont);
    EXPECT_DOUBLE_EQ(t.wrapWidth(), 400);
    // The text sits at the centre of the rectangle: 100 + 400 / 2 = 300 and 200 + 60 / 2 = 230.
    // The rectangle's width of 400 is the wrap width.
    EXPECT_DOUBLE_EQ(t.x, 300);
    EXPECT_DOUBLE_EQ(t.y, 230);
    EXPECT_EQ(t.fill, rgb(255, 205, 133));
    DisplayObject* object = layout_.findObject("label");
    // The text is placed beside the rectangle in the same parent, not inside it.
    EXPECT_EQ(t.parent(), object->parent());
    EXPECT_DOUBLE_EQ(t.anchorY, object->anchorY);
}

TEST_F(TextExtensionTest, DefaultsWithoutProperties) {
    Text& t = makeText({});
    EXPECT_EQ(t.text(), text::kNoText);
    EXPECT_DOUBLE_EQ(t.fontSize(), 36);
    EXPECT_EQ(t.align(), TextAlign::Center);
    EXPECT_EQ(t.fill, rgb(0, 0, 0));
}

TEST_F(TextExtensionTest, SetColorKnowsFourNamesAndLeavesOthersAlone) {
    Text& t = makeText({});
    DisplayObject& object = *layout_.findObject("label");
    struct Case {
        const char* name;
        Color color;
    };
    // The text starts out black, so with grey first and black last each step is a real change of
    // colour.
    for (const Case& c : {Case{"grey", rgb(150, 150, 150)}, Case{"white", rgb(255, 255, 255)},
                          Case{"yellow", rgb(255, 205, 133)}, Case{"black", rgb(0, 0, 0)}}) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(text::setColor(object, c.name));
        EXPECT_EQ(t.fill, c.color);
    }
    // An unknown name is refused with false and keeps the colour set last, here black from the
    // loop.
    EXPECT_FALSE(text::setColor(object, "purple"));
    EXPECT_EQ(t.fill, rgb(0, 0, 0));
}

}  // namespace
}  // namespace maros
