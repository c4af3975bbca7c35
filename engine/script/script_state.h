#pragma once
#include <array>
#include <string>

namespace vorrik {

// Sizes of the script name tables: the highest slot of each (slot 0 included).
constexpr int kMonsterAttributeSlots = 28;
constexpr int kMonsterMovementAttributeSlots = 20;
constexpr int kObjectAttributeSlots = 23;
constexpr int kDirectionSlots = 8;
constexpr int kVariableNameSlots = 1000;
constexpr int kCharacterAttributeSlots = 38;
constexpr int kMonsterValueSlots = 27;
constexpr int kObjectValueSlots = 18;

// Level scripts and level builder.
struct ScriptState {
    // The script name tables have been filled (designer mode fills them at start-up).
    bool NameTablesFilled = false;

    // The words of the script language, by the number a compiled row stores; empty until
    // InitScriptTables fills them.
    std::array<std::string, kMonsterAttributeSlots + 1> MonsterAttributeNames{};
    std::array<std::string, kMonsterMovementAttributeSlots + 1> MonsterMovementAttributeNames{};
    std::array<std::string, kObjectAttributeSlots + 1> ObjectAttributeNames{};
    std::array<std::string, kDirectionSlots + 1> DirectionNames{};
    std::array<std::string, kVariableNameSlots + 1> VariableNames{};
    std::array<std::string, kCharacterAttributeSlots + 1> CharacterAttributeNames{};
    std::array<std::string, kMonsterValueSlots + 1> MonsterValueNames{};
    std::array<std::string, kObjectValueSlots + 1> ObjectValueNames{};
    // Second names of script variables, written by DEFINE lines while a script compiles.
    std::array<std::string, kVariableNameSlots + 1> VariableAliases{};
};

extern ScriptState Script;

}  // namespace vorrik
