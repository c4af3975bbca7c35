// libFuzzer target for the speech word list reader.
#include "fuzz/file_readers_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("word_list");
    vorrik::fuzz::FeedWordList(data, size, root);
    return 0;
}
