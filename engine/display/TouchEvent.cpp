/*
 * Turns a touch phase into its lower-case word, with a question mark for a value outside the four
 * phases.
 */
#include "engine/display/TouchEvent.h"

namespace maros {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

}  // namespace maros
