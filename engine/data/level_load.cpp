#include "engine/data/level_load.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/engine_error.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/data/level_map.h"
#include "engine/data/level_sections.h"
#include "engine/data/record_columns.h"
#include "engine/data/record_lines.h"
#include "engine/data/row_types.h"
#include "engine/data/scrambler.h"
#include "engine/data/table_ops.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"

namespace vorrik {

namespace {

using platform::kMbCritical;
using platform::kMbExclamation;
using platform::kMbOkOnly;

constexpr int32_t kMaxRecordRows = 32767;
constexpr long kMaxKeyRows = 200;
constexpr long kMaxAmmoRows = 20;

// A saved game read to check it, whose load would fail: what is wrong with it.
struct SaveRefused {
    std::string reason;
};

int32_t FindTrigger(const std::string& label) {
    return Up.FindTriggerByName(label);
}

bool IsQelGame() {
    return EqualsNoCase(Def.GameCode, "Qel");
}

// The cell column or row of a position, as the level map numbers them; a position far off
// the map is a subscript error rather than an overflowing conversion.
long CellIndex(float v) {
    double cell = std::floor(static_cast<double>(v)) + 1;
    if (!(std::fabs(cell) < 1e9)) ThrowSubscript();
    return static_cast<long>(cell);
}

int32_t& CellOf(float x, float y) {
    return Data.LevelMap(CellIndex(x), CellIndex(y));
}

// Identifier of a row placed by the loader: the level's number × 1000 + its number in the
// file.
int32_t LevelRowId(int32_t number) {
    return RoundToInt32(static_cast<double>(Shell.Game.CurrentLevel) * 1000 + number);
}

std::string NoLabel(std::string label) {
    return label == "0" ? std::string() : label;
}

// The one state of a LoadLevel call that its steps share.
struct Load {
    Load(int32_t& levelArgument, int32_t levelMode)
        : level(levelArgument),
          mode(levelMode),
          full(IsFullSaveMode(levelMode)),
          reentry(IsReentryMode(levelMode)),
          saved(full || reentry),
          building(Input.LevelBuildingMode),
          fresh(levelMode == 0 && !Input.LevelBuildingMode),
          file(levelMode == 0 ? std::exchange(Data.ChosenLevelFile, nullptr) : nullptr) {}

    int32_t& level;
    const int32_t mode;
    const bool full, reentry, saved, building, fresh;
    // A saved game read whole to check it: nothing outside the engine's state is touched,
    // and what would end the program refuses the file instead.
    bool checking = false;
    std::string path;  // the file read, for the messages
    int32_t stage = 0;
    int attempt = 1;
    LevelReader reader{""};
    const LevelFileChoice* file;  // a mode-0 load's file when the caller chose it

    // Header values that later steps use.
    long width = 0;
    long height = 0;
    int32_t trace = 0;
    // Inventory objects carried over into rows 1..carried.
    int32_t carried = 0;

    LevelLoadContext Context() const {
        return {level, mode, fresh, saved, reentry, building, width, height};
    }

