#pragma once

namespace vorrik {

// Points every call of engine/shell/upcalls.h at the layer that carries it out.
void InstallUpcalls();

}  // namespace vorrik
