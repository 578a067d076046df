#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/Handle.h"
#include "engine/skeleton/AnimationStateListener.h"
#include "engine/timer/FrameListenerHandle.h"
#include "engine/tween/Tweenable.h"

namespace maros {

class AnimationState;
class AnimationStateData;
class App;
class Bone;
class Group;
class Skeleton;
class SkeletonRenderer;
struct SkeletonData;

struct OsselHelperOptions {
    std::string osselJson{};  // skeleton JSON in the resources
    std::string atlasFile{};  // atlas text in the resources
    std::string path{};       // prefix of the atlas page images
    bool debug = false;       // drawing aids of the runtime: not drawn by this one
    bool debugAabb = false;
    std::optional<std::string> skin{};           // absent: the first skin
    std::optional<std::string> animationName{};  // absent or unknown: the first animation
    std::optional<bool> animLoop{};              // absent: true, written back here
    double scale = 1.0;                          // load scale
    std::string name = "no name";
    Handle<Group> displayGroup{};  // receives the skeleton's group
};

struct AnimationChangeOptions {
    std::optional<std::string> newAnimation{};
    bool loop = true;
    int track = 0;
    double delay = 0.0;                      // accepted; no effect
    std::optional<double> transitionTime{};  // accepted; the mix comes from the content tables
};

// One animated character: a skeleton and its atlas, drawn into a display group, playing named
// animations with the content tables' mix times, sounding every animation event through the
// sound catalogue, and advancing by a fixed 1/60 s once per frame while it plays.
//
// Screens place and fade a character through its fields (also as a transition target: "x",
// "y", "alpha", "rotation", "scaleX", "scaleY"); the next frame applies them. Instances live in
// std::shared_ptr; the per-frame driver holds only a weak reference. After remove() (or the
// "end" event) every method does nothing.
class OsselHelper : public Tweenable,
                    public AnimationStateListener,
                    public std::enable_shared_from_this<OsselHelper> {
  public:
    // Reads the files, wears the skin, starts the start animation and the driver. A skeleton
    // or atlas that cannot be read is logged and gives nullptr.
    static std::shared_ptr<OsselHelper> create(App& app, OsselHelperOptions& options);
    ~OsselHelper() override;

    double x = 0.0;
    double y = 0.0;
    double rotation = 0.0;  // degrees; the root bone gets its negative
    double scaleX = 1.0;
    double scaleY = 1.0;
    bool flipX = false;
    bool flipY = true;
    double alpha = 1.0;
    bool animationIsPlaying = false;
    bool animationCompleted = true;
    std::string name;

    std::shared_ptr<const SkeletonData> skeletonData;
    std::unique_ptr<Skeleton> skeleton;
    Bone* root = nullptr;
    std::shared_ptr<AnimationStateData> animationStateData;
    std::unique_ptr<AnimationState> animationState;
    Handle<Group> displayGroup;
    FrameListenerHandle moveEF;

    Bone* findBone(std::string_view boneName) const;
    void changeGroup(Group& group);
    void resize(double xScale, double yScale);
    void toFront();
    void toBack();
    void playAnimation();
    void stopAnimation();
    void changeSkin(std::optional<std::string> skinName = std::nullopt);
    void changeAnimation(const AnimationChangeOptions& options);
    void changeItem(std::optional<std::string> slot, std::optional<std::string> item);
    void changeSkeletonColor(std::optional<double> r, std::optional<double> g,
                             std::optional<double> b);
    void remove();

    bool removed() const { return removed_; }
    // The skeleton's own display group (inside displayGroup).
    const Handle<Group>& skeletonGroup() const { return group_; }

    // Tweenable
    bool getTweenValue(std::string_view property, double& value) const override;
    void setTweenValue(std::string_view property, double value) override;

    // AnimationStateListener: plays each event's sound; "end" removes the character once the
    // frame's update has finished.
    void onEvent(TrackEntry& entry, const SkeletonEvent& event) override;

  private:
    explicit OsselHelper(App& app);
    bool initialize(OsselHelperOptions& options);
    void step();
    void alert(const std::string& message) const;

    App& app_;
    Handle<Group> group_;
    std::unique_ptr<SkeletonRenderer> renderer_;
    bool removeAfterStep_ = false;
    bool removed_ = false;
};

}  // namespace maros
