#pragma once
#include <utility>

#include "engine/base/engine_error.h"

namespace vorrik {

// The engine's two ways of meeting an EngineError short of a boundary.

// Runs a statement that may fail on bad data; one that fails is skipped and its error
// left in `pending` for the boundary and LogError to read.
template <class F>
void SkipOnError(PendingError& pending, F&& statement) {
    try {
        std::forward<F>(statement)();
    } catch (const EngineError& e) {
        pending.Set(e);
    }
}

// Runs a statement whose failure is deliberately of no consequence: it is skipped and
// its error forgotten.
template <class F>
void IgnoreErrors(F&& statement) {
    try {
        std::forward<F>(statement)();
    } catch (const EngineError&) {
    }
}

}  // namespace vorrik