    std::string Prefixed(const std::string& label) const {
        return fresh && !label.empty() ? LevelPrefixed(label) : label;
    }
    // A count line: a negative count, one the table cannot hold, or one that asks for more
    // records than the file has lines left is a reading error.
    int32_t CountLine(int32_t tableLimit) {
        const std::string_view line = reader.ReadParsedLine();
        int32_t count = FieldReader(line, reader.LineCount()).Long("");
        CheckedCount(count, tableLimit);
        if (static_cast<std::size_t>(count) > reader.LinesLeft()) ThrowSubscript();
        return count;
    }
};

// ---------------------------------------------------------------- step 1: resets

void ResetForLoad(const Load& c) {
    World.FocusedObject = 0;
    Shell.Game.TrainingMode = 0;
    platform::Window* w = c.checking ? nullptr : platform::Plat().window;
    if (w && w->IsOpen()) {
        std::string caption = Shell.Startup.MainCaption;
        if (c.building)
            caption = c.level == 0
                          ? "Level Building Mode - Repository Level "
                          : "Level Building Mode - Level " + NumberText(Shell.Game.CurrentLevel);
        w->Open(caption);
    }
    Shell.Game.Paused = false;
    Shell.Game.GamePlayOn = true;
    Shell.Turn.DetectionRange = Def.DetectionBaseRange;
    World.AudibleObjectScale = Def.MaxAudibleObjectScale;
    if (Def.MaxExperienceLevel == 0) Shell.Game.ExperienceLevel = 1;
    // A fresh level keeps the key rows the previous level's script switched off.
    if (c.saved || c.building)
        for (KeyBindingRow& k : Def.KeyBindings) k.KeyBindingDisabled = 0;
    for (float& x : World.ProjectileX) x = 0;
    Up.StopLevelPlay();
    Shell.Turn.AllyOnLevel = false;
    const int32_t monsters = std::min<int32_t>(Data.MonsterCount, Data.MonsterTable.UpperBound());
    for (int32_t i = 1; i <= monsters; ++i) {
        Data.MonsterTable[i].NextAttackTime = 0;
        Data.MonsterTable[i].PositionZ = 0;
    }
    for (float& t : World.LastShotTime) t = 0;
    for (EventTimerSlot& t : Triggers.EventTimers) {
        t.DueTime = 1000000.0f;
        t.Trigger = 0;
    }
    // A level starts with no triggering monster or object (a delayed chain's context is
    // its old level's), and any monster path being recorded ends with the level.
    Triggers.CurrentMonster = 0;
    Triggers.CurrentObject = 0;
    World.PathLayer = 0;
    if (c.building) {
        Data.TriggerCount = 0;
        ResizeTriggerTable(0);
    } else if (c.level == 1) {
        // The first level starts with room for the rows a script adds.
        ResizeTriggerTable(std::max<int32_t>(50, Data.TriggerCount));
    }
    for (TriggerRecord& t : Data.TriggerTable) t.TriggerOwnerIndex = 0;
    Triggers.WeaponHitRuleCount = 0;
    World.LastTurnTime = 0;
    Input.AutoFire = false;
    Input.ScanRequest = 0;
    Data.MarkerCount = 0;
    Shell.Time.GameClock = static_cast<float>(ClockSeconds());
    Shell.Time.StallOffset = 0;
    World.LastStepTime = 0;
    World.StepSize = 0;
    World.SingleStepPending = false;
    World.VehicleTargetSpeed = 0;
    World.TurnLeftTarget = -1;
    World.TurnRightTarget = -1;
    // No turn of the last level is served in this one.
    World.TurningLeft = World.TurningRight = false;
    World.SnapLeftRequest = World.SnapRightRequest = World.AboutFaceRequest = false;
    World.TurnLeftAtOpening = World.TurnRightAtOpening = false;
    for (int32_t& t : World.TimedObject) t = 0;
    // A new game leaves nothing of the last one behind.
    if ((c.level == 1 || c.full) && !Shell.Game.LevelChangeByTrigger && !c.reentry) {
        EraseObjectTable();
        const int32_t triggers =
            std::min<int32_t>(Data.TriggerCount, Data.TriggerTable.UpperBound());
        for (int32_t i = 1; i <= triggers; ++i)
            Data.TriggerTable[i].TriggerType = RowType::kDeleted;
    }
    Shell.Game.LevelChangeByTrigger = false;
}

// ---------------------------------------------------------------- step 2: the plain copy

// The level's file and its key, by the load's mode; the path is "" for a name that would
// leave its folder, which is not read.
LevelFileChoice LevelFileOf(const Load& c) {
    if (c.mode == 0) return c.file ? *c.file : GameLevelFile(c.level);
    LevelFileChoice file;
    file.name = Data.SaveFileName;
    file.path = ResolveInFolder(Shell.Folders.UserFolder, file.name);
    file.key = Settings.UserLevelKey;
    return file;
}

// The file the messages name: its path, or the name as given (a saved game's in the user
// folder) when it would leave its folder.
std::string NamedFile(const Load& c, const LevelFileChoice& file) {
    if (!file.path.empty()) return file.path;
    return c.mode == 0 ? file.name : Shell.Folders.UserFolder + file.name;
}

// What the messages of a level file name: the level and the file.
std::string LevelAndFile(const Load& c) {
    return "level " + std::to_string(c.level) + ", file " + c.path;
}

// A level file that cannot be loaded ends the program: the box and error.log say which
// level and file, and what was wrong with it.
[[noreturn]] void EndOnDamagedLevel(const Load& c, const std::string& context,
                                    const std::string& what) {
    LogError(context + " - " + LevelAndFile(c) + ": " + what);
    AskMsgBox("The level file cannot be loaded, and the program must end.\r\n" + LevelAndFile(c) +
                  ": " + what + ".",
              kMbOkOnly | kMbCritical, "Error! ");
    EndProgram(1);
}

// Unscrambles the level's file in memory and returns its plain text. A plain copy
// "temp.tmp" that an earlier run may have left in the temporary folder is deleted.
std::string UnscrambledLevelText(Load& c) {
    const LevelFileChoice file = LevelFileOf(c);
    c.path = NamedFile(c, file);
    std::string text, why;
    bool ok = false;
    if (file.path.empty())
        why = "its name leaves its folder";
    else
        ok = UnscrambleText(c.path, file.key, kLevelFileBytes, text, &why);
    DeleteFile(Shell.Folders.TempFolder + "temp.tmp");
    if (!ok) {
        if (c.checking) throw SaveRefused{why};
        LogError("Error in file load. file: " + c.path + " - level " + std::to_string(c.level) +
                 ": " + why);
        AskMsgBox("Error in file load. file: " + c.path + "\r\nlevel " + std::to_string(c.level) +
                      ": " + why + ".",
                  kMbOkOnly | kMbCritical, "Error! ");
        EndProgram(1);
    }
    return text;
}

// ---------------------------------------------------------------- steps 4 to 8

void ReadFullSave(Load& c, float version) {
    LevelReader& r = c.reader;
    float savedClock = 0;
    PlayerStateSections(r, savedClock);
    // The stored game time goes on from where it was saved.
    Shell.Time.StallOffset = static_cast<float>(ClockSeconds() - savedClock);
    Shell.Time.GameClock = static_cast<float>(ClockSeconds() - Shell.Time.StallOffset);
    if (World.HitPoints > World.MaxHitPoints) World.HitPoints = World.MaxHitPoints;
    c.stage = 1000;
    CollectedItemSection(r);
    const bool older = version < 1004;
    int32_t keyRows = Def.KeyBindingCount, ammoRows = Def.AmmoTypeCount, weaponRows = 30;
    if (!older)
        r.Items(keyRows, ammoRows, weaponRows);
    else if (IsQelGame())
        keyRows = c.attempt == 1 ? 82 : 80;
    CheckedCount(keyRows, kMaxKeyRows);
    CheckedCount(weaponRows, kMaxWeapons);
    CheckedCount(ammoRows, kMaxAmmoRows);
    CarriedSections(r, keyRows, weaponRows, ammoRows, c.stage, [&](auto&& read) {
        if (!older) return read();
        // An older file's rows may not match the engine's counts: log and go on.
        try {
            read();
        } catch (const EngineError& e) {
            if (!c.checking) LogError("LoadLevel Procedure in line " + std::to_string(c.stage), e);
        }
    });
    ProgressSections(r, c.stage);
    c.stage = 1600;
    if (c.level < 9)
        for (long g = 1; g <= kScatterGroups; ++g)
            Data.LevelItemQuota[g] = Data.ItemScatterTable[c.level][g];
    Data.LevelStartArmour = Data.CurrentArmour;
}

void ReadHeaderAndMap(Load& c) {
    LevelReader& r = c.reader;
    c.stage = 2200;
    const std::string_view line = r.ReadParsedLine();
    FieldReader f(line, r.LineCount());
    const int32_t height = f.Long("");
    const int32_t width = f.Long("");
    const float facing = f.Single("");
    const float x = f.Single("");
    const float y = f.Single("");
    const int32_t fileLevel = f.Long("");
    const int32_t keystrokes = f.Long("5");
    const float z = f.Single("0");
    const int32_t trace = f.Long("0");
    CheckedCount(keystrokes, kMaxKeystrokeEntries);
    // The map's cells must be in the file: a size the file cannot fill is a reading error
    // before anything is allocated for it.
    if (width < 0 || height < 0 ||
        (static_cast<double>(width) + 1) * (static_cast<double>(height) + 1) >
            static_cast<double>(r.CharsLeft()) + 1024)
        ThrowSubscript();
    World.DirectionFacing = facing;
    World.PlayerX = x;
    World.PlayerY = y;
    Data.KeystrokeTriggerCount = keystrokes;
    World.PlayerZ = z;
    Data.TraceFlag = trace;
    if (!c.full && fileLevel != c.level && !Settings.DeveloperMode)
        EndOnDamagedLevel(c, "Level corrupted. Level mismatch, program shutting down! ",
                          "its header names level " + std::to_string(fileLevel));
    c.level = fileLevel;
    c.width = width;
    c.height = height;
    c.trace = trace;
    World.SnapFacing = facing;
    Data.StartFacing = facing;
    Data.StartX = x;
    Data.StartY = y;
    Data.MapWidth = static_cast<float>(width);
    Data.MapColumns = width;
    Data.MapHeight = static_cast<float>(height);
    Data.MapRows = height;
    Data.LevelMap.Allocate(width, height);
    Data.PathGrid.Allocate(width, height);
    c.stage = 2500;
    // The map is stored from the top row down.
    for (long row = height; row >= 1; --row)
        for (long col = 1; col <= width; ++col) Data.LevelMap(col, row) = r.ReadInt32();
}

// ---------------------------------------------------------------- step 9: monsters

int32_t KillScore(const MonsterRecord& m) {
    if (m.Attributes & MonsterAttr::kActsAsAlly) return 0;
    double score = std::floor(static_cast<double>(m.Speed) * m.OriginalHitPoints * 5 +
                              static_cast<double>(m.HitPower) / 2);
    if (!(score >= 50)) return 50;
    return score > 2000 ? 2000 : static_cast<int32_t>(score);
}

bool AbsentAtDifficulty(const MonsterRecord& m) {
    static constexpr int32_t kNotIn[] = {
        MonsterAttr::kNotInExperienceLevel1, MonsterAttr::kNotInExperienceLevel2,
        MonsterAttr::kNotInExperienceLevel3, MonsterAttr::kNotInExperienceLevel4,
        MonsterAttr::kNotInExperienceLevel5};
    const int32_t level = Shell.Game.ExperienceLevel;
    if (level < 1 || level > 5 || !(m.Attributes & kNotIn[level - 1])) return false;
    // Without a difficulty choice every game is played at level 1, with all its monsters.
    return level > 1 || Shell.Game.DifficultyChoiceCount > 0;
}

void ReadMonsters(Load& c) {
    LevelReader& r = c.reader;
    c.stage = 3000;
    const int32_t n = c.CountLine(kMaxRecordRows);
    Data.MonsterCount = n;
    ResizeMonsterTable(n);
    for (int32_t i = 1; i <= n; ++i) {
        if (!c.saved) Data.MonsterTable[i].MonsterId = LevelRowId(i);
        ParseMonsterLine(i, r.ReadParsedLine(), r.LineCount());
        MonsterRecord& m = Data.MonsterTable[i];
        if (m.PresenceChance == 0) m.PresenceChance = 1;
        m.TriggerName = c.Prefixed(NoLabel(m.TriggerName));
        if (m.HitPoints > 0) m.DeathTime = kNoDeathPending;
        if (c.saved) {
            ReadRuntimeLine(r, m);
        } else {
            m.OriginalHitPoints = m.HitPoints;
            m.Direction = static_cast<float>(std::floor(Rnd() * 4) * 90);
            m.OriginalAttributes = m.Attributes;
            m.Work1 = 0;
            m.Work2 = 0;
            m.NextAttackTime = 0;
            if (m.PositionX == -99) m.HitPoints = -1;
            if (!c.building) {
                bool absent = AbsentAtDifficulty(m);
                if (Rnd() > m.PresenceChance) absent = true;
                if (absent) m.HitPoints = -1;
                m.LastHitPoints = m.HitPoints;
                m.Points = KillScore(m);
            }
        }
        if (m.Attributes & MonsterAttr::kActsAsAlly) Shell.Turn.AllyOnLevel = true;
    }
}

// ---------------------------------------------------------------- step 10: objects

// The old level's inventory objects go to rows 1..carried (the level start's work); every
// other row, those above the old count included, is free for the new level's objects.
void CarryInventory(Load& c, int32_t oldCount) {
    c.carried = Up.CarryInventory(oldCount);
    for (int32_t i = c.carried + 1; i <= Data.ObjectTable.UpperBound(); ++i)
        Data.ObjectTable[i].ObjectType = 0;
}

void ReadObjects(Load& c) {
    LevelReader& r = c.reader;
    const int32_t oldCount = Data.ObjectCount;
    const int32_t n = c.CountLine(kMaxRecordRows);
    c.carried = 0;
    if (c.fresh || (c.reentry && !c.building)) {
        c.stage = 4000;
        CarryInventory(c, oldCount);
    }
    const int32_t last = c.carried + n;
    ResizeObjectTable(last + 1);
    c.stage = 4100;
    int32_t target = 1;
    std::vector<ObjectToPlace> toPlace;
    for (int32_t i = 1; i <= n; ++i) {
        if (c.full || c.building) {
            target = i;
        } else {
            // The first free row from the last one used: an object read as removed leaves
            // its row for the next.
            c.stage = 4200;
            while (target <= last && Data.ObjectTable[target].ObjectType != 0) ++target;
            if (target > last) ThrowSubscript();
        }
        if (c.mode == 0) Data.ObjectTable[target].ObjectId = LevelRowId(i);
        ParseObjectLine(target, r.ReadParsedLine(), r.LineCount());
        ObjectRecord& o = Data.ObjectTable[target];
        o.TriggerName = c.Prefixed(NoLabel(o.TriggerName));
        if (o.ObjectType == ObjectKind::kDoor) {
            // A door stands in the middle of its cell, and the cell knows it holds one.
            o.PositionX = static_cast<float>(std::floor(o.PositionX) + 0.5);
            o.PositionY = static_cast<float>(std::floor(o.PositionY) + 0.5);
            CellOf(o.PositionX, o.PositionY) |= kRestrictedBit;
        }
        if (c.saved) {
            ReadRuntimeLine(r, o);
        } else {
            o.LocatorFocus = 0;
            o.ContactFired = 0;
            o.Work1 = 0;
            o.Work2 = 0;
            if (!c.building) toPlace.push_back({target, i});
        }
    }
    Data.ObjectCount = n > 0 ? target : c.carried;
    if (!toPlace.empty()) Up.PlaceObjects(toPlace, c.width, c.height);
    if (c.fresh) {
        c.stage = 4300;
        for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
            const ObjectRecord& o = Data.ObjectTable[i];
            // A closed door is a wall until it opens; value bit 8 marks one left open.
            if (o.ObjectType == ObjectKind::kDoor &&
                !(RoundToInt32(std::floor(o.Value1)) & DoorFlag::kOpen))
                CellOf(o.PositionX, o.PositionY) |= kWallBit;
        }
    }
}

// ---------------------------------------------------------------- step 11: triggers

int32_t LinkAfter(int32_t row, const std::string& label) {
    if (!label.empty() && Data.TriggerTable[row + 1].TriggerName == label) return row + 1;
    return FindTrigger(label);
}

void ReadTriggers(Load& c) {
    LevelReader& r = c.reader;
    const int32_t oldCount = Data.TriggerCount;
    const int32_t n = c.CountLine(INT32_MAX - 5);
    int32_t m = 0;
    if (!c.full && !c.building && c.carried > 0) {
        c.stage = 4350;
        m = Up.KeepCarriedChains(c.Context(), oldCount, c.carried);
    }
    ResizeTriggerTable(m + n + 5);
    c.stage = 5000;
    for (int32_t i = m; i >= 1; --i) CopyTriggerRecord(i, i + n);
    c.stage = 5100;
    for (int32_t j = 1; j <= n; ++j) {
        ParseTriggerLine(j, r.ReadParsedLine(), r.LineCount());
        TriggerRecord& t = Data.TriggerTable[j];
        if (c.trace != 0) {
            const std::string_view source = r.ReadRawLine();
            if (Settings.DeveloperMode) t.TriggerLine.assign(source);
        }
        if (t.TriggerName.empty()) t.TriggerName = std::to_string(j);
        t.TriggerName = c.Prefixed(t.TriggerName);
        t.TriggerNextLabel = c.Prefixed(NoLabel(t.TriggerNextLabel));
        t.TriggerElseLabel = c.Prefixed(NoLabel(t.TriggerElseLabel));
    }
    Data.TriggerCount = n + m;
    c.stage = 5400;
    for (int32_t i = n + 1; i <= Data.TriggerCount; ++i) {
        TriggerRecord& t = Data.TriggerTable[i];
        t.TriggerNext = LinkAfter(i, t.TriggerNextLabel);
        t.TriggerElse = LinkAfter(i, t.TriggerElseLabel);
    }
    c.stage = 5500;
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        ObjectRecord& o = Data.ObjectTable[i];
        if (o.TriggerNumber < 0) o.TriggerNumber = FindTrigger(o.TriggerName);
    }
}

