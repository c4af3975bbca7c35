#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// The scan sweep of `rays` rays from startAngle, `spacing` degrees apart, and the scan
// menu.
void ScanSweep(float startAngle, int rays, float spacing);
void ScanMenu();

// What a scan finds: a region (kind 1, identity 0), a monster (2, minus its row) or an
// object (3, its row) at (x, y) and height z, `distance` cells away. Spoken with its kind
// sound from its direction, or gathered as a menu item while a menu is open.
void AnnounceScanFind(float x, float y, float z, const std::string& name, float distance,
                      int32_t kind, int32_t identity);

}  // namespace vorrik
