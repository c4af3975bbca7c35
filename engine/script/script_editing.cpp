#include "engine/script/script_editing.h"

#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/platform/text_editor.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

namespace {

void OpenInEditor(const std::string& folder, const std::string& extension,
                  const std::string& search, bool createMissing = false) {
    const std::string path =
        ResolveInFolder(folder, "script" + std::to_string(Shell.Game.CurrentLevel) + extension);
    if (path.empty()) return;
    // A new level's script starts as an empty file the editor can save into.
    if (createMissing && !FileExists(path)) WriteFileBytes(path, "");
    const std::string find = search.empty() ? "" : search + ":";
    platform::Plat().programs->Start(platform::TextEditorCommand(path, find));
}

}  // namespace

// The script the loader compiles is the user folder's, so that is the one to edit.
void EditScriptFile(const std::string& label) {
    OpenInEditor(Shell.Folders.UserFolder, ".txt", label, true);
}

void EditListFile(const std::string& text) {
    OpenInEditor(Shell.Folders.GameFolder, ".lst", text);
}

}  // namespace vorrik