// ---------------------------------------------------------------- step 12: the rest

// The region bits that start-up gives: none for row 1, 2^(row + 3) for the others.
int32_t StartRegionBit(long row) {
    return row == 1 ? 0 : int32_t{1} << (row + 3);
}

void ReadRegion(Load& c, long row) {
    const std::string_view line = c.reader.ReadParsedLine();
    FieldReader f(line, c.reader.LineCount());
    RegionRecord& g = Data.RegionTable[row];
    g.EntryLabel = f.Text("");
    g.ExitLabel = f.Text("");
    g.RegionName = f.Text(g.RegionName);
    g.StepSound = Trim(f.Text(g.StepSound));
    g.NearWallSound = Trim(f.Text(g.NearWallSound));
    g.RegionNameSound = Trim(f.Text(g.RegionNameSound));
    g.MonsterEntryLabel = f.Text("");
    g.MonsterExitLabel = f.Text("");
    g.EntryTrigger = f.Long("0");
    g.ExitTrigger = f.Long("0");
    g.MonsterEntryTrigger = f.Long("0");
    g.MonsterExitTrigger = f.Long("0");
    g.RegionHeight = f.Single("0");
    // A region that was the room region on the last level gets its own bit back.
    g.RegionBit = UCase(g.RegionName) == "ROOM" ? kRoomBit : StartRegionBit(row);
    for (std::string* label :
         {&g.EntryLabel, &g.ExitLabel, &g.MonsterEntryLabel, &g.MonsterExitLabel})
        *label = c.Prefixed(NoLabel(*label));
}

