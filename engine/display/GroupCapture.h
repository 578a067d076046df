#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Result.h"

struct SDL_Surface;

namespace maros {

class Engine;
class Group;

// Pictures of one group as it shows on screen: the group drawn alone (its ancestors' placing
// and scale applied, nothing else of the scene) over transparent black, cut to the part of it
// that lies on the screen. Off-screen parts are not in the picture, and neither is anything
// outside the group's own box.
class GroupCapture {
  public:
    // The picture at the screen's pixel density (caller frees it), or why there is none (the
    // group lies wholly off screen, SDL failed).
    static Result<SDL_Surface*> capture(Engine& engine, Group& group);
    // Saves capture() as a JPEG file of the given quality (0..1; 0.9 is the share picture's).
    // Written next to the target and renamed over it, so a reader never sees half a file.
    static std::optional<std::string> saveJpeg(Engine& engine, Group& group,
                                               const std::filesystem::path& file, double quality);
};

}  // namespace maros
