/*
 * Turns text commands into touches, typing and checks on a running engine, and reports what is on
 * its screen. A command line is split into words, checked, then passed to the method that does the
 * work; scenario code can call those methods directly. Touches go through one sender, which queues
 * the event, remembers where the finger is and runs a frame so that the app reacts before the next
 * step. Objects are looked up by name or text in the live display tree, front to back for names. A
 * second group of helpers walks that tree to produce either flat records of boxes, alpha and
 * touchability, or a JSON dump. Failures come back as messages of what was expected and found, and
 * a script stops at the first one.
 */
#include "engine/driver/Driver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <istream>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SystemUi.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/display/TextRenderer.h"
#include "engine/display/TextureCache.h"
#include "engine/display/TouchRouter.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/JsonParse.h"
#include "engine/storage/Utf8.h"

namespace maros {

namespace {

using Json = nlohmann::ordered_json;

// Strips spaces, tabs and a carriage return from both ends; a text of nothing else gives an empty
// string. Once a first kept character is found a last one must exist too, so the length below
// cannot wrap.
std::string trim(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) {
        return {};
    }
    const auto end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

// Reads the whole text as one finite number. "12px" is refused because strtod stops at the "p",
// "1e999" because it overflows to infinity, and "nan" because it is not finite.
std::optional<double> number(const std::string& text) {
    // strtod would read an empty text as 0 and stop at its terminator, which the test below would
    // take for a number.
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == nullptr || *end != '\0' || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Limits of the driver's numbers: a day of virtual time, and coordinates a million units from
// the content area's origin. A number beyond them is refused, never wrapped or clamped.
constexpr double maxMs = 24.0 * 60 * 60 * 1000;
constexpr double maxCoordinate = 1e6;

// Gives nothing when the value lies in the range, both ends included, and the message otherwise.
// NaN fails both comparisons and so is reported. The stream writes six significant digits, so
// 90000000 ms against the day's limit reads "from 0 to 8.64e+07, found 9e+07".
std::optional<std::string> outOfRange(double value, double low, double high, const char* what) {
    if (value >= low && value <= high) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << "expected " << what << " from " << low << " to " << high << ", found " << value;
    return text.str();
}

// A command line taken apart. Arguments are words without spaces, or texts in double quotes
// ("my name"), in which \" and \\ stand for a quote and a backslash. '#' outside quotes starts
// a comment; a trailing '\r' (a script written with CRLF) is not part of the line.
struct CommandLine {
    // Empty for a blank or comment-only line, which run takes as success.
    std::string command;
    std::vector<std::string> args;
    // What follows the command and the one space after it, up to a comment, as written.
    std::string verbatim;
    // Set when a quoted text is not closed; the command is already filled in by then, but args may
    // be incomplete.
    std::optional<std::string> error;
};

// Works in two passes: the first finds where a comment starts, the second cuts the rest into
// words. For example, tap "a #1" # go gives the command tap, the one argument a #1, and a verbatim
// part that still has its quotes and the space before the comment.
CommandLine splitLine(std::string_view raw) {
    CommandLine line;
    if (raw.ends_with('\r')) {
        raw.remove_suffix(1);
    }
    // The comment: the first '#' outside quotes.
    bool quoted = false;
    std::size_t end = raw.size();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Inside quotes the character after a backslash is skipped, so an escaped quote does not
        // end the quoted part and expose a later '#' as a comment.
        if (quoted && raw[i] == '\\') {
            ++i;
        } else if (raw[i] == '"') {
            quoted = !quoted;
        } else if (raw[i] == '#' && !quoted) {
            end = i;
            break;
        }
    }
    const std::string_view text = raw.substr(0, end);
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos) {
        return line;
    }
    // A command with no arguments runs to the end of the line: find_first_of then gives npos,
    // which min turns into the text's size.
    const std::size_t commandEnd = std::min(text.find_first_of(" \t", i), text.size());
    line.command = std::string(text.substr(i, commandEnd - i));
    if (commandEnd < text.size()) {
        // Just one separator is dropped. With three spaces after type, two stay in the verbatim
        // part and are typed.
        line.verbatim = std::string(text.substr(commandEnd + 1));
    }
    for (i = commandEnd; i < text.size();) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        std::string arg;
        if (text[i] == '"') {
            bool closed = false;
            for (++i; i < text.size(); ++i) {
                if (text[i] == '\\' && i + 1 < text.size()) {
                    // The backslash goes and the character after it is kept, so \" adds a quote
                    // without closing the text.
                    arg += text[++i];
                } else if (text[i] == '"') {
                    closed = true;
                    // Steps past the closing quote so that it does not open another text on the
                    // next round. No space is needed after it: "a"b gives the two arguments a and
                    // b.
                    ++i;
                    break;
                } else {
                    arg += text[i];
                }
            }
            if (!closed) {
                line.error = "expected a closing quote, found the end of the line";
                return line;
            }
        } else {
            // In an unquoted word a quote or backslash is an ordinary character; a quote opens a
            // text just at the start of an argument.
            while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
                arg += text[i++];
            }
        }
        line.args.push_back(std::move(arg));
    }
    return line;
}

