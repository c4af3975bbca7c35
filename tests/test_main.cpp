#include <gtest/gtest.h>

#include <cstdlib>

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
