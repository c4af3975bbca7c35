#pragma once

namespace vorrik {

// The main window was closed.
void Form_Unload();

}  // namespace vorrik