// The text argument of type, expect and shot: one quoted text, or else the words as written.
std::string textArgument(const std::string& verbatim, const std::vector<std::string>& args,
                         bool keepSpaces) {
    const std::size_t first = verbatim.find_first_not_of(" \t");
    // Both tests are needed. The leading quote tells a quoted text from a single plain word, and
    // the count of one rules out a line such as "a" b, which is taken as written, quotes included.
    if (first != std::string::npos && verbatim[first] == '"' && args.size() == 1) {
        return args[0];
    }
    return keepSpaces ? verbatim : trim(verbatim);
}

// Climbs from the object to the root, since a hidden or fully transparent ancestor hides all that
// is below it. Position and clipping are not looked at, so an object beyond the screen's edge
// still counts as shown.
bool shownOnScreen(const DisplayObject& object) {
    for (const DisplayObject* o = &object; o != nullptr; o = o->parent()) {
        if (!o->visible || !(o->alpha > 0.0) || o->isRemoved()) {
            return false;
        }
    }
    return true;
}

// Searches children from last to first, because later ones are drawn over earlier ones, and looks
// inside a group before testing the group itself, because its children are drawn over it. With two
// visible objects of the same name, the one drawn later wins. The group passed in is not tested,
// so the root cannot be found by name.
DisplayObject* frontMostNamed(const Group& group, std::string_view name) {
    const auto& children = group.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DisplayObject& child = **it;
        if (child.kind() == DisplayKind::Group) {
            if (DisplayObject* found = frontMostNamed(static_cast<Group&>(child), name)) {
                return found;
            }
        }
        if (child.name == name && shownOnScreen(child)) {
            return &child;
        }
    }
    return nullptr;
}

// Gathers the visible texts in drawing order, back to front. Hidden groups are still entered;
// their texts drop out because shownOnScreen checks the ancestors.
void collectTexts(const Group& group, std::vector<const Text*>& out) {
    for (const auto& child : group.children()) {
        if (child->kind() == DisplayKind::Group) {
            collectTexts(static_cast<const Group&>(*child), out);
        } else if (child->kind() == DisplayKind::Text && shownOnScreen(*child)) {
            out.push_back(static_cast<const Text*>(child.get()));
        }
    }
}

// The part two boxes share: {0, 0, 10, 10} and {5, -5, 20, 5} give {5, 0, 10, 5}. An empty input
// gives an empty box at once, so its edges do not enter the min and max. Boxes that lie apart come
// out with a minimum above the maximum.
Bounds intersection(const Bounds& a, const Bounds& b) {
    Bounds cut;
    if (a.empty() || b.empty()) {
        return cut;
    }
    cut.xMin = std::max(a.xMin, b.xMin);
    cut.yMin = std::max(a.yMin, b.yMin);
    cut.xMax = std::min(a.xMax, b.xMax);
    cut.yMax = std::min(a.yMax, b.yMax);
    return cut;
}

// The content box of a local box of `object`.
Bounds toContent(const DisplayObject& object, const Bounds& local) {
    return object.contentTransform().apply(local);
}

// One box per line of the text, as wide as the line's glyph advances, placed as the text
// renderer places it inside the text's box.
// Whether a line shows no glyph: ASCII blanks and ideographic spaces (U+3000) only.
bool blankLine(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The ideographic space takes three bytes in UTF-8: two are skipped here and the third by
        // the loop. Near the end of the line compare sees fewer than three bytes and finds them
        // unequal.
        if (line.compare(i, 3, "\xE3\x80\x80") == 0) {
            // Without this skip the two remaining bytes would be tested alone and could make the
            // line count as not blank.
            i += 2;
        } else if (!std::isspace(static_cast<unsigned char>(line[i]))) {
            // The cast above matters for other UTF-8 text, whose bytes may be negative as char, a
            // value isspace must not be given.
            return false;
        }
    }
    return true;
}

