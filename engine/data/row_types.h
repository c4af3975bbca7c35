#pragma once
#include <cstdint>
#include <string_view>

namespace vorrik {

// The row types of the trigger table (TriggerRecord.TriggerType): the number that the script
// compiler stores, the trigger interpreter dispatches on and every level file keeps. A number
// is stored data, so none is ever renumbered or given another meaning. Each is named after
// the statement keyword that compiles to it.
namespace RowType {
constexpr int32_t kDeleted = 0;
constexpr int32_t kPlaySound = 1;
constexpr int32_t kSetAttribute = 2;
constexpr int32_t kSetAttributeOff = 3;
constexpr int32_t kIfAttribute = 4;
constexpr int32_t kIfCellStatus = 5;
constexpr int32_t kIfExists = 6;
constexpr int32_t kSetAmbient = 7;
constexpr int32_t kTeleportCharacter = 8;
constexpr int32_t kChangeLevel = 9;
constexpr int32_t kExecuteKeystroke = 10;
constexpr int32_t kSayVariable = 11;
constexpr int32_t kSetCellStatus = 12;
constexpr int32_t kRemove = 13;
constexpr int32_t kWaitSeconds = 14;  // and EVENTTIMERINSECONDS
constexpr int32_t kIfRandom = 15;
constexpr int32_t kEndGame = 16;
constexpr int32_t kDestroyRegion = 17;
constexpr int32_t kDestroyBio = 18;
constexpr int32_t kDestroyAll = 19;
constexpr int32_t kIfCharacterProximity = 20;
constexpr int32_t kTeleport = 21;
constexpr int32_t kSetCharacter = 22;  // and SETSYSTEM
constexpr int32_t kSoundRoutine = 23;  // and STOPSOUNDHANDLE
constexpr int32_t kIf = 24;
// No statement compiles to these two; stored levels and imported trigger records hold them.
constexpr int32_t kCompareEqual = 25;
constexpr int32_t kSetVariable = 26;
constexpr int32_t kCalculate = 27;
constexpr int32_t kSetStepSounds = 28;
constexpr int32_t kSetSound = 29;
constexpr int32_t kUserMenu = 30;
constexpr int32_t kSetTriggering = 31;
constexpr int32_t kSetValue = 32;
constexpr int32_t kIfTriggeredBy = 33;
constexpr int32_t kSetPath = 34;
constexpr int32_t kSetWeaponHit = 35;
constexpr int32_t kDebug = 36;
constexpr int32_t kCall = 37;
constexpr int32_t kReturn = 38;
constexpr int32_t kTriggerPrompt = 39;
constexpr int32_t kExecuteFunction = 40;
constexpr int32_t kTextSpeech = 41;
constexpr int32_t kSaveLevel = 42;
constexpr int32_t kCreate = 43;
constexpr int32_t kGoto = 100;  // and EXIT
// The highest number a row type has.
constexpr int32_t kLast = kGoto;
}  // namespace RowType

// The name of a row type: the keywords of the statements that compile to it, or, for the two
// types that only stored rows hold, what they do; "" for a number that is no row type.
constexpr std::string_view RowTypeName(int32_t type) {
    switch (type) {
        case RowType::kPlaySound:
            return "PLAYSOUND";
        case RowType::kSetAttribute:
            return "SETATTRIBUTE";
        case RowType::kSetAttributeOff:
            return "SETATTRIBUTE OFF";
        case RowType::kIfAttribute:
            return "IFATTRIBUTE";
        case RowType::kIfCellStatus:
            return "IFCELLSTATUS";
        case RowType::kIfExists:
            return "IFEXISTS";
        case RowType::kSetAmbient:
            return "SETAMBIENT";
        case RowType::kTeleportCharacter:
            return "TELEPORTCHARACTER";
        case RowType::kChangeLevel:
            return "CHANGELEVEL";
        case RowType::kExecuteKeystroke:
            return "EXECUTEKEYSTROKE";
        case RowType::kSayVariable:
            return "SAYVARIABLE";
        case RowType::kSetCellStatus:
            return "SETCELLSTATUS";
        case RowType::kRemove:
            return "REMOVE";
        case RowType::kWaitSeconds:
            return "WAITSECONDS, EVENTTIMERINSECONDS";
        case RowType::kIfRandom:
            return "IFRANDOM";
        case RowType::kEndGame:
            return "ENDGAME";
        case RowType::kDestroyRegion:
            return "DESTROYREGION";
        case RowType::kDestroyBio:
            return "DESTROYBIO";
        case RowType::kDestroyAll:
            return "DESTROYALL";
        case RowType::kIfCharacterProximity:
            return "IFCHARACTERPROXIMITY";
        case RowType::kTeleport:
            return "TELEPORT";
        case RowType::kSetCharacter:
            return "SETCHARACTER, SETSYSTEM";
        case RowType::kSoundRoutine:
            return "STOPSOUNDHANDLE, SOUNDROUTINE";
        case RowType::kIf:
            return "IF";
        case RowType::kCompareEqual:
            return "Compare if equal to Variable";
        case RowType::kSetVariable:
            return "Set Variable";
        case RowType::kCalculate:
            return "CALCULATE, CALC";
        case RowType::kSetStepSounds:
            return "SETSTEPSOUNDS";
        case RowType::kSetSound:
            return "SETSOUND";
        case RowType::kUserMenu:
            return "USERMENU";
        case RowType::kSetTriggering:
            return "SETTRIGGERING";
        case RowType::kSetValue:
            return "SETVALUE";
        case RowType::kIfTriggeredBy:
            return "IFTRIGGEREDBY";
        case RowType::kSetPath:
            return "SETPATH";
        case RowType::kSetWeaponHit:
            return "SETWEAPONHIT";
        case RowType::kDebug:
            return "DEBUG";
        case RowType::kCall:
            return "CALL";
        case RowType::kReturn:
            return "RETURN";
        case RowType::kTriggerPrompt:
            return "TRIGGERPROMPT";
        case RowType::kExecuteFunction:
            return "EXECUTEFUNCTION";
        case RowType::kTextSpeech:
            return "TEXTSPEECH";
        case RowType::kSaveLevel:
            return "SAVELEVEL";
        case RowType::kCreate:
            return "CREATE";
        case RowType::kGoto:
            return "GOTO, EXIT";
        default:
            return {};
    }
}

}  // namespace vorrik