void ReadLevelRest(Load& c) {
    LevelReader& r = c.reader;
    Data.LevelStartLabel.clear();
    Data.LevelResumeLabel.clear();
    for (std::string& label : Data.KeystrokeTriggerLabel) label.clear();
    try {
        if (c.full) {
            c.stage = 5800;
            for (long v = 1; v <= kSavedScriptVariables; ++v)
                Triggers.ScriptVariables[v] = r.ReadKindItem();
        }
        Data.LevelStartLabel = c.Prefixed(NoLabel(r.ReadText()));
        c.stage = 6000;
        for (int32_t e = 1; e <= Data.KeystrokeTriggerCount; ++e) {
            const std::string_view line = r.ReadParsedLine();
            FieldReader f(line, r.LineCount());
            std::string label = NoLabel(f.Text("0"));
            // Every key label is prefixed, empty or not.
            Data.KeystrokeTriggerLabel[e] = c.fresh ? LevelPrefixed(label) : label;
            Data.KeystrokeTrigger[e] = f.Long("0");
        }
        Data.KeystrokeTriggerCount = kMaxKeystrokeEntries;
        const std::string_view line = r.ReadParsedLine();
        FieldReader f(line, r.LineCount());
        Data.LevelResumeLabel = c.Prefixed(NoLabel(f.Text("")));
        const int32_t regions = CheckedCount(f.Long("26"), kRegionCount);
        c.stage = 6100;
        for (long g = 1; g <= regions; ++g) ReadRegion(c, g);
        c.stage = 6200;
        for (long g = regions + 1; g <= kRegionCount; ++g) {
            Data.RegionTable[g].RegionName = "Not Used";
            Data.RegionTable[g].RegionBit = StartRegionBit(g);
        }
        c.stage = 6300;
        for (long s = 1; s <= kAmbientSlots; ++s) {
            std::string name;
            int32_t volume = 0;
            r.Items(name, volume, Data.AmbientArgument[s]);
            name = Trim(name);
            if (!EqualsNoCase(name, Data.AmbientSound[s]) || volume != Data.AmbientVolume[s]) {
                Data.AmbientSound[s] = name;
                Data.AmbientVolume[s] = volume;
                Up.DeleteSound(Data.AmbientBuffer[s]);
            }
        }
        c.stage = 6600;
        for (long x = 1; x <= c.width; ++x)
            for (long y = 1; y <= c.height; ++y) Data.PathGrid(x, y) = r.ReadInt32();
        EventTriggerSections(r, c.stage);
    } catch (const EngineError&) {
        // Older files end early: what is missing keeps the values it had.
    }
}

