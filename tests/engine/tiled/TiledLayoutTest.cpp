/*
 * Checks how a Tiled map turns into display objects: their place, drawing order and properties,
 * and how they are looked up, extended and fitted. Fixture layouts go by name through
 * loadAndBuildLayout, while maps assembled in memory go straight to buildLayout. Each test gets
 * its own headless engine, and error logs are diverted into a list so that the failure tests can
 * ask for exactly one logged error. Objects are reached through the returned layout, whose root
 * group holds one child group per layer.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/tiled/TiledLayoutBuilder.h"
#include "engine/tiled/TiledMap.h"
#include "engine/tiled/TiledMapLoader.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

namespace fs = std::filesystem;

// A headless engine whose resource folder is the fixture folder, so layouts load by name from
// tests/fixtures/layouts/.
class TiledLayoutTest : public ::testing::Test {
  protected:
    // An ASSERT that fails here makes gtest skip the test body, so tests may use engine_ without a
    // null check. TearDown still runs, and resetting an empty pointer does nothing.
    void SetUp() override {
        // Installed before the engine is created, so errors during creation are collected too. The
        // lambda holds this, so the sink must be taken out again before the fixture dies.
        previousSink_ = setLogSink([this](LogLevel level, const std::string& message) {
            if (level == LogLevel::Error) {
                errors_.push_back(message);
            }
        });
        EngineOptions options;
        options.headless = true;
        options.documentsDir = documents_.path().string();
        options.resourceDir = MAROS_FIXTURE_DIR;
        auto created = Engine::create(options);
        ASSERT_TRUE(created.ok()) << created.error();
        engine_ = std::move(created.value());
    }
    void TearDown() override {
        // The engine goes first, while errors_ still receives what it logs on the way down; only
        // then is the former sink put back.
        engine_.reset();
        setLogSink(previousSink_);
    }

    // A failed build is recorded as a non-fatal failure and yields an empty layout, so the caller
    // runs on and needs its own null checks before using an object.
    TiledLayout build(const char* name) {
        Result<TiledLayout> layout = loadAndBuildLayout(*engine_, name);
        EXPECT_TRUE(layout.ok()) << layout.error();
        return layout.ok() ? layout.value() : TiledLayout();
    }

    // Lists the names in child order, which is drawing order: index 0 is furthest back.
    static std::vector<std::string> namesIn(const Group& group) {
        std::vector<std::string> names;
        for (const auto& child : group.children()) {
            names.push_back(child->name);
        }
        return names;
    }

    // A missing property reads as a marker text, so a comparison fails with a clear message. A
    // property of another type makes std::get throw.
    static std::string text(const DisplayObject& object, const char* key) {
        const PropertyValue* value = object.property(key);
        return value ? std::get<std::string>(*value) : "<absent>";
    }

    test::TempDir documents_{"maros-tiled-docs"};
    std::unique_ptr<Engine> engine_;
    std::vector<std::string> errors_;
    LogSink previousSink_;
};

TEST_F(TiledLayoutTest, PlacesPicturesFromBottomLeftAndRectanglesFromTopLeftByTheirCentre) {
    TiledLayout layout = build("picture_and_rect");
    Group* root = layout.group().get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->x, 0);
    EXPECT_EQ(root->y, 0);
    // The map has one layer, and each layer becomes one group under the root; root->child(0) below
    // is that group.
    ASSERT_EQ(root->numChildren(), 1u);

    DisplayObject* picture = layout.findObject("picture");
    DisplayObject* rectangle = layout.findObject("rectangle");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(rectangle, nullptr);
    EXPECT_EQ(picture->kind(), DisplayKind::Image);
    EXPECT_EQ(static_cast<Image*>(picture)->path(), "GFX/interface/btn_back.png");
    EXPECT_EQ(rectangle->kind(), DisplayKind::Rect);
    // Both file at (100, 500), 200 x 100.
    EXPECT_DOUBLE_EQ(picture->x, 200);
    // For a picture y is the bottom edge, so its centre is 500 - 100 / 2 = 450; for a rectangle y
    // is the top edge, giving 500 + 50 = 550. x is the left edge for both: 100 + 200 / 2 = 200.
    EXPECT_DOUBLE_EQ(picture->y, 450);
    EXPECT_DOUBLE_EQ(rectangle->x, 200);
    EXPECT_DOUBLE_EQ(rectangle->y, 550);
    for (DisplayObject* object : {picture, rectangle}) {
        EXPECT_DOUBLE_EQ(object->width(), 200);
        EXPECT_DOUBLE_EQ(object->height(), 100);
        EXPECT_DOUBLE_EQ(object->anchorX, 0.5);
        EXPECT_DOUBLE_EQ(object->anchorY, 0.5);
        // The size is carried by width and height themselves, not by a scale.
        EXPECT_DOUBLE_EQ(object->xScale, 1);
        // The "group" field holds a handle to the layer's group, the same object that parent()
        // gives.
        const Handle<Group>* group = object->fieldAs<Handle<Group>>("group");
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->get(), root->child(0));
        EXPECT_EQ(object->parent(), root->child(0));
    }
    EXPECT_EQ(picture->type, "");
    EXPECT_EQ(rectangle->type, "rect");
}

TEST_F(TiledLayoutTest, DrawsByBottomEdgeKeepingFileOrderForEqualEdges) {
    TiledLayout layout = build("equal_bottom_edges");
    const Group& layer = static_cast<const Group&>(*layout.group()->child(0));
    // A higher bottom edge is drawn further back. Objects with equal edges must keep their file
    // order, so an unstable sort could break this.
    EXPECT_EQ(namesIn(layer),
              (std::vector<std::string>{"high", "first", "second", "third", "low"}));
}

TEST_F(TiledLayoutTest, ObjectPropertiesOverrideLayerProperties) {
    TiledLayout layout = build("property_override");
    DisplayObject* shown = layout.findObject("shown");
    DisplayObject* inherits = layout.findObject("inherits");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(inherits, nullptr);
    // Layer properties act as defaults: one object takes the layer's alpha 0 and plain blank, the
    // other replaces them with 1 and a wide blank, U+3000, which is a different string.
    EXPECT_DOUBLE_EQ(shown->alpha, 1);
    EXPECT_EQ(text(*shown, "text"), "\u3000");
    EXPECT_DOUBLE_EQ(inherits->alpha, 0);
    EXPECT_EQ(text(*inherits, "text"), " ");
    for (DisplayObject* object : {shown, inherits}) {
        ASSERT_NE(object->property("depth"), nullptr);
        // The comparison covers the stored type too: an integer 2 is expected, not 2.0.
        EXPECT_EQ(*object->property("depth"), PropertyValue(std::int64_t{2}));
    }
}

TEST_F(TiledLayoutTest, FindsTheFrontMostObjectOfANameOrNothing) {
    TiledLayout layout = build("name_in_two_layers");
    DisplayObject* marker = layout.findObject("marker");
    ASSERT_NE(marker, nullptr);
    // Front layer; of its two markers the one with the lower bottom edge is drawn in front.
    EXPECT_EQ(text(*marker, "which"), "front-lowest");
    // Each removal uncovers the next match, first in the same layer and then in the layer behind,
    // so a removed object must drop out of the search at once.
    marker->removeSelf();
    ASSERT_NE(layout.findObject("marker"), nullptr);
    EXPECT_EQ(text(*layout.findObject("marker"), "which"), "front-low");
    layout.findObject("marker")->removeSelf();
    ASSERT_NE(layout.findObject("marker"), nullptr);
    EXPECT_EQ(text(*layout.findObject("marker"), "which"), "back");
    EXPECT_EQ(layout.findObject("absent"), nullptr);
    EXPECT_EQ(layout.findObject(""), nullptr);

    // Once the root group is removed, lookups find nothing, although the TiledLayout itself still
    // exists.
    layout.group()->removeSelf();
    EXPECT_EQ(layout.findObject("other"), nullptr);
}

TEST_F(TiledLayoutTest, ObjectsBeyondTheCanvasKeepTheirPlace) {
    TiledLayout layout = build("outside_canvas");
    DisplayObject* background = layout.findObject("tallBackground");
    DisplayObject* left = layout.findObject("leftMarker");
    DisplayObject* below = layout.findObject("belowMarker");
    ASSERT_TRUE(background && left && below);
    // Positions are neither clamped nor shifted: the background is 2400 high around y 1200, and
    // the left marker keeps negative coordinates.
    EXPECT_DOUBLE_EQ(background->x, 768);
    EXPECT_DOUBLE_EQ(background->y, 1200);
    EXPECT_DOUBLE_EQ(background->height(), 2400);
    EXPECT_DOUBLE_EQ(left->x, -250);
    EXPECT_DOUBLE_EQ(left->y, -150);
    EXPECT_DOUBLE_EQ(below->x, 750);
    EXPECT_DOUBLE_EQ(below->y, 2350);
    // The content a fitted layout is centred on reaches beyond the canvas.
    Bounds content = layout.group()->childrenBounds();
    EXPECT_DOUBLE_EQ(content.xMin, -300);
    EXPECT_DOUBLE_EQ(content.yMin, -200);
    EXPECT_DOUBLE_EQ(content.xMax, 1536);
    // The background's bottom edge sets this: centre 1200 plus half of 2400.
    EXPECT_DOUBLE_EQ(content.yMax, 2400);
}

TEST_F(TiledLayoutTest, ALayoutGroupCanBeFittedByTheCentreOfItsContent) {
    TiledLayout layout = build("outside_canvas");
    Group& group = *layout.group();
    // The content spans x -300..1536 and y -200..2400: its centre is (618, 1100).
    group.anchorChildren = true;
    group.anchorX = 0.5;
    group.anchorY = 0.5;
    group.x = 781.5;
    group.y = 1000;
    group.xScale = group.yScale = 0.85;
    // The origin of a centre-anchored object is its centre, here (768, 1200) in the group. That is
    // (150, 100) from the content's centre, (127.5, 85) after scaling, and so lands at (909,
    // 1085).
    Point centre = layout.findObject("tallBackground")->localToContent(0, 0);
    EXPECT_NEAR(centre.x, 781.5 + (768 - 618) * 0.85, 1e-9);
    EXPECT_NEAR(centre.y, 1000 + (1200 - 1100) * 0.85, 1e-9);
}

TEST_F(TiledLayoutTest, ExtendsObjectsOfOneTypeFrontToBack) {
    TiledLayout layout = build("name_in_two_layers");
    std::vector<std::string> visited;
    // The matches must be fixed before the first callback runs. Each call adds another "rect" to
    // the same parent, so a search over the live children could meet its own additions.
    std::size_t count = layout.extend("rect", [&](DisplayObject& object, TiledLayout& owner) {
        visited.push_back(text(object, "which"));
        EXPECT_EQ(&owner, &layout);
        // An object the extension adds is not visited.
        Handle<Rect> extra = engine_->newRect(object.parent(), 0, 0, 1, 1);
        extra->type = "rect";
    });
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(visited, (std::vector<std::string>{"front-lowest", "front-low", "back"}));
    // With no match the callback is not run and the count is zero.
    EXPECT_EQ(layout.extend("button", [](DisplayObject&, TiledLayout&) { FAIL(); }), 0u);
}

TEST_F(TiledLayoutTest, BuildsAMapMadeInMemory) {
    TiledMap map;
    map.tilesets.push_back({"bg", 1, 1, {{0, "GFX/backgrounds/sky.png", 1536, 2048}}});
    TiledLayer layer;
    layer.name = "sky";
    // The layer's alpha is an integer and the object's a double; the object's 0.5 still wins.
    layer.properties.set("alpha", std::int64_t{0});
    TiledObject sky;
    sky.id = 1;
    sky.name = "sky";
    sky.gid = 1;
    // y is the bottom edge, so 2048 with a height of 2048 starts at the top of the canvas and puts
    // the centre at 1024.
    sky.y = 2048;
    sky.width = 1536;
    sky.height = 2048;
    sky.properties.set("alpha", 0.5);
    layer.objects.push_back(sky);
    map.layers.push_back(layer);

    Handle<Group> view = engine_->newGroup();
    // The last argument is the parent that receives the layout's group.
    Result<TiledLayout> layout = buildLayout(*engine_, map, "w1s1", view.get());
    ASSERT_TRUE(layout.ok()) << layout.error();
    EXPECT_EQ(layout->group()->parent(), view.get());
    DisplayObject* built = layout->findObject("sky");
    ASSERT_NE(built, nullptr);
    EXPECT_DOUBLE_EQ(built->x, 768);
    EXPECT_DOUBLE_EQ(built->y, 1024);
    EXPECT_DOUBLE_EQ(built->alpha, 0.5);
}

TEST_F(TiledLayoutTest, FailsWithoutBuildingWhenAGidIsUncovered) {
    TiledMap map;
    TiledLayer layer;
    layer.name = "front";
    TiledObject ghost;
    ghost.id = 4;
    ghost.name = "ghost";
    ghost.gid = 3;
    layer.objects.push_back(ghost);
    map.layers.push_back(layer);
    // Counted beforehand, so a half-built group left in the overlay would show.
    const std::size_t before = engine_->overlay().numChildren();
    Result<TiledLayout> layout = buildLayout(*engine_, map, "made");
    ASSERT_FALSE(layout.ok());
    EXPECT_NE(layout.error().find("made"), std::string::npos);
    EXPECT_NE(layout.error().find("ghost"), std::string::npos);
    EXPECT_EQ(engine_->overlay().numChildren(), before);
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(TiledLayoutTest, ALayoutThatDoesNotLoadFailsWithTheLoadersMessage) {
    for (const char* name : {"nothing_here", "../layouts/picture_and_rect", ""}) {
        SCOPED_TRACE(name);
        // Cleared in every round, so the count of one error holds for each name by itself.
        errors_.clear();
        Result<TiledLayout> layout = loadAndBuildLayout(*engine_, name);
        EXPECT_FALSE(layout.ok());
        EXPECT_FALSE(layout.error().empty());
        EXPECT_EQ(errors_.size(), 1u);
    }
}

}  // namespace
}  // namespace maros
