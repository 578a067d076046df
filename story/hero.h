#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/Handle.h"

namespace maros {

class App;
class Group;
class Image;
class OsselHelper;
class OwnerScope;
struct GraphicRegions;

// The user's hero: the character "GFX/characters/char" + code ("02" for a user of sex 0, "03"
// for sex 1) at scale 0.5, "idle1" looping, at (560, 700) in heroGroup, and three hit images in
// the HUD (interfaceRegions), which never shake:
//   hit flash "bam.png"   (W/2 - 50, H/2 - 600)  scale 0.4, alpha 0
//   burst     "bl.png"    (W/2 + 260, H/2 - 550) scale 0.4, alpha 0
//   slash     "slash.png" (W/2 + 105, H/2 - 600) rotation -15, alpha 0
//
// Verbs (times from the call, ms):
//   walking "walk4" looping; idle "idle1" looping; victory "victory1" or "victory2" looping
//   beingAttacked "hurt2"; the flash to the front at 0; at 250 the flash shows (scale 0.4,
//                 alpha 1, grows to 1.4 x 1 and turns to 20 degrees over 100 while it fades over
//                 300) and the screen shakes
//   killHero      "hurt2"; at 500 "defeat1", not looping
//   attack        "attack2"; the slash to the front at 0; at 250 the slash (scale 3, alpha 1,
//                 to scale 1 over 100, faded over 900) and the burst (scale 1, alpha 1, to scale
//                 3 at a random turn of -15..15 over 200 outExpo, then faded while sinking to
//                 y H/2 - 250 over 1500 inExpo) show, and the screen shakes
// After "attack2" or "hurt2" the character returns to "idle1" by itself 0.5 s later.
//
// Screen shake: bigGroup moves four times, 50 ms each: x and y to random -49..50 and rotation
// to -7..7 degrees; twice x and y to -99..100 and rotation to -7..7; back to 0, 0, 0 exactly.
//
// The delayed steps run on the battle's scope, which the battle does not cancel when it hides;
// each acts only on what still exists, so a hero removed mid-verb is left alone.
class Hero : public std::enable_shared_from_this<Hero> {
  public:
    // The character is missing (logged) when its files cannot be read; the verbs then move
    // only the hit images and the shake.
    static std::shared_ptr<Hero> generateHero(App& app, OwnerScope& scope,
                                              const GraphicRegions& layers, std::string_view code);
    ~Hero();

    void walking();
    void idle();
    void victory();
    void beingAttacked();
    void killHero();
    void attack();

    // Brings the hero to the front of its layer.
    void toFront();
    // Removes the character; the verbs do nothing afterwards.
    void remove();
    bool exists() const { return !removed_; }

    // "02" or "03": the character folder the hero was made from.
    const std::string& code() const { return code_; }
    OsselHelper* character() const { return character_.get(); }
    const Handle<Image>& hitFlash() const { return flash_; }
    const Handle<Image>& burst() const { return burst_; }
    const Handle<Image>& slash() const { return slash_; }

  private:
    Hero(App& app, OwnerScope& scope);

    // `step` after `ms` on the battle's scope, only while the battle still holds this hero.
    void later(double ms, std::function<void(Hero&)> step);
    void showHitFlash();
    void showSlashAndBurst();
    void shake();

    App& app_;
    OwnerScope& scope_;
    std::shared_ptr<OsselHelper> character_;
    Handle<Image> flash_;
    Handle<Image> burst_;
    Handle<Image> slash_;
    Handle<Group> bigGroup_;
    std::string code_;
    double burstY_ = 0;
    bool removed_ = false;
};

}  // namespace maros
