// The JSON reader of outside data. Properties held on every input: the ordered and the sorted
// parse and the tree-less check agree on what is acceptable; an accepted tree writes back as
// text (every string in it is UTF-8) that reads again to the same tree.

#include <nlohmann/json.hpp>

#include "engine/storage/JsonParse.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    maros::fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = maros::fuzz::textOf(data, size);
    auto ordered = maros::parseOrderedJson(text, "fuzz.json");
    auto sorted = maros::parseSortedJson(text, "fuzz.json");
    const bool acceptable = maros::isAcceptableJson(text);
    if (ordered.ok() != sorted.ok() || ordered.ok() != acceptable) {
        __builtin_trap();
    }
    if (!ordered) {
        return 0;
    }
    const std::string written = ordered->dump();
    auto again = maros::parseOrderedJson(written, "written");
    if (!again || *again != *ordered) {
        __builtin_trap();
    }
    auto sortedAgain = maros::parseSortedJson(sorted->dump(), "written");
    if (!sortedAgain || *sortedAgain != *sorted) {
        __builtin_trap();
    }
    return 0;
}