// ---------------------------------------------------------------- step 13

void PlaceRandomMonsters(Load& c) {
    c.stage = 7000;
    Up.PlaceMonsters(c.width, c.height);
}

// Steps 3 to 13: every section of the file, in order, and what the level needs before
// play. A reading error leaves through the exception, for the caller's one retry.
void ReadLevel(Load& c) {
    LevelReader& r = c.reader;
    c.stage = 900;
    float version = kLevelFileVersion;
    if (c.saved) {
        version = r.ReadSingle();
        if (version < 1003) {
            if (c.checking)
                throw SaveRefused{"it is out of date (version " + ShortestText(version) + ")"};
            AskMsgBox("Your saved file is out of date. It can not be loaded. Aborting game.",
                      kMbOkOnly | kMbExclamation, "");
            EndProgram(1);
        }
    }
    if (c.full) ReadFullSave(c, version);
    if (c.saved) RuntimeSections(r, c.stage);
    ReadHeaderAndMap(c);
    if (c.fresh && IsQelGame()) {
        c.stage = 2600;
        Up.PlaceStoredPoints();
    }
    ReadMonsters(c);
    ReadObjects(c);
    ReadTriggers(c);
    ReadLevelRest(c);
    PlaceRandomMonsters(c);
}

// ---------------------------------------------------------------- step 14

