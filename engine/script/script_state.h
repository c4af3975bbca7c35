#pragma once

namespace vorrik {

// Level scripts and level builder.
struct ScriptState {
    // The script name tables have been filled (designer mode fills them at start-up).
    bool NameTablesFilled = false;
};

extern ScriptState Script;

}  // namespace vorrik
