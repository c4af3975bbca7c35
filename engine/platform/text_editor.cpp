/*
 * Builds an argument vector from an environment variable; the base name of its first word decides
 * whether, and in what form, the search text is added.
 */
#include "engine/platform/text_editor.h"

#include <cstdlib>
#include <sstream>

#include "engine/base/text.h"

namespace vorrik::platform {

namespace {

std::string ProgramName(const std::string& program) {
    // Without a slash the whole word is the name; "/usr/bin/vim" gives "vim".
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? program : program.substr(slash + 1);
}

// vi's search pattern taken literally: \V makes every character but "\" and the
// delimiter "/" plain.
std::string ViLiteral(const std::string& text) {
    std::string out = "\\V";
    // The text a/b becomes \Va\/b.
    for (char c : text) {
        if (c == '\\' || c == '/') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

std::vector<std::string> TextEditorCommand(const std::string& path, const std::string& search) {
    std::vector<std::string> argv;
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        const char* value = std::getenv(variable);
        if (!value) continue;
        std::istringstream words(value);
        for (std::string word; words >> word;) argv.push_back(word);
        // A variable that is set but blank yields no words, so the next one is tried.
        if (!argv.empty()) break;
    }
    if (argv.empty()) argv.push_back("xdg-open");
    if (!search.empty()) {
        const std::string name = ProgramName(argv.front());
        const std::string utf8 = Win1252ToUtf8(search);
        if (name == "vi" || name == "vim" || name == "nvim" || name == "gvim")
            argv.push_back("+/" + ViLiteral(utf8));
        else if (name == "nano")
            argv.push_back("+/" + utf8);
    }
    // The path goes last, behind the editor's own options and the search argument.
    argv.push_back(Win1252ToUtf8(path));
    return argv;
}

}  // namespace vorrik::platform
