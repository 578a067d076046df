/*
 * Holds the two JSON parsers, one keeping key order and one sorting keys, to the same rules, and
 * isAcceptableJson to the same verdict on refused text. Refusals have to carry the source name and
 * a reason; accepted text has to give the tree nlohmann's own parser gives. Small generators build
 * the deeply nested inputs.
 */
#include "engine/storage/JsonParse.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace maros {
namespace {

// The innermost pair is empty and counts as a level: nested(2) is "[[]]".
std::string nested(int levels, char open = '[', char close = ']') {
    return std::string(levels, open) + std::string(levels, close);
}

// nestedObjects(2) is {"a":{"a":1}}. The number inside adds no level, so
// nestedObjects(jsonDepthLimit) is still accepted.
std::string nestedObjects(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += "{\"a\":";
    }
    text += "1";
    text += std::string(levels, '}');
    return text;
}

struct Refused {
    const char* label;
    std::string text;
    const char* says;
};

TEST(JsonParse, RefusesWhatCannotBeReadWithTheSourceNamed) {
    const std::vector<Refused> cases = {
        {"arrays far too deep", nested(100000), "nested deeper than 32"},
        {"objects far too deep", nestedObjects(100000), "nested deeper than 32"},
        {"one level too deep", nested(jsonDepthLimit + 1), "nested deeper than 32"},
        {"number beyond a double", R"({"rotation": 1e400})", "number overflow"},
        {"negative number beyond a double", "[-1e999]", "number overflow"},
        {"cut off", R"({"user1": {"name": "た)", "parse error"},
        {"not UTF-8", "{\"name\":\"\xFF\"}", "parse error"},
        {"empty", "", "parse error"},
        {"trailing text", "{} {}", "parse error"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.label);
        auto ordered = parseOrderedJson(c.text, "users.json");
        auto sorted = parseSortedJson(c.text, "users.json");
        ASSERT_FALSE(ordered);
        ASSERT_FALSE(sorted);
        // rfind with position 0 can match at the start and nowhere else, so the source name has to
        // be a prefix of the message.
        EXPECT_EQ(ordered.error().rfind("users.json: ", 0), 0u) << ordered.error();
        EXPECT_NE(ordered.error().find(c.says), std::string::npos) << ordered.error();
        EXPECT_EQ(ordered.error(), sorted.error());
        EXPECT_FALSE(isAcceptableJson(c.text));
    }
}

TEST(JsonParse, AcceptsNestingUpToTheLimit) {
    const std::string deepest = nested(jsonDepthLimit);
    EXPECT_TRUE(parseOrderedJson(deepest, "x"));
    EXPECT_TRUE(parseSortedJson(nestedObjects(jsonDepthLimit), "x"));
    EXPECT_TRUE(isAcceptableJson(deepest));
    EXPECT_TRUE(parseOrderedJson("7", "x"));
    // Five levels are well within the default limit, so it is the limit of 4 passed here that
    // refuses them.
    EXPECT_FALSE(parseOrderedJson(nested(5), "x", 4));
}

// The trees are the library's own: same values, same key order, same handling of a key given
// twice (first place, last value), in small objects and in large ones that use the index.
TEST(JsonParse, BuildsTheTreeTheLibraryBuilds) {
    // Keys run down from k40 to k1, so file order and sorted order differ. Then k7, k40 and k1
    // come again: in the ordered tree k40 has to stay first while taking the later array as its
    // value.
    std::string wide = "{";
    for (int i = 40; i > 0; --i) {
        wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    }
    wide += R"("k7":"again","k40":[1,{"z":null,"a":true}],"k1":-2.5})";
    const std::vector<std::string> texts = {
        R"({"user2":{"name":"新規登録","sex":0},"user1":{"sc1":{"s1":3}},"list":[]})",
        R"({"b":1,"a":2,"b":3})",
        R"([1, -2, 18446744073709551615, 0.5, "x\u00e9", false, null, {}, []])",
        wide,
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        auto ordered = parseOrderedJson(text, "t");
        auto sorted = parseSortedJson(text, "t");
        ASSERT_TRUE(ordered) << ordered.error();
        ASSERT_TRUE(sorted) << sorted.error();
        EXPECT_EQ(ordered->dump(), nlohmann::ordered_json::parse(text).dump());
        EXPECT_EQ(sorted->dump(), nlohmann::json::parse(text).dump());
    }
}

}  // namespace
}  // namespace maros
