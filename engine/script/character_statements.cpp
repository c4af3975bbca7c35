#include "engine/script/character_statements.h"

#include "engine/script/script_resolvers.h"

namespace vorrik {

// Placeholder: these statements land with the second half of the script language.
void CompileCharacterStatement(const ScriptWords&, ScriptRow&, std::string& error) {
    error = kIllegalSyntax;
}

}  // namespace vorrik
