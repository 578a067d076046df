/*
 * Builds a simple screen from a Look and links two of them into a loop for tests to walk through.
 * create() fills the scene's view and gives the button a listener; lifting the finger asks the
 * scene manager for the next scene, and once that one is fully shown it discards the hidden one.
 */
#include "engine/demo/DemoScene.h"

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/display/TouchRouter.h"
#include "engine/scene/SceneManager.h"

namespace maros::test {

void DemoScene::create(const SceneEvent&) {
    Engine& e = engine();
    Group* root = &view();
    // 781.5, 1024 is the centre of the 1563 x 2048 content, so the paper covers it completely.
    Handle<Rect> paper = e.newRect(root, 781.5, 1024, 1563, 2048);
    paper->name = "paper";
    paper->setFillColor(look_.r, look_.g, look_.b);

    TextOptions heading;
    heading.text = look_.heading;
    heading.fontSize = 96;
    heading.width = 1200;
    heading.align = TextAlign::Center;
    Handle<Text> title = e.newText(root, heading);
    title->name = "heading";
    title->x = 781.5;
    title->y = 400;
    title->setFillColor(0.1, 0.1, 0.1);

    Handle<Image> picture = e.newImageRect(root, "GFX/quad.png", 400, 400);
    picture->name = "picture";
    picture->x = 781.5;
    picture->y = 1000;
    picture->rotation = 15;

    Handle<Rect> button = e.newRect(root, 781.5, 1600, 600, 160);
    button->name = "btn_next";
    button->setFillColor(0.75, 0.2, 0.15);
    // The handle is captured by value and does not own the button, so the listener stored on the
    // button does not keep it alive.
    button->setTouchListener([this, button](const TouchEvent& t) {
        if (t.phase == TouchPhase::Began) {
            // With the focus set, the end of this touch comes here even if the finger has slid
            // off, so the button gets its size back.
            engine().touch().setFocus(button.get(), t.id);
            button->xScale = button->yScale = 0.95;
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) {
            engine().touch().setFocus(nullptr, t.id);
            button->xScale = button->yScale = 1.0;
            ++taps_;
            engine().scenes().gotoScene(look_.next, "fade", 300);
        }
        return true;
    });
}

void DemoScene::show(const SceneEvent& event) {
    if (event.phase == ScenePhase::Did) {
        engine().scenes().removeHidden();
    }
}

void registerDemoScenes(Engine& engine) {
    // The factory makes a new scene on each call, so a discarded screen comes back with its tap
    // count at 0.
    engine.scenes().registerScene("demo", [] {
        return std::make_unique<DemoScene>(DemoScene::Look{
            0.96f, 0.92f, 0.82f, "こんにちは、世界。古文の旅へようこそ！", "demo2"});
    });
    engine.scenes().registerScene("demo2", [] {
        return std::make_unique<DemoScene>(
            DemoScene::Look{0.55f, 0.62f, 0.7f, "二番目の画面", "demo"});
    });
}

}  // namespace maros::test
