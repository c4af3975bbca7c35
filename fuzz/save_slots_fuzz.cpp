// libFuzzer target for the save slots' file reader (Saveslots.dm).
#include "fuzz/file_readers_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("save_slots");
    vorrik::fuzz::FeedSaveSlots(data, size, root);
    return 0;
}
