/*
 * Splits a command line into UTF-8 arguments in one pass over its bytes, then resolves the
 * program's path.
 */
#include "engine/platform/command_line.h"

#include "engine/base/text.h"
#include "engine/platform/files.h"

namespace vorrik::platform {

std::vector<std::string> CommandLineArguments(std::string_view commandLine) {
    std::vector<std::string> argv;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : commandLine) {
        if (c == '"') {
            // A quote by itself opens a word: "" gives an empty argument, and a" b"c gives the
            // single word a bc.
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) argv.push_back(Win1252ToUtf8(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // An unclosed quote runs to the end.
    if (inWord) argv.push_back(Win1252ToUtf8(word));
    if (!argv.empty() && argv.front().find('\\') != std::string::npos)
        argv.front() = ResolvePath(argv.front());
    return argv;
}

}  // namespace vorrik::platform
