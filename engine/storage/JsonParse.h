#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Result.h"

namespace maros {

// Deepest nesting of arrays and objects accepted in outside data. The app's formats need fewer
// than ten levels (a layout's map, layers, objects, properties; a skeleton's animations, their
// timelines and keys); 32 leaves room for hand edits and stays far below the depth at which a
// recursive walk of the tree (a copy, a dump, a comparison) could exhaust the stack.
inline constexpr int jsonDepthLimit = 32;

// Parsers for JSON that comes from outside the program: stored files, layouts, skeletons. They
// never throw. Any fault fails with a message that begins with `source` (the file's name): a
// syntax error, a string that is not UTF-8, a number beyond the range of a double ("1e400"),
// or arrays and objects nested deeper than depthLimit. The nesting is refused while parsing,
// before the tree grows deeper than the limit.
//
// A key given twice in one object keeps its first place and takes its last value, as the JSON
// library does. Both build the tree in time linear in the text (the library's own parse into
// ordered_json looks up every key it inserts, which is quadratic in an object's size).

// Objects keep the file's key order: for files whose order means something (layouts, skeletons'
// draw order, tables written back in the order they were read).
Result<nlohmann::ordered_json> parseOrderedJson(std::string_view text, std::string_view source,
                                                int depthLimit = jsonDepthLimit);

// Objects are sorted maps: lookups in O(log n), for tables whose key order does not matter.
Result<nlohmann::json> parseSortedJson(std::string_view text, std::string_view source,
                                       int depthLimit = jsonDepthLimit);

// Whether the text would parse under the rules above; builds no tree.
bool isAcceptableJson(std::string_view text, int depthLimit = jsonDepthLimit);

}  // namespace maros
