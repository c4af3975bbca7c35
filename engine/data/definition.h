#pragma once
#include <string>

namespace vorrik {

// The settings that the game definition's numbered lines fill.
struct Definition {
    std::string ErrorSound;
};

extern Definition Def;

}  // namespace vorrik
