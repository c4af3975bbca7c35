#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// A statement handler of the line compiler: it reads the operand words, sets the row's
// type and fields, and leaves a message in `error` when it rejects the line.
using StatementHandler = void (*)(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
