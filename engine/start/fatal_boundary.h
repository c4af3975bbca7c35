#pragma once
#include <functional>

namespace vorrik {

// The program's outermost boundary. A failure that no inner boundary handles (memory
// exhausted, a library's exception) ends the program the way a fatal data error does:
// the error box, a record in error.log and exit status 1, never an abort. Returns 0 when
// `program` returns.
int RunWithinFatalBoundary(const std::function<void()>& program);

}  // namespace vorrik