std::vector<Bounds> lineBoxes(const Text& text, TextRenderer& renderer, const Bounds& clip) {
    std::vector<Bounds> boxes;
    const Bounds local = text.localBounds();
    if (local.empty()) {
        return boxes;
    }
    const double lineHeight = renderer.lineHeight(text.font(), text.fontSize());
    // Starts one line above the box so that the step at the head of the loop puts the first line
    // at yMin. Stepping there also lets blank lines take up their height before they are skipped:
    // lines "a", "" and "b" at a height of 20 get boxes at 0 and 40.
    double top = local.yMin - lineHeight;
    for (const std::string& line : text.lines()) {
        top += lineHeight;
        if (blankLine(line)) {
            continue;
        }
        // The measured width is capped at the text's own box, which keeps the left edge below from
        // moving out of the box for centred and right-aligned lines.
        const double width =
            std::min(renderer.measure(text.font(), text.fontSize(), line), local.width());
        double left = local.xMin;
        if (text.align() == TextAlign::Center) {
            left += (local.width() - width) / 2;
        } else if (text.align() == TextAlign::Right) {
            left += local.width() - width;
        }
        if (width > 0.0) {
            // A line with glyphs is added even when the clip leaves nothing of it, so an entry in
            // the list does not prove that the line can be seen.
            boxes.push_back(
                intersection(toContent(text, {left, top, left + width, top + lineHeight}), clip));
        }
    }
    return boxes;
}

// What a group hands down to its children. Each group builds its own copy, so nothing one child
// does affects its siblings. The defaults are the state above the root.
struct WalkState {
    double alpha = 1.0;
    bool shown = true;
    // Once an ancestor sets this it stays true for the whole subtree, whatever the objects below
    // say.
    bool hitTestable = false;
    Bounds clip;  // content box the object may draw in
    int parent = -1;
};

// What stays the same through one walk. It holds references, so the renderer and the output list
// must outlive it.
struct Walk {
    TextRenderer& texts;
    // Gives a picture's drawn part as fractions of its size. Passing it as a function lets these
    // free helpers use the driver's private cache.
    std::function<Bounds(const std::string&)> pictureInk;
    std::vector<DrawnObject>& out;
};

// Uses the bounds and lines already stored in the entry, so walk must fill those first.
Bounds inkOf(const DrawnObject& entry, const Walk& walk, const Bounds& clip) {
    const DisplayObject& object = *entry.object;
    switch (object.kind()) {
        case DisplayKind::Group:
            return {};
        case DisplayKind::Text: {
            Bounds box;
            for (const Bounds& line : entry.lines) {
                box.add(line);
            }
            return box;
        }
        case DisplayKind::Image: {
            const auto& image = static_cast<const Image&>(object);
            const Bounds local = image.localBounds();
            // The fractions below are laid over an upright local box, which does not fit a picture
            // whose corners are moved; such a picture counts with its whole bounds.
            if (!image.corners.flat() || local.empty()) {
                return entry.bounds;
            }
            const Bounds part = walk.pictureInk(image.path());
            if (part.empty()) {
                return {};
            }
            // Scales the fractions to the image's local box: for a box from -50 to 50, a part from
            // 0.25 to 0.75 covers -25 to 25.
            const Bounds drawn{
                local.xMin + part.xMin * local.width(), local.yMin + part.yMin * local.height(),
                local.xMin + part.xMax * local.width(), local.yMin + part.yMax * local.height()};
            return intersection(toContent(image, drawn), clip);
        }
        default:
            return entry.bounds;
    }
}