void FinishLoad(const Load& c) {
    Up.StartPlay(c.Context());
}

// ---------------------------------------------------------------- reading errors

// The engine's state that reading a level file writes.
struct ReadState {
    DataState data = Data;
    Definition definition = Def;
    TriggerState triggers = Triggers;
    WorldState world = World;
    ShellState shell = Shell;
    void PutBack() const {
        Data = data;
        Def = definition;
        Triggers = triggers;
        World = world;
        Shell = shell;
    }
};

// Steps 3 to 13 with their one retry. A second reading error is the file's: it refuses a
// saved game being checked and otherwise ends the program.
void ReadWithRetry(Load& c) {
    // A second attempt reads the same text again from the start, into the state as it
    // stood before the first: nothing a misread first attempt wrote stays behind.
    const ReadState before;
    for (;; ++c.attempt) {
        try {
            ReadLevel(c);
            return;
        } catch (const EngineError& e) {
            if (c.attempt == 2) {
                const std::string what = e.Description + " in line " +
                                         std::to_string(std::max(1L, c.reader.LinesBegun())) +
                                         " (load stage " + std::to_string(c.stage) + ")";
                if (c.checking) throw SaveRefused{what};
                SetPendingError(e);
                EndOnDamagedLevel(c, "LoadLevel Procedure in line " + std::to_string(c.stage),
                                  what);
            }
            before.PutBack();
            c.reader.Rewind();
        }
    }
}

