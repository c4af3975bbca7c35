// libFuzzer target for joystick.ini, mouse.ini and sounds.ini and their default copies.
#include "fuzz/setting_files_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("setting_files");
    vorrik::fuzz::FeedSettingFiles(data, size, root);
    return 0;
}
