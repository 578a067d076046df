/*
 * Pins down two rules of RatingRequest: which platform and version pairs get the review prompt,
 * and how an answer is remembered. The first runs a table of cases through one parameterised test;
 * the second goes through TableStorage on a folder of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/TableStorage.h"
#include "story/RatingRequest.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

struct VersionCase {
    const char* platform;
    const char* version;
    bool prompt;
};

class ReviewPromptTest : public testing::TestWithParam<VersionCase> {};

TEST_P(ReviewPromptTest, OnlyIosFromTenPointThreeAsksForTheReviewPrompt) {
    const VersionCase c = GetParam();
    EXPECT_EQ(RatingRequest::reviewPromptApplies(c.platform, c.version), c.prompt)
        << c.platform << " " << c.version;
}

// The cases sit around the 10.3 boundary: 11 passes without a minor part, while plain 10 fails
// like 10.2. Text with no leading number, such as beta or .11, gives false, and Android 14 shows
// that a high number alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Versions, ReviewPromptTest,
    testing::Values(VersionCase{"iOS", "10.3", true}, VersionCase{"iOS", "10.3.1", true},
                    VersionCase{"iOS", "11.0", true}, VersionCase{"iOS", "11", true},
                    // compared as numbers: minor 10 is above minor 3
                    VersionCase{"iOS", "10.10", true}, VersionCase{"iOS", "17.2.1", true},
                    VersionCase{"iOS", "10", false}, VersionCase{"iOS", "10.2", false},
                    VersionCase{"iOS", "9.3.5", false}, VersionCase{"iOS", "", false},
                    VersionCase{"iOS", "beta", false}, VersionCase{"iOS", ".11", false},
                    VersionCase{"Android", "14", false}, VersionCase{"Linux", "6.1.0", false}));

TEST(RatingRequest, TheAnswerIsRememberedByTheFileAlone) {
    test::TempDir folder("ratefile");
    TableStorage storage(folder.path());
    EXPECT_FALSE(RatingRequest::answered(storage));
    // A failed write must end the test here, because the loaded value is dereferenced below.
    ASSERT_TRUE(RatingRequest::markAnswered(storage));
    EXPECT_TRUE(RatingRequest::answered(storage));
    EXPECT_EQ(*storage.load(RatingRequest::fileName), (nlohmann::ordered_json{{"done", 1}}));
    // Whatever the file holds, its presence is the answer.
    TableStorage(folder.path()).save(RatingRequest::fileName, nlohmann::ordered_json::object());
    EXPECT_TRUE(RatingRequest::answered(storage));
}

}  // namespace
}  // namespace maros
