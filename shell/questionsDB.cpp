/*
 * Draws the questions of a test from the chosen category tables. populateWithQuestions reads each
 * chosen table and passes only the sizes to drawPicks, which answers with list and row numbers;
 * the records are then built from these. drawQuestions does the same over lists already in memory.
 * As the draw sees neither database nor records, equal sizes and equal random numbers give equal
 * picks by either way.
 */
#include "shell/questionsDB.h"

#include <array>
#include <cstddef>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shell/Category.h"
#include "shell/QuestionBankDatabase.h"
#include "shell/QuestionRows.h"

namespace maros::questionsDB {

std::vector<QuestionRecord> populateWithQuestions(int count, const TestFlags& flags,
                                                  const std::string& databasePath, Random& random) {
    // Not the chooser's order: keiyoushi comes fifth here, which decides who gets the extra
    // draws when k does not divide count.
    const std::array<std::pair<bool, const char*>, 6> visits{{{flags.doushi(), "doushi"},
                                                              {flags.jodoushi(), "jodoushi"},
                                                              {flags.jyoshi(), "joshi"},
                                                              {flags.keigo(), "keigo"},
                                                              {flags.keiyoushi(), "keiyoushi"},
                                                              {flags.tango(), "tango"}}};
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
    // Whole tables are read, as the draw needs every row; records are built only for the rows
    // drawn.
    std::vector<QuestionRows> chosen;
    std::vector<std::string> qtypes;
    std::vector<std::size_t> sizes;
    for (const auto& [flag, table] : visits) {
        if (!flag) {
            continue;
        }
        // A table that cannot be read takes part as an empty list, so its share goes to the
        // other chosen tables.
        auto rows = db->readQuestionRows(std::string("SELECT * FROM ") + table);
        // The three vectors grow together, even for an unreadable table, so that a pick's list
        // number fits all of them.
        chosen.push_back(rows ? std::move(*rows) : QuestionRows{});
        qtypes.emplace_back(table);
        sizes.push_back(chosen.back().size());
    }
    std::vector<QuestionRecord> result;
    // count is at least 1 here; a negative one would turn into a huge size in this cast.
    result.reserve(static_cast<std::size_t>(count));
    for (const DrawPick& pick : drawPicks(sizes, count, random)) {
        result.push_back(chosen[pick.list].record(pick.row, qtypes[pick.list]));
    }
    if (result.empty()) {
        logError("question bank: test draw of ", count, ": the chosen tables of ", databasePath,
                 " hold no question");
    }
    return result;
}

// The lists take turns, and an empty one passes its turn on. For sizes 1 and 3 and a count of 5,
// the lists serve in the order 0, 1, 1, 1, 0: the third draw is borrowed from list 1, and the
// fifth comes after a refill.
std::vector<DrawPick> drawPicks(const std::vector<std::size_t>& sizes, int count, Random& random) {
    std::vector<DrawPick> picks;
    const std::size_t k = sizes.size();
    std::size_t total = 0;
    for (std::size_t size : sizes) {
        total += size;
    }
    // A total of 0 also covers having no lists at all. Going on would make the search for a list
    // with rows below endless, or reach into an empty vector.
    if (count < 1 || total == 0) {
        return picks;
    }
    picks.reserve(static_cast<std::size_t>(count));
    // remaining[j] holds the rows of list j not yet drawn, in stored order.
    std::vector<std::vector<std::size_t>> remaining(k);
    auto refill = [&] {
        for (std::size_t j = 0; j < k; ++j) {
            remaining[j].resize(sizes[j]);
            for (std::size_t r = 0; r < sizes[j]; ++r) {
                remaining[j][r] = r;
            }
        }
    };
    refill();
    // Kept equal to the number of rows in all remaining lists. Being above 0 is what guarantees
    // that the search for a serving list ends.
    std::size_t left = total;
    bool borrowed = false;
    bool repeated = false;
    std::size_t p = 0;
    for (int i = 0; i < count; ++i) {
        // Refilling waits until every list is empty, so no row comes a third time before all have
        // come twice: 24 draws from 10 rows make two full rounds and 4 rows of a third.
        if (left == 0) {
            repeated = true;
            refill();
            left = total;
        }
        std::size_t serving = p;
        while (remaining[serving].empty()) {
            serving = (serving + 1) % k;
            borrowed = true;
        }
        auto& list = remaining[serving];
        // Drawn from 1 to the list's size, then lowered to an index from 0: 0 to 4 for five rows.
        const int position = random.range(1, static_cast<int>(list.size())) - 1;
        picks.push_back({serving, list[static_cast<std::size_t>(position)]});
        // Erasing keeps the rest in stored order, so which row a later random number picks does
        // not depend on how the gap was filled.
        list.erase(list.begin() + position);
        --left;
        // Moves on from the scheduled list, not from the one that served, so borrowing does not
        // shift the later turns.
        p = (p + 1) % k;
    }
    // Running past all rows is the stronger case and is reported alone, even if lists also
    // borrowed.
    if (repeated) {
        logWarning("question bank: test draw of ", count, " runs past all ", total,
                   " rows of the chosen tables; rows repeat");
    } else if (borrowed) {
        logWarning("question bank: a chosen table held fewer rows than its share of ", count,
                   " questions; the other chosen tables made up the rest");
    }
    return picks;
}

std::vector<QuestionRecord> drawQuestions(const std::vector<std::vector<QuestionRecord>>& chosen,
                                          int count, Random& random) {
    std::vector<std::size_t> sizes;
    for (const auto& list : chosen) {
        sizes.push_back(list.size());
    }
    std::vector<QuestionRecord> result;
    for (const DrawPick& pick : drawPicks(sizes, count, random)) {
        // Records are copied out, so chosen stays whole and a repeated row simply appears again.
        result.push_back(chosen[pick.list][pick.row]);
    }
    return result;
}

}  // namespace maros::questionsDB
