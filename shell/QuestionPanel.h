#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/display/Handle.h"
#include "engine/tiled/TiledLayout.h"

namespace maros {

class App;
class DisplayObject;
class Group;
class Image;
class Random;
class Text;
struct QuestionRecord;

// The question panel of the four-choice screens, from the layout "testinterface": one group
// of the question board, four answer tiles with their shadows, the question, the counter, the
// answer texts and the circle and cross marks. The layout itself keeps the background and the
// back button with its shadow.
//
// The panel group holds its pictures in layout units and is fitted like a layout (anchored on
// its children, scaled by the layout factor). Its x positions are content units: it rests at
// W / 2, waits just beyond the right edge and leaves to -W; its y is H / 2 + 50 x scaling.
//
// Each tile carries the field "right" (bool): true on the tile showing the right answer. The
// question text carries "typeq" (std::string), the category key of the question shown.
class QuestionPanel {
  public:
    static constexpr int tileCount = 4;

    explicit QuestionPanel(App& app);

    // Builds the layout into `parent`, fits it, and builds the panel group above it at its
    // waiting position. On a tall screen the back button is lowered by 30 x scaling. False
    // when the layout does not load (logged, and the player is told; afterAlert runs once the
    // alert is closed).
    bool build(Group& parent, std::function<void()> afterAlert = {});

    // Tile touches: a press while `accepting` shrinks the tile to 0.85 and holds the touch; its
    // release restores scale 1 and, if still accepting, answers with the tile (0 to 3). A
    // press while not accepting, or before the first question is on the panel, does nothing
    // at all. A cancelled touch only restores the tile.
    void setAnswerHandler(std::function<bool()> accepting, std::function<void(int)> answer);

    // Fills the panel with a record: the question and its typeq, and the four answers over the
    // tiles in a uniformly random order, the tile with an1JP marked right.
    void loadTheTest(const QuestionRecord& record, Random& random);
    // "k/n"
    void setCounter(int k, int n);

    bool isRight(int tile) const;
    // The tile marked right, or -1 before the first question.
    int rightTile() const;
    std::string typeq() const;

    // Puts a mark on a tile's centre at alpha 1.
    void showCircle(int tile);
    void showCross(int tile);

    double restingX() const;
    // W + half the panel's current width.
    double waitingX() const;
    double leavingX() const;

    const TiledLayout& layout() const { return layout_; }
    DisplayObject* backButton() const;
    const Handle<Group>& group() const { return group_; }
    DisplayObject* tile(int index) const;
    const Handle<Text>& questionText() const { return questionText_; }
    const Handle<Text>& counterText() const { return counterText_; }
    const Handle<Text>& answerText(int index) const;
    const Handle<Image>& circle() const { return circle_; }
    const Handle<Image>& cross() const { return cross_; }

  private:
    App& app_;
    TiledLayout layout_;
    Handle<Group> group_;
    std::array<Handle<DisplayObject>, tileCount> tiles_;
    Handle<Text> questionText_;
    Handle<Text> counterText_;
    std::array<Handle<Text>, tileCount> answerTexts_;
    Handle<Image> circle_;
    Handle<Image> cross_;
};

}  // namespace maros
