#pragma once

namespace vorrik {

// Level scripts and level builder.
struct ScriptState {};

extern ScriptState Script;

}  // namespace vorrik