// The upcalls a load makes, all of which reach outside the engine's state: none of them
// does anything until they are put back.
void SilenceLoadUpcalls() {
    const Upcalls none;
    Up.StopLevelPlay = none.StopLevelPlay;
    Up.DeleteSound = none.DeleteSound;
    Up.FindTriggerByName = none.FindTriggerByName;
    Up.PlaceStoredPoints = none.PlaceStoredPoints;
    Up.PlaceObjects = none.PlaceObjects;
    Up.PlaceMonsters = none.PlaceMonsters;
    Up.CarryInventory = none.CarryInventory;
    Up.KeepCarriedChains = none.KeepCarriedChains;
    Up.StartPlay = none.StartPlay;
}

// Reads a saved game whole, as its load would, and puts the engine's state back: the
// level in play is not touched. Its plain text for the load, or what is wrong with it.
bool CheckSavedGame(const Load& load, std::string& text, std::string& why) {
    int32_t level = load.level;
    Load c(level, load.mode);
    c.checking = true;
    // Nothing outside the engine's state: the level-start work waits for the real load.
    struct Keep {
        ReadState state;
        const InputState input = Input;
        const Upcalls up = Up;
        ~Keep() {
            state.PutBack();
            Input = input;
            Up = up;
        }
    } keep;
    SilenceLoadUpcalls();
    int32_t scrambleCheck = 0;
    try {
        text = UnscrambledLevelText(c);
        scrambleCheck = Data.ScrambleCheckValue;
        ResetForLoad(c);
        c.reader = LevelReader(text);
        ReadWithRetry(c);
    } catch (const SaveRefused& refused) {
        why = refused.reason;
        return false;
    }
    // As though the load had unscrambled the file itself.
    keep.state.data.ScrambleCheckValue = scrambleCheck;
    return true;
}

}  // namespace

