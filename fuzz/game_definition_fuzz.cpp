// libFuzzer target for the game definition reader: game.dm, plain and scrambled.
#include "fuzz/file_readers_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("game_definition");
    vorrik::fuzz::FeedGameDefinition(data, size, root);
    return 0;
}
