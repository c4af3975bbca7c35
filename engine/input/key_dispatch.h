#pragma once

namespace vorrik {

// The main window's key handler; both arguments may be changed by the handler.
void Form_KeyDown(int& keyCode, int& shift);
void Form_KeyUp(int& keyCode, int& shift);

}  // namespace vorrik