// Adds the object, then its children in order, so a parent's index is lower than those of its
// children and the list runs back to front.
void walk(const DisplayObject& object, const WalkState& above, const Walk& walker) {
    std::vector<DrawnObject>& out = walker.out;
    // Leaves out the whole subtree, not just this object.
    if (object.isRemoved()) {
        return;
    }
    DrawnObject entry;
    entry.object = const_cast<DisplayObject*>(&object);
    entry.parent = above.parent;
    // Alphas multiply down the tree: a child at 0.5 in a group at 0.5 is recorded at 0.25.
    entry.alpha = above.alpha * object.alpha;
    entry.shown = above.shown && object.visible && object.alpha > 0.0;
    const bool hitTestable = above.hitTestable || object.isHitTestable;
    // A hidden object with a listener still counts as touchable when it or an ancestor is
    // hit-testable.
    entry.touchable = object.hasTouchListener() && (entry.shown || hitTestable);
    entry.bounds = intersection(object.contentBounds(), above.clip);
    if (object.kind() == DisplayKind::Text) {
        entry.lines = lineBoxes(static_cast<const Text&>(object), walker.texts, above.clip);
    }
    entry.ink = inkOf(entry, walker, above.clip);
    // Taken before the entry is added, so it is the entry's own position and the parent index for
    // its children.
    const int index = static_cast<int>(out.size());
    out.push_back(std::move(entry));
    if (object.kind() != DisplayKind::Group) {
        return;
    }
    const auto& group = static_cast<const Group&>(object);
    WalkState inside;
    // Read from the list because the entry was moved into it. The index is kept rather than a
    // reference, since adding children may reallocate the list.
    inside.alpha = out[static_cast<std::size_t>(index)].alpha;
    inside.shown = out[static_cast<std::size_t>(index)].shown;
    inside.hitTestable = hitTestable;
    // A group's clip box is in its own coordinates, so it is converted before it is cut with the
    // one inherited. Clips can thus shrink but not grow on the way down.
    inside.clip = group.clip ? intersection(above.clip, toContent(group, *group.clip)) : above.clip;
    inside.parent = index;
    for (const auto& child : group.children()) {
        walk(*child, inside, walker);
    }
}

// Writes the object and, for a group, its whole subtree. Position, scale and rotation are the
// object's own values, while bounds are in content units. Hidden objects are written too, with
// visible and alpha to tell them apart. The keys layoutType, bounds and touch are left out when
// there is nothing to say.
Json dumpObject(const DisplayObject& object) {
    Json node;
    node["type"] = object.kindName();
    node["name"] = object.name;
    if (!object.type.empty()) {
        node["layoutType"] = object.type;
    }
    node["x"] = object.x;
    node["y"] = object.y;
    node["xScale"] = object.xScale;
    node["yScale"] = object.yScale;
    node["rotation"] = object.rotation;
    node["alpha"] = object.alpha;
    node["visible"] = object.visible;
    const Bounds b = object.contentBounds();
    if (!b.empty()) {
        node["bounds"] = {b.xMin, b.yMin, b.xMax, b.yMax};
    }
    if (object.hasTouchListener()) {
        node["touch"] = true;
    }
    if (object.kind() == DisplayKind::Text) {
        node["text"] = static_cast<const Text&>(object).text();
    } else if (object.kind() == DisplayKind::Image) {
        node["path"] = static_cast<const Image&>(object).path();
    } else if (object.kind() == DisplayKind::Group) {
        Json children = Json::array();
        for (const auto& child : static_cast<const Group&>(object).children()) {
            children.push_back(dumpObject(*child));
        }
        node["children"] = std::move(children);
    }
    return node;
}

}  // namespace

// Keeps a reference, so the engine must outlive the driver.
Driver::Driver(Engine& engine) : engine_(engine) {}

// Waits for the next frame time on the engine's clock before running each frame. A count of 0 runs
// nothing.
void Driver::frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine_.clock().waitUntil(engine_.clock().nowMs() + Engine::frameMs);
        engine_.frame(!engine_.headless());
    }
}

// The touch methods all end up here. The event must be queued before the frame runs, or the app
// would react to it one frame late.
void Driver::send(TouchPhase phase, double x, double y) {
    TouchEvent event;
    event.id = touchId;
    event.phase = phase;
    event.x = x;
    event.y = y;
    engine_.touch().queue(event);
    // Kept so that tap, release and cancel can end the touch where the finger last was.
    lastX_ = x;
    lastY_ = y;
    pressed_ = phase == TouchPhase::Began || phase == TouchPhase::Moved;
    frames(1);
}

DisplayObject* Driver::findVisible(std::string_view name) const {
    return frontMostNamed(engine_.stage().root(), name);
}

// The list starts with the root, whose parent is -1. Boxes are computed at the time of the call,
// so the list goes out of date once another frame runs.
std::vector<DrawnObject> Driver::drawnObjects() const {
    std::vector<DrawnObject> out;
    WalkState top;
    // Nothing is clipped at the root: objects beyond the screen keep their whole box.
    top.clip = {-1e12, -1e12, 1e12, 1e12};
    const Walk walker{engine_.texts(), [this](const std::string& path) { return pictureInk(path); },
                      out};
    walk(engine_.stage().root(), top, walker);
    return out;
}

