/*
 * Checks the pass mark of the diploma: a score passes when the number of questions divided by it
 * is below 1.8.
 */
#include <gtest/gtest.h>

#include "study/diplomascreen.h"

namespace maros {
namespace {

TEST(DiplomaVerdict, PassesFromTheLeastPassingScoreOfEachLength) {
    struct Case {
        int questions;
        int passFrom;
    };
    // For 12 questions, 12 / 7 is about 1.71 and passes, while 12 / 6 = 2 fails.
    for (const Case c : {Case{6, 4}, Case{12, 7}, Case{24, 14}, Case{32, 18}}) {
        SCOPED_TRACE(c.questions);
        EXPECT_TRUE(DiplomaScreen::passed(c.passFrom, c.questions));
        EXPECT_FALSE(DiplomaScreen::passed(c.passFrom - 1, c.questions));
        EXPECT_TRUE(DiplomaScreen::passed(c.questions, c.questions));
        EXPECT_FALSE(DiplomaScreen::passed(0, c.questions));
    }
}

TEST(DiplomaVerdict, AgreesWithTheRatioRuleForEveryNonZeroScore) {
    for (int questions : {6, 12, 24, 32, 9, 45}) {
        // Starts at 1 because a score of zero has no ratio; the test above covers zero, which must
        // fail.
        for (int score = 1; score <= questions; ++score) {
            const bool byRatio = static_cast<double>(questions) / score < 1.8;
            EXPECT_EQ(DiplomaScreen::passed(score, questions), byRatio)
                << score << "/" << questions;
        }
    }
    // Exactly 1.8 is not below it: 5 of 9 fails.
    EXPECT_FALSE(DiplomaScreen::passed(5, 9));
}

}  // namespace
}  // namespace maros
