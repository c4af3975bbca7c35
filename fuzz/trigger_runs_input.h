#pragma once
// Drives the trigger interpreter with a random trigger table: the rows of a small level
// (every row type, links and else links, values of every kind), run from several entry
// points through RunTrigger with the context of each kind of source, with script keys
// pressed while the chains wait, event timers fired afterwards, and level changes to a
// second small level (and back to the first) on disk. The runs get a small row budget, so
// that a cycle ends quickly.
//
// The input: four bytes of choices, then text lines.
//   byte 0: bits 0-2 the source kind of the entry runs (0 none, 1 monster, 2 object,
//           3 a place, others the player); bit 3 designer mode; bits 4-5 the trace level;
//           bit 6 the level's trace flag; bit 7 every run from a script key instead.
//   byte 1: the monsters' and objects' chains: which rows their events run, and the
//           attribute bits that set them off (blasts, deaths, shots, nearness).
//   byte 2: the entry rows and the rows of the level's fixed events (the player hit,
//           the player's death).
//   byte 3: the script keys pressed, and when.
// Lines:
//   a trigger record line as the level files hold it ("27,0,0,5,7,0,"","","+","", ,"","A",2,0"),
//     optionally after "~xyz " that turns value fields 1 to 3 into other kinds: d double (as
//     read), s single, i integer, b Boolean, t text, e empty;
//   "=n v": script variable n holds v: "text" in quotes, i/s/b and a number for an
//     integer, a single or a Boolean, a bare number for a double, nothing for empty.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/sound_system.h"
#include "engine/base/error_policy.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_load.h"
#include "engine/data/parse_number.h"
#include "engine/data/record_lines.h"
#include "engine/data/scrambler.h"
#include "engine/data/table_ops.h"
#include "engine/data/world_tables.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"
#include "engine/start/engine_state.h"
#include "engine/start/game_loop.h"
#include "engine/triggers/event_timers.h"
#include "engine/triggers/run_trigger.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/world_state.h"

namespace vorrik::fuzz {

// The few rows a run may execute here: enough for every chain that ends by itself.
constexpr int64_t kFuzzRowBudget = 50;
// The map of both levels: a ring of wall around 8 x 6 cells, one wall inside.
constexpr int32_t kFuzzMapWidth = 10;
constexpr int32_t kFuzzMapHeight = 8;
// Script keys 1 to 4 are the letters A to D; the menus and waits also get these keys.
constexpr int kFuzzKeys[] = {65, 66, 67, 68, 13, 27, 32, 40, 49};
constexpr int32_t kScriptKeyActivity = 100;

inline std::string FuzzMonsterLine(int i) {
    return std::to_string(2 + i) + ".5,3.5,\"Orc" + std::to_string(i) +
           "\",10,100,0.5,0,7,\"\",0,\"bell.wav\",\"\",\"\",1,0.4";
}
inline std::string FuzzObjectLine(int i) {
    return std::to_string(3 + i) + ".5,2.5,\"Box" + std::to_string(i) +
           "\",12,2,0,0,\"\",\"bell.wav\",\"\",\"A box\",0,0.3,0,0";
}

// A level file's plain text: the map, two monsters, two objects and the given rows, the
// start chain at row 1 and script key 1 at row `keyRow`.
inline std::string FuzzLevelText(int32_t level, const std::string& rows, int32_t rowCount,
                                 int32_t keyRow) {
    std::string t = ": a level of the trigger runs' fuzz target\r\n";
    t += std::to_string(kFuzzMapHeight) + "," + std::to_string(kFuzzMapWidth) + ",90,2.5,2.5," +
         std::to_string(level) + ",2,0,0\r\n";
    for (int32_t y = kFuzzMapHeight; y >= 1; --y)
        for (int32_t x = 1; x <= kFuzzMapWidth; ++x) {
            const bool wall =
                x == 1 || y == 1 || x == kFuzzMapWidth || y == kFuzzMapHeight || (x == 6 && y == 5);
            t += wall ? " 1 \r\n" : " 0 \r\n";
        }
    t += " 2 \r\n" + FuzzMonsterLine(1) + "\r\n" + FuzzMonsterLine(2) + "\r\n";
    t += " 2 \r\n" + FuzzObjectLine(1) + "\r\n" + FuzzObjectLine(2) + "\r\n";
    t += " " + std::to_string(rowCount) + " \r\n" + rows;
    t += "\"Start\"\r\n\"Key\"," + std::to_string(keyRow) + "\r\n\"0\",0\r\n\"\",2\r\n";
    t += "\"\",\"\",\"Default\"\r\n\"\",\"\",\"Hall\",\"bell.wav\"\r\n";
    for (int s = 1; s <= 8; ++s) t += "\"\",0," + std::to_string(s) + "\r\n";
    for (int32_t x = 1; x <= kFuzzMapWidth; ++x)
        for (int32_t y = 1; y <= kFuzzMapHeight; ++y) t += "0\r\n";
    // Each weapon's rows, then the reserved events' (the start is row 1).
    t += "0,0\r\n0,0\r\n0,0,0,0,0,1,0\r\n";
    return t;
}

// A wave file of a short tone, written by hand: 8 kHz mono 16-bit, 0.2 s.
inline std::string ToneWave() {
    const uint32_t samples = 1600;
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    std::string w = "RIFF" + le(36 + samples * 2, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) +
                    le(1, 2) + le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2) + "data" +
                    le(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) w += le((i / 8) % 2 ? 0x2000 : 0xE000, 2);
    return w;
}