// Works out each path once and keeps the answer, since a walk may ask for the same picture many
// times. A picture file that changes later is not read again.
Bounds Driver::pictureInk(const std::string& path) const {
    if (auto known = inks_.find(path); known != inks_.end()) {
        return known->second;
    }
    // The whole picture, which stands if loading or converting fails; that answer is cached as
    // well.
    Bounds part{0, 0, 1, 1};
    const std::filesystem::path file = engine_.textures().resourceDir() / path;
    if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
        // Converting to one format puts alpha in the top byte of a 32-bit pixel whatever the
        // file's own format.
        if (SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
            Bounds seen;
            SDL_LockSurface(pixels);
            for (int y = 0; y < pixels->h; ++y) {
                // Rows are found by pitch in bytes, as a row may be padded beyond its width in
                // pixels.
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
                for (int x = 0; x < pixels->w; ++x) {
                    // 32 of 256 alpha levels is the 1/8 limit, so 32 counts as drawn and 31 does
                    // not.
                    if ((row[x] >> 24) >= 32) {
                        seen.add(x, y);
                        // Adds the pixel's far corner as well, so that a lone pixel at (3, 4)
                        // covers 3 to 4 by 4 to 5 instead of a box with no size.
                        seen.add(x + 1, y + 1);
                    }
                }
            }
            SDL_UnlockSurface(pixels);
            // Turned into fractions while the surface still exists, as its size is needed. In a
            // picture 200 wide, pixels seen from 50 to 150 give 0.25 to 0.75.
            part = seen.empty() ? Bounds{}
                                : Bounds{seen.xMin / pixels->w, seen.yMin / pixels->h,
                                         seen.xMax / pixels->w, seen.yMax / pixels->h};
            SDL_FreeSurface(pixels);
        }
        SDL_FreeSurface(loaded);
    }
    inks_.emplace(path, part);
    return part;
}

Bounds Driver::visibleArea() const {
    const ScreenMetrics& m = engine_.metrics();
    // An origin of -40 with a visible width of 400 gives -40 to 360, so the area may start at
    // negative coordinates.
    return {m.screenOriginX, m.screenOriginY, m.screenOriginX + m.visibleWidth,
            m.screenOriginY + m.visibleHeight};
}

Bounds Driver::safeArea() const {
    const ScreenMetrics& m = engine_.metrics();
    const Bounds visible = visibleArea();
    return {visible.xMin + m.leftInset, visible.yMin + m.topInset, visible.xMax - m.rightInset,
            visible.yMax - m.bottomInset};
}

// Writes x and y on success alone. The centre is that of the whole content box, so for an object
// partly off screen it may lie outside the visible area.
Driver::Outcome Driver::centreOf(std::string_view name, double& x, double& y) const {
    DisplayObject* object = findVisible(name);
    if (object == nullptr) {
        // A second search by name that does not ask for visibility, so the message can tell a
        // hidden object from a missing one.
        const DisplayObject* hidden = engine_.stage().root().findByName(name);
        return "expected a visible object named '" + std::string(name) + "', found " +
               (hidden != nullptr ? "only hidden ones" : "none");
    }
    const Bounds b = object->contentBounds();
    if (b.empty()) {
        return "expected '" + std::string(name) + "' to have a size, found an empty " +
               object->kindName();
    }
    x = (b.xMin + b.xMax) / 2.0;
    y = (b.yMin + b.yMax) / 2.0;
    return std::nullopt;
}

// Converts the time to frames of 1000/60 ms, rounding up: 10 ms is 0.6 of a frame and runs 1, 100
// ms runs 6, and 0 runs none. The range is checked before the cast to int; the longest time, a
// day, is 5,184,000 frames.
Driver::Outcome Driver::wait(double ms) {
    // Written as a negation so that NaN is refused along with negative times.
    if (!(ms >= 0.0)) {
        return "expected a time of 0 ms or more, found " + std::to_string(ms);
    }
    if (Outcome e = outOfRange(ms, 0.0, maxMs, "a time in ms")) {
        return e;
    }
    // A whole number of frames; a time just above a frame boundary (rounding) does not add one.
    frames(static_cast<int>(std::ceil(ms / Engine::frameMs - 1e-6)));
    return std::nullopt;
}

// Takes two frames: press runs one after the touch begins, and the end runs another. The touch
// ends where it began, even if the object moved or vanished in between.
Driver::Outcome Driver::tap(std::string_view name) {
    if (Outcome error = press(name)) {
        return error;
    }
    send(TouchPhase::Ended, lastX_, lastY_);
    return std::nullopt;
}

// The centre is found once, before the event is sent; an unknown or hidden name fails without
// running a frame.
Driver::Outcome Driver::press(std::string_view name) {
    double x = 0.0;
    double y = 0.0;
    if (Outcome error = centreOf(name, x, y)) {
        return error;
    }
    send(TouchPhase::Began, x, y);
    return std::nullopt;
}

