/*
 * Drives one enemy and its soul as two separate characters, each with its own removed flag, so the
 * soul can still appear after the enemy's character is gone. The verbs test the enemy's flag and
 * pass on to fighter::play, which accepts a missing character. Delayed steps go through later(),
 * which holds the enemy only weakly, so the object has to live in a shared_ptr, as generateEnemy
 * returns it.
 */
#include "story/enemy.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/BoneData.h"
#include "engine/timer/OwnerScope.h"
#include "shell/App.h"
#include "shell/OsselHelper.h"
#include "story/fighter.h"
#include "story/graphicRegions.h"

namespace maros {

namespace {

constexpr double defeatDelayMs = 10;
constexpr double soulDelayMs = 600;  // after the defeat
constexpr double soulBeside = 100;   // units left of the enemy's torso

}  // namespace

Enemy::Enemy(App& app, OwnerScope& scope) : app_(app), scope_(scope) {}

// remove() and shcl() keep their pointers, so a character they have already removed gets a second
// remove() call here.
Enemy::~Enemy() {
    if (character_) {
        character_->remove();
    }
    if (soul_) {
        soul_->remove();
    }
}

std::string Enemy::twoDigits(int id) {
    // Only 0 to 9 get the zero: 100 stays "100" and -3 stays "-3".
    return (id >= 0 && id < 10 ? "0" : "") + std::to_string(id);
}

std::shared_ptr<Enemy> Enemy::generateEnemy(App& app, OwnerScope& scope,
                                            const GraphicRegions& layers, std::string_view nn) {
    // The constructor is private, so std::make_shared cannot reach it; the shared_ptr also sets up
    // the weak_from_this that later() needs.
    std::shared_ptr<Enemy> enemy(new Enemy(app, scope));
    enemy->nn_ = std::string(nn);
    const std::string folder = "GFX/characters/enemy" + std::string(nn) + "/";
    enemy->character_ = fighter::make(app, folder, "skeleton.json", "skeleton.atlas", "walk2", 0.5,
                                      layers.heroGroup);
    if (OsselHelper* character = enemy->character_.get()) {
        character->x = 480;
        character->y = 700;
        character->flipX = true;
    }
    enemy->soul_ = fighter::make(app, "GFX/characters/soul/", "soul.json", "soul.atlas", "idle1",
                                 1.0, layers.heroGroup);
    if (OsselHelper* soul = enemy->soul_.get()) {
        soul->x = 0;
        soul->y = 700;
        soul->flipX = true;
        soul->alpha = 0;
    }
    return enemy;
}

void Enemy::idle() {
    if (exists()) {
        fighter::play(character(), "idle1", true);
    }
}

void Enemy::beingAttacked() {
    if (exists()) {
        fighter::play(character(), "hurt2", false);
    }
}

void Enemy::attack() {
    if (exists()) {
        fighter::play(character(), "attack2", false);
    }
}

void Enemy::victory() {
    if (exists()) {
        fighter::victory(character(), app_.engine.random());
    }
}

void Enemy::killEnemy() {
    if (!exists()) {
        return;
    }
    fighter::play(character(), "hurt2", false);
    // The second delay starts inside the first step, so an enemy removed within these 10 ms never
    // has its soul placed.
    later(defeatDelayMs, [](Enemy& enemy) {
        if (!enemy.exists()) {
            return;
        }
        fighter::play(enemy.character(), "defeat2", false);
        enemy.later(soulDelayMs, [](Enemy& self) { self.placeSoul(); });
    });
}

// Does not ask exists(): an enemy removed after its defeat began still gets its soul. With the
// character at x 480 and a torso setup x of 20, the soul goes to 480 - 20 - 100 = 360.
void Enemy::placeSoul() {
    OsselHelper* soul = soul_.get();
    if (soulRemoved_ || soul == nullptr) {
        return;
    }
    const OsselHelper* character = character_.get();
    const Bone* torso = character && !removed_ ? character->findBone("torso") : nullptr;
    // The pointer outlives remove(), so x is still read from a removed character; W stands in only
    // when none was made.
    const double enemyX = character ? character->x : app_.globals.fit().W;
    soul->x = enemyX - (torso ? torso->data().x : 0.0) - soulBeside;
    soul->alpha = 1;
    if (app_.engine.random().range(1, 2) == 1) {
        fighter::play(soul, "fly", false);
    }
}

void Enemy::shcl() {
    soulRemoved_ = true;
    if (soul_) {
        soul_->stopAnimation();
        soul_->remove();
    }
}

void Enemy::remove() {
    removed_ = true;
    if (character_) {
        character_->remove();
    }
}

void Enemy::later(double ms, std::function<void(Enemy&)> step) {
    fighter::later(scope_, weak_from_this(), ms, std::move(step));
}

}  // namespace maros
