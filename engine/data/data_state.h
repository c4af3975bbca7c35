#pragma once

namespace vorrik {

// Game data and persistence: world tables, level map, files.
struct DataState {};

extern DataState Data;

}  // namespace vorrik
