#include "shell/questionsDB.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shell/QuestionBankDatabase.h"
#include "shell/TestFlags.h"

namespace maros::questionsDB {

std::vector<QuestionRecord> populateWithQuestions(int count, const TestFlags& flags,
                                                  const std::string& databasePath, Random& random) {
    // Not the chooser's order: keiyoushi comes fifth here, which decides who gets the extra
    // draws when k does not divide count.
    const std::array<std::pair<bool, const char*>, 6> visits{{{flags.doushi, "doushi"},
                                                              {flags.jodoushi, "jodoushi"},
                                                              {flags.jyoshi, "joshi"},
                                                              {flags.keigo, "keigo"},
                                                              {flags.keiyoushi, "keiyoushi"},
                                                              {flags.tango, "tango"}}};
    if (count < 1) {
        return {};
    }
    bool anyChosen = false;
    for (const auto& visit : visits) {
        anyChosen = anyChosen || visit.first;
    }
    if (!anyChosen) {
        logError("question bank: test draw of ", count, " with no category chosen");
        return {};
    }
    auto db = QuestionBankDatabase::open(databasePath);
    if (!db) {
        return {};
    }
    std::vector<std::vector<QuestionRecord>> chosen;
    for (const auto& [flag, table] : visits) {
        if (!flag) {
            continue;
        }
        // A table that cannot be read takes part as an empty list, so its share goes to the
        // other chosen tables.
        auto rows = db->readQuestions(std::string("SELECT * FROM ") + table, table);
        chosen.push_back(rows ? std::move(*rows) : std::vector<QuestionRecord>{});
    }
    auto result = drawQuestions(std::move(chosen), count, random);
    if (result.empty()) {
        logError("question bank: test draw of ", count, ": the chosen tables of ", databasePath,
                 " hold no question");
    }
    return result;
}

std::vector<QuestionRecord> drawQuestions(std::vector<std::vector<QuestionRecord>> chosen,
                                          int count, Random& random) {
    std::vector<QuestionRecord> result;
    const std::size_t k = chosen.size();
    std::size_t total = 0;
    for (const auto& list : chosen) {
        total += list.size();
    }
    if (count < 1 || total == 0) {
        return result;
    }
    result.reserve(static_cast<std::size_t>(count));
    // Copies for the refill are only needed once a draw runs past every row.
    std::optional<std::vector<std::vector<QuestionRecord>>> full;
    if (static_cast<std::size_t>(count) > total) {
        full = chosen;
    }
    std::size_t left = total;
    bool borrowed = false;
    bool repeated = false;
    std::size_t p = 0;
    for (int i = 0; i < count; ++i) {
        if (left == 0) {
            repeated = true;
            chosen = *full;
            left = total;
        }
        std::size_t serving = p;
        while (chosen[serving].empty()) {
            serving = (serving + 1) % k;
            borrowed = true;
        }
        auto& list = chosen[serving];
        const int pick = random.range(1, static_cast<int>(list.size())) - 1;
        result.push_back(std::move(list[static_cast<std::size_t>(pick)]));
        list.erase(list.begin() + pick);
        --left;
        p = (p + 1) % k;
    }
    if (repeated) {
        logWarning("question bank: test draw of ", count, " runs past all ", total,
                   " rows of the chosen tables; rows repeat");
    } else if (borrowed) {
        logWarning("question bank: a chosen table held fewer rows than its share of ", count,
                   " questions; the other chosen tables made up the rest");
    }
    return result;
}

}  // namespace maros::questionsDB
