#pragma once

namespace vorrik {

// The main window was closed.
void Form_Unload();

// Releases the sound system at the end of the program.
void ShutdownForm1();

}  // namespace vorrik
