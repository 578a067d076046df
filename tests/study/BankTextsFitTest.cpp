#include <gtest/gtest.h>

#include <sqlite3.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

// Every question and answer of the shipped test.db, laid out with the real fonts at the sizes
// and widths of the four-choice panel: a question in bold 68 wrapped to 900 units must keep to
// the four lines the board has room for, and an answer in bold 58 (one line) must stay inside
// its 1021-unit tile, clear of the ornaments at both ends.
constexpr double questionSize = 68;
constexpr double questionWidth = 900;
constexpr std::size_t questionLines = 4;
constexpr double answerSize = 58;
constexpr double answerWidth = 880;

struct Row {
    std::string table;
    std::array<std::string, 5> cells;  // question, correct, wrong1, wrong2, wrong3
};

std::vector<Row> shippedRows() {
    std::vector<Row> rows;
    const std::string path = std::string(MAROS_RESOURCE_DIR) + "/test.db";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    for (const char* table : {"doushi", "jodoushi", "joshi", "keigo", "keiyoushi", "tango"}) {
        const std::string sql =
            std::string("SELECT question, correct, wrong1, wrong2, wrong3 FROM ") + table;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            continue;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            Row row{table, {}};
            for (int column = 0; column < 5; ++column) {
                const unsigned char* text = sqlite3_column_text(statement, column);
                row.cells[static_cast<std::size_t>(column)] =
                    text ? reinterpret_cast<const char*>(text) : "";
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

TEST(BankTexts, FitTheFourChoicePanel) {
    const std::vector<Row> rows = shippedRows();
    ASSERT_GE(rows.size(), 6u * 108u) << "test.db missing from " << MAROS_RESOURCE_DIR;

    EngineOptions options;
    options.headless = true;
    test::TempDir documents("bank-texts");
    options.documentsDir = documents.path().string();
    options.resourceDir = MAROS_RESOURCE_DIR;
    auto engine = Engine::create(options);
    ASSERT_TRUE(engine.ok()) << engine.error();
    Engine& e = *engine.value();
    auto group = e.newGroup(nullptr);

    auto layOut = [&](const std::string& content, double size, double width) {
        TextOptions text;
        text.text = content;
        text.font = std::string(Text::systemFontBold);
        text.fontSize = size;
        text.width = width;
        text.align = TextAlign::Center;
        return e.newText(group.get(), text);
    };
    // The fonts are really there: a line of text has a size.
    ASSERT_GT(layOut("動詞", answerSize, 0)->width(), 0.0);

    for (const Row& row : rows) {
        const auto question = layOut(row.cells[0], questionSize, questionWidth);
        EXPECT_LE(question->lines().size(), questionLines) << row.table << ": " << row.cells[0];
        for (std::size_t i = 1; i < row.cells.size(); ++i) {
            const auto answer = layOut(row.cells[i], answerSize, 0);
            EXPECT_LE(answer->width(), answerWidth) << row.table << ": " << row.cells[i];
        }
        group->removeAll();
    }
}

}  // namespace
}  // namespace maros
