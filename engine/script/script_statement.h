#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// A statement handler of the line compiler: it reads the operand words, sets the row's
// type and fields, and leaves a message in `error` when it rejects the line. A word it reads
// that the line lacks throws (ScriptWords::Need and Operand), and the compiler rejects the
// line with the general message instead, in place of any text left before.
using StatementHandler = void (*)(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