Driver::Outcome Driver::release() {
    // Set by a began or moved event and cleared by an ended or cancelled one, so a release
    // straight after a tap fails.
    if (!pressed_) {
        return std::string("expected a touch in progress (press first), found none");
    }
    send(TouchPhase::Ended, lastX_, lastY_);
    return std::nullopt;
}

Driver::Outcome Driver::cancel() {
    if (!pressed_) {
        return std::string("expected a touch in progress (press first), found none");
    }
    send(TouchPhase::Cancelled, lastX_, lastY_);
    return std::nullopt;
}

// Checks both coordinates and the phase before anything is sent. It does not ask for a touch in
// progress, so a moved or ended event may be sent on its own.
Driver::Outcome Driver::touch(double x, double y, std::string_view phase) {
    for (double v : {x, y}) {
        if (Outcome e = outOfRange(v, -maxCoordinate, maxCoordinate, "a coordinate")) {
            return e;
        }
    }
    TouchPhase value;
    if (phase == "began") {
        value = TouchPhase::Began;
    } else if (phase == "moved") {
        value = TouchPhase::Moved;
    } else if (phase == "ended") {
        value = TouchPhase::Ended;
    } else if (phase == "cancelled") {
        value = TouchPhase::Cancelled;
    } else {
        return "expected a phase began, moved, ended or cancelled, found '" + std::string(phase) +
               "'";
    }
    send(value, x, y);
    return std::nullopt;
}

// All arguments are checked before the touch begins, so a refused drag leaves no finger down. The
// path is fixed from the object's centre at the start and does not follow the object if it moves.
Driver::Outcome Driver::drag(std::string_view name, double dx, double dy, double ms) {
    double x = 0.0;
    double y = 0.0;
    if (Outcome error = centreOf(name, x, y)) {
        return error;
    }
    if (!(ms >= 0.0)) {
        return "expected a time of 0 ms or more, found " + std::to_string(ms);
    }
    if (Outcome e = outOfRange(ms, 0.0, maxMs, "a time in ms")) {
        return e;
    }
    for (double v : {dx, dy}) {
        if (Outcome e = outOfRange(v, -maxCoordinate, maxCoordinate, "a distance")) {
            return e;
        }
    }
    send(TouchPhase::Began, x, y);
    // At least one move is sent, even for 0 ms. With 100 ms and dx 60 there are 6 moves, 10 units
    // apart, and the drag takes 8 frames with its begin and end.
    const int steps = std::max(1, static_cast<int>(std::ceil(ms / Engine::frameMs - 1e-6)));
    for (int i = 1; i <= steps; ++i) {
        // Computed from the step number rather than added up, so t is exactly 1 at the last step
        // and the final move lands where the touch ends.
        const double t = static_cast<double>(i) / steps;
        send(TouchPhase::Moved, x + dx * t, y + dy * t);
    }
    send(TouchPhase::Ended, x + dx, y + dy);
    return std::nullopt;
}

Driver::Outcome Driver::type(std::string_view text) {
    SystemUi* ui = engine_.systemUi();
    if (ui == nullptr) {
        return std::string("expected a text field to type into, found no system interface");
    }
    // A script may hold any bytes; what reaches the app is UTF-8.
    Outcome result = ui->typeText(utf8Repaired(text));
    // Runs whether or not the text was accepted; the result was taken before the frame and is
    // returned unchanged.
    frames(1);
    return result;
}

Driver::Outcome Driver::submit() {
    SystemUi* ui = engine_.systemUi();
    if (ui == nullptr) {
        return std::string("expected a text field to submit, found no system interface");
    }
    Outcome result = ui->submitText();
    frames(1);
    return result;
}

Driver::Outcome Driver::alert(int index) {
    SystemUi* ui = engine_.systemUi();
    if (ui == nullptr) {
        return std::string("expected an open alert, found no system interface");
    }
    // The number is passed on as given; run accepts numbers from 1 and does not shift them to
    // start at 0.
    Outcome result = ui->pressAlertButton(index);
    frames(1);
    return result;
}

// Compares the whole name with the scene that is current now; it runs no frames, so a script must
// wait for a scene change first.
Driver::Outcome Driver::expectScene(std::string_view name) {
    const std::string& current = engine_.scenes().currentSceneName();
    if (current != name) {
        return "expected scene '" + std::string(name) + "', found " +
               (current.empty() ? std::string("no scene") : "'" + current + "'");
    }
    return std::nullopt;
}

