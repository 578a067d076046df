#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maros {

// One line of a driver script taken apart. Arguments are words without spaces, or texts in
// double quotes ("my name"), in which \" and \\ stand for a quote and a backslash. '#' outside
// quotes starts a comment; a trailing '\r' (a script written with CRLF) is not part of the
// line. A blank line or a comment has an empty command.
struct ScriptLine {
    std::string command;
    std::vector<std::string> args;
    // What follows the command and the one space after it, up to a comment, as written.
    std::string verbatim;
    // Set when the line cannot be taken apart (a quote left open).
    std::optional<std::string> error;

    static ScriptLine parse(std::string_view raw);
};

}  // namespace maros
