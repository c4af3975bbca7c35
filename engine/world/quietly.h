#pragma once
#include "engine/base/engine_error.h"

namespace vorrik {

// Runs one statement of an aid that passes over its failures without a report: a
// failing statement is abandoned and the aid goes on with the next one.
template <class F>
void Quietly(F&& statement) {
    try {
        statement();
    } catch (const EngineError&) {
    }
}

}  // namespace vorrik
