// libFuzzer target for the keystrokes.ini reader.
#include "fuzz/file_readers_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("keystrokes");
    vorrik::fuzz::FeedKeystrokes(data, size, root);
    return 0;
}
