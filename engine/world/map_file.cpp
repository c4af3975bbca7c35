#include "engine/world/map_file.h"

namespace vorrik {

// Placeholder: the walked-cells map file lands with its own issue.
void WriteMapFile() {}

}  // namespace vorrik
