#pragma once

namespace vorrik {

// The scan sweep of `rays` rays from startAngle, `spacing` degrees apart, and the scan
// menu.
void ScanSweep(float startAngle, int rays, float spacing);
void ScanMenu();

}  // namespace vorrik
