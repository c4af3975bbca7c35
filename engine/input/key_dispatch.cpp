#include "engine/input/key_dispatch.h"

#include "engine/start/shell_state.h"

namespace vorrik {

void Form_KeyDown(int& keyCode, int& shift) {
    Shell.LastKey = keyCode;
    // A waiting wait takes the key, and the key does nothing else.
    if (Shell.KeyInterrupt) {
        Shell.KeyInterrupt = false;
        return;
    }
}

void Form_KeyUp(int& keyCode, int& shift) {}

}  // namespace vorrik
