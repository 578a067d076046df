#pragma once

#include <array>
#include <string>

#include "engine/display/Handle.h"

namespace maros {

class DisplayObject;
class Engine;
class Group;
class Image;
class Rect;
class Text;
struct ScreenFit;
struct WorldRow;

// The scroll diploma of one world and the overlay that darkens the scene under it. Both are
// made without a parent, so they are drawn above every scene (the overlay just below the
// diploma) until remove(); the diploma starts one screen height above the screen. From back
// to front: the rod, the mounting, the sheet (the paper with the seal stamp, the share stamp
// and three stars on it), the roll (the mounting and the roll in the world's tint), the
// heading "獲得証書", the country title and the player's name with "殿". Positions are
// content units about the content centre.
class ScrollDiploma {
  public:
    static constexpr double stampScale = 0.7;
    static constexpr double starScale = 1.5;

    ScrollDiploma() = default;
    ~ScrollDiploma();
    ScrollDiploma(const ScrollDiploma&) = delete;
    ScrollDiploma& operator=(const ScrollDiploma&) = delete;

    void build(Engine& engine, const ScreenFit& fit, const WorldRow& world,
               const std::string& name);
    // Removes the diploma and the overlay (once; later calls do nothing).
    void remove();
    bool built() const;

    const Handle<Group>& group() const { return group_; }
    const Handle<Rect>& overlay() const { return overlay_; }
    // The paper and everything pressed on it: the touch target of the paper.
    const Handle<Group>& sheet() const { return sheet_; }
    const Handle<Image>& paper() const { return paper_; }
    const Handle<Image>& seal() const { return seal_; }
    const Handle<Image>& share() const { return share_; }
    // Star i from 1 to 3.
    const Handle<Image>& star(int i) const { return stars_.at(static_cast<std::size_t>(i - 1)); }
    const Handle<Text>& name() const { return name_; }

  private:
    Handle<Rect> overlay_;
    Handle<Group> group_;
    Handle<Group> sheet_;
    Handle<Image> paper_;
    Handle<Image> seal_;
    Handle<Image> share_;
    std::array<Handle<Image>, 3> stars_;
    Handle<Text> name_;
};

}  // namespace maros
