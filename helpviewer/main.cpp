#include "engine/platform/platform.h"

int main(int argc, char** argv) {
    vorrik::platform::InstallFromEnvironment();
    return 0;
}
