/*
 * Splits a line in two passes, first finding where a comment starts, then cutting the text before
 * it into command, verbatim rest and arguments.
 */
#include "engine/driver/ScriptLine.h"

#include <algorithm>

namespace maros {

ScriptLine ScriptLine::parse(std::string_view raw) {
    ScriptLine line;
    if (raw.ends_with('\r')) {
        raw.remove_suffix(1);
    }
    // The comment: the first '#' outside quotes.
    bool quoted = false;
    std::size_t end = raw.size();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (quoted && raw[i] == '\\') {
            // Steps over the escaped character, so in "a \" # b" the inner quote does not close
            // the text and the # stays.
            ++i;
        } else if (raw[i] == '"') {
            quoted = !quoted;
        } else if (raw[i] == '#' && !quoted) {
            end = i;
            break;
        }
    }
    const std::string_view text = raw.substr(0, end);
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos) {
        return line;
    }
    // With nothing after the command the search gives npos; min makes that the text's length, so
    // "go" ends at 2.
    const std::size_t commandEnd = std::min(text.find_first_of(" \t", i), text.size());
    line.command = std::string(text.substr(i, commandEnd - i));
    if (commandEnd < text.size()) {
        line.verbatim = std::string(text.substr(commandEnd + 1));
    }
    for (i = commandEnd; i < text.size();) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        std::string arg;
        if (text[i] == '"') {
            bool closed = false;
            for (++i; i < text.size(); ++i) {
                // A backslash ending the text is kept as itself, and the quote counts as open.
                if (text[i] == '\\' && i + 1 < text.size()) {
                    arg += text[++i];
                } else if (text[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    arg += text[i];
                }
            }
            if (!closed) {
                // Command, verbatim and earlier arguments stay filled, so only error shows the
                // failure.
                line.error = "expected a closing quote, found the end of the line";
                return line;
            }
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
                arg += text[i++];
            }
        }
        // An empty pair of quotes still adds an empty argument.
        line.args.push_back(std::move(arg));
    }
    return line;
}

}  // namespace maros
