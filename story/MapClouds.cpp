/*
 * Sets two clouds drifting between markers of the layout. start() pairs each cloud with its
 * markers and hands it to drift(), which runs one crossing and calls itself again on completion.
 * Nothing is stored here: what the next crossing needs travels in the completion's captures.
 */
#include "story/MapClouds.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/DisplayObject.h"
#include "engine/tiled/TiledLayout.h"
#include "engine/timer/OwnerScope.h"

namespace maros::MapClouds {

void drift(OwnerScope& scope, Random& random, const Handle<DisplayObject>& cloud, Drift drift,
           const std::string& tag) {
    DisplayObject* object = cloud.get();
    if (object == nullptr) {
        return;
    }
    // Without this reset the next transition would start at toX, where the last one ended, and the
    // cloud would stand still.
    object->x = drift.fromX;
    TweenOptions options;
    options.time = random.range(drift.minMs, drift.maxMs);
    options.tag = tag;
    // The scope outlives every transition it owns, and the random generator lives with the
    // engine: both references stay valid for as long as the completion can run.
    options.onComplete = [&scope, &random, cloud, drift, tag] {
        // The parameter drift hides the function of that name, so the call has to be qualified.
        MapClouds::drift(scope, random, cloud, drift, tag);
    };
    scope.to(cloud.tweenTarget(), {{"x", drift.toX}}, std::move(options));
}

void start(OwnerScope& scope, Random& random, const TiledLayout& layout, double alpha,
           const std::string& tag) {
    const struct {
        const char* cloud;
        const char* appear;
        const char* disappear;
        Drift times;
    } clouds[] = {{"cloud1", "cloud1appear", "cloud1disappear", cloud1Times},
                  {"cloud2", "cloud2appear", "cloud2disappear", cloud2Times}};
    for (const auto& entry : clouds) {
        DisplayObject* cloud = layout.findObject(entry.cloud);
        const DisplayObject* appear = layout.findObject(entry.appear);
        const DisplayObject* disappear = layout.findObject(entry.disappear);
        if (cloud == nullptr || appear == nullptr || disappear == nullptr) {
            logError(layout.sourceName(), ": ", entry.cloud, " or its markers are missing");
            // Only the incomplete cloud is left out; the other still starts.
            continue;
        }
        cloud->alpha = alpha;
        // The table is const, so the marker positions go into a copy. Only x is taken from the
        // markers: the cloud keeps its own y.
        Drift times = entry.times;
        times.fromX = appear->x;
        times.toX = disappear->x;
        drift(scope, random, cloud->shared(), times, tag);
    }
}

}  // namespace maros::MapClouds
