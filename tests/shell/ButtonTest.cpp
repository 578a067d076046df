/*
 * Sends touches to a picture button in a small layout and checks its scale, its label and how
 * often its action runs. makeButton builds the layout, applies the button extension and sets an
 * action that counts. The tests then play out presses, through the fixture's touch helper or the
 * engine's router. The two counters are shared by a whole test: actions_ is reset where a new case
 * begins, while beneathTouches_ shows whether a touch got past the button.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "shell/LayoutFixture.h"
#include "shell/button.h"

namespace maros {
namespace {

// One 300 x 200 picture button centred at (750, 1000) over a full-screen rectangle that counts
// the touches reaching it.
class ButtonTest : public testing::LayoutFixture {
  protected:
    DisplayObject& makeButton(double scaling, const std::string& label = " ") {
        TiledObject& obj = add(rectangle(2, "btn", 600, 1100, 300, 200, "button"));
        // The gid makes this a tile object, which Tiled places by its bottom left corner. The
        // centre is therefore 600 + 150 = 750 across and 1100 - 100 = 1000 down.
        obj.gid = 1;
        // An empty label leaves the property unset, which is how the label test reaches the
        // fallback text.
        if (!label.empty()) {
            obj.properties.set("text", label);
        }
        build();
        DisplayObject* beneath = layout_.findObject("beneath");
        // Returning true takes the touch, so each one that gets through is counted once here.
        beneath->setTouchListener([this](const TouchEvent&) {
            ++beneathTouches_;
            return true;
        });
        EXPECT_EQ(layout_.extend("button", button::extension(*engine_, scaling)), 1u);
        DisplayObject& btn = *layout_.findObject("btn");
        // setAction replaces the earlier action, so a test may set its own afterwards, but must
        // then count for itself.
        button::setAction(btn, [this] { ++actions_; });
        return btn;
    }

    // Null when the button carries no label, so callers assert it before use.
    static Text* labelOf(const DisplayObject& btn) {
        const Handle<Text>* label = btn.fieldAs<Handle<Text>>("myText");
        return label ? label->get() : nullptr;
    }

    int actions_ = 0;
    int beneathTouches_ = 0;
};

TEST_F(ButtonTest, ShrinksWhileHeldAndRestoresBeforeTheAction) {
    struct Case {
        const char* label;
        const char* device;
        double scaling;
        double initialScale;
        double pressedScale;
        double releasedScale;
    };
    // The scales follow from the scaling given to the extension and not from the button's own
    // scale at the time: pressed is 0.95 times the scaling and released is the scaling itself. A
    // button at 0.6 with scaling 0.85 thus goes to 0.8075 and then to 0.85.
    const std::vector<Case> cases = {
        {"normal screen, scale 1", "tablet", 1.0, 1.0, 0.95, 1.0},
        {"tall screen, scale 1", "tallphone", 0.85, 1.0, 0.95, 1.0},
        {"tall screen, scaled by its screen", "tallphone", 0.85, 0.85, 0.8075, 0.85},
        {"tall screen, another scale", "tallphone", 0.85, 0.6, 0.8075, 0.85},
        {"normal screen, another scale", "tablet", 1.0, 0.5, 0.95, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        startEngine(c.device);
        actions_ = 0;
        DisplayObject& btn = makeButton(c.scaling);
        btn.xScale = btn.yScale = c.initialScale;
        Text* label = labelOf(btn);
        ASSERT_NE(label, nullptr);
        double scaleSeenByAction = -1;
        button::setAction(btn, [&] {
            ++actions_;
            // Taken inside the action, as a check after the touch could not tell whether the scale
            // was restored before or after it ran.
            scaleSeenByAction = btn.xScale;
        });

        EXPECT_TRUE(touch(TouchPhase::Began, 750, 1000));
        EXPECT_DOUBLE_EQ(btn.xScale, c.pressedScale);
        EXPECT_DOUBLE_EQ(btn.yScale, c.pressedScale);
        EXPECT_DOUBLE_EQ(label->xScale, c.pressedScale);
        EXPECT_EQ(actions_, 0);
        EXPECT_TRUE(touch(TouchPhase::Moved, 760, 1010));
        EXPECT_DOUBLE_EQ(btn.xScale, c.pressedScale);

        EXPECT_TRUE(touch(TouchPhase::Ended, 760, 1010));
        EXPECT_DOUBLE_EQ(btn.xScale, c.releasedScale);
        EXPECT_DOUBLE_EQ(btn.yScale, c.releasedScale);
        EXPECT_DOUBLE_EQ(label->yScale, c.releasedScale);
        EXPECT_EQ(actions_, 1);
        EXPECT_DOUBLE_EQ(scaleSeenByAction, c.releasedScale);
        // The focus must be given up with the release, or later touches with this id would keep
        // going to the button.
        EXPECT_EQ(engine_->touch().focus(1), nullptr);
    }
}

TEST_F(ButtonTest, ActsOnceWhereverTheTouchEndsAndOnCancel) {
    DisplayObject& btn = makeButton(1.0);
    for (TouchPhase last : {TouchPhase::Ended, TouchPhase::Cancelled}) {
        SCOPED_TRACE(touchPhaseName(last));
        actions_ = 0;
        touch(TouchPhase::Began, 750, 1000);
        EXPECT_EQ(engine_->touch().focus(1), &btn);
        // Off the button, over the rectangle beneath: the focus keeps the touch here.
        touch(TouchPhase::Moved, 100, 100);
        touch(last, 100, 100);
        EXPECT_EQ(actions_, 1);
        EXPECT_DOUBLE_EQ(btn.xScale, 1.0);
        // A stray end with no press held does nothing.
        touch(last, 750, 1000, 7);
        EXPECT_EQ(actions_, 1);
    }
    // Zero here also covers the stray ends: the idle button did not pass them on.
    EXPECT_EQ(beneathTouches_, 0);

    // Cancelled by the platform (an interruption), through the router.
    actions_ = 0;
    touch(TouchPhase::Began, 750, 1000);
    engine_->touch().cancelAll();
    EXPECT_EQ(actions_, 1);
    EXPECT_DOUBLE_EQ(btn.xScale, 1.0);
}

TEST_F(ButtonTest, NeverLocksAndToleratesNoActionOrAnActionThatRemovesIt) {
    DisplayObject& btn = makeButton(1.0);
    for (int i = 0; i < 3; ++i) {
        touch(TouchPhase::Began, 750, 1000);
        touch(TouchPhase::Ended, 750, 1000);
    }
    EXPECT_EQ(actions_, 3);

    // An empty value leaves the button without a function to call. The press must still run its
    // course and restore the scale.
    btn.setField("action", std::any());
    touch(TouchPhase::Began, 750, 1000);
    touch(TouchPhase::Ended, 750, 1000);
    EXPECT_EQ(actions_, 3);
    EXPECT_DOUBLE_EQ(btn.xScale, 1.0);

    DisplayObject* raw = &btn;
    button::setAction(btn, [this, raw] {
        // Counted before the removal, because removeSelf may destroy the button together with the
        // function that is running. The button's handler likewise must not use the button after
        // the action.
        ++actions_;
        raw->removeSelf();
    });
    touch(TouchPhase::Began, 750, 1000);
    touch(TouchPhase::Ended, 750, 1000);
    EXPECT_EQ(actions_, 4);
    EXPECT_EQ(layout_.findObject("btn"), nullptr);
    EXPECT_EQ(beneathTouches_, 0);
}

TEST_F(ButtonTest, AHiddenButtonTakesNoTap) {
    DisplayObject& btn = makeButton(1.0);
    btn.alpha = 0.0;
    touch(TouchPhase::Began, 750, 1000);
    touch(TouchPhase::Ended, 750, 1000);
    EXPECT_EQ(actions_, 0);
    EXPECT_DOUBLE_EQ(btn.xScale, 1.0);
    // Both the start and the end of the tap fall through to the rectangle, which makes two.
    EXPECT_EQ(beneathTouches_, 2);
}

TEST_F(ButtonTest, LabelSitsInFrontOfTheButtonInItsLayer) {
    struct Case {
        const char* property;
        const char* shown;
    };
    // A wide space counts as a label and is kept as given. Only a missing property gives kNoText.
    for (const Case& c : {Case{"\u3000", "\u3000"}, Case{"", button::kNoText}}) {
        startEngine("tablet");
        DisplayObject& btn = makeButton(1.0, c.property);
        Text* label = labelOf(btn);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(label->font(), Text::systemFont);
        EXPECT_DOUBLE_EQ(label->fontSize(), 36);
        EXPECT_DOUBLE_EQ(label->wrapWidth(), 300);
        EXPECT_EQ(label->align(), TextAlign::Center);
        EXPECT_DOUBLE_EQ(label->x, 750);
        EXPECT_DOUBLE_EQ(label->y, 1000);
        Group* layer = btn.parent();
        ASSERT_EQ(label->parent(), layer);
        // A later index in the group is drawn in front, so the label must come directly after its
        // button, with nothing between them.
        EXPECT_EQ(layer->indexOf(label), layer->indexOf(&btn) + 1);
    }
}

}  // namespace
}  // namespace maros