// Passes when one visible text contains the wanted words, with the same letter case. Words spread
// over two text objects do not match. An empty text would match any visible text, but run turns it
// away earlier.
Driver::Outcome Driver::expectText(std::string_view text) {
    std::vector<const Text*> texts;
    collectTexts(engine_.stage().root(), texts);
    std::string found;
    for (const Text* t : texts) {
        if (t->text().find(text) != std::string::npos) {
            return std::nullopt;
        }
        // Keeps the failure message short. The size is tested before a text is added, so the last
        // one added may run past 400 bytes.
        if (found.size() < 400) {
            found += (found.empty() ? "" : ", ") + ("\"" + t->text() + "\"");
        }
    }
    return "expected a visible text showing \"" + std::string(text) + "\", found " +
           (texts.empty() ? std::string("no visible text") : found);
}

// Unlike expectText this needs the whole title, not a part of it.
Driver::Outcome Driver::expectAlert(std::string_view title) {
    SystemUi* ui = engine_.systemUi();
    if (ui == nullptr) {
        return "expected an alert titled \"" + std::string(title) + "\", found no system interface";
    }
    const std::optional<AlertInfo> open = ui->openAlert();
    if (!open) {
        return "expected an alert titled \"" + std::string(title) + "\", found no open alert";
    }
    if (open->title != title) {
        return "expected an alert titled \"" + std::string(title) + "\", found \"" + open->title +
               "\"";
    }
    return std::nullopt;
}

Driver::Outcome Driver::shot(const std::filesystem::path& file) {
    if (std::optional<std::string> error = engine_.savePng(file)) {
        return "expected to write the frame to " + file.string() + ", found: " + *error;
    }
    return std::nullopt;
}

std::string Driver::dumpJson() {
    Json state;
    state["scene"] = engine_.scenes().currentSceneName();
    state["time"] = engine_.timeMs();
    // Stays null in the dump when there is no system interface or no open alert.
    Json alert = nullptr;
    if (SystemUi* ui = engine_.systemUi()) {
        if (std::optional<AlertInfo> open = ui->openAlert()) {
            alert = {
                {"title", open->title}, {"message", open->message}, {"buttons", open->buttons}};
        }
    }
    state["alert"] = alert;
    const Bounds visible = visibleArea();
    const Bounds safe = safeArea();
    // nlohmann reads a list of pairs that start with a string as an object, and the lists of four
    // numbers as arrays, so this becomes two named boxes.
    state["screen"] = {{"visible", {visible.xMin, visible.yMin, visible.xMax, visible.yMax}},
                       {"safe", {safe.xMin, safe.yMin, safe.xMax, safe.yMax}}};
    for (const auto& [key, section] : engine_.dumpSections()) {
        // A section without a function is written as JSON null.
        const std::string text = section ? section() : std::string("null");
        Result<Json> parsed = parseOrderedJson(text, key);
        // A section whose text does not parse is kept as a plain string, so one bad section does
        // not lose the rest of the dump.
        state[key] = parsed ? std::move(*parsed) : Json(text);
    }
    state["tree"] = dumpObject(engine_.stage().root());
    // Texts come from many places (the question bank among them); a byte that is not UTF-8
    // is written as U+FFFD rather than failing the whole dump.
    return state.dump(2, ' ', false, Json::error_handler_t::replace);
}

Driver::Outcome Driver::dump(const std::filesystem::path& file) {
    // Any earlier content is replaced, and binary mode keeps line ends the same on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        return "expected to write the dump to " + file.string() + ", found it cannot be opened";
    }
    out << dumpJson() << '\n';
    if (!out.good()) {
        return "expected to write the dump to " + file.string() + ", found a write error";
    }
    return std::nullopt;
}

