#include "engine/shell/text_editor.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/platform/platform.h"

namespace vorrik {

bool OpenInTextEditor(const std::string& path) {
    std::vector<std::string> argv;
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        const char* editor = std::getenv(variable);
        if (!editor || !*editor) continue;
        // An editor setting may carry its own options ("code -w"); words split at blanks.
        std::istringstream words(editor);
        for (std::string word; words >> word;) argv.push_back(word);
        if (!argv.empty()) break;
    }
    if (argv.empty()) argv.push_back("xdg-open");
    argv.push_back(path);
    return platform::Plat().programs->Start(argv);
}

}  // namespace vorrik
