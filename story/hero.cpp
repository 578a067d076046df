/*
 * Plays the hero's verbs as character animations, with hit images in the HUD and a shake of the
 * landscape group. The verbs start their animation at once; attack, beingAttacked and killHero
 * hand a second step to later(), which holds the hero weakly, so the object has to live in a
 * shared_ptr. remove() sets a flag that the verbs test, while the images and the group are tested
 * through their own handles. The scope is kept by reference and must outlive the hero and its
 * running tweens.
 */
#include "story/hero.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/timer/OwnerScope.h"
#include "shell/App.h"
#include "shell/OsselHelper.h"
#include "story/fighter.h"
#include "story/graphicRegions.h"

namespace maros {

namespace {

// Shared by attack and beingAttacked, so the images and the shake come equally late in both.
constexpr double hitDelayMs = 250;
constexpr double defeatDelayMs = 500;
constexpr double shakeMoveMs = 50;

}  // namespace

Hero::Hero(App& app, OwnerScope& scope) : app_(app), scope_(scope) {}

Hero::~Hero() {
    if (character_) {
        character_->remove();
    }
}

std::shared_ptr<Hero> Hero::generateHero(App& app, OwnerScope& scope, const GraphicRegions& layers,
                                         std::string_view code) {
    std::shared_ptr<Hero> hero(new Hero(app, scope));
    hero->code_ = std::string(code);
    const std::string folder = "GFX/characters/char" + std::string(code) + "/";
    hero->character_ = fighter::make(app, folder, "skeleton.json", "skeleton.atlas", "idle1", 0.5,
                                     layers.heroGroup);
    if (OsselHelper* character = hero->character_.get()) {
        character->x = 560;
        character->y = 700;
    }

    const ScreenFit& fit = app.globals.fit();
    Engine& engine = app.engine;
    Group* hud = layers.interfaceRegions.get();
    hero->flash_ = engine.newImage(hud, "bam.png");
    hero->flash_->x = fit.W / 2 - 50;
    hero->flash_->y = fit.H / 2 - 600;
    hero->burst_ = engine.newImage(hud, "bl.png");
    hero->burst_->x = fit.W / 2 + 260;
    // Kept because the burst sinks while it fades and has to start from this height again at the
    // next attack.
    hero->burstY_ = fit.H / 2 - 550;
    hero->burst_->y = hero->burstY_;
    for (Image* image : {hero->flash_.get(), hero->burst_.get()}) {
        image->xScale = 0.4;
        image->yScale = 0.4;
        image->alpha = 0;
    }
    hero->slash_ = engine.newImage(hud, "slash.png");
    hero->slash_->x = fit.W / 2 + 105;
    hero->slash_->y = fit.H / 2 - 600;
    hero->slash_->rotation = -15;
    hero->slash_->alpha = 0;
    hero->bigGroup_ = layers.bigGroup;
    return hero;
}

void Hero::walking() {
    if (exists()) {
        fighter::play(character(), "walk4", true);
    }
}

void Hero::idle() {
    if (exists()) {
        fighter::play(character(), "idle1", true);
    }
}

void Hero::victory() {
    if (exists()) {
        fighter::victory(character(), app_.engine.random());
    }
}

void Hero::beingAttacked() {
    if (!exists()) {
        return;
    }
    fighter::play(character(), "hurt2", false);
    if (Image* flash = flash_.get()) {
        flash->toFront();
    }
    // The step touches only the flash and the group, not the character, so it tests their handles
    // and not exists().
    later(hitDelayMs, [](Hero& hero) { hero.showHitFlash(); });
}

void Hero::killHero() {
    if (!exists()) {
        return;
    }
    fighter::play(character(), "hurt2", false);
    later(defeatDelayMs, [](Hero& hero) {
        // Asked again because remove() may have been called during the 500 ms while the battle
        // still holds the hero; the weak pointer covers only a hero that was let go.
        if (hero.exists()) {
            fighter::play(hero.character(), "defeat1", false);
        }
    });
}

void Hero::attack() {
    if (!exists()) {
        return;
    }
    fighter::play(character(), "attack2", false);
    if (Image* slash = slash_.get()) {
        slash->toFront();
    }
    later(hitDelayMs, [](Hero& hero) { hero.showSlashAndBurst(); });
}

void Hero::toFront() {
    if (character_) {
        character_->toFront();
    }
}

void Hero::remove() {
    removed_ = true;
    if (character_) {
        character_->remove();
    }
}

void Hero::later(double ms, std::function<void(Hero&)> step) {
    fighter::later(scope_, weak_from_this(), ms, std::move(step));
}

void Hero::showHitFlash() {
    if (Image* flash = flash_.get()) {
        // An earlier hit left the flash enlarged and transparent, so its scale and alpha are set
        // back before the tweens start.
        flash->xScale = 0.4;
        flash->yScale = 0.4;
        flash->alpha = 1;
        scope_.to(flash_.tweenTarget(), {{"xScale", 1.4}, {"yScale", 1.0}, {"rotation", 20}},
                  {.time = 100});
        // Runs beside the growth, not after it: the flash has its full size at 100 ms and goes on
        // fading for another 200.
        scope_.to(flash_.tweenTarget(), {{"alpha", 0}}, {.time = 300});
    }
    shake();
}

void Hero::showSlashAndBurst() {
    if (Image* slash = slash_.get()) {
        slash->xScale = 3;
        slash->yScale = 3;
        slash->alpha = 1;
        scope_.to(slash_.tweenTarget(), {{"xScale", 1.0}, {"yScale", 1.0}}, {.time = 100});
        scope_.to(slash_.tweenTarget(), {{"alpha", 0}}, {.time = 900});
    }
    if (Image* burst = burst_.get()) {
        // Undoes the growth, turn, sinking and fade of the previous attack; without this a second
        // burst would start large, turned and low.
        burst->xScale = 1;
        burst->yScale = 1;
        burst->rotation = 0;
        burst->y = burstY_;
        burst->alpha = 1;
        const double turn = app_.engine.random().range(-15, 15);
        // The burst starts at H/2 - 550, so it sinks 300 units: with H = 1400, from 150 to 450.
        const double sunk = app_.globals.fit().H / 2 - 250;
        // The completion callback captures the scope and the tween target instead of this, because
        // the hero may be destroyed before the first 200 ms are over.
        OwnerScope& scope = scope_;
        const auto target = burst_.tweenTarget();
        scope_.to(target, {{"xScale", 3.0}, {"yScale", 3.0}, {"rotation", turn}},
                  {.time = 200, .easing = easing::outExpo, .onComplete = [&scope, target, sunk] {
                       scope.to(target, {{"alpha", 0}, {"y", sunk}},
                                {.time = 1500, .easing = easing::inExpo});
                   }});
    }
    shake();
}

// Moves bigGroup itself, taking 4 x 50 = 200 ms in all. The last move goes to fixed zeros, so the
// group must rest at 0, 0 unrotated, or a shake would shift it for good.
void Hero::shake() {
    if (!bigGroup_) {
        return;
    }
    Random& random = app_.engine.random();
    // Drawn now, all four moves at once: the moves then run from completion to completion.
    const std::vector<TweenProperty> moves[] = {{{"x", double(random.range(-49, 50))},
                                                 {"y", double(random.range(-49, 50))},
                                                 {"rotation", double(random.range(-7, 7))}},
                                                {{"x", double(random.range(-99, 100))},
                                                 {"y", double(random.range(-99, 100))},
                                                 {"rotation", double(random.range(-7, 7))}},
                                                {{"x", double(random.range(-99, 100))},
                                                 {"y", double(random.range(-99, 100))},
                                                 {"rotation", double(random.range(-7, 7))}},
                                                {{"x", 0.0}, {"y", 0.0}, {"rotation", 0.0}}};
    OwnerScope& scope = scope_;
    const auto target = bigGroup_.tweenTarget();
    std::function<void()> next;
    // Builds the chain from the last move back to the first, each link owning the one that follows
    // it. Move 3 gets an empty function and so ends the chain; after the loop, next holds move 0.
    // Like the burst's callback, the links capture no hero, so a shake once begun runs on without
    // it.
    for (int i = 3; i >= 0; --i) {
        next = [&scope, target, move = moves[i], then = std::move(next)] {
            scope.to(target, move, {.time = shakeMoveMs, .onComplete = then});
        };
    }
    next();
}

}  // namespace maros
