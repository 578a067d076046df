#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace maros {

class App;
class OsselHelper;
class OwnerScope;
struct GraphicRegions;

// One enemy of a battle with its soul. The enemy is the character "GFX/characters/enemy" + NN
// (the enemy id in two digits), scale 0.5, "walk2" looping, mirrored, made at (480, 700) in
// heroGroup; the battle moves it to x = W at once and walks it in. Its soul is
// "GFX/characters/soul/soul.json", scale 1, "idle1" looping, mirrored, at (0, 700) in heroGroup,
// kept hidden (alpha 0) until the enemy is killed and it is placed beside it.
//
// Verbs (times from the call, ms):
//   idle "idle1" looping; beingAttacked "hurt2"; attack "attack2";
//   victory "victory1" or "victory2" looping
//   killEnemy  "hurt2"; at 10 "defeat2", not looping; at 610 the soul is placed at the enemy's
//              x minus the setup x of its bone "torso" minus 100 (minus 100 alone without the
//              bone), shown, and with probability 1/2 plays "fly" once
//   shcl       stops the soul's animation and removes it; a placement still due then does
//              nothing
// After "attack2" or "hurt2" the character returns to "idle1" by itself 0.5 s later.
//
// The battle sets HP and maxHP and moves the character's x and alpha. Delayed steps run on the
// battle's scope and act only on what still exists.
class Enemy : public std::enable_shared_from_this<Enemy> {
  public:
    // The characters are missing (logged) when their files cannot be read; the verbs then do
    // nothing, and the battle still counts the enemy's hit points.
    static std::shared_ptr<Enemy> generateEnemy(App& app, OwnerScope& scope,
                                                const GraphicRegions& layers, std::string_view nn);
    // The id as the folder names it: "07" for 7, "24" for 24.
    static std::string twoDigits(int id);
    ~Enemy();

    int HP = 0;     // hit points left
    int maxHP = 0;  // hit points at its appearance

    void idle();
    void beingAttacked();
    void killEnemy();
    void attack();
    void victory();
    void shcl();
    // Removes the enemy's character (not its soul: that is shcl).
    void remove();
    bool exists() const { return !removed_; }

    // The id in two digits, as the enemy was made.
    const std::string& nn() const { return nn_; }
    OsselHelper* character() const { return character_.get(); }
    OsselHelper* soul() const { return soul_.get(); }
    const std::shared_ptr<OsselHelper>& sharedCharacter() const { return character_; }

  private:
    Enemy(App& app, OwnerScope& scope);
    void later(double ms, std::function<void(Enemy&)> step);
    void placeSoul();

    App& app_;
    OwnerScope& scope_;
    std::shared_ptr<OsselHelper> character_;
    std::shared_ptr<OsselHelper> soul_;
    std::string nn_;
    bool removed_ = false;
    bool soulRemoved_ = false;
};

}  // namespace maros
