/*
 * Each helper throws an EngineError pairing a fixed number with its text.
 */
#include "engine/base/engine_error.h"

namespace vorrik {

void ThrowSubscript() {
    throw EngineError(kErrSubscript, "Subscript out of range");
}
void ThrowOverflow() {
    throw EngineError(kErrOverflow, "Overflow");
}

}  // namespace vorrik