// Settings every input starts from; the level files' key depends on them.
inline void FuzzGameSettings(const std::string& root) {
    Shell.Folders.GameFolder = root + "game/";
    Shell.Folders.UserFolder = root + "user/";
    Shell.Folders.TempFolder = root + "temp/";
    Def.GameCode = "TST";
    Data.DataKey = SplitScrambleKey(1234);
    Data.WeaponCount = 2;
    Def.MaxExperienceLevel = 3;
    Shell.Game.ExperienceLevel = 2;
    Shell.Game.DifficultyChoiceCount = 3;
}

// The game folder: the two levels and the tone, written once per process.
inline void PrepareFuzzGame(const std::string& root) {
    static std::string prepared;
    if (prepared == root) return;
    prepared = root;
    ResetEngineState();
    platform::UseHeadless();
    FuzzGameSettings(root);
    for (const std::string* folder :
         {&Shell.Folders.GameFolder, &Shell.Folders.UserFolder, &Shell.Folders.TempFolder})
        MakeFolders(*folder);
    WriteFileBytes(Shell.Folders.GameFolder + "bell.wav", ToneWave());
    // Level 1 counts its starts in variable 20 and level 2 in 21; level 2's key 1 changes
    // back to level 1 after a wait.
    const std::string level1 =
        "27,0,0,20,1,0,\"\",\"\",\"+\",\"\",\" \",\"\",\"Start\",0,0\r\n"
        "1,0,0,0,0,0,\"\",\"bell.wav\",\"\",\"\",\" \",\"\",\"Key\",0,0\r\n";
    const std::string level2 =
        "27,0,0,21,1,0,\"\",\"\",\"+\",\"\",\" \",\"\",\"Start\",2,0\r\n"
        "1,0,0,0,0,0,\"\",\"bell.wav\",\"\",\"\",\" \",\"\",\"2\",0,0\r\n"
        "14,0,0,0.5,2,0,\"\",\"\",\"\",\"\",\" \",\"\",\"Key\",4,0\r\n"
        "9,0,0,1,0,0,\"\",\"\",\"\",\"\",\" \",\"\",\"4\",0,0\r\n";
    for (int32_t level : {1, 2}) {
        const std::string plain = Shell.Folders.TempFolder + "level.txt";
        WriteFileBytes(
            plain, level == 1 ? FuzzLevelText(1, level1, 2, 2) : FuzzLevelText(2, level2, 4, 3));
        ScrambleFile(plain, Shell.Folders.GameFolder + "TSTlevel" + std::to_string(level) + ".dm",
                     ShippedLevelKey());
        DeleteFile(plain);
    }
}

// A value of the kind that `kind` names, from the number a record line gave.
inline Variant ValueOfKind(char kind, const Variant& read) {
    const double n = read.Number;
    switch (kind) {
        case 's':
            return Variant::Single(static_cast<float>(std::clamp(n, -3e38, 3e38)));
        case 'i':
            return Variant::Integer(RoundToInt32Clamped(n));
        case 'b':
            return Variant::Boolean(n != 0);
        case 't':
            return Variant(ShortestText(n));
        case 'e':
            return Variant();
        default:
            return read;
    }
}

