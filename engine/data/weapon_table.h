#pragma once

namespace vorrik {

// Reads guns.dm from the game folder into weapon rows 1 and up and sets WeaponCount. A
// missing or corrupted file leaves the table empty without a message; lines beyond the
// table's 30 rows are ignored (and logged in designer mode).
void ReadWeaponTable();

}  // namespace vorrik
