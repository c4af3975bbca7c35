// libFuzzer target for Ogg Vorbis sounds, decoded whole into buffers and streamed.
#include "fuzz/sound_decoders_input.h"

// libvorbisfile 1.3.7 loses memory when it turns a damaged file away: the list of stream
// serial numbers it made, and on some paths the headers of a later part it had read. The
// engine cannot free them. Stacks are taken whole so that only what a failed open held is
// let pass: what an open file holds, and what decoding takes, is still checked.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:ov_open_callbacks\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("ogg_sounds");
    if (!vorrik::fuzz::FeedOggSounds(data, size, root)) __builtin_trap();
    return 0;
}
