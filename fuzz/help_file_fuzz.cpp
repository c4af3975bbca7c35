// libFuzzer target for the help file, read and walked by the help window and the help viewer.
#include "fuzz/help_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("help_file");
    vorrik::fuzz::FeedHelpFile(data, size, root);
    return 0;
}
