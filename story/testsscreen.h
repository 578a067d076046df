#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/tween/Easing.h"
#include "shell/QuestionRecord.h"
#include "shell/Screen.h"
#include "shell/WorldScene.h"
#include "story/enemy.h"
#include "story/graphicRegions.h"
#include "story/hero.h"
#include "story/interface.h"
#include "story/questiontext.h"
#include "story/testBG.h"

namespace maros {

class App;
class Image;
class OsselHelper;
class Text;

// The story battle of one stage (scene "testsscreen", parameter `map`: the world's category
// key). The stage comes from globals.world. The hero walks through the stage's landscape and
// meets enemies one after another; each meeting is fought with four-choice questions from the
// stage slice of the world's table: a right answer makes the hero strike (the enemy loses 1
// hit point), a wrong one makes the enemy strike (the hero loses 1 of 3). A battle has 18
// question slots; when an enemy falls with fewer than 3 left, the stage is cleared and the hero's
// hit points become its stars. Three wrong answers defeat the hero. Stage 6 sends three minions
// and then the boss, and a win there ends with the chest and the diploma story.
//
// Counted and saved at once in the user's statistics: correctanswersADV and wronganswersADV at
// an answer's release, timesdiedADV (and bosslosesADV against the boss) at the fatal strike,
// bossfightsADV at each arrival of the boss, the id of every ordinary enemy or minion met for
// the first time under enemies ("7", not "07"); stars only when higher than stored.
//
// Timeline (ms).
//   shown:        the stage music (music on) loops on channel 1 and the ambience on a free
//                 channel; at 1000 the first walk (1 step, 1000); at 2000 the first enemy walks
//                 in (1000); at 2300 the first question slides in (500) and the enemy gauge
//                 drops in (500)
//   an answer, from its release at 0 (answers are locked until 700):
//                 right: counted, maru sound, circle mark pops (100); wrong: counted, cross mark
//                 pops, wrong sound. At 200 the panel slides out (500; linear when right,
//                 inOutQuint when wrong) and the mark fades (500). At 700 the strike: hero
//                 attack and enemy hurt (right) or enemy attack and hero hurt (wrong); hit images
//                 and shake at 950. At 1200 the struck fighter's gauge fill shrinks (500) and,
//                 with both standing, the next question slides in (or a walk begins).
//   enemy fallen: at 700 + 2000 its gauge rises (500) and it fades (100); at 2800 + 500 the
//                 next walk (as many steps as questions were put to it), then the next enemy at
//                 its end and its first question 300 later; or, with fewer than 3 slots left,
//                 the stage is cleared
//   hero fallen:  at 700 + 1000 the enemy's victory; at 700 + 5000 the stage map fades in
//                 (800, `lost` = true)
//   cleared, stages 1-5: stars stored; the banner grows in (600), channel 1 stops, the
//                 victory sound; at 1800 the stage map comes in from the top (800)
//   boss arrival, from the end of the walk after the third minion: the banner grows in (600);
//                 at 600 channel 1 stops and the drum sounds; at 1200 the banner leaves (500); at
//                 1700 the boss is made, the boss music starts (music on), the ambience stops,
//                 bossfightsADV is saved, the first question slides in and the boss walks in
//                 (1000)
//   cleared, stage 6, from the clear: stars stored and the chest appears; at 1000 it drops; at
//                 2600 channel 1 fades out (500), the hero cheers and the chest opens in the
//                 world's colour; at 7400 channel 1 is stopped and gets its volume back and the
//                 diploma story comes in from the top (800, `world` and `map`)
//   back:         the stage map fades in (300); what was counted or stored stays
//
// Where the questions run out before the fight is decided (18 slots spent with both fighters
// standing, or a damaged stage slice with fewer records than slots), the enemy still standing
// withdraws (its gauge rises, it fades, 100) and the stage is cleared with the hero's hit
// points left; nothing is counted again. A stage slice with no record at all is told to the
// player and no enemy comes.
//
// Once the battle is leaving, no pending step runs: nothing is counted, saved or opened after
// the player left. The fighters' own delayed steps and the landscape's transitions act only on
// what still exists. Hiding stops all audio, gives channel 1 back a volume that the chest's
// fade took, cancels the "workingTrans" transitions and the weather's timer, and removes the
// layers, the fighters and the chest.
class TestsScreen : public Screen {
  public:
    static constexpr int bossStage = 6;

    explicit TestsScreen(App& app);
    ~TestsScreen() override;

