#include <gtest/gtest.h>

#include <cstdlib>

// Read by the leak checker of the sanitized build. libvorbisfile 1.3.7 loses memory when
// it turns a damaged file away: the list of stream serial numbers it made, and on some
// paths the headers of a later part it had read; the engine cannot free them. The checker
// sees only the library that asked for the memory, so all that the Vorbis libraries ask
// for is let pass; what an open file holds in libogg is still checked.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libvorbisfile.so\nleak:libvorbis.so\n";
}

int main(int argc, char** argv) {
    // Tests never touch a sound card, a display or a speech server, whether ctest or a
    // developer starts them; a variable set in the environment already wins.
    const char* const defaults[][2] = {
        {"ALSOFT_DRIVERS", "null"},        {"SDL_VIDEODRIVER", "dummy"},
        {"SDL_RENDER_DRIVER", "software"}, {"SDL_AUDIODRIVER", "dummy"},
        {"SDL_NO_SIGNAL_HANDLERS", "1"},   {"VORRIK_HEADLESS", "1"},
    };
    for (const auto& d : defaults) ::setenv(d[0], d[1], 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