// "=n v": the value v of a variable line.
inline Variant VariableValue(const std::string& text) {
    const std::string v = Trim(text);
    if (v.empty()) return Variant();
    if (v[0] == '"')
        return Variant(v.substr(
            1, v.find('"', 1) == std::string::npos ? std::string::npos : v.find('"', 1) - 1));
    const double n = ParseNumber(v.substr(v[0] == 'i' || v[0] == 's' || v[0] == 'b' ? 1 : 0));
    return ValueOfKind(v[0], Variant(n));
}

// The rows and variables of the input's lines; returns the row count.
inline int32_t ReadFuzzLines(const std::string& text) {
    int32_t rows = 0;
    long lineNumber = 0;
    for (const std::string& raw : SplitLines(text)) {
        ++lineNumber;
        std::string line = raw;
        if (!line.empty() && line[0] == '=') {
            std::size_t cut = line.find(' ');
            const double n = ParseNumber(line.substr(1, cut == std::string::npos ? cut : cut - 1));
            if (n >= 1 && n <= kScriptVariableCount)
                Triggers.ScriptVariables[static_cast<long>(n)] =
                    VariableValue(cut == std::string::npos ? "" : line.substr(cut + 1));
            continue;
        }
        std::string kinds = "ddd";
        if (!line.empty() && line[0] == '~') {
            kinds = (line.substr(1, 3) + "ddd").substr(0, 3);
            const std::size_t cut = line.find(' ');
            line = cut == std::string::npos ? "" : line.substr(cut + 1);
        }
        if (Trim(line).empty() || rows >= 400) continue;
        ++rows;
        ResizeTriggerTable(rows);
        Data.TriggerCount = rows;
        // A field that no row can hold (a count beyond the 32-bit range) spoils the row, as
        // the level loader's own reading would; what was read of it stays.
        IgnoreErrors([&] { ParseTriggerLine(rows, line, lineNumber); });
        TriggerRecord& t = Data.TriggerTable[rows];
        t.TriggerValue1 = ValueOfKind(kinds[0], t.TriggerValue1);
        t.TriggerValue2 = ValueOfKind(kinds[1], t.TriggerValue2);
        t.TriggerValue3 = ValueOfKind(kinds[2], t.TriggerValue3);
        if (Settings.DeveloperMode && Data.TraceFlag != 0) t.TriggerLine = raw;
    }
    return rows;
}

// Level 1 as it stands when play begins, laid out directly (no file), with the input's rows.
inline void LayOutFuzzLevel(uint8_t chains, int32_t rows) {
    Shell.Game.CurrentLevel = 1;
    Shell.Game.GamePlayOn = true;
    Data.MapWidth = static_cast<float>(kFuzzMapWidth);
    Data.MapHeight = static_cast<float>(kFuzzMapHeight);
    Data.LevelMap.Allocate(kFuzzMapWidth, kFuzzMapHeight);
    Data.PathGrid.Allocate(kFuzzMapWidth, kFuzzMapHeight);
    for (long x = 1; x <= kFuzzMapWidth; ++x)
        for (long y = 1; y <= kFuzzMapHeight; ++y)
            Data.LevelMap(x, y) = x == 1 || y == 1 || x == kFuzzMapWidth || y == kFuzzMapHeight;
    Data.LevelMap(6, 5) |= 1;
    Data.RegionTable[2].RegionBit = 32;
    Data.LevelMap(3, 3) |= 32;
    World.PlayerX = 2.5f;
    World.PlayerY = 2.5f;
    World.HitPoints = 50;
    World.MaxHitPoints = 100;
    Data.MonsterCount = 2;
    ResizeMonsterTable(2);
    Data.ObjectCount = 2;
    ResizeObjectTable(2);
    for (int32_t i = 1; i <= 2; ++i) {
        ParseMonsterLine(i, FuzzMonsterLine(i), i);
        Data.MonsterTable[i].MonsterId = 1000 + i;
        ParseObjectLine(i, FuzzObjectLine(i), i);
        Data.ObjectTable[i].ObjectId = 1000 + i;
    }
    if (rows == 0) return;
    // Which events of the monsters and objects run which rows.
    static const int32_t kMonsterEvents[] = {
        MonsterAttr::kTriggerWhenAttacked, MonsterAttr::kTriggerWhenDead, 0,
        MonsterAttr::kTriggerWhenAttacked | MonsterAttr::kTriggerWhenDead};
    static const int32_t kObjectEvents[] = {
        ObjectAttr::kCanBeShot | ObjectAttr::kTriggerWhenShot, ObjectAttr::kTriggerWhenNear, 0,
        ObjectAttr::kCanBeShot | ObjectAttr::kTriggerWhenShot | ObjectAttr::kTriggerOnceOnly};
    for (int32_t i = 1; i <= 2; ++i) {
        MonsterRecord& m = Data.MonsterTable[i];
        m.Attributes |= kMonsterEvents[(chains >> (2 * i - 2)) & 3];
        m.TriggerNumber = 1 + (chains >> i) % rows;
        ObjectRecord& o = Data.ObjectTable[i];
        o.Attributes |= kObjectEvents[(chains >> (2 * i + 2)) & 3];
        o.TriggerNumber = 1 + (chains >> (i + 3)) % rows;
    }
}

