#include "engine/world/scans.h"

namespace vorrik {

// Placeholder: the scan sweep lands with its own issue.
void ScanSweep(float startAngle, int rays, float spacing) {}

// Placeholder: the scan menu lands with its own issue.
void ScanMenu() {}

}  // namespace vorrik