// Splits the line, lets an empty command pass, reports a quoting error, then picks the method by
// name. Argument counts and numbers are checked here, ranges mostly in the methods, so that direct
// callers get those checks too.
Driver::Outcome Driver::run(std::string_view rawLine) {
    const CommandLine parsed = splitLine(rawLine);
    const std::string& command = parsed.command;
    if (command.empty()) {
        return std::nullopt;
    }
    if (parsed.error) {
        return *parsed.error;
    }
    const std::vector<std::string>& args = parsed.args;
    // Must pass before numberArg is used, as that indexes args without checking their count.
    auto needs = [&](std::size_t count, const char* form) -> Outcome {
        if (args.size() != count) {
            return "expected '" + std::string(form) + "', found '" + trim(rawLine) + "'";
        }
        return std::nullopt;
    };
    auto numberArg = [&](std::size_t i, double& out) -> Outcome {
        std::optional<double> value = number(args[i]);
        if (!value) {
            return "expected a number, found '" + args[i] + "'";
        }
        out = *value;
        return std::nullopt;
    };

    if (command == "wait") {
        double ms = 0.0;
        if (Outcome e = needs(1, "wait MS"))
            return e;
        if (Outcome e = numberArg(0, ms))
            return e;
        return wait(ms);
    }
    if (command == "tap" || command == "press") {
        if (Outcome e = needs(1, command == "tap" ? "tap NAME" : "press NAME"))
            return e;
        return command == "tap" ? tap(args[0]) : press(args[0]);
    }
    if (command == "release" || command == "cancel") {
        if (Outcome e = needs(0, command.c_str()))
            return e;
        return command == "release" ? release() : cancel();
    }
    if (command == "touch") {
        double x = 0.0;
        double y = 0.0;
        if (Outcome e = needs(3, "touch X Y PHASE"))
            return e;
        if (Outcome e = numberArg(0, x))
            return e;
        if (Outcome e = numberArg(1, y))
            return e;
        return touch(x, y, args[2]);
    }
    if (command == "drag") {
        double dx = 0.0;
        double dy = 0.0;
        double ms = 0.0;
        if (Outcome e = needs(4, "drag NAME DX DY MS"))
            return e;
        if (Outcome e = numberArg(1, dx))
            return e;
        if (Outcome e = numberArg(2, dy))
            return e;
        if (Outcome e = numberArg(3, ms))
            return e;
        return drag(args[0], dx, dy, ms);
    }
    // The argument count is not checked: unquoted words are typed with their spacing, and a bare
    // type hands on an empty text.
    if (command == "type") {
        // Spaces before and after the text are typed too.
        return type(textArgument(parsed.verbatim, args, true));
    }
    if (command == "submit") {
        if (Outcome e = needs(0, "submit"))
            return e;
        return submit();
    }
    if (command == "alert") {
        double index = 0.0;
        if (Outcome e = needs(1, "alert N"))
            return e;
        if (Outcome e = numberArg(0, index))
            return e;
        // Refuses 1.5, 0 and negative numbers. The upper limit keeps the cast to int below within
        // what an int can hold.
        if (index != std::floor(index) || index < 1 || index > std::numeric_limits<int>::max()) {
            return "expected a button number 1 or more, found '" + args[0] + "'";
        }
        return alert(static_cast<int>(index));
    }
    if (command == "expect") {
        const std::string kind = args.empty() ? std::string() : args[0];
        std::string what;
        // The words after the kind, so that textArgument can see whether one quoted text is all
        // that follows.
        std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
        if (!args.empty()) {
            // Cuts the raw text after the kind to keep the spacing inside it: expect text Game
            // over looks for "Game  over" with both spaces, trimmed just at the ends.
            const std::size_t start = parsed.verbatim.find(kind);
            what = textArgument(parsed.verbatim.substr(start + kind.size()), rest, false);
        }
        // With no text after the kind, none of the three cases is taken and the usage message
        // below is returned.
        if (kind == "scene" && !what.empty()) {
            return expectScene(what);
        }
        if (kind == "text" && !what.empty()) {
            return expectText(what);
        }
        if (kind == "alert" && !what.empty()) {
            return expectAlert(what);
        }
        return "expected 'expect scene NAME', 'expect text TEXT' or 'expect alert TITLE', found '" +
               trim(rawLine) + "'";
    }
    if (command == "shot" || command == "dump") {
        // The rest of the line is one file name, so a path with spaces works without quotes.
        const std::string file = textArgument(parsed.verbatim, args, false);
        if (file.empty()) {
            return "expected '" + command + " FILE', found no file";
        }
        return command == "shot" ? shot(file) : dump(file);
    }
    return "expected a command (wait, tap, press, release, cancel, touch, drag, type, submit, "
           "alert, expect, shot, dump), found '" +
           command + "'";
}

int Driver::runScript(std::istream& script, std::ostream& errors) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Counts blank and comment lines too, so the number matches the line in the script.
        ++number;
        if (Outcome failure = run(line)) {
            errors << "line " << number << ": " << trim(line) << "\n  " << *failure << '\n';
            return 1;
        }
        // Tested after the command has passed, so a quit asked for during the last line also gives
        // 1.
        if (engine_.quitRequested()) {  // an interrupt (SDL turns SIGINT into a quit)
            errors << "line " << number << ": " << trim(line) << "\n  interrupted\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace maros
