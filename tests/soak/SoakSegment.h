#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/display/TouchEvent.h"

namespace maros {
class App;
class Driver;
class Engine;
}  // namespace maros

namespace maros::soak {

// What a segment is: everything else follows from its seed.
struct SegmentPlan {
    std::uint64_t seed = 0;
    std::string device = "tablet";
    std::string startScene = "loginmenu";
    int touches = 400;
};

struct SegmentResult {
    int touches = 0;       // finger sequences, began to ended or cancelled
    int secondFingers = 0; // of them, the second finger of a two-finger gesture
    int cancels = 0;       // of them, ended by a cancel
    int alertAnswers = 0;  // alert buttons pressed through the system interface
    int typed = 0;         // texts typed or submitted into a focused field
    std::uint64_t frames = 0;
    double virtualMs = 0.0;
    std::size_t urls = 0;          // web addresses the app asked to open (recorded headless)
    std::map<std::string, int> scenes;  // gestures by the screen they began on
    std::set<std::string> shown;        // screens current at a gesture or at the start
    std::vector<std::string> faults;    // stored files, start-up, scene requests that failed
};

// One segment of the soak: the whole app, headless on the virtual clock, on a documents
// folder of three prepared users (a player deep in the story with favourites, a beginner,
// an empty slot), opened at a chosen screen with the shared state that screen's callers
// would have set, then driven by random gestures: taps, holds, drags, second fingers and
// cancels, mostly on objects that take touches and sometimes anywhere, with random waits;
// alerts that open are answered, focused text fields are typed into. Every random choice is
// drawn from the plan's seed, so a segment replays exactly.
class SoakSegment {
  public:
    SoakSegment(SegmentPlan plan, std::filesystem::path documents);
    ~SoakSegment();

    SegmentResult run();

  private:
    void prepareDocuments();
    bool start();
    void openStartScene();
    void gesture();
    void tap(bool hold);
    void drag(bool cancel);
    void twoFingers();
    void answerAlert();
    void typeText();
    void randomWait();

    // A point to touch: inside a random object that takes touches, else anywhere on screen.
    Point aim();
    Point anywhere();
    void send(std::int64_t id, TouchPhase phase, Point at);
    void frames(int count);
    void noteScene();

    int uniform(int low, int high);
    double uniformReal(double low, double high);
    bool chance(double p);

    SegmentPlan plan_;
    std::filesystem::path documents_;
    std::mt19937_64 random_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<App> app_;
    std::unique_ptr<Driver> driver_;
    SegmentResult result_;
};

}  // namespace maros::soak
