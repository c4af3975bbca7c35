// libFuzzer target for the level builder's record import (monster, object and trigger lines).
#include "fuzz/builder_imports_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("record_import");
    vorrik::fuzz::FeedRecordImport(data, size, root);
    return 0;
}
