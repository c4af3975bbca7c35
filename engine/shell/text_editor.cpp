/*
 * Passes the command that the platform layer builds for a path to its program starter.
 */
#include "engine/shell/text_editor.h"

#include "engine/platform/platform.h"
#include "engine/platform/text_editor.h"

namespace vorrik {

bool OpenInTextEditor(const std::string& path) {
    return platform::Plat().programs->Start(platform::TextEditorCommand(path, ""));
}

}  // namespace vorrik
