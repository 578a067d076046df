/*
 * Builds a card's display elements, sorts its touches into taps and drags, and animates its turn.
 * make() runs the set-up in order: construct, build, listen. A tap on the card starts turn(),
 * whose face tween ends in swapFaces(), and that function's own face tween ends the turn. The flag
 * turning_ spans both halves, while showsFront_ changes between them and decides which text
 * showingText() gives.
 */
#include "study/Flipcard.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Snapshot.h"
#include "engine/display/Text.h"
#include "engine/display/TouchEvent.h"
#include "engine/display/TouchRouter.h"
#include "engine/timer/OwnerScope.h"
#include "engine/ui/ScrollView.h"

namespace maros {

namespace {

constexpr double shadowDrop = 80;
constexpr double heartAreaWidth = 170;
constexpr double heartAreaHeight = 150;
constexpr double textSize = 50;
constexpr double textWidth = 926;
constexpr double closedText = 0.1;  // x-scale of a text while its side is edge-on
constexpr double cornerShiftX = 465;
constexpr double cornerShiftY = 150;
constexpr double shadowSqueeze = 135;

// The face's corners at the end of the turn away (the showing side closing) and at the start
// of the turn in (the other side opening, mirrored), in the engine's corner order: 1 top-left,
// 2 bottom-left, 3 bottom-right, 4 top-right; y downward.
std::vector<TweenProperty> closingCorners() {
    // The left edge grows from 448 to 748 high (150 at each end) and the right edge shrinks to
    // 148, which gives the strip its perspective.
    return {{"x1", cornerShiftX},  {"y1", -cornerShiftY}, {"x2", cornerShiftX},
            {"y2", cornerShiftY},  {"x3", -cornerShiftX}, {"y3", -cornerShiftY},
            {"x4", -cornerShiftX}, {"y4", cornerShiftY}};
}
QuadCorners openingCorners() {
    // The horizontal shifts equal those of closingCorners(), so the strip keeps its width at the
    // swap; the edges exchange heights, 148 on the left and 748 on the right.
    return {cornerShiftX,  cornerShiftY, cornerShiftX,  -cornerShiftY,
            -cornerShiftX, cornerShiftY, -cornerShiftX, -cornerShiftY};
}
std::vector<TweenProperty> flatCorners() {
    return {{"x1", 0}, {"y1", 0}, {"x2", 0}, {"y2", 0}, {"x3", 0}, {"y3", 0}, {"x4", 0}, {"y4", 0}};
}

}  // namespace

// Construction and set-up are separate steps because listen() uses weak_from_this(), which yields
// an empty pointer until a shared_ptr owns the card. Called from the constructor, it would leave
// listeners that never find their card.
std::shared_ptr<Flipcard> Flipcard::make(Engine& engine, OwnerScope& scope, ScrollView& list,
                                         double centreX, Content content) {
    auto card = std::make_shared<Flipcard>(engine, scope, std::move(content));
    card->build(list, centreX);
    card->listen(list);
    return card;
}

Flipcard::Flipcard(Engine& engine, OwnerScope& scope, Content content)
    : engine_(engine), scope_(scope), content_(std::move(content)) {}

void Flipcard::build(ScrollView& list, double centreX) {
    Group& content = list.content();
    const double y = spacing * content_.place;
    const bool question = content_.kind == Kind::Question;

    shadow_ = engine_.newImage(&content, "GFX/interface/flipcard_shadow.png");
    shadow_->x = centreX;
    shadow_->y = y + shadowDrop;

    card_ = engine_.newGroup(&content);
    card_->name = "card" + std::to_string(content_.place);
    Group& card = *card_;

    face_ = engine_.newSnapshot(&card, faceWidth, faceHeight);
    face_->x = centreX;
    face_->y = y;
    engine_.newImageRect(&face_->group(),
                         question ? "GFX/interface/flipcard.png" : "GFX/interface/flipcard_s.png",
                         faceWidth, faceHeight);
    if (question) {
        heart_ = engine_.newImage(&face_->group(), "GFX/interface/flipcard_heart.png");
        heart_->x = heartX;
        heart_->y = heartY;
        heart_->alpha = content_.heartOn ? 1.0 : 0.0;

        // The heart is placed from the snapshot's centre, but this area is in the card's group and
        // needs the card's centre added: for place 2 its y is 1000 - 130 = 870.
        heartArea_ =
            engine_.newRect(&card, centreX + heartX, y + heartY, heartAreaWidth, heartAreaHeight);
        heartArea_->name = "heart" + std::to_string(content_.place);
        heartArea_->alpha = 0;
        // Lets the rectangle take touches although its alpha is 0.
        heartArea_->isHitTestable = true;
    }

    TextOptions options;
    options.font = std::string(Text::systemFontBold);
    options.fontSize = textSize;
    options.width = textWidth;
    options.align = TextAlign::Center;
    options.text = content_.front;
    frontText_ = engine_.newText(&card, options);
    options.text = content_.back;
    backText_ = engine_.newText(&card, options);
    for (Text* text : {frontText_.get(), backText_.get()}) {
        text->x = centreX;
        text->y = y;
        text->setFillColor(0, 0, 0);
    }
    frontText_->name = "front" + std::to_string(content_.place);
    backText_->name = "back" + std::to_string(content_.place);
    if (!question) {
        frontText_->setFillColor(170 / 255.0, 5 / 255.0, 33 / 255.0);
    }
    // Agrees with showsFront_, which starts true.
    backText_->alpha = 0;
}

// Exactly 10 units on both axes is still a tap; 11 on either one is a drag. The answer is true for
// a drag even when the handle no longer leads to a list, in which case the focus is not passed on.
bool Flipcard::handOff(const TouchEvent& event, const Handle<ScrollView>& list) const {
    if (std::abs(event.x - event.xStart) <= dragThreshold &&
        std::abs(event.y - event.yStart) <= dragThreshold) {
        return false;
    }
    if (ScrollView* view = list.get()) {
        view->takeFocus(event);
    }
    return true;
}

void Flipcard::listen(ScrollView& list) {
    const std::weak_ptr<Flipcard> weak = weak_from_this();
    const Handle<ScrollView> listHandle = std::static_pointer_cast<ScrollView>(list.shared());
    // The heart area lies in front of the rest of the card, so its touches never reach the
    // card's own listener. Both listeners hold the card weakly: a touch that reaches an element
    // after its list was dropped changes nothing.
    auto listener = [weak, listHandle](bool onHeart) {
        // One body serves both areas; onHeart only decides what a release does.
        return [weak, listHandle, onHeart](const TouchEvent& event) {
            const std::shared_ptr<Flipcard> card = weak.lock();
            if (!card) {
                // The touch still counts as taken, as it does in every phase below.
                return true;
            }
            switch (event.phase) {
                case TouchPhase::Began:
                    // The rest of the touch comes here wherever the finger goes, until it is
                    // handed to the list.
                    card->engine_.touch().setFocus(event.target, event.id);
                    break;
                case TouchPhase::Moved:
                    // Once the list has the focus, the release goes there and not to this
                    // listener, which is what keeps a drag from ending as a tap.
                    card->handOff(event, listHandle);
                    break;
                case TouchPhase::Ended:
                    if (onHeart) {
                        card->onHeartReleased();
                    } else {
                        card->turn();
                    }
                    break;
                case TouchPhase::Cancelled:
                    break;
            }
            return true;
        };
    };
    card_->setTouchListener(listener(false));
    if (Rect* area = heartArea_.get()) {
        area->setTouchListener(listener(true));
    }
}

// A toggle at 1000 ms blocks releases until 1300: one at 1299 is ignored and one at 1300 is
// accepted. Ignored releases do not move the limit, so quick tapping cannot prolong the block.
void Flipcard::onHeartReleased() {
    const double now = engine_.timeMs();
    if (now < heartBlockedUntil_) {
        return;
    }
    heartBlockedUntil_ = now + heartBlockMs;
    setHeart(!content_.heartOn);
    // The reaction is optional, and calling an empty std::function would throw.
    if (content_.onHeart) {
        content_.onHeart(*this);
    }
}

// The state is stored before the handles are checked, so heartOn() is right even on a card without
// a heart picture.
void Flipcard::setHeart(bool on) {
    content_.heartOn = on;
    if (Image* heart = heart_.get()) {
        heart->alpha = on ? 1.0 : 0.0;
    }
    if (Snapshot* face = face_.get()) {
        // The heart is drawn into the snapshot's texture, so its new alpha shows only after a
        // redraw.
        face->invalidate();
    }
}

void Flipcard::turn() {
    if (turning_ || !face_ || !shadow_) {
        return;
    }
    // Set before the tweens start and cleared when the second half ends, so a call 150 ms into a
    // turn does nothing.
    turning_ = true;
    const std::weak_ptr<Flipcard> weak = weak_from_this();
    TweenOptions away{.time = turnStepMs};
    scope_.to(showingText().tweenTarget(), {{"xScale", closedText}, {"alpha", 0}}, away);
    // The corners move only sideways, so the shadow becomes 270 narrower and keeps its height.
    scope_.to(shadow_.tweenTarget(),
              {{"alpha", 0},
               {"x1", shadowSqueeze},
               {"x2", shadowSqueeze},
               {"x3", -shadowSqueeze},
               {"x4", -shadowSqueeze}},
              away);
    // Added after the text and shadow tweens have been started, so the face's tween alone calls
    // swapFaces(), once per turn.
    away.onComplete = [weak] {
        // The weak pointer keeps a pending tween from holding the card alive, and a card dropped
        // during the turn is left alone.
        if (const std::shared_ptr<Flipcard> card = weak.lock()) {
            card->swapFaces();
        }
    };
    scope_.to(face_.tweenTarget(), closingCorners(), away);
}

void Flipcard::swapFaces() {
    Snapshot* face = face_.get();
    if (face == nullptr) {
        return;
    }
    // Must come before the calls to showingText() below, which then give the text that opens; in
    // turn() the same call gave the one that closes. showsFront() therefore changes halfway
    // through, at about 100 ms.
    showsFront_ = !showsFront_;
    face->corners = openingCorners();
    if (Text* text = showingText().get()) {
        text->xScale = closedText;
        text->alpha = 0;
    }
    const std::weak_ptr<Flipcard> weak = weak_from_this();
    TweenOptions in{.time = turnStepMs};
    // The face and the shadow both rest at zero corner shifts, so they share this list; only the
    // shadow also needs its alpha back, as the face never fades.
    std::vector<TweenProperty> shadowBack = flatCorners();
    shadowBack.push_back({"alpha", 1});
    scope_.to(shadow_.tweenTarget(), std::move(shadowBack), in);
    scope_.to(showingText().tweenTarget(), {{"xScale", 1}, {"alpha", 1}}, in);
    in.onComplete = [weak] {
        if (const std::shared_ptr<Flipcard> card = weak.lock()) {
            card->turning_ = false;
        }
    };
    scope_.to(face_.tweenTarget(), flatCorners(), in);
}

}  // namespace maros
