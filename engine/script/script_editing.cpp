#include "engine/script/script_editing.h"

#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/platform/text_editor.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

namespace {

void OpenInEditor(const std::string& folder, const std::string& extension,
                  const std::string& search) {
    const std::string path =
        ResolveInFolder(folder, "script" + std::to_string(Shell.Game.CurrentLevel) + extension);
    if (path.empty()) return;
    const std::string find = search.empty() ? "" : search + ":";
    platform::Plat().programs->Start(platform::TextEditorCommand(path, find));
}

}  // namespace

// The script the loader compiles is the user folder's, so that is the one to edit.
void EditScriptFile(const std::string& label) {
    OpenInEditor(Shell.Folders.UserFolder, ".txt", label);
}

void EditListFile(const std::string& text) {
    OpenInEditor(Shell.Folders.GameFolder, ".lst", text);
}

}  // namespace vorrik
