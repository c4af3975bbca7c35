#pragma once
#include <stdexcept>
#include <string>

namespace vorrik {

// Run-time error numbers the engine raises; they match the numbers game designers
// see in error.log and the script traces.
enum ErrorNumber : int {
    kErrInvalidCall = 5,
    kErrOverflow = 6,
    kErrSubscript = 9,
    kErrDivisionByZero = 11,
    kErrTypeMismatch = 13,
    kErrOutOfStringSpace = 14,
    kErrFileNotFound = 53,
    kErrInputPastEnd = 62,
    kErrPathFileAccess = 75,
    kErrPathNotFound = 76,
    kErrCannotCreateObject = 429,  // an outside component is missing or cannot start
    kErrAutomation = 440,  // an outside component (speech server, synthesizer) failed a call
};

// A failing statement inside the game loop, the key handler or the trigger interpreter.
// Thrown only where a boundary catches it, logs it and goes on with the next statement.
class EngineError : public std::runtime_error {
  public:
    EngineError(int number, std::string description)
        : std::runtime_error(description), Number(number), Description(std::move(description)) {}
    int Number;
    std::string Description;
};

[[noreturn]] void ThrowSubscript();
[[noreturn]] void ThrowOverflow();

// The error pending at a boundary, as LogError and the traces read it.
struct PendingError {
    int Number = 0;
    std::string Description;
    void Set(const EngineError& e) {
        Number = e.Number;
        Description = e.Description;
    }
    void Clear() {
        Number = 0;
        Description.clear();
    }
};

}  // namespace vorrik
