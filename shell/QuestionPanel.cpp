/*
 * Builds a panel with a question board, four answer tiles and two marks, and deals a question's
 * answers onto the tiles in random order. build has to succeed first; setAnswerHandler then wires
 * the tiles' touches, and loadTheTest puts a question on them. The "right" field of the tiles is
 * the shared state: loadTheTest writes it, and isRight, rightTile and the touch handlers read it.
 */
#include "shell/QuestionPanel.h"

#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/tiled/TiledLayoutBuilder.h"
#include "shell/App.h"
#include "shell/PressTouch.h"
#include "shell/QuestionRecord.h"
#include "shell/systemalert.h"

namespace maros {

namespace {

constexpr std::string_view layoutName = "testinterface";
constexpr double pressedTileScale = 0.85;

Handle<Text> whiteText(Engine& engine, Group* parent, std::string_view content, double size,
                       double width) {
    TextOptions options;
    options.text = std::string(content);
    options.font = std::string(Text::systemFontBold);
    options.fontSize = size;
    options.width = width;
    options.align = TextAlign::Center;
    Handle<Text> text = engine.newText(parent, options);
    text->setFillColor(1, 1, 1);
    return text;
}

bool fieldIsTrue(const DisplayObject* object, std::string_view key) {
    const bool* value = object ? object->fieldAs<bool>(key) : nullptr;
    return value != nullptr && *value;
}

}  // namespace

QuestionPanel::QuestionPanel(App& app) : app_(app) {}

bool QuestionPanel::build(Group& parent, std::function<void()> afterAlert) {
    Engine& engine = app_.engine;
    auto built = loadAndBuildLayout(engine, layoutName, &parent);
    if (!built.ok()) {
        systemalert::layoutMissing(engine, layoutName, std::move(afterAlert));
        return false;
    }
    layout_ = built.value();
    const ScreenFit& fit = app_.globals.fit();
    app_.globals.scaleMap(*layout_.group());

    group_ = engine.newGroup(&parent);
    Group& panel = *group_;
    // Moves a picture from the layout into the panel, so that it travels with the panel. The order
    // of insertion is the drawing order: board, sh pictures, tiles, then the texts and marks
    // created later. A missing name is logged and the build goes on without that picture.
    auto take = [&](const std::string& name) -> DisplayObject* {
        DisplayObject* object = layout_.findObject(name);
        if (object == nullptr) {
            logError(layoutName, ": no object named ", name);
            return nullptr;
        }
        panel.insert(object->shared());
        return object;
    };
    const DisplayObject* board = take("questionTile");
    for (int i = 1; i <= tileCount; ++i) {
        take("sh" + std::to_string(i));
    }
    for (int i = 0; i < tileCount; ++i) {
        if (DisplayObject* tile = take("anTile" + std::to_string(i + 1))) {
            // False until a question is loaded, so rightTile gives -1 and the tiles refuse
            // touches.
            tile->setField("right", false);
            tiles_[static_cast<std::size_t>(i)] = tile->shared();
        }
    }

    const double boardY = board ? board->y : 0.0;
    questionText_ = whiteText(engine, &panel, "", 68, 900);
    questionText_->x = fit.W / 2;
    questionText_->y = boardY;
    questionText_->setField("typeq", std::string());
    counterText_ = whiteText(engine, &panel, "", 58, 0);
    counterText_->x = fit.W / 2;
    counterText_->y = boardY - 280;

    // The panel is anchored on the box of all its children, hidden ones included: the marks
    // wait on the first tile, inside the box of the pictures, so that a mark never moves the
    // panel.
    circle_ = engine.newImage(&panel, "GFX/interface/panel_maru.png");
    cross_ = engine.newImage(&panel, "GFX/interface/panel_batsu.png");
    for (Image* mark : {circle_.get(), cross_.get()}) {
        mark->alpha = 0;
        if (const DisplayObject* first = tile(0)) {
            mark->x = first->x;
            mark->y = first->y;
        }
    }

    // Above the marks, so that a mark covers its tile but not the tile's text.
    for (int i = 0; i < tileCount; ++i) {
        Handle<Text>& text = answerTexts_[static_cast<std::size_t>(i)];
        text = whiteText(engine, &panel, "", i == 0 ? 58 : 56, 0);
        if (const DisplayObject* tile = this->tile(i)) {
            text->x = tile->x;
            text->y = tile->y;
        }
    }

    // The panel is a group beside the scaled layout, so it needs its own scaling. This must come
    // before waitingX, which reads the panel's width and xScale.
    app_.globals.scaleMap(panel);
    panel.y = fit.H / 2 + 140 * fit.scaling;
    panel.x = waitingX();

    // Shifts only what stayed in the layout; the panel keeps the position set above.
    if (fit.screenRatio > 1.8) {
        layout_.group()->y += 69 * fit.scaling;
    }
    return true;
}

// Both functions are called without a check, so neither may be empty. The tile listeners capture
// this, so the panel must outlive them.
void QuestionPanel::setAnswerHandler(std::function<bool()> acceptingNow,
                                     std::function<void(int)> answer) {
    // Tiles answer only while a question is on them.
    auto accepting = [this, acceptingNow = std::move(acceptingNow)] {
        return rightTile() >= 0 && acceptingNow();
    };
    for (int i = 0; i < tileCount; ++i) {
        DisplayObject* object = tile(i);
        if (object == nullptr) {
            continue;
        }
        Handle<DisplayObject> handle = tiles_[static_cast<std::size_t>(i)];
        auto restore = [handle] {
            if (DisplayObject* t = handle.get()) {
                t->xScale = 1;
                t->yScale = 1;
            }
        };
        // accepting is asked at press and again at release, because its result can change while
        // the finger is down. On release restore runs first, so the tile returns to full size even
        // when the answer is no longer taken.
        PressTouch::attach(app_.engine, *object,
                           {[handle, accepting] {
                                if (!accepting()) {
                                    return false;
                                }
                                if (DisplayObject* t = handle.get()) {
                                    t->xScale = pressedTileScale;
                                    t->yScale = pressedTileScale;
                                }
                                return true;
                            },
                            [restore, accepting, answer, i] {
                                restore();
                                if (accepting()) {
                                    answer(i);
                                }
                            },
                            restore});
    }
}

void QuestionPanel::loadTheTest(const QuestionRecord& record, Random& random) {
    if (Text* question = questionText_.get()) {
        question->setText(record.questionJP);
        question->setField("typeq", record.qtype);
    }
    // A uniform permutation: each tile in turn takes one of the numbers still left.
    std::vector<int> numbers{1, 2, 3, 4};
    // The record's first answer is the correct one, hence the test for number 1 below.
    const std::array<const std::string*, tileCount> answers{&record.an1JP, &record.an2JP,
                                                            &record.an3JP, &record.an4JP};
    for (int i = 0; i < tileCount; ++i) {
        // If the first draw is 2, tile 0 shows answer 3 and {1, 2, 4} remain; a second draw of 0
        // gives tile 1 answer 1 and makes it the right one. The bound shrinks with the list, so
        // the last tile takes what is left.
        const int at = random.range(0, static_cast<int>(numbers.size()) - 1);
        const int number = numbers[static_cast<std::size_t>(at)];
        numbers.erase(numbers.begin() + at);
        if (Text* text = answerTexts_[static_cast<std::size_t>(i)].get()) {
            text->setText(*answers[static_cast<std::size_t>(number - 1)]);
        }
        if (DisplayObject* object = tile(i)) {
            // Written for wrong tiles too, so that the previous question's flag does not survive.
            object->setField("right", number == 1);
        }
    }
}

void QuestionPanel::setCounter(int k, int n) {
    if (Text* counter = counterText_.get()) {
        counter->setText(std::to_string(k) + "/" + std::to_string(n));
    }
}

bool QuestionPanel::isRight(int index) const {
    return fieldIsTrue(tile(index), "right");
}

int QuestionPanel::rightTile() const {
    for (int i = 0; i < tileCount; ++i) {
        if (isRight(i)) {
            return i;
        }
    }
    return -1;
}

std::string QuestionPanel::typeq() const {
    const std::string* value =
        questionText_ ? questionText_->fieldAs<std::string>("typeq") : nullptr;
    return value ? *value : std::string();
}

void QuestionPanel::showCircle(int index) {
    const DisplayObject* object = tile(index);
    // An index outside the tiles gives a null object, and the mark stays as it is.
    if (Image* mark = circle_.get(); mark && object) {
        mark->x = object->x;
        mark->y = object->y;
        mark->alpha = 1;
    }
}

void QuestionPanel::showCross(int index) {
    const DisplayObject* object = tile(index);
    if (Image* mark = cross_.get(); mark && object) {
        mark->x = object->x;
        mark->y = object->y;
        mark->alpha = 1;
    }
}

double QuestionPanel::restingX() const {
    return app_.globals.fit().W / 2;
}

// Just past the right edge: with a fit width of 1000, a panel 800 wide at xScale 0.5 has a half
// width of 200 and waits at 1200.
double QuestionPanel::waitingX() const {
    const Group* panel = group_.get();
    const double halfWidth = panel ? panel->width() * panel->xScale / 2 : 0.0;
    return app_.globals.fit().W + halfWidth;
}

double QuestionPanel::leavingX() const {
    return -app_.globals.fit().W;
}

// build does not take this button into the panel, so it stays put while the panel slides.
DisplayObject* QuestionPanel::backButton() const {
    return layout_.findObject("backBTN");
}

DisplayObject* QuestionPanel::tile(int index) const {
    if (index < 0 || index >= tileCount) {
        return nullptr;
    }
    return tiles_[static_cast<std::size_t>(index)].get();
}

const Handle<Text>& QuestionPanel::answerText(int index) const {
    // The function returns a reference, so an index out of range needs an empty handle that
    // outlives the call.
    static const Handle<Text> none;
    if (index < 0 || index >= tileCount) {
        return none;
    }
    return answerTexts_[static_cast<std::size_t>(index)];
}

}  // namespace maros
