#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Handle.h"

namespace maros {

class Engine;
class Group;
class Image;
class OwnerScope;
class Rect;
class ScrollView;
class Snapshot;
class Text;
struct TouchEvent;

// The two-faced card of the study lists (the flipcard list and the favourites list), made in
// a scroll view's content. Card i (from 1) is centred at x = W / 2, y = 500 x i of the content,
// so successive cards are 500 apart with 52 between their pictures.
//
// Elements, back to front, in the content:
//   shadow     "GFX/interface/flipcard_shadow.png", 80 below the card's centre;
//   the card, a group named "card" + i that takes the card's touches, holding at the card's
//   place in the content:
//     face       a 1003 x 448 snapshot of the card picture ("flipcard.png" for a question,
//                "flipcard_s.png" for an explanation) and, on a question card, the heart
//                ("flipcard_heart.png", 98 x 80) at (400, -130) from its centre;
//     heart area question cards only: an invisible 170 x 150 rectangle that takes touches,
//                centred on the heart ("heart" + i); it does not move while the card turns;
//     front text, back text: bold system font 50, wrapped to 926, centred on the card;
//                black, but for an explanation's front in dark red (170, 5, 33); the back text
//                starts transparent. Texts never distort.
// The shadow stays outside the card's group, so that it takes no touch. A touch on the card
// that misses the heart area turns it, wherever it lands on the face or a text.
//
// The two faces of a card show the same picture, the card with its heart in one state, so
// they are one snapshot: one texture per card, drawn again only when the heart changes, and
// held (by the engine's snapshot cache) only while the card is on screen or among the few
// kept spare. The showing face is the snapshot with the showing side's text.
//
// Turning (a release on the face, 10 units or less from where the touch began), 100 ms + 100:
//   away   the face closes to a strip 73 wide by its corners (top-left 465 right and 150 up,
//          bottom-left 465 right and 150 down, top-right 465 left and 150 down, bottom-right
//          465 left and 150 up), the showing text narrows to x-scale 0.1 and fades out, the
//          shadow fades out with its left corners 135 to the right and its right ones 135 to
//          the left;
//   swap   the face jumps to the mirrored strip (each corner's vertical shift reversed), the
//          other text starts at x-scale 0.1 and alpha 0;
//   in     the face opens flat, the other text grows to x-scale 1 and fades in, the shadow
//          comes back flat and opaque.
// Releases on the face while it turns do nothing, so a card always comes to rest flat with
// one text showing.
//
// Touches on the face and on the heart area are taken in every phase, so nothing beneath sees
// them. A touch that moves more than 10 units from where it began along either axis is handed
// to the scroll view, which scrolls; the card does not turn and the heart does not toggle.
//
// The heart: a release on the heart area toggles it (the picture at alpha 1 or 0, the face
// drawn again) and runs the owner's reaction, unless a toggle happened less than 300 ms
// before; releases in that time are ignored. The block is a time, not a timer, so nothing is
// left pending when the card goes.
class Flipcard : public std::enable_shared_from_this<Flipcard> {
  public:
    enum class Kind { Explanation, Question };

    // The owner's reaction to a toggle; the card already shows the new state (heartOn()).
    using HeartReaction = std::function<void(Flipcard& card)>;

    struct Content {
        int place = 1;
        std::string front;
        std::string back;
        Kind kind = Kind::Question;
        bool heartOn = false;
        HeartReaction onHeart;
    };

    static constexpr double spacing = 500;
    static constexpr double turnStepMs = 100;
    static constexpr double heartBlockMs = 300;
    static constexpr double dragThreshold = 10;  // content units
    static constexpr double faceWidth = 1003;
    static constexpr double faceHeight = 448;
    static constexpr double heartX = 400;  // from the card's centre
    static constexpr double heartY = -130;

    // Makes the card's elements in `list`'s content at x = `centreX`. Its turns run on
    // `scope` (the owning scene's), so that they stop when the scene goes.
    static std::shared_ptr<Flipcard> make(Engine& engine, OwnerScope& scope, ScrollView& list,
                                          double centreX, Content content);

    Flipcard(Engine& engine, OwnerScope& scope, Content content);

    int place() const { return content_.place; }
    Kind kind() const { return content_.kind; }
    const std::string& front() const { return content_.front; }
    const std::string& back() const { return content_.back; }
    bool showsFront() const { return showsFront_; }
    bool turning() const { return turning_; }
    bool heartOn() const { return content_.heartOn; }

    // Starts a turn; nothing while one runs.
    void turn();
    // Shows the heart on or off on the card (both faces); the owner is not told.
    void setHeart(bool on);

    const Handle<Image>& shadow() const { return shadow_; }
    const Handle<Group>& card() const { return card_; }
    const Handle<Snapshot>& face() const { return face_; }
    // Inside the face's snapshot; null on an explanation card.
    const Handle<Image>& heart() const { return heart_; }
    const Handle<Rect>& heartArea() const { return heartArea_; }
    const Handle<Text>& frontText() const { return frontText_; }
    const Handle<Text>& backText() const { return backText_; }

  private:
    void build(ScrollView& list, double centreX);
    void listen(ScrollView& list);
    // True when the touch was handed to the list (it moved too far to be a tap).
    bool handOff(const TouchEvent& event, const Handle<ScrollView>& list) const;
    void onHeartReleased();
    void swapFaces();
    const Handle<Text>& showingText() const { return showsFront_ ? frontText_ : backText_; }

    Engine& engine_;
    OwnerScope& scope_;
    Content content_;
    bool showsFront_ = true;
    bool turning_ = false;
    double heartBlockedUntil_ = 0.0;  // engine time in ms

    Handle<Image> shadow_;
    Handle<Group> card_;
    Handle<Snapshot> face_;
    Handle<Image> heart_;
    Handle<Rect> heartArea_;
    Handle<Text> frontText_;
    Handle<Text> backText_;
};

}  // namespace maros
