/*
 * Drives a hero and an enemy through their verbs on the engine's clock and reads the outcome from
 * the current animation, the recorded sounds, and the alpha and position of images and layers.
 * Time moves only when a test runs a frame of 1000 / 60 ms, so delays can be checked to within one
 * frame. Waits are rounded up to whole frames, which matters wherever a test stops just before or
 * after a step that is due.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/BoneData.h"
#include "story/BattleViewFixture.h"
#include "story/enemy.h"
#include "story/hero.h"

namespace maros {
namespace {

class Fighters : public test::BattleViewFixture {
  protected:
    // The base goes first, since it makes the app, the scope and the layers that both fighters are
    // built on.
    void SetUp() override {
        BattleViewFixture::SetUp();
        hero = Hero::generateHero(*app, *scope, layers, "03");
        enemy = Enemy::generateEnemy(*app, *scope, layers, Enemy::twoDigits(4));
        ASSERT_NE(hero->character(), nullptr);
        ASSERT_NE(enemy->character(), nullptr);
        ASSERT_NE(enemy->soul(), nullptr);
        // No battle runs here to place the enemy, so it is put 250 to the right of the middle by
        // hand.
        enemy->character()->x = app->globals.fit().W / 2 + 250;
        // Six frames let the fighters settle; clearing afterwards keeps sounds from their creation
        // out of played().
        wait(100);
        recording().clearCalls();
    }
    // The fighters are released while the scope and the engine they were made with still exist;
    // the base then destroys those.
    void TearDown() override {
        hero.reset();
        enemy.reset();
        BattleViewFixture::TearDown();
    }

    std::shared_ptr<Hero> hero;
    std::shared_ptr<Enemy> enemy;
};

TEST_F(Fighters, AreMadeFromTheirFoldersAtTheirPlaces) {
    EXPECT_EQ(Enemy::twoDigits(7), "07");
    EXPECT_EQ(Enemy::twoDigits(24), "24");
    const OsselHelper& character = *hero->character();
    EXPECT_EQ(character.x, 560);
    EXPECT_EQ(character.y, 700);
    EXPECT_FALSE(character.flipX);
    EXPECT_EQ(animation(&character), "idle1");
    EXPECT_TRUE(enemy->character()->flipX);
    EXPECT_EQ(animation(enemy->character()), "walk2");
    EXPECT_TRUE(enemy->soul()->flipX);
    EXPECT_EQ(animation(enemy->soul()), "idle1");
    // The soul waits unseen until its enemy falls.
    EXPECT_EQ(enemy->soul()->alpha, 0);
    // The hit images lie in the HUD, which never shakes.
    const Group* hud = layers.interfaceRegions.get();
    for (const Image* image : {hero->hitFlash().get(), hero->burst().get(), hero->slash().get()}) {
        EXPECT_EQ(image->parent(), hud);
        EXPECT_EQ(image->alpha, 0);
    }
    EXPECT_EQ(hero->hitFlash()->path(), "bam.png");
    EXPECT_EQ(hero->burst()->path(), "bl.png");
    EXPECT_EQ(hero->slash()->path(), "slash.png");
    EXPECT_EQ(hero->slash()->rotation, -15);
}

// Each verb, frame by frame for 700 ms: its animation at once and at the end, the sounds of its
// animation events, which hit images show, and whether the layers shake.
TEST_F(Fighters, EveryVerbPlaysItsAnimationsSoundsAndHitImages) {
    struct Case {
        const char* verb;
        std::function<void()> call;
        const char* first;  // prefix of the animation right after the call
        const char* last;   // prefix of the animation at 700 ms
        // No value means the sounds are not compared; an empty list means the verb must be silent.
        std::optional<std::vector<std::string>> sounds;
        bool flash = false;
        bool slashAndBurst = false;
        bool shake = false;
    };
    // The trailing flags are flash, slash with burst, and shake. Only the hero's beingAttacked and
    // attack set any of them.
    const Case cases[] = {
        {"hero walking", [this] { hero->walking(); }, "walk4", "walk4",
         std::vector<std::string>{"SFX/step1.mp3", "SFX/step2.mp3"}},
        {"hero idle", [this] { hero->idle(); }, "idle1", "idle1", std::vector<std::string>{}},
        {"hero victory", [this] { hero->victory(); }, "victory", "victory", std::nullopt},
        {"hero beingAttacked", [this] { hero->beingAttacked(); }, "hurt2", "idle1",
         std::vector<std::string>{"SFX/ouch-f.mp3"}, true, false, true},
        {"hero killHero", [this] { hero->killHero(); }, "hurt2", "defeat1",
         std::vector<std::string>{"SFX/ouch-f.mp3", "SFX/die-f.mp3"}},
        {"hero attack", [this] { hero->attack(); }, "attack2", "idle1",
         std::vector<std::string>{"SFX/bam.mp3"}, false, true, true},
        {"enemy idle", [this] { enemy->idle(); }, "idle1", "idle1", std::vector<std::string>{}},
        {"enemy beingAttacked", [this] { enemy->beingAttacked(); }, "hurt2", "idle1",
         std::vector<std::string>{"SFX/ouch-y4.mp3"}},
        {"enemy attack", [this] { enemy->attack(); }, "attack2", "idle1",
         std::vector<std::string>{"SFX/punch.mp3"}},
        {"enemy victory", [this] { enemy->victory(); }, "victory", "victory", std::nullopt},
        // "defeat2" comes 10 ms later, within the first frame: the cry of "hurt2" at its very
        // start is never reached, the fall's is.
        {"enemy killEnemy", [this] { enemy->killEnemy(); }, "hurt2", "defeat2",
         std::vector<std::string>{"SFX/die-y4.mp3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        // Both go back to idle so that a case does not start in the pose the last one ended in,
        // such as "defeat1" after killHero.
        hero->idle();
        enemy->idle();
        // Long enough for the last case's burst to have faded.
        wait(2500);
        // Cleared after the wait, so that late sounds of the previous case are not counted for
        // this one.
        recording().clearCalls();
        const OsselHelper* character =
            std::string(c.verb).starts_with("hero") ? hero->character() : enemy->character();
        c.call();
        // No frame has run yet, so the verb must set its first animation within the call itself.
        EXPECT_TRUE(animation(character).starts_with(c.first)) << animation(character);
        bool flash = false;
        bool slash = false;
        bool burst = false;
        bool shook = false;
        double firstHitMs = -1;
        // 700 ms are exactly 42 frames; the small margin keeps rounding from dropping the last.
        for (int frame = 1; frame * Engine::frameMs <= 700 + 1e-9; ++frame) {
            engine->frame(false);
            const bool shownNow =
                hero->hitFlash()->alpha > 0 || hero->slash()->alpha > 0 || hero->burst()->alpha > 0;
            if (shownNow && firstHitMs < 0) {
                firstHitMs = frame * Engine::frameMs;
            }
            // Gathered over all frames, because an image may appear and fade again before the 700
            // ms are over.
            flash = flash || hero->hitFlash()->alpha > 0;
            slash = slash || hero->slash()->alpha > 0;
            burst = burst || hero->burst()->alpha > 0;
            const Group& big = *layers.bigGroup;
            // The group rests at zero, so an offset or turn in a single frame is enough to count
            // as a shake.
            shook = shook || big.x != 0 || big.y != 0 || big.rotation != 0;
        }
        EXPECT_TRUE(animation(character).starts_with(c.last)) << animation(character);
        if (c.sounds) {
            EXPECT_EQ(played(), *c.sounds);
        }
        EXPECT_EQ(flash, c.flash);
        EXPECT_EQ(slash, c.slashAndBurst);
        EXPECT_EQ(burst, c.slashAndBurst);
        EXPECT_EQ(shook, c.shake);
        if (c.flash || c.slashAndBurst) {
            // Frame 15 falls on 250 ms; one frame earlier or later is accepted.
            EXPECT_NEAR(firstHitMs, 250, Engine::frameMs);
        }
    }
}

TEST_F(Fighters, TheHitFlashTurnsTo20DegreesAndKeepsIt) {
    // The second hit shows that the turn does not add up: it must end at 20 again, not at 40.
    for (int hit = 1; hit <= 2; ++hit) {
        hero->beingAttacked();
        // Rounded up to 16 frames, about 267 ms, just after the flash appears at 250. The next
        // wait adds 27 frames, which ends near 717 ms with the flash gone.
        wait(260);
        EXPECT_GT(hero->hitFlash()->alpha, 0.8) << hit;
        wait(440);
        EXPECT_EQ(hero->hitFlash()->rotation, 20) << hit;
        EXPECT_EQ(hero->hitFlash()->xScale, 1.4) << hit;
        EXPECT_EQ(hero->hitFlash()->yScale, 1.0) << hit;
        EXPECT_EQ(hero->hitFlash()->alpha, 0) << hit;
    }
}

// The shake moves the landscape layers (and the question panel with them) and ends exactly
// where it began; the HUD, outside bigGroup, never moves.
TEST_F(Fighters, TheShakeReturnsTheLayersExactlyAndLeavesTheHudStill) {
    const Group& hud = *layers.interfaceRegions;
    // The starting place is remembered because the HUD need not lie at zero.
    const double hudX = hud.x;
    const double hudY = hud.y;
    hero->attack();
    bool moved = false;
    // Thirty frames are 500 ms, by which time the shake must have ended.
    for (int frame = 0; frame < 30; ++frame) {
        engine->frame(false);
        const Group& big = *layers.bigGroup;
        moved = moved || big.x != 0 || big.y != 0 || big.rotation != 0;
        EXPECT_EQ(hud.x, hudX);
        EXPECT_EQ(hud.y, hudY);
        EXPECT_EQ(hud.rotation, 0);
    }
    // Without this the test would also pass if no shake had happened at all.
    EXPECT_TRUE(moved);
    const Group& big = *layers.bigGroup;
    // Compared exactly, since a small remainder would add up over many hits.
    EXPECT_EQ(big.x, 0);
    EXPECT_EQ(big.y, 0);
    EXPECT_EQ(big.rotation, 0);
}

TEST_F(Fighters, AKilledEnemysSoulIsPlacedBesideItAt610Ms) {
    const Bone* torso = enemy->character()->findBone("torso");
    ASSERT_NE(torso, nullptr);
    // Worked out before the kill, from the place the enemy has then. With the enemy at 1000 and a
    // torso offset of 20 the soul belongs at 1000 - 20 - 100 = 880.
    const double expectedX = enemy->character()->x - torso->data().x - 100;
    enemy->killEnemy();
    // 600 ms are 36 frames, just short of the step at 610. The 20 ms that follow round up to two
    // frames and reach about 633.
    wait(600);
    EXPECT_EQ(enemy->soul()->alpha, 0);
    wait(20);
    EXPECT_DOUBLE_EQ(enemy->soul()->x, expectedX);
    EXPECT_EQ(enemy->soul()->alpha, 1);
    const std::string soulPlays = animation(enemy->soul());
    // Either animation is accepted; the test does not fix which one plays.
    EXPECT_TRUE(soulPlays == "idle1" || soulPlays == "fly") << soulPlays;
}

// Removed mid-verb, the fighters are left alone by the steps their verbs still had due.
TEST_F(Fighters, StepsDueAfterRemovalDoNothing) {
    enemy->killEnemy();
    hero->killHero();
    // One frame, about 17 ms: the enemy's change to "defeat2" at 10 ms has run, while its soul's
    // step at 610 ms is still due.
    wait(5);
    enemy->shcl();
    enemy->remove();
    hero->remove();
    EXPECT_FALSE(hero->exists());
    EXPECT_FALSE(enemy->exists());
    // Runs well past the 610 ms step, so a step that was not cancelled would have shown itself.
    wait(1000);
    // The enemy may have let go of its soul or may still hold the removed object; both are
    // accepted.
    EXPECT_TRUE(enemy->soul() == nullptr || enemy->soul()->removed());
    EXPECT_TRUE(hero->character()->removed());
    // No work per frame may outlive the fighters.
    EXPECT_EQ(engine->frameListeners().size(), 0u);
    // The verbs of a removed fighter do nothing.
    hero->attack();
    enemy->attack();
    // Longer than the 250 ms after which a living hero's slash would show.
    wait(300);
    EXPECT_EQ(hero->slash()->alpha, 0);
    EXPECT_EQ(layers.bigGroup->x, 0);
}

}  // namespace
}  // namespace maros
