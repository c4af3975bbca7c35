#include "engine/script/script_editing.h"

#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/platform/text_editor.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

namespace {

bool OpenInEditor(const std::string& folder, const std::string& extension,
                  const std::string& search, std::string& path, bool createMissing = false) {
    path = ResolveInFolder(folder, "script" + std::to_string(Shell.Game.CurrentLevel) + extension);
    if (path.empty()) return false;
    // A new level's script starts as an empty file the editor can save into; whatever else
    // has the name (a file that cannot be read, a link to nowhere) is the designer's own.
    if (createMissing && NameIsFree(path)) WriteFileBytes(path, "");
    const std::string find = search.empty() ? "" : search + ":";
    return platform::Plat().programs->Start(platform::TextEditorCommand(path, find));
}

}  // namespace

// The script the loader compiles is the user folder's, so that is the one to edit.
bool EditScriptFile(const std::string& label, std::string* path) {
    std::string opened;
    const bool started = OpenInEditor(Shell.Folders.UserFolder, ".txt", label, opened, true);
    if (path) *path = opened;
    return started;
}

void EditListFile(const std::string& text) {
    std::string opened;
    OpenInEditor(Shell.Folders.GameFolder, ".lst", text, opened);
}

}  // namespace vorrik
