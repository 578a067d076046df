/*
 * Sends made-up touches through the router and checks who receives them and in what order. A touch
 * is offered to the objects under its point from front to back until a listener returns true; what
 * none takes goes on to the screen listeners. Focus bypasses that search for one touch id, and
 * blocking the scenes cuts off scene objects and screen listeners while overlay objects still
 * react. Many tests compare the shared log, to which listeners add a name and a phase.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/display/TouchRouter.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

// Two overlapping squares on the overlay; each listener records what reached it.
class TouchRouting : public ::testing::Test {
  protected:
    void SetUp() override {
        // Rectangles are placed by their centre: back covers 50 to 150 on both axes and front 70
        // to 170. So (130, 130) hits both and (60, 60) only back; the one made later lies in
        // front.
        back = engine->newRect(nullptr, 100, 100, 100, 100);
        front = engine->newRect(nullptr, 120, 120, 100, 100);
        back->name = "back";
        front->name = "front";
        listen(back, true);
        listen(front, true);
    }

    // Replaces the listener the object had. The name is copied here, so it must be set before the
    // call.
    void listen(const Handle<Rect>& object, bool takes) {
        object->setTouchListener([this, name = object->name, takes](const TouchEvent& e) {
            log.push_back(name + ":" + touchPhaseName(e.phase));
            return takes;
        });
    }

    TouchEvent at(double x, double y, TouchPhase phase, std::int64_t id = 1) {
        TouchEvent e;
        e.id = id;
        e.phase = phase;
        e.x = x;
        e.y = y;
        return e;
    }

    test::TestEngine engine;
    TouchRouter& router() { return engine->touch(); }
    Handle<Rect> back;
    Handle<Rect> front;
    std::vector<std::string> log;
};

TEST_F(TouchRouting, FrontMostTakerGetsTheTouch) {
    EXPECT_TRUE(router().dispatch(at(130, 130, TouchPhase::Began)));
    // Taking the began phase does not capture the touch: without focus the move is routed by its
    // own position.
    EXPECT_TRUE(router().dispatch(at(60, 60, TouchPhase::Moved)));  // only the back one is here
    EXPECT_FALSE(router().dispatch(at(500, 500, TouchPhase::Ended)));
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "back:moved"}));
}

TEST_F(TouchRouting, ListenerThatDeclinesPassesItOn) {
    listen(front, false);
    router().dispatch(at(130, 130, TouchPhase::Began));
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "back:began"}));
}

TEST_F(TouchRouting, HiddenObjectsTakeNoTouchUnlessHitTestable) {
    struct Case {
        const char* what;
        double alpha;
        bool visible;
        bool hitTestable;
        const char* expected;
    };
    const Case cases[] = {
        {"shown", 1.0, true, false, "front:began"},
        {"transparent", 0.0, true, false, "back:began"},
        {"transparent, hit-testable", 0.0, true, true, "front:began"},
        {"invisible", 1.0, false, false, "back:began"},
        {"invisible, hit-testable", 1.0, false, true, "front:began"},
    };
    for (const Case& c : cases) {
        log.clear();
        front->alpha = c.alpha;
        front->visible = c.visible;
        front->isHitTestable = c.hitTestable;
        router().dispatch(at(130, 130, TouchPhase::Began));
        // Ends the touch so that the next case starts afresh; the check below looks just at the
        // first entry.
        router().dispatch(at(130, 130, TouchPhase::Ended));
        ASSERT_FALSE(log.empty()) << c.what;
        EXPECT_EQ(log.front(), c.expected) << c.what;
    }
}

TEST_F(TouchRouting, TransparentGroupHidesItsChildren) {
    Handle<Group> group = engine->newGroup();
    // Moves front into the group. Its own alpha stays 1, so it is the group's alpha that hides it.
    group->insert(front.lock());
    group->alpha = 0;
    router().dispatch(at(130, 130, TouchPhase::Began));
    EXPECT_EQ(log, (std::vector<std::string>{"back:began"}));
}

TEST_F(TouchRouting, FocusKeepsTheTouchWhereverItGoes) {
    front->setTouchListener([this](const TouchEvent& e) {
        log.push_back(std::string("front:") + touchPhaseName(e.phase));
        if (e.phase == TouchPhase::Began) {
            // Ties this touch id to the object, so the move to (900, 900) still arrives though
            // nothing lies there.
            router().setFocus(e.target, e.id);
        }
        return true;
    });
    router().dispatch(at(130, 130, TouchPhase::Began));
    router().dispatch(at(900, 900, TouchPhase::Moved));
    // A second finger is not affected by the first one's focus.
    router().dispatch(at(60, 60, TouchPhase::Began, 2));
    router().dispatch(at(900, 900, TouchPhase::Ended));
    EXPECT_EQ(router().focus(1), nullptr) << "the focus ends with its touch";
    // Adds nothing to the log: the id is the same, but its focus is gone and the point is empty.
    router().dispatch(at(900, 900, TouchPhase::Began));
    EXPECT_EQ(
        log, (std::vector<std::string>{"front:began", "front:moved", "back:began", "front:ended"}));
}

TEST_F(TouchRouting, FocusOnARemovedObjectIsDropped) {
    router().setFocus(front.get(), 1);
    front->removeSelf();
    // Focus would have sent this to front; with front removed, the ordinary search finds back.
    router().dispatch(at(130, 130, TouchPhase::Began));
    EXPECT_EQ(log, (std::vector<std::string>{"back:began"}));
}

TEST_F(TouchRouting, StartPointTravelsWithTheTouch) {
    TouchEvent seen;
    back->setTouchListener([&](const TouchEvent& e) {
        seen = e;
        return true;
    });
    router().dispatch(at(60, 70, TouchPhase::Began));
    // at() leaves the start fields alone; the router fills them from the began phase of the same
    // id.
    router().dispatch(at(62, 66, TouchPhase::Moved));
    EXPECT_DOUBLE_EQ(seen.xStart, 60);
    EXPECT_DOUBLE_EQ(seen.yStart, 70);
    EXPECT_DOUBLE_EQ(seen.x, 62);
    EXPECT_EQ(seen.target, back.get());
}

TEST_F(TouchRouting, ScreenListenerGetsWhatNoObjectTook) {
    int screen = 0;
    TouchRouter::ListenerId id = 0;
    // Captures id by reference because its value is known only after this call returns.
    id = router().addScreenListener([&](const TouchEvent& e) {
        ++screen;
        EXPECT_EQ(e.target, nullptr);
        if (e.phase == TouchPhase::Ended) {
            router().removeScreenListener(id);  // removing itself from inside is safe
        }
        return true;
    });
    router().dispatch(at(130, 130, TouchPhase::Began));  // taken by an object
    EXPECT_EQ(screen, 0);
    router().dispatch(at(900, 900, TouchPhase::Began));
    router().dispatch(at(900, 900, TouchPhase::Ended));
    router().dispatch(at(900, 900, TouchPhase::Began));
    EXPECT_EQ(screen, 2);
}

TEST_F(TouchRouting, BlockedScenesGetNothingButTheOverlayDoes) {
    Handle<Rect> inScene = engine->newRect(&engine->stage().scenes(), 900, 900, 100, 100);
    inScene->name = "scene";
    listen(inScene, true);
    int screen = 0;
    router().addScreenListener([&](const TouchEvent&) { return ++screen > 0; });
    router().setScenesBlocked(true);
    router().dispatch(at(900, 900, TouchPhase::Began));
    router().dispatch(at(900, 900, TouchPhase::Ended));
    router().dispatch(at(130, 130, TouchPhase::Began));
    // The blocked touches at (900, 900) are dropped, not handed on to the screen listener as
    // untaken ones otherwise are.
    EXPECT_EQ(screen, 0);
    router().setScenesBlocked(false);
    router().dispatch(at(900, 900, TouchPhase::Began));
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "scene:began"}));
}

TEST_F(TouchRouting, RotatedObjectIsHitOnItsDrawnShape) {
    Handle<Rect> bar = engine->newRect(nullptr, 1000, 1000, 400, 20);
    bar->name = "bar";
    listen(bar, true);
    bar->rotation = 90;  // now 20 wide and 400 tall
    router().dispatch(at(1000, 1150, TouchPhase::Began));
    // This would hit the unrotated bar, which spans 800 to 1200 across; turned, it spans 990 to
    // 1010. The second id keeps it apart from the first touch.
    router().dispatch(at(1150, 1000, TouchPhase::Began, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"bar:began"}));
}

}  // namespace
}  // namespace maros