// Keys bound to script keys 1 to 4, their rows, and presses while the chains run.
inline void BindFuzzKeys(uint8_t keys, uint8_t entries, int32_t rows,
                         platform::HeadlessPlatform& hp) {
    platform::HeadlessWindow& w = hp.window;
    Def.KeyBindingCount = 4;
    for (int32_t k = 1; k <= 4; ++k) {
        Def.KeyBindings[k].KeyBindingRef = kScriptKeyActivity + k - 1;
        Def.KeyBindings[k].KeyBindingKeyCode = kFuzzKeys[k - 1];
        if (rows > 0) Data.KeystrokeTrigger[k] = 1 + (entries * k + keys) % rows;
    }
    Data.KeystrokeTriggerCount = 4;
    const double now = hp.clock.now;
    for (int i = 0; i < (keys & 7); ++i)
        w.PressAt(now + 0.05 + 0.4 * i * ((keys >> 3) % 4 + 1),
                  kFuzzKeys[(keys + 3 * i) % std::size(kFuzzKeys)]);
    // Whatever still waits for a key (a menu, a wait that only a key ends) ends with the
    // program a while later: the window is closed.
    platform::InputEvent quit;
    quit.type = platform::EventType::Quit;
    w.At(now + 120, quit);
}

// `root` is a folder of the caller's, ending in "/". False when the input ended the program.
inline bool FeedTriggerRuns(const uint8_t* data, size_t size, const std::string& root) {
    if (size < 4) return true;
    PrepareFuzzGame(root);
    ResetEngineState();
    auto& hp = platform::UseHeadless();
    hp.window.interceptExit = true;
    FuzzGameSettings(root);
    // The player's folder starts empty: logs, traces and settings of one input are not the
    // next one's.
    for (const std::string& name : ListFolder(Shell.Folders.UserFolder))
        DeleteFile(Shell.Folders.UserFolder + name);
    Up.SaveLevel = [](int32_t, int32_t) { return true; };
    const uint8_t flags = data[0], chains = data[1], entries = data[2], keys = data[3];
    Settings.DeveloperMode = (flags & 8) != 0;
    Triggers.DebugLevel = (flags >> 4) & 3;
    Data.TraceFlag = (flags & 64) ? 1 : 0;
    Triggers.ChainRowBudget = kFuzzRowBudget;
    DSInit();
    const int32_t rows =
        ReadFuzzLines(std::string(reinterpret_cast<const char*>(data + 4), size - 4));
    LayOutFuzzLevel(chains, rows);
    BindFuzzKeys(keys, entries, rows, hp);
    if (rows > 0) {
        Data.PlayerHitTrigger = (entries & 16) ? 1 + entries % rows : 0;
        Data.DeathTrigger = (entries & 32) ? 1 + (entries >> 1) % rows : 0;
    }
    try {
        const int32_t kind = flags & 7;
        for (int e = 0; e < 3 && rows > 0; ++e) {
            const int32_t row = e == 0 ? 1 : 1 + (entries * (e + 1) + e) % rows;
            if (flags & 128) {
                int code = kFuzzKeys[e];
                int shift = 0;
                Up.KeyDown(code, shift);
            } else {
                RunTrigger(row, kind, kind == 1 || kind == 2 ? 1 + e % 2 : 0, entries & 0xC0);
            }
        }
        // The timers the chains armed come due.
        for (int pass = 1; pass <= 3; ++pass) {
            Shell.Time.GameClock += 1.0f + pass * 10.0f;
            FireDueEventTimers();
            FireEventTimerAtGameClock();
        }
    } catch (const platform::ProgramExit&) {
        return false;  // an end-game row, a level that is missing: fine for random rows
    }
    return true;
}

}  // namespace vorrik::fuzz