    // Read by tests.
    const GraphicRegions& layers() const { return layers_; }
    const TestBG* background() const { return background_.get(); }
    const Interface::Gauges& gauges() const { return gauges_; }
    const QuestionText::Images& panelImages() const { return panelImages_; }
    const QuestionText::Texts& panelTexts() const { return panelTexts_; }
    const Hero* hero() const { return hero_.get(); }
    const Enemy* enemy() const { return enemy_.get(); }
    const OsselHelper* chest() const { return chest_.get(); }
    const Handle<Image>& circleMark() const { return circle_; }
    const Handle<Image>& crossMark() const { return cross_; }
    const Handle<Image>& stageClearBanner() const { return clearBanner_; }
    const Handle<Image>& bossBanner() const { return bossBanner_; }
    const Handle<Text>& debugLabel() const { return debugLabel_; }
    const std::vector<QuestionRecord>& stageSlice() const { return slice_; }
    const QuestionRecord* currentQuestion() const;
    int slotsLeft() const { return slots_; }
    std::size_t rowsLeft() const { return rowsLeft_.size(); }
    int heroHP() const { return heroHP_; }
    int spawnCount() const { return spawnCount_; }
    bool bossIntro() const { return bossIntro_; }
    bool enemyPresent() const { return enemyPresent_; }
    // From the start of clearStage on.
    bool cleared() const { return cleared_; }
    // The answer panel (0 to 3) showing the right answer, or -1 before the first question.
    int rightPanel() const;
    // Whether an answer panel takes a press now.
    bool accepting() const;
    const std::string& map() const { return map_; }

  private:
    void willShow(const SceneEvent& event) override;
    void didShow(const SceneEvent& event) override;
    void willHide(const SceneEvent& event) override;
    void didHide(const SceneEvent& event) override;

    // Entering: the layers, the music and ambience, the state afresh.
    void enter(const SceneEvent& event);
    void build();
    void fitHud();
    // Content units kept clear between a gauge's outer end and the safe area's side.
    static constexpr double hudMargin = 12.0;
    void liftPanelIntoSafeArea();
    void raiseBackButton(const TestBG::Background& bg);
    void makeOwnObjects();
    void attachAnswerPanels();
    void loadStageSlice();

    void advanceBattle();
    void spawnEnemy();
    void spawnBoss();
    void bossArrives(int boss);
    void walkIn(Enemy& enemy);
    void showQuestion();
    void loadTestQ();
    void loadTheTest(const QuestionRecord& record);
    void checkIfRight(int panel);
    void heroStrikes();
    void enemyStrikes();
    void enemyFalls();
    void enemyWithdraws();
    // The enemy's gauge rises away and the enemy fades (100 ms); then it is removed and `next`
    // runs.
    void enemyLeaves(std::function<void()> next);
    void clearStage();
    void chestSequence();
    void back();
    // Leaves for `scene`; once the change is taken, the hero, the enemy and the chest go.
    bool exitTo(std::string_view scene, std::string_view effect, double ms, PropertyMap params);

    bool heroExists() const { return hero_ && hero_->exists(); }
    bool questionsRunOut() const;
    void count(std::string_view counter);
    void removeEnemy();
    void removeFighters();
    void gaugeTo(const Interface::Gauge& gauge, double shadowY, double gaugeY,
                 EasingFunction easing);
    void stopMusic(SoundHandle& sound);
    PropertyMap exitParams() const;

    int slot_ = 0;
    WorldScene stage_;
    std::string map_;
    bool stageValid_ = false;

    GraphicRegions layers_;
    std::unique_ptr<TestBG> background_;
    Interface::Gauges gauges_;
    QuestionText::Images panelImages_;
    QuestionText::Texts panelTexts_;
    Handle<Image> circle_;
    Handle<Image> cross_;
    Handle<Image> clearBanner_;
    Handle<Image> bossBanner_;
    Handle<Text> debugLabel_;
    Handle<Group> backLayer_;
    std::shared_ptr<Hero> hero_;
    std::shared_ptr<Enemy> enemy_;  // the enemy list: never more than one
    std::shared_ptr<OsselHelper> chest_;

    std::vector<QuestionRecord> slice_;
    std::vector<std::size_t> rowsLeft_;  // indices into slice_
    std::optional<std::size_t> current_;
    int slots_ = 0;
    int heroHP_ = 0;
    bool enemyPresent_ = false;
    int walkSteps_ = 1;
    int spawnCount_ = 0;
    bool bossIntro_ = false;
    bool answerLock_ = false;
    bool questionShown_ = false;  // a question is on the panels and not yet answered
    bool cleared_ = false;

    SoundHandle music_;  // the stage's loop, then the boss's, on channel 1
    SoundHandle ambience_;
    std::optional<double> notedVolume_;  // channel 1 before the chest's fade
};

}  // namespace maros
