// libFuzzer target for the wave decoder and the sound library reader.
#include "fuzz/sound_readers_input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        std::string tmpl = "/tmp/vorrik-fuzz-XXXXXX";
        char* made = ::mkdtemp(tmpl.data());
        return std::string(made ? made : "/tmp") + "/";
    }();
    vorrik::fuzz::FeedSoundReaders(data, size, folder);
    return 0;
}