int16_t ShippedLevelKey() {
    return static_cast<int16_t>(WrapToInteger(static_cast<int32_t>(Data.DataKey.Key) * 2));
}

std::string LevelPrefixed(const std::string& label) {
    char number[16] = " ";
    char* end = std::to_chars(number + 1, number + sizeof number - 1, Shell.Game.CurrentLevel).ptr;
    *end++ = ' ';
    std::string prefixed;
    prefixed.reserve(static_cast<std::size_t>(end - number) + label.size());
    prefixed.append(number, end).append(label);
    return prefixed;
}

bool LoadLevel(int32_t& level, int32_t mode) {
    ++Data.LevelLoads;
    Load c(level, mode);
    if (c.full) {
        // A saved game the player chose is read whole before the level in play is
        // touched: a damaged one is refused, and the game goes on.
        c.path = NamedFile(c, LevelFileOf(c));
        std::string text, why;
        if (!CheckSavedGame(c, text, why)) {
            AskMsgBox("The saved game could not be loaded. file: " + c.path + "\r\n" + why + ".",
                      kMbOkOnly | kMbExclamation, "Error! ");
            return false;
        }
        ResetForLoad(c);
        c.reader = LevelReader(std::move(text));
    } else {
        ResetForLoad(c);
        c.reader = LevelReader(UnscrambledLevelText(c));
    }
    ReadWithRetry(c);
    FinishLoad(c);
    return true;
}

LevelFileChoice GameLevelFile(int32_t level) {
    const std::string n = std::to_string(level);
    const bool user = Def.UserLevelList.find("," + n + ",") != std::string::npos;
    LevelFileChoice file;
    file.name = Def.GameCode + "level" + n + ".dm";
    file.path =
        ResolveInFolder(user ? Shell.Folders.UserFolder : Shell.Folders.GameFolder, file.name);
    file.key = user ? Settings.UserLevelKey : ShippedLevelKey();
    return file;
}

LevelFileChoice BuilderLevelFile(int32_t level) {
    LevelFileChoice own;
    own.name = "Level" + std::to_string(level) + ".dm";
    own.path = ResolveInFolder(Shell.Folders.UserFolder, own.name);
    own.key = Settings.UserLevelKey;
    own.builderSave = true;
    return FileExists(own.path) ? own : GameLevelFile(level);
}

void LoadLevelFrom(int32_t& level, const LevelFileChoice& file) {
    Data.ChosenLevelFile = &file;
    LoadLevel(level, 0);
    Data.ChosenLevelFile = nullptr;
}

}  // namespace vorrik
