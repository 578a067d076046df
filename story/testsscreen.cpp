/*
 * Runs one stage's battle as a chain of delayed steps on a single screen. Showing it resets the
 * state, builds the layers, panels, HUD and hero, reads the questions and schedules the first
 * walk. Control then circles through advanceBattle, which walks on, puts another question or
 * clears the stage; an answer goes from checkIfRight to one of the two strikes and from there back
 * to advanceBattle or to an exit. The slots, the unused rows, enemyPresent_ and the answer flags
 * carry the state between steps. Leaving through exitTo removes the hero, and later steps test for
 * the hero before they act.
 */
#include "story/testsscreen.h"

#include <algorithm>
#include <string>
#include <variant>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/timer/OwnerScope.h"
#include "shell/App.h"
#include "shell/Category.h"
#include "shell/OsselHelper.h"
#include "shell/PressTouch.h"
#include "shell/SceneNames.h"
#include "shell/UserStore.h"
#include "shell/WorldTable.h"
#include "shell/button.h"
#include "shell/generalsettings.h"
#include "shell/questionsDBADV.h"
#include "shell/systemalert.h"
#include "story/fighter.h"

namespace maros {

namespace {

// Shared by the transitions started with tagged = true, so that willHide and didHide can cancel
// them together by this one name.
constexpr const char* tag = "workingTrans";
constexpr double firstAdvanceMs = 1000;
constexpr double questionAfterSpawnMs = 300;
constexpr double slideMs = 500;
constexpr double markPopMs = 100;
constexpr double markDelayMs = 200;
constexpr double markFadeMs = 500;
constexpr double fillDelayMs = 500;
constexpr double fillMs = 500;
constexpr double nextStepMs = 500;
constexpr double fallenEnemyMs = 2000;
constexpr double enemyFadeMs = 100;
constexpr double gaugeMoveMs = 500;
constexpr double enemyVictoryMs = 1000;
constexpr double defeatExitMs = 5000;
constexpr double bannerGrowMs = 600;
constexpr double clearExitMs = 1800;
constexpr double drumHoldMs = 600;
constexpr double bannerLeaveMs = 500;
constexpr double chestDropMs = 1000;
constexpr double chestOpenMs = 2600;
constexpr double chestExitMs = 4800;  // after the opening
constexpr double musicFadeMs = 500;
constexpr double pressedScale = 0.85;
// Tested only while no enemy is in a fight: with 2 slots left no new enemy is met, but an enemy
// already fighting can still use up slots 2 and 1.
constexpr int minSlotsForAnEnemy = 3;
constexpr std::string_view debugPrefix = "right answer: ";

// Transitions are untagged by default, and those are not reached by the cancelTag calls made on
// hiding; pass tagged = true for one that must end there.
TweenOptions timed(double ms, EasingFunction easing = easing::linear, bool tagged = false) {
    TweenOptions options;
    options.time = ms;
    options.easing = easing;
    if (tagged) {
        options.tag = tag;
    }
    return options;
}

// A null object and a field that is absent or no bool both read as false, so callers need no check
// of their own.
bool fieldIsTrue(const DisplayObject* object, std::string_view key) {
    const bool* value = object ? object->fieldAs<bool>(key) : nullptr;
    return value != nullptr && *value;
}

}  // namespace

TestsScreen::TestsScreen(App& app) : Screen(app, Discard::WhenShown) {}

TestsScreen::~TestsScreen() = default;

// --- entering and building --------------------------------------------------------------

void TestsScreen::willShow(const SceneEvent& event) {
    enter(event);
    build();
}

void TestsScreen::enter(const SceneEvent& event) {
    Globals& globals = app().globals;
    // A visit that follows one this screen was not discarded after starts from nothing.
    removeFighters();
    view().removeAll();
    if (Group* old = layers_.bigGroup.get()) {
        old->removeSelf();
    }
    background_.reset();

    // The slot is the key with which this screen looks up the user's record, for the hero's looks,
    // the counters, the enemies met and the stars.
    slot_ = globals.buttonPressed;
    stage_ = globals.world.value_or(WorldScene{});
    // Both numbers count from 1. An invalid stage still gets its screen built, but loadStageSlice
    // reads nothing for it and build schedules no walk.
    stageValid_ = stage_.world >= 1 && stage_.world <= WorldTable::count && stage_.scene >= 1 &&
                  stage_.scene <= UserStore::stageCount;
    map_.clear();
    if (auto it = event.params.find("map"); it != event.params.end()) {
        if (const auto* key = std::get_if<std::string>(&it->second)) {
            map_ = *key;
        }
    }
    // Only the six category keys reach the question bank.
    if (!categoryByKey(map_)) {
        const WorldRow* row = WorldTable::byIndex(stage_.world);
        logError("battle: \"", map_, "\" is no category key; ",
                 row ? "the world's own is taken" : "no stage slice is read");
        // With no world row either, map_ ends up empty; loadStageSlice then leaves slice_ empty,
        // shows the alert, and the battle does not start.
        map_ = row ? std::string(row->categoryKey) : std::string();
    } else if (const WorldRow* row = WorldTable::byIndex(stage_.world);
               row && row->categoryKey != map_) {
        // A mismatch is only logged: the map given by the event stays in force and decides which
        // questions are read.
        logWarning("battle: map \"", map_, "\" is not the category of world ", stage_.world);
    }

    layers_ = GraphicRegions::genGroups(app().engine, globals);

    Audio& audio = app().audio;
    // The key is "sc" and the stage number, so stage 3 looks up "sc3"; the boss's music is found
    // under "boss" instead.
    const std::string stageKey = "sc" + std::to_string(stage_.scene);
    if (globals.music == 1) {
        const std::string_view file = generalsettings::music(stage_.world, stageKey);
        if (!file.empty()) {
            music_ = audio.load("SFX/music/" + std::string(file));
            audio.play(music_, {.channel = 1, .loops = -1});
        }
    }
    // Unlike the stage music, the ambience does not depend on the music setting.
    if (const std::string_view file = generalsettings::musicAMB(stage_.world, stageKey);
        !file.empty()) {
        ambience_ = audio.load("SFX/music/" + std::string(file));
        audio.play(ambience_, {.channel = 0, .loops = -1});
    }
    notedVolume_.reset();

    slice_.clear();
    rowsLeft_.clear();
    current_.reset();
    slots_ = globals.numberOfQuestionsB;
    heroHP_ = globals.heroHP;
    enemy_.reset();
    enemyPresent_ = false;
    // One step for the walk before the first enemy; advanceBattle raises the number during a fight
    // and sets it back to 1 when a walk starts.
    walkSteps_ = 1;
    spawnCount_ = 0;
    bossIntro_ = false;
    answerLock_ = false;
    questionShown_ = false;
    cleared_ = false;
}

// The order matters: the panel images must exist before they are lifted or given touches, the HUD
// must be fitted before raiseBackButton copies its placement, and the slice must be loaded before
// the test that schedules the first walk.
void TestsScreen::build() {
    Engine& engine = app().engine;
    Globals& globals = app().globals;
    const ScreenFit& fit = globals.fit();

    // 1. The layers into the view.
    view().insert(layers_.bigGroup.lock());
    // 2. The question panel.
    panelImages_ = QuestionText::createQuestionReg(engine, fit, layers_);
    panelTexts_ = QuestionText::createQuestionRegText(engine, fit, layers_);
    liftPanelIntoSafeArea();
    // 3. The background with its back button, and the weather.
    background_ = std::make_unique<TestBG>(app(), scope());
    const TestBG::Background& bg = background_->generateBG(layers_);
    background_->createEffect();
    // 4-6. The HUD above bigGroup, so that a shake leaves it still; the gauges; the fit.
    view().insert(layers_.interfaceRegions.lock());
    gauges_ = Interface::generateInterfaceFN(engine, fit, *layers_.interfaceRegions);
    fitHud();
    // 7. The hero.
    const UserStore::Json* record = UserStore::record(app().users.table(), slot_);
    // A missing record reads as 0, so only a stored 1 gives hero "03"; any other value gives "02".
    const int sex = record ? UserStore::intField(*record, "sex") : 0;
    hero_ = Hero::generateHero(app(), scope(), layers_, sex == 1 ? "03" : "02");
    // 8. The panel waits out of view on the right (not drawn, and taking no touch, while it
    // is out of view).
    layers_.questionRegions->x = fit.W;
    layers_.questionRegions->visible = false;
    // 9. The stage slice.
    loadStageSlice();
    // 10. The label, the marks and the banners; the hero's hit points.
    makeOwnObjects();
    raiseBackButton(bg);
    if (debugLabel_ && record) {
        debugLabel_->alpha = app().settings.isDebugUser(UserStore::name(*record)) ? 1 : 0;
    }
    heroHP_ = globals.heroHP;
    // 11. The answer panels' touches.
    attachAnswerPanels();
    // 12. The first walk, once there is something to ask.
    if (stageValid_ && !slice_.empty()) {
        // The back button already works during this first second, so the hero may be gone when the
        // step runs.
        after(firstAdvanceMs, [this] {
            if (heroExists()) {
                advanceBattle();
            }
        });
    }
    // 13. Back.
    if (DisplayObject* backButton = bg.backBTN.get()) {
        button::setAction(*backButton, [this] { back(); });
    }
}

// Places the HUD, fixes its origin, then shrinks it only if a gauge would stick out.
// raiseBackButton copies the resulting position and scales, so a change made to the HUD's
// transform after that would part the back button from it.
void TestsScreen::fitHud() {
    Group& hud = *layers_.interfaceRegions;
    const ScreenFit& fit = app().globals.fit();
    app().globals.scaleMap(hud);
    hud.y = fit.topInset + hud.height() / 3.2 - (tall() ? 75 * scaling() : 0.0);
    // The offset is fixed here, once: hit images, a burst growing to scale 3 and the enemy
    // gauge dropping in must never move the HUD, as anchoring on live children would.
    const Affine offset = hud.childOffset();
    hud.anchorChildren = false;
    hud.x += hud.xScale * offset.tx;
    hud.y += hud.yScale * offset.ty;

    // Both gauges whole inside the safe area: on a screen narrower than the layout's width the
    // whole HUD (gauges and back button alike) is set smaller about the middle of the gauges'
    // row, so that a low fill, which shrinks towards the gauge's outer end, stays in view.
    const Image* heroBack = gauges_.hero.back.get();
    const Image* enemyBack = gauges_.enemy.back.get();
    const DisplayObject* area = fit.safeArea.get();
    if (heroBack == nullptr || enemyBack == nullptr || area == nullptr) {
        return;
    }
    const double outerLeft = heroBack->x - heroBack->width() / 2;
    const double outerRight = enemyBack->x + enemyBack->width() / 2;
    const double middle = fit.W / 2;
    // The distance from the screen's middle to the farther of the two outer gauge ends, with the
    // HUD's present scale counted in.
    const double reach = std::max(middle - (hud.x + hud.xScale * outerLeft),
                                  hud.x + hud.xScale * outerRight - middle);
    // The narrower side decides, since a safe area need not lie evenly about the middle.
    const double room = std::min(middle - area->x, area->x + fit.safeAreaWidth - middle) -
                        hudMargin;
    // The second test also keeps a zero reach out of the division below.
    if (reach <= room || reach <= 0.0) {
        return;
    }
    // For example, with a width of 1000 wholly inside the safe area the room is 500 - 12 = 488; a
    // reach of 610 gives 488 / 610 = 0.8, and the outer end then lies exactly 488 from the middle.
    const double factor = room / reach;
    // The height of the gauges' row in the view. Scaling about this row and the middle keeps that
    // one point still: the position moves towards it by the same factor as the scales shrink.
    const double row = hud.y + hud.yScale * Interface::gaugeY;
    hud.x = middle + (hud.x - middle) * factor;
    hud.y = row + (hud.y - row) * factor;
    hud.xScale *= factor;
    hud.yScale *= factor;
}

// Called after makeOwnObjects, so that its group enters the view later than the marks and banners
// do.
void TestsScreen::raiseBackButton(const TestBG::Background& bg) {
    // The banners and marks lie above the HUD; the back button, which works in every phase,
    // is drawn above them in a group placed exactly as the fitted HUD, so nothing covers it.
    const Group& hud = *layers_.interfaceRegions;
    backLayer_ = app().engine.newGroup(&view());
    Group& layer = *backLayer_;
    layer.name = "backLayer";
    layer.x = hud.x;
    layer.y = hud.y;
    layer.xScale = hud.xScale;
    layer.yScale = hud.yScale;
    // The shadow goes in first and so lies under the button. Both keep their own coordinates,
    // which mean the same place here as in the HUD because the group has the HUD's position and
    // scales.
    for (const Handle<DisplayObject>* object : {&bg.backBTNshadow, &bg.backBTN}) {
        if (auto held = object->lock()) {
            layer.insert(held);
        }
    }
}

void TestsScreen::liftPanelIntoSafeArea() {
    // The lowest answer panel lies under a tall phone's home bar by the Part's numbers; the
    // whole panel is lifted by just as much as brings it inside the safe area.
    const ScreenFit& fit = app().globals.fit();
    const Rect* safe = fit.safeArea.get();
    if (safe == nullptr) {
        return;
    }
    double lowest = 0;
    for (int panel = 0; panel < QuestionText::panelCount; ++panel) {
        if (const Image* image = panelImages_[QuestionText::panelEntry(panel)].get()) {
            lowest = std::max(lowest, image->y + image->height() / 2);
        }
    }
    const double safeBottom = safe->y + fit.safeAreaHeight;
    // The minimum with 0 allows lifting only. If the lowest edge is at 1500 and the safe area ends
    // at 1460, the panel moves to -40; with the edge at 1400 the result would be 60 and the panel
    // stays at 0.
    layers_.questionRegions->y = std::min(0.0, safeBottom - lowest);
}

void TestsScreen::makeOwnObjects() {
    Engine& engine = app().engine;
    const ScreenFit& fit = app().globals.fit();
    TextOptions label;
    label.text = std::string(debugPrefix);
    label.font = std::string(Text::systemFontBold);
    label.fontSize = 58;
    label.width = 820;
    label.align = TextAlign::Center;
    debugLabel_ = makeText(label);
    debugLabel_->setFillColor(1, 1, 1);
    debugLabel_->anchorY = 0;
    debugLabel_->x = fit.W / 2;
    debugLabel_->y = 200;
    debugLabel_->alpha = 0;
    debugLabel_->name = "debugLabel";

    // Each picture starts invisible at scale 2, so that showing it is one transition that shrinks
    // it into place. It goes straight into the view, outside bigGroup and the HUD, and so uses
    // view coordinates.
    auto picture = [&](std::string_view path, std::string_view name, double y) {
        Handle<Image> image = engine.newImage(&view(), path);
        image->x = fit.W / 2;
        image->y = y;
        image->alpha = 0;
        image->xScale = image->yScale = 2;
        image->name = std::string(name);
        return image;
    };
    circle_ = picture("GFX/interface/maru.png", "circleMark", fit.H / 2);
    cross_ = picture("GFX/interface/batsu.png", "crossMark", fit.H / 2);
    clearBanner_ = picture("GFX/interface/stageclear.png", "stageClear", fit.H / 4);
    bossBanner_ = picture("GFX/interface/bossfight.png", "bossFight", fit.H / 4);
}

void TestsScreen::attachAnswerPanels() {
    // On a tall screen the panels' resting width scale is scaling(), not 1, so both the press and
    // the restore must work from this value. With a scaling of 0.9 a pressed panel gets 0.85 * 0.9
    // = 0.765 across and 0.85 down.
    const double xScale = tall() ? scaling() : 1.0;
    for (int panel = 0; panel < QuestionText::panelCount; ++panel) {
        const Handle<Image> image = panelImages_[QuestionText::panelEntry(panel)];
        if (!image) {
            continue;
        }
        // Holds the handle by value and tests it, so that a restore arriving after the panel has
        // gone does nothing.
        auto restore = [image, xScale] {
            if (Image* object = image.get()) {
                object->xScale = xScale;
                object->yScale = 1;
            }
        };
        // Only a touch the panel accepted answers, at its end; a cancelled or second touch
        // restores the panel even while answers are locked.
        PressTouch::attach(app().engine, *image,
                           {[this, image, xScale] {
                                // Refusing here leaves the panel at its resting size, so a locked
                                // panel gives no sign of being pressed.
                                if (!accepting()) {
                                    return false;
                                }
                                image->xScale = pressedScale * xScale;
                                image->yScale = pressedScale;
                                return true;
                            },
                            [this, restore, panel] {
                                restore();
                                // Asked again at the release, because another panel held at the
                                // same time may have been released first and have locked the
                                // answers.
                                if (accepting()) {
                                    checkIfRight(panel);
                                }
                            },
                            restore});
    }
}

void TestsScreen::loadStageSlice() {
    if (!stageValid_) {
        logError("battle: no stage to play (world ", stage_.world, ", stage ", stage_.scene, ")");
    } else if (!map_.empty()) {
        // Stays unread when map_ is empty; the empty slice is then handled below like a failed
        // read.
        slice_ = questionsDBADV::populateWithQuestions(stage_.scene, map_,
                                                       app().databasePath().string());
    }
    // Questions are drawn by removing indices from this list, which leaves slice_ itself
    // unchanged, so current_ keeps pointing at the right record.
    for (std::size_t i = 0; i < slice_.size(); ++i) {
        rowsLeft_.push_back(i);
    }
    if (slice_.empty()) {
        systemalert::show(app().engine, "エラー", "問題を読み込めませんでした。", {"OK"}, nullptr);
    } else if (slice_.size() < static_cast<std::size_t>(slots_)) {
        logError("battle: the stage slice holds ", slice_.size(), " questions for ", slots_,
                 " slots; the stage ends when they run out");
    }
}

void TestsScreen::didShow(const SceneEvent&) {}

// --- the battle ---------------------------------------------------------------------------

bool TestsScreen::questionsRunOut() const {
    return slots_ <= 0 || rowsLeft_.empty();
}

// The hub of the battle, reached after the first delay, after a strike both fighters survive and
// after a fallen enemy has left. enemyPresent_ means that the present enemy has been through at
// least one exchange, not merely that it is on the field; it is still false while an enemy's first
// question is shown.
void TestsScreen::advanceBattle() {
    if (!heroExists()) {
        return;
    }
    if (enemyPresent_ && questionsRunOut()) {
        enemyWithdraws();
        return;
    }
    // Without an enemy the limit is 3 slots rather than 0, so a fight is not begun with 1 or 2
    // questions left.
    if (!enemyPresent_ && (slots_ < minSlotsForAnEnemy || rowsLeft_.empty())) {
        clearStage();
        return;
    }
    if (enemyPresent_) {
        // Counts the questions put to this enemy, and so lengthens the walk to the next one. An
        // enemy with 3 hit points felled by three right answers passes here twice, which takes the
        // count from 1 to 3 and gives a walk of three times walkTime.
        ++walkSteps_;
        hero_->idle();
        showQuestion();
        return;
    }
    hero_->walking();
    background_->moveBG(app().globals.numberOfQuestionsB, walkSteps_);
    const double walkMs = app().globals.walkTime * walkSteps_;
    // Reset only after moveBG and walkMs have used the old count, ready for the next enemy.
    walkSteps_ = 1;
    after(walkMs, [this] {
        if (!heroExists()) {
            return;
        }
        hero_->idle();
        spawnEnemy();
        // Tested after the spawn: the boss's arrival puts its own first question.
        if (!bossIntro_) {
            after(questionAfterSpawnMs, [this] {
                if (heroExists()) {
                    showQuestion();
                }
            });
        }
    });
}

// Puts the next opponent on the field. A plain number is an ordinary enemy; a BossEncounter gives
// its minion for the first three calls and hands the fourth to spawnBoss. spawnCount_ therefore
// moves only on boss stages, and a value above 3 means that the boss's turn has come.
void TestsScreen::spawnEnemy() {
    const generalsettings::EnemyEncounter encounter =
        generalsettings::loadEnemy(stage_.world, stage_.scene, app().engine.random());
    int id = 0;
    if (const int* single = std::get_if<int>(&encounter)) {
        id = *single;
    } else if (const BossEncounter* boss = std::get_if<BossEncounter>(&encounter)) {
        ++spawnCount_;
        if (spawnCount_ > 3) {
            spawnBoss();
            return;
        }
        id = boss->minion;
    } else {
        logError("battle: no enemy for world ", stage_.world, ", stage ", stage_.scene);
        return;
    }
    // An id without stored hit points gets 1, so one right answer fells it.
    const int hitPoints = generalsettings::giveEnemyHP(id).value_or(1);
    enemy_ = Enemy::generateEnemy(app(), scope(), layers_, Enemy::twoDigits(id));
    if (UserStore::Json* record = UserStore::record(app().users.table(), slot_)) {
        // Saves only when noteEnemy reports a change to the record.
        if (UserStore::noteEnemy(*record, id)) {
            app().users.save();
        }
    }
    // Both values are set alike, because heroStrikes works out the gauge from HP against maxHP.
    enemy_->HP = hitPoints;
    enemy_->maxHP = hitPoints;
    walkIn(*enemy_);
    // Done after the enemy is made, so that the newcomer is not drawn over the hero.
    hero_->toFront();
}

// Slides the enemy from the right edge to 250 right of the middle, then lets it idle. The
// completion step follows enemy_ and not the argument, so enemy_ must already hold the enemy
// passed in.
void TestsScreen::walkIn(Enemy& enemy) {
    OsselHelper* character = enemy.character();
    if (character == nullptr) {
        return;
    }
    const ScreenFit& fit = app().globals.fit();
    character->x = fit.W;
    TweenOptions walk = timed(app().globals.walkTime, easing::linear, true);
    // A weak pointer, so that a running walk does not keep a removed enemy alive; if it has gone
    // by then, nothing is set to idle.
    std::weak_ptr<Enemy> walker = enemy_;
    walk.onComplete = [walker] {
        if (auto arrived = walker.lock()) {
            arrived->idle();
        }
    };
    scope().to(std::weak_ptr<Tweenable>(enemy.sharedCharacter()), {{"x", fit.W / 2 + 250}}, walk);
}

// Asks for the encounter a second time, to learn the boss's id. std::get throws for any other kind
// of encounter, so this must be called only where the stage yields a BossEncounter, as spawnEnemy
// has just found.
void TestsScreen::spawnBoss() {
    const auto encounter = std::get<BossEncounter>(
        generalsettings::loadEnemy(stage_.world, stage_.scene, app().engine.random()));
    // Must be set before this returns: the walk's step in advanceBattle tests it right after
    // spawnEnemy and would otherwise schedule a question while the banner is still showing.
    bossIntro_ = true;
    hero_->toFront();
    if (Image* banner = bossBanner_.get()) {
        banner->alpha = 0;
        banner->xScale = banner->yScale = 2;
    }
    scope().to(bossBanner_.tweenTarget(), {{"alpha", 1.0}, {"xScale", 1.0}, {"yScale", 1.0}},
               timed(bannerGrowMs, easing::linear, true));
    // The id is copied into the nested steps, since encounter is gone by the time they run. The
    // delays add up to 600 + 600 + 500 = 1700 before the boss is made.
    after(bannerGrowMs, [this, boss = encounter.boss] {
        app().audio.stop(1);
        app().audio.play(app().audiosfx.taiko);
        after(drumHoldMs, [this, boss] {
            scope().to(bossBanner_.tweenTarget(), {{"alpha", 0.0}, {"y", -100.0}},
                       timed(bannerLeaveMs, easing::linear, true));
            after(bannerLeaveMs, [this, boss] { bossArrives(boss); });
        });
    });
}

void TestsScreen::bossArrives(int boss) {
    if (!heroExists()) {
        return;
    }
    enemy_ = Enemy::generateEnemy(app(), scope(), layers_, Enemy::twoDigits(boss));
    Audio& audio = app().audio;
    if (app().globals.music == 1) {
        const std::string_view file = generalsettings::music(stage_.world, "boss");
        if (!file.empty()) {
            // The stage's loop is disposed of before music_ is overwritten, as its handle would be
            // lost afterwards.
            stopMusic(music_);
            music_ = audio.load("SFX/music/" + std::string(file));
            audio.play(music_, {.channel = 1, .loops = -1});
        }
    }
    // By its own sound: the channel it was given may have gone to another sound since.
    stopMusic(ambience_);
    count("bossfightsADV");
    const int hitPoints = generalsettings::giveEnemyHP(boss).value_or(1);
    enemy_->HP = hitPoints;
    enemy_->maxHP = hitPoints;
    if (OsselHelper* character = enemy_->character()) {
        character->x = app().globals.fit().W;
    }
    // The introduction ends together with the boss's first question, which is put here because the
    // walk's step skipped it.
    bossIntro_ = false;
    showQuestion();
    walkIn(*enemy_);
}

// Draws a question and slides the panel in from the right. The test at the top is needed by
// loadTestQ, which picks from rowsLeft_ and cannot do so from an empty list.
void TestsScreen::showQuestion() {
    if (slots_ < 1 || rowsLeft_.empty()) {
        return;
    }
    loadTestQ();
    Group& panel = *layers_.questionRegions;
    // After the previous answer the panel went out on the left, so it is set back to the right
    // edge before it is made visible.
    panel.x = app().globals.fit().W;
    panel.visible = true;
    scope().to(layers_.questionRegions.tweenTarget(), {{"x", 0.0}},
               timed(slideMs, easing::inOutQuint));
    // Only an enemy's first question finds the flag false. The fill is then made full again, since
    // the last enemy may have emptied it, and the gauge drops in; later questions leave it alone.
    if (!enemyPresent_) {
        if (Image* fill = gauges_.enemy.fill.get()) {
            fill->xScale = 1;
        }
        gaugeTo(gauges_.enemy, Interface::shadowY, Interface::gaugeY, easing::linear);
    }
}

// Spends a slot and draws a random row without putting it back, so no record comes twice in a
// battle. With 5 rows left the position is drawn from 0 to 4, and current_ gets the index stored
// there, which refers to slice_ and not to rowsLeft_.
void TestsScreen::loadTestQ() {
    --slots_;
    Random& random = app().engine.random();
    const int at = random.range(0, static_cast<int>(rowsLeft_.size()) - 1);
    current_ = rowsLeft_[static_cast<std::size_t>(at)];
    rowsLeft_.erase(rowsLeft_.begin() + at);
    loadTheTest(slice_[*current_]);
}

// Fills the panels in a random order. The record's first answer is the right one; the panel that
// receives it gets the field "right" = true and the others false, which overwrites the marks left
// by the previous question.
void TestsScreen::loadTheTest(const QuestionRecord& record) {
    Random& random = app().engine.random();
    if (Text* question = panelTexts_[0].get()) {
        question->setText(record.questionJP);
    }
    // Each panel in turn takes one of the answers not yet placed.
    std::vector<const std::string*> answers{&record.an1JP, &record.an2JP, &record.an3JP,
                                            &record.an4JP};
    int rightNumber = 0;
    for (int panel = 0; panel < QuestionText::panelCount; ++panel) {
        const int at = random.range(0, static_cast<int>(answers.size()) - 1);
        const std::string* answer = answers[static_cast<std::size_t>(at)];
        answers.erase(answers.begin() + at);
        if (Text* text = panelTexts_[QuestionText::answerEntry(panel)].get()) {
            text->setText(*answer);
        }
        // Compares addresses, not texts, so exactly one answer counts as right even if two of them
        // read the same.
        const bool right = answer == &record.an1JP;
        if (Image* image = panelImages_[QuestionText::panelEntry(panel)].get()) {
            image->setField("right", right);
        }
        if (right) {
            // Counted from 1 for the label: the right answer on panel 2 shows as 3. It is the
            // panel's index that carries the field.
            rightNumber = panel + 1;
        }
    }
    if (Text* label = debugLabel_.get()) {
        label->setText(std::string(debugPrefix) + std::to_string(rightNumber));
    }
    // From here on accepting() can hold, even while the panel is still sliding in.
    questionShown_ = true;
}

// The common gate for a press and its release. The lock covers the time just after an answer, and
// questionShown_ the longer stretch until the next question has been loaded.
bool TestsScreen::accepting() const {
    return !answerLock_ && questionShown_ && !leaving() && heroExists();
}

void TestsScreen::checkIfRight(int panel) {
    // Both flags change before anything else, so that a second panel released in the same moment
    // is refused.
    answerLock_ = true;
    questionShown_ = false;
    const Image* image = panelImages_[QuestionText::panelEntry(panel)].get();
    const bool right = fieldIsTrue(image, "right");
    const Handle<Image>& mark = right ? circle_ : cross_;
    if (right) {
        count("correctanswersADV");
        app().audio.play(app().audiosfx.rightSND);
    } else {
        count("wronganswersADV");
    }
    if (Image* shown = mark.get(); shown && image) {
        // The panel's place in the layer, where the numbers of the panel are given.
        shown->x = image->x;
        // The mark lies in the view and the panel in questionRegions, so the lift given by
        // liftPanelIntoSafeArea has to be added for the two to meet.
        shown->y = layers_.questionRegions->y + image->y;
        shown->alpha = 1;
        shown->xScale = shown->yScale = 2;
        scope().to(mark.tweenTarget(), {{"xScale", 1.0}, {"yScale", 1.0}}, timed(markPopMs));
    }
    if (!right) {
        app().audio.play(app().audiosfx.wrongSND);
    }
    // Captures a copy of the handle, so the later steps keep to the mark chosen here.
    after(markDelayMs, [this, right, mark] {
        if (!heroExists()) {
            return;
        }
        scope().to(mark.tweenTarget(), {{"alpha", 0.0}}, timed(markFadeMs, easing::linear, true));
        scope().to(layers_.questionRegions.tweenTarget(), {{"x", -app().globals.fit().W}},
                   timed(slideMs, right ? easing::linear : easing::inOutQuint));
        // The panel is hidden when this delay ends, so markFadeMs must not be shorter than
        // slideMs; both are 500 now, and a shorter fade would make the panel vanish in mid-slide.
        after(markFadeMs, [this, right, mark] {
            if (!heroExists()) {
                return;
            }
            // Unlocking does not let answers in yet, as questionShown_ stays false until
            // loadTheTest sets it again.
            answerLock_ = false;
            if (Image* shown = mark.get()) {
                shown->xScale = shown->yScale = 2;
            }
            // Slid out of view by now.
            layers_.questionRegions->visible = false;
            right ? heroStrikes() : enemyStrikes();
        });
    });
}

void TestsScreen::heroStrikes() {
    if (!heroExists() || !enemy_) {
        return;
    }
    hero_->attack();
    enemy_->HP -= 1;
    // Taken now and copied into the delayed step, so the gauge shows the result of this strike
    // whatever happens to enemy_ in the meantime.
    const double ratio = Interface::fillScale(enemy_->HP, enemy_->maxHP);
    after(fillDelayMs, [this, ratio] {
        if (heroExists()) {
            scope().to(gauges_.enemy.fill.tweenTarget(), {{"xScale", ratio}}, timed(fillMs));
        }
    });
    enemy_->beingAttacked();
    if (enemy_->HP <= 0) {
        enemy_->killEnemy();
        // The fallen enemy stays on the field for these 2 seconds; enemyPresent_ is left as it is,
        // and enemyLeaves clears it.
        after(fallenEnemyMs, [this] { enemyFalls(); });
        return;
    }
    // Tells advanceBattle to go on with the same enemy instead of walking to another.
    enemyPresent_ = true;
    after(nextStepMs, [this] { advanceBattle(); });
}

void TestsScreen::enemyFalls() {
    if (heroExists()) {
        enemyLeaves([this] { after(nextStepMs, [this] { advanceBattle(); }); });
    }
}

void TestsScreen::enemyWithdraws() {
    // The questions ran out with both fighters standing: the enemy leaves the field, and the
    // hero, who never fell, clears the stage with what is left of its hit points.
    enemyLeaves([this] { clearStage(); });
}

// The gauge takes 500 to rise but next runs after the enemy's fade of 100, so what follows begins
// while the gauge is still moving.
void TestsScreen::enemyLeaves(std::function<void()> next) {
    gaugeTo(gauges_.enemy, Interface::risenShadowY, Interface::risenGaugeY, easing::inOutQuint);
    if (enemy_) {
        scope().to(std::weak_ptr<Tweenable>(enemy_->sharedCharacter()), {{"alpha", 0.0}},
                   timed(enemyFadeMs, easing::linear, true));
    }
    after(enemyFadeMs, [this, next = std::move(next)] {
        if (!heroExists()) {
            return;
        }
        removeEnemy();
        // Must be false before next runs; otherwise advanceBattle would put a question for, or
        // withdraw, an enemy that has already been removed.
        enemyPresent_ = false;
        next();
    });
}

void TestsScreen::enemyStrikes() {
    if (!heroExists()) {
        return;
    }
    // Only this screen's count goes down; globals.heroHP keeps the starting value that enter reads
    // on the next visit.
    heroHP_ -= 1;
    const double ratio = Interface::fillScale(heroHP_, app().globals.maxHeroHP);
    after(fillDelayMs, [this, ratio] {
        if (heroExists()) {
            scope().to(gauges_.hero.fill.tweenTarget(), {{"xScale", ratio}}, timed(fillMs));
        }
    });
    if (enemy_) {
        enemy_->attack();
    }
    hero_->beingAttacked();
    // Both fighters stand, so the same enemy gets the next question, just as after a right answer
    // that did not fell it.
    if (heroHP_ > 0) {
        enemyPresent_ = true;
        after(nextStepMs, [this] { advanceBattle(); });
        return;
    }
    hero_->killHero();
    count("timesdiedADV");
    // The scene test alone would also count defeats by one of the three minions; spawnCount_
    // passes 3 only when the boss is called.
    if (stage_.scene == bossStage && spawnCount_ > 3) {
        count("bosslosesADV");
    }
    after(enemyVictoryMs, [this] {
        if (heroExists() && enemy_) {
            enemy_->victory();
        }
    });
    // Runs beside the victory step, not after it: both delays start at the strike. If the player
    // goes back in between, the hero is gone and this step ends at once.
    after(defeatExitMs, [this] {
        if (!heroExists()) {
            return;
        }
        PropertyMap params = exitParams();
        params["lost"] = true;
        // The flag is cleared only when the change of scene was taken.
        if (exitTo(scene::countrychooser, "fade", 800, std::move(params))) {
            app().globals.newChallenge = false;
        }
    });
}

// Runs its body once per visit, guarded by cleared_. Stars are saved only when raiseStars accepts
// the hit points left, and globals.newRecord is written either way, so that an earlier stage's
// result does not linger.
void TestsScreen::clearStage() {
    if (cleared_) {
        return;
    }
    cleared_ = true;
    Globals& globals = app().globals;
    UserStore::Json* record = UserStore::record(app().users.table(), slot_);
    if (record && UserStore::raiseStars(*record, stage_.world, stage_.scene, heroHP_)) {
        app().users.save();
        globals.newRecord = true;
    } else {
        globals.newRecord = false;
    }
    if (stage_.scene == bossStage) {
        chestSequence();
        return;
    }
    scope().to(clearBanner_.tweenTarget(), {{"alpha", 1.0}, {"xScale", 1.4}, {"yScale", 1.4}},
               timed(bannerGrowMs));
    app().audio.stop(1);
    app().audio.play(app().audiosfx.victory);
    after(clearExitMs, [this] {
        if (!heroExists()) {
            return;
        }
        exitTo(scene::countrychooser, "fromTop", 800, exitParams());
    });
}

// Both outer delays start together, so the chest drops at 1000 and opens at 2600; the exit is
// nested in the opening and comes 4800 later.
void TestsScreen::chestSequence() {
    chest_ = fighter::make(app(), "GFX/characters/chest/", "skeleton.json", "skeleton.atlas",
                           "idle", 0.5, viewHandle());
    if (chest_) {
        chest_->x = 560;
        chest_->y = 700;
    }
    after(chestDropMs, [this] {
        if (heroExists()) {
            fighter::play(chest_.get(), "drop", false);
        }
    });
    after(chestOpenMs, [this] {
        if (!heroExists()) {
            return;
        }
        Audio& audio = app().audio;
        // Noted before the fade starts, because afterwards the channel would report the lowered
        // volume. The last step below gives it back, or willHide does when the screen is left
        // earlier.
        notedVolume_ = audio.volume(1);
        audio.fadeVolume(1, 0, musicFadeMs);
        hero_->victory();
        const WorldRow* row = WorldTable::byIndex(stage_.world);
        // Without a world row the name becomes "open-red".
        fighter::play(chest_.get(), "open-" + std::string(row ? row->chestSuffix : "red"), false);
        after(chestExitMs, [this] {
            if (!heroExists()) {
                return;
            }
            hero_->idle();
            Audio& sound = app().audio;
            // Stopped before the volume returns, so that the faded music is not heard again for a
            // moment.
            sound.stop(1);
            sound.setVolume(1, notedVolume_.value_or(sound.volume(1)));
            notedVolume_.reset();
            PropertyMap params = exitParams();
            params["world"] = static_cast<std::int64_t>(stage_.world);
            exitTo(scene::diplomastory, "fromTop", 800, std::move(params));
        });
    });
}

// Works in any phase of the battle, even while answers are locked, but not once a change of scene
// is under way.
void TestsScreen::back() {
    if (!heroExists() || leaving()) {
        return;
    }
    if (exitTo(scene::countrychooser, "fade", 300, exitParams())) {
        app().globals.newChallenge = false;
    }
}

bool TestsScreen::exitTo(std::string_view scene, std::string_view effect, double ms,
                         PropertyMap params) {
    // Only a change the scene manager took removes the fighters: a refused one (the screen
    // not registered) leaves the battle as it was, its back button still working.
    if (!leave(scene, effect, ms, std::move(params))) {
        logError("battle: could not open ", scene);
        return false;
    }
    // After this heroExists() is expected to fail, which is what stops the battle steps still
    // waiting on a delay.
    removeFighters();
    return true;
}

// --- leaving ------------------------------------------------------------------------------

void TestsScreen::willHide(const SceneEvent&) {
    Engine& engine = app().engine;
    engine.transitions().cancelTag(tag);
    Audio& audio = app().audio;
    audio.stopAll();
    // A chest's fade cut short must not leave the music of every later screen silent.
    if (notedVolume_) {
        audio.setVolume(1, *notedVolume_);
        notedVolume_.reset();
    }
}

void TestsScreen::didHide(const SceneEvent&) {
    if (Group* big = layers_.bigGroup.get()) {
        big->removeAll();
    }
    if (background_) {
        background_->weather().stop();
    }
    // Done again although willHide did it, which covers tagged transitions begun between the two
    // events.
    app().engine.transitions().cancelTag(tag);
    removeFighters();
    music_.reset();
    ambience_.reset();
}

// --- helpers ------------------------------------------------------------------------------

const QuestionRecord* TestsScreen::currentQuestion() const {
    // Points into slice_, so it holds until the next visit refills that list. It stays on the last
    // question after its answer, and is null before the first.
    return current_ ? &slice_[*current_] : nullptr;
}

int TestsScreen::rightPanel() const {
    for (int panel = 0; panel < QuestionText::panelCount; ++panel) {
        if (fieldIsTrue(panelImages_[QuestionText::panelEntry(panel)].get(), "right")) {
            return panel;
        }
    }
    return -1;
}

// Adds one to a counter and writes the users at once, so a count survives whatever happens next in
// the battle. Without a record the battle goes on uncounted.
void TestsScreen::count(std::string_view counter) {
    UserStore::Json* record = UserStore::record(app().users.table(), slot_);
    if (record == nullptr) {
        logError("battle: no user record for slot ", slot_, "; ", counter, " not counted");
        return;
    }
    UserStore::count(*record, counter);
    app().users.save();
}

void TestsScreen::removeEnemy() {
    if (enemy_) {
        enemy_->shcl();
        enemy_->remove();
        enemy_.reset();
    }
}

void TestsScreen::removeFighters() {
    // Unlike the enemy and the chest, hero_ is not reset here, so remove() can reach the same hero
    // several times: from exitTo, from didHide and from the next enter.
    if (hero_) {
        hero_->remove();
    }
    removeEnemy();
    if (chest_) {
        chest_->stopAnimation();
        chest_->remove();
        chest_.reset();
    }
}

// Moves a gauge as one piece: back, fill and front share a height, while the shadow has its own.
void TestsScreen::gaugeTo(const Interface::Gauge& gauge, double shadowY, double gaugeY,
                          EasingFunction easing) {
    scope().to(gauge.shadow.tweenTarget(), {{"y", shadowY}}, timed(gaugeMoveMs, easing));
    for (const Handle<Image>* image : {&gauge.back, &gauge.fill, &gauge.front}) {
        scope().to(image->tweenTarget(), {{"y", gaugeY}}, timed(gaugeMoveMs, easing));
    }
}

// Resetting the handle makes a second call do nothing, as when the music was already let go.
void TestsScreen::stopMusic(SoundHandle& sound) {
    if (sound) {
        app().audio.dispose(sound);
        sound.reset();
    }
}

// Each way out of the battle passes the category key on; the defeat adds "lost" and the chest's
// exit adds "world".
PropertyMap TestsScreen::exitParams() const {
    PropertyMap params;
    params["map"] = map_;
    return params;
}

}  // namespace maros
