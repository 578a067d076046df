#include "study/teststarter.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "shell/App.h"
#include "shell/SceneNames.h"
#include "shell/UserStore.h"
#include "shell/questionsDB.h"
#include "shell/systemalert.h"
#include "study/TestCategories.h"

namespace maros {

TestStarter::TestStarter(App& app) : FourChoiceRun(app) {}

void TestStarter::onCreate(const SceneEvent&) {
    Globals& globals = app().globals;
    slot_ = globals.buttonPressed;

    // Counted as the screen is made, whether or not the test is finished.
    count("teststakenTST");

    if (!buildPanel(scene::choosermenu)) {
        return;
    }

    int questions = globals.numberOfQuestions.value_or(6);
    records_ = questionsDB::populateWithQuestions(
        questions, globals.testFlags, app().databasePath().string(), app().engine.random());
    if (!records_.empty() && records_.size() < static_cast<std::size_t>(questions)) {
        // The question bank fills every test while a chosen table has a row; fewer records
        // mean the database is missing or damaged. The test is as long as what was read, so
        // the diploma's score and length stay true.
        logError("test run: ", records_.size(), " of ", questions, " questions could be read");
        questions = static_cast<int>(records_.size());
        globals.numberOfQuestions = questions;
    }
    rightCount_ = questions;
    globals.qtype = TestCategories::tally(records_);
    rightCounts_ = globals.qtype;

    if (records_.empty()) {
        logError("test run: no question could be read from the question bank");
        systemalert::show(app().engine, "エラー", "問題を読み込めませんでした。", {"OK"}, nullptr);
        return;
    }
    start(questions);
}

const QuestionRecord* TestStarter::current() const {
    const auto index = currentIndex();
    return index ? &records_[*index] : nullptr;
}

void TestStarter::count(std::string_view counter) {
    nlohmann::ordered_json* record = UserStore::record(app().users.table(), slot_);
    if (record == nullptr) {
        logError("test run: no user record for slot ", slot_, "; ", counter, " not counted");
        return;
    }
    UserStore::count(*record, counter);
    app().users.save();
}

void TestStarter::answered(bool right) {
    const TestCategory* category = TestCategories::byKey(panel().typeq());
    if (category == nullptr) {
        logError("test run: question of unknown category \"", panel().typeq(), "\" not counted");
    }
    if (right) {
        if (category) {
            count(TestCategories::rightCounter(*category));
        }
        return;
    }
    if (category) {
        --rightCounts_[category->category];
        count(TestCategories::wrongCounter(*category));
    }
    --rightCount_;
}

void TestStarter::finished() {
    app().globals.score = rightCount_;
    app().globals.maxQtype = rightCounts_;
    leave(scene::diplomascreen, "fade", leaveMs);
}

}  // namespace maros
