#pragma once

namespace vorrik {

// Reads guns.dm from the game folder into weapon rows 1 and up and sets WeaponCount. A
// missing file leaves the table empty without a message; one that cannot be read (damaged,
// cut short, no file) leaves it empty too, shown in a box with the reason and logged.
// Lines beyond the table's 30 rows are ignored (and logged in designer mode).
void ReadWeaponTable();

}  // namespace vorrik
