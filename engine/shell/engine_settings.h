#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// Values that belong to the engine build rather than to a game or a player.
struct EngineSettings {
    // The program's own version: major, minor and revision.
    std::string EngineVersion = "1.0.0";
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
    // Not in the cheat-code list a high score earns.
    std::string CheatCodeNoMonsterAttacks = "TRUCE";

    // The outside score service that a level script posts the player's score to: a
    // program started without a shell with the score, the level, the difficulty and the
    // path of config.dat, whose first line of output is its answer. Empty: no service.
    std::string ScoreServiceProgram;
    // Seconds the service may take before it is stopped and the posting fails.
    double ScoreServiceTimeout = 60;
    // The game whose scores the service takes.
    std::string ScoreServiceGameCode;
    // The name that config.dat gives the service as its first field.
    std::string ScoreServiceName = "VorrikEngineP";

    // The program's own title, on the boxes that name no title of their own.
    std::string ProgramTitle = "VorrikEngineP";

    // Designer mode: warnings in game.log, a plain game.dm accepted, loose sound files.
    bool DeveloperMode = false;

    // The built-in keys of the data-file scrambler. The tools that write a game's files
    // must use the same values. The game.id line key, as its three parts:
    int16_t GameIdKeyLow = 23;
    int16_t GameIdKeyMiddle = 9;
    int16_t GameIdKeyHigh = 17;
    // Joined to the game identity code to make the data key.
    std::string DataKeySuffix = "QRV";
    // The key of every level file, saved game and re-entry save in the user folder.
    int16_t UserLevelKey = 20731;

    // The byte that masks the sample data in the sound library (Sounds.dm); the tool that
    // packs a game's library must use the same value.
    uint8_t SoundLibraryMask = 0xA7;
};

extern EngineSettings Settings;

}  // namespace vorrik
