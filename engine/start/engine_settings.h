#pragma once
#include <string>

namespace vorrik {

// Values that belong to the engine build rather than to a game or a player.
struct EngineSettings {
    // Cheat codes a player types after the cheat-entry key.
    std::string CheatCodeInvincible = "IRONHIDE";
    std::string CheatCodeEndlessAmmo = "BOTTOMLESS";
    std::string CheatCodeEndlessBatteries = "SUNCELL";
    std::string CheatCodeUnlockAll = "OPENSESAME";
    std::string CheatCodeBlastWalls = "DYNAMITE";
    std::string CheatCodeWalkThroughWalls = "GHOSTWALK";
    std::string CheatCodeFastWalking = "QUICKFEET";
    std::string CheatCodeAllWeapons = "ARSENAL";
    std::string CheatCodeTopArmour = "DRAGONSCALE";
};

extern EngineSettings Settings;

}  // namespace vorrik
