// libFuzzer target for the weapon table reader (guns.dm).
#include "fuzz/file_readers_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("weapon_table");
    vorrik::fuzz::FeedWeaponTable(data, size, root);
    return 0;
}
