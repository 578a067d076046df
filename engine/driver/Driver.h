#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/display/TouchEvent.h"
#include "engine/driver/DrawnObject.h"

namespace maros {

class DisplayObject;
class Engine;

// Drives an engine by commands, as the headless app does with a script and the scenario tests
// do from C++. Every command runs whole frames (1000/60 ms each) and returns nothing on
// success, or a message saying what it expected and what it found.
//
// Commands, one a line ('#' outside quotes starts a comment). A name or text holding spaces
// may be written in double quotes, where \" and \\ stand for a quote and a backslash:
// tap "my name", expect text "a  b", type "  padded  ".
//   wait MS                   frames until MS have passed (at least one for MS > 0)
//   tap NAME                  began, one frame, ended, one frame, at the centre of the
//                             front-most visible object named NAME
//   press NAME / release / cancel
//   touch X Y PHASE           one event in content coordinates (began|moved|ended|cancelled)
//   drag NAME DX DY MS        began at NAME's centre, a move each frame for MS, then ended
//   type TEXT / submit / alert N   through the engine's system interface; type sends TEXT as
//                             written after the one space that follows "type", spaces at
//                             either end included (or the quoted text)
//   expect scene NAME | expect text TEXT | expect alert TITLE
//   shot FILE.png / dump FILE.json   fail when the file cannot be written whole
// Numbers must be finite and in range (times 0 to 86,400,000 ms, coordinates and distances
// within 1,000,000 units, button numbers 1 or more): anything else fails the command.
//
// The dump gives the screen's visible and safe areas and, for every object, what the tree
// walk below gives: its content bounds and "touch": true on each object with a touch
// listener, so that a tool driving the app from outside can find what a player can tap.
class Driver {
  public:
    using Outcome = std::optional<std::string>;

    explicit Driver(Engine& engine);

    // One command line; blank lines and comments succeed.
    Outcome run(std::string_view line);
    // Runs every line until the first failure, which it writes to `errors` with its line
    // number, or until the engine is asked to quit. Returns 0 when all passed, 1 otherwise.
    int runScript(std::istream& script, std::ostream& errors);

    Outcome wait(double ms);
    Outcome tap(std::string_view name);
    Outcome press(std::string_view name);
    Outcome release();
    Outcome cancel();
    Outcome touch(double x, double y, std::string_view phase);
    Outcome drag(std::string_view name, double dx, double dy, double ms);
    Outcome type(std::string_view text);
    Outcome submit();
    Outcome alert(int index);
    Outcome expectScene(std::string_view name);
    Outcome expectText(std::string_view text);
    Outcome expectAlert(std::string_view title);
    Outcome shot(const std::filesystem::path& file);
    Outcome dump(const std::filesystem::path& file);

    // The state dump as JSON text (what dump writes).
    std::string dumpJson();
    // The front-most visible object of that name, or null.
    DisplayObject* findVisible(std::string_view name) const;

    // Every object of the tree that is not removed, in drawing order: back to front, each
    // group before its children (system layer last).
    std::vector<DrawnObject> drawnObjects() const;
    // The part of the content area that is on screen, and that part inside the safe-area
    // insets; content units.
    Bounds visibleArea() const;
    Bounds safeArea() const;

  private:
    void frames(int count);
    void send(TouchPhase phase, double x, double y);
    Outcome centreOf(std::string_view name, double& x, double& y) const;

    // The part of a picture with alpha of 1/8 or more, as fractions of its size; an empty box
    // for a picture that is all but transparent, the whole for one that cannot be read.
    Bounds pictureInk(const std::string& path) const;

    Engine& engine_;
    mutable std::unordered_map<std::string, Bounds> inks_;
    // The driver's finger: one touch at a time.
    static constexpr std::int64_t touchId = 1;
    bool pressed_ = false;
    double lastX_ = 0.0;
    double lastY_ = 0.0;
};

}  // namespace maros
