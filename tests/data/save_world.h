/*
 * Fills the engine's global state with a random level and a random game in play, for tests that
 * save a world and load it again. One generator, seeded in the constructor, feeds the small
 * drawing helpers, and Make calls them in a fixed order, so a seed gives the same world each time
 * with the same library. Values drawn early set limits for later ones: the map's size bounds the
 * positions, and a table's count says how many rows are filled. A new draw put in the middle
 * therefore changes everything drawn after it.
 */
#pragma once
#include <cstdint>
#include <random>
#include <string>

#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/table_ops.h"
#include "engine/shell/shell_state.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/world_state.h"

namespace vorrik::testing {

// Random worlds for the saving tests: every column that a level file keeps gets a value,
// drawn so that a load has nothing of its own to decide about it (no randomly placed
// things, no presence chance of 0, no "0" labels, no doors that move to their cell's
// centre), except where a test asks for it.
class WorldMaker {
  public:
    // The seed also goes into the tag that Unique puts before its texts, so worlds of different
    // seeds differ there.
    explicit WorldMaker(uint32_t seed) : g_(seed), tag_("w" + std::to_string(seed)) {}

    // Both ends can be drawn, so Int(0, 6) gives seven different values; lo must not be above hi.
    int32_t Int(int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(g_);
    }
    // Covers the whole 32-bit range, for columns whose value is stored and loaded without being
    // interpreted.
    int32_t AnyInt() { return Int(INT32_MIN, INT32_MAX); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(g_) < p; }
    // lo can be drawn, while hi is the open end of the range.
    float Single(float lo = -5000, float hi = 5000) {
        return std::uniform_real_distribution<float>(lo, hi)(g_);
    }
    // Printable text with inner blanks and commas, never a double quote, no blank at either
    // end; may be empty.
    std::string Text(int maxLength = 10) {
        static const std::string chars =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ,.:;!#&'()*+-/<=>?@[]_";
        // Draws up to maxLength characters and then trims blanks, first at the end and then at the
        // front, so the result may be shorter than the length drawn. " ab " becomes "ab", and
        // nothing but blanks becomes the empty text.
        std::string s;
        for (int n = Int(0, maxLength); n > 0; --n) s += chars[Int(0, int(chars.size()) - 1)];
        while (!s.empty() && s.back() == ' ') s.pop_back();
        while (!s.empty() && s.front() == ' ') s.erase(s.begin());
        return s;
    }
    // A label as the tables hold them: empty, plain, or with a level prefix (" 3 Name").
    std::string Label() {
        // One label in five is empty. Of the rest, three in ten get a level prefix, which makes 24
        // in 100 overall. The leading L keeps a plain label from ever being "0".
        if (Chance(0.2)) return "";
        std::string name = "L" + Text(8);
        return Chance(0.3) ? " " + std::to_string(Int(1, 40)) + " " + name : name;
    }
    // A text unlike any other world's, so that a load cannot keep a value by chance.
    std::string Unique(const std::string& what) { return tag_ + what + Text(4); }

    // Overwrites the globals Shell, Data, World, Triggers and Def, so a test that compares two
    // worlds has to keep what it needs of the first before it makes the second. With designer
    // false the trace flag is 0 and no trigger gets a source line.
    void Make(int32_t level, bool designer);

  private:
    std::mt19937 g_;
    std::string tag_;
};

// Inline because the body stands in a header that several test files may include.
inline void WorldMaker::Make(int32_t level, bool designer) {
    Shell.Game.CurrentLevel = level;
    // Width and height are drawn apart, so most maps aren't square, and a load that swaps x and y
    // shows up.
    const int32_t width = Int(2, 7), height = Int(2, 7);
    Data.MapWidth = float(width);
    Data.MapHeight = float(height);
    Data.LevelMap.Allocate(width, height);
    Data.PathGrid.Allocate(width, height);
    // Cells count from 1 up to and including width and height.
    for (long x = 1; x <= width; ++x)
        for (long y = 1; y <= height; ++y) {
            Data.LevelMap(x, y) = AnyInt();
            Data.PathGrid(x, y) = AnyInt();
        }
    World.PlayerX = Single(0, float(width));
    World.PlayerY = Single(0, float(height));
    World.PlayerZ = Single(-3, 3);
    World.DirectionFacing = Single(0, 360);
    Data.StartX = Single(0, float(width));
    Data.StartY = Single(0, float(height));
    Data.StartFacing = Single(0, 360);
    // Chance is drawn only when designer is true, so the same seed gives different worlds for the
    // two settings from here on. The map and the start position above are still equal.
    Data.TraceFlag = designer && Chance(0.5) ? Int(1, 9) : 0;

    Data.MonsterSpareValue = AnyInt();
    Data.MonsterCount = Int(0, 6);
    // Sizes the table before the loop writes rows 1 to MonsterCount. With a count of 0 the loop
    // doesn't run.
    ResizeMonsterTable(Data.MonsterCount);
    for (int32_t i = 1; i <= Data.MonsterCount; ++i) {
        MonsterRecord& m = Data.MonsterTable[i];
        // Clears the row first, so that a column not drawn below has its default and not a value
        // from an earlier world.
        m = MonsterRecord{};
        m.PositionX = Single(0, float(width));
        m.PositionY = Single(0, float(height));
        m.PositionZ = Single(-2, 2);
        m.Name = Text();
        m.HitPower = AnyInt();
        // One monster in five gets -5 to 0 hit points, so dead ones are saved as well. DeathTime
        // below depends on this value.
        m.HitPoints = Chance(0.2) ? Int(-5, 0) : Int(1, 5000);
        m.Speed = Single(0, 3);
        // Any bits may be set except the two that ask for random placing, as a load would then
        // choose the position itself and the comparison would fail.
        m.Attributes = AnyInt() & ~(MonsterAttr::kRandomlyPlacedInRoom |
                                    MonsterAttr::kRandomlyPlacedInPassage);
        m.TriggerName = Label();
        m.Weapon = Int(0, 30);
        m.SoundWave = Text();
        m.HitWave = Text();
        m.DeathWave = Text();
        // Starts at 0.01 to keep clear of 0, the chance that the load would act on.
        m.PresenceChance = Single(0.01f, 1);
        m.Size = Single(0, 2);
        m.NameWave = Text();
        m.DetectDistance = Single(0, 200);
        m.HitFrequency = Single(0, 5);
        m.HitProbability = Single(0, 1);
        m.MovementFlags = AnyInt();
        m.AmmoCount = AnyInt();
        m.TurnRate = Single(0, 90);
        m.TriggerNumber = Int(0, 9);
        m.MonsterId = AnyInt();
        m.LastHitPoints = AnyInt();
        m.Direction = Single(0, 360);
        m.OriginalHitPoints = AnyInt();
        m.OriginalAttributes = AnyInt();
        m.Work1 = Single();
        m.Work2 = Single();
        m.VerticalAcceleration = Single(-10, 10);
        m.VerticalSpeed = Single(-10, 10);
        m.TerminalVelocity = Single(-10, 10);
        // Has to follow HitPoints: a living monster has no death pending, and one at 0 or below
        // has a death time of 0.
        m.DeathTime = m.HitPoints > 0 ? kNoDeathPending : 0;
    }

    Data.ObjectCount = Int(0, 6);
    ResizeObjectTable(Data.ObjectCount);
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        ObjectRecord& o = Data.ObjectTable[i];
        o = ObjectRecord{};
        o.PositionX = Single(0, float(width));
        o.PositionY = Single(0, float(height));
        o.PositionZ = Single(-2, 2);
        o.Name = Text();
        // Half the objects get type 1 and the others 3 to 30. Type 2 is never drawn, so a test
        // that wants it has to set it itself.
        o.ObjectType = Chance(0.5) ? 1 : Int(3, 30);
        o.Value1 = Single();
        o.Value2 = Single();
        // Besides the two bits for random placing, the inventory bit is cleared here.
        o.Attributes =
            AnyInt() & ~(ObjectAttr::kRandomlyPlacedInRoom | ObjectAttr::kRandomlyPlacedInPassage |
                         ObjectAttr::kInInventory);
        o.TriggerName = Label();
        o.SoundWave = Text();
        o.NameWave = Text();
        o.Description = Text(30);
        o.MonsterNumber = Int(0, 6);
        o.Size = Single(0, 2);
        o.TriggerNumber = Int(0, 9);
        o.ObjectId = AnyInt();
        o.LocatorFocus = AnyInt();
        o.ContactFired = AnyInt();
        o.Work1 = Single();
        o.Work2 = Single();
        o.VerticalAcceleration = Single(-10, 10);
        o.VerticalSpeed = Single(-10, 10);
        o.TerminalVelocity = Single(-10, 10);
    }

    Data.TriggerCount = Int(0, 6);
    ResizeTriggerTable(Data.TriggerCount);
    for (int32_t i = 1; i <= Data.TriggerCount; ++i) {
        TriggerRecord& t = Data.TriggerTable[i];
        t = TriggerRecord{};
        // The leading T keeps a trigger's name from being empty.
        t.TriggerName = "T" + Text(6);
        t.TriggerType = Int(0, 45);
        t.TriggerOwnerKind = Int(0, 5);
        t.TriggerOwnerId = AnyInt();
        // Record lines keep the values as numbers.
        t.TriggerValue1 = double(Single()) * 7;
        // A double holds any 32-bit integer exactly, so this value must come back without loss.
        t.TriggerValue2 = double(AnyInt());
        // Eighths are exact in binary: 5 / 8 is 0.625. The values run from -125 to 125.
        t.TriggerValue3 = double(Int(-1000, 1000)) / 8;
        t.TriggerText1 = Text();
        t.TriggerText2 = Text();
        t.TriggerText3 = Text();
        t.TriggerNextLabel = Label();
        t.TriggerElseLabel = Label();
        t.TriggerNext = Int(0, 9);
        t.TriggerElse = Int(0, 9);
        // A source line is drawn only for a world with the trace flag set; otherwise it keeps the
        // empty row's default.
        if (Data.TraceFlag != 0) t.TriggerLine = Text(20);
    }

    Data.LevelStartLabel = Label();
    Data.LevelResumeLabel = Label();
    Data.KeystrokeTriggerCount = Int(0, 80);
    // Goes through the whole fixed table and clears the entries past the count, so none are left
    // over from an earlier world.
    for (long e = 1; e <= kMaxKeystrokeEntries; ++e) {
        Data.KeystrokeTriggerLabel[e] = e <= Data.KeystrokeTriggerCount ? Label() : "";
        Data.KeystrokeTrigger[e] = e <= Data.KeystrokeTriggerCount ? Int(0, 9) : 0;
    }
    for (RegionRecord& r : Data.RegionTable) {
        r.EntryLabel = Label();
        r.ExitLabel = Label();
        // Carries the seed's tag, as an ordinary random text may be empty and would then match a
        // table that the load never filled. Two regions of one world can still share a name.
        r.RegionName = Unique("region");
        r.StepSound = Text();
        r.NearWallSound = Text();
        r.RegionNameSound = Text();
        r.MonsterEntryLabel = Label();
        r.MonsterExitLabel = Label();
        r.EntryTrigger = Int(0, 9);
        r.ExitTrigger = Int(0, 9);
        r.MonsterEntryTrigger = Int(0, 9);
        r.MonsterExitTrigger = Int(0, 9);
        r.RegionHeight = Single(-5, 5);
    }
    for (long s = 1; s <= kAmbientSlots; ++s) {
        Data.AmbientSound[s] = Unique("ambient");
        Data.AmbientVolume[s] = Int(-10000, 0);
        Data.AmbientArgument[s] = AnyInt();
    }
    // Rows past WeaponCount aren't written here and may hold values of an earlier world, so a
    // comparison has to stop at the count. WeaponCarried further down uses the same count.
    Data.WeaponCount = Int(0, 30);
    for (int32_t w = 1; w <= Data.WeaponCount; ++w) {
        Data.WeaponHitsTrigger[w] = Int(0, 9);
        Data.WeaponFireTrigger[w] = Int(0, 9);
    }
    // Goes through the addresses of seven single trigger numbers, to draw each from 0 to 9 like
    // those in the tables.
    for (int32_t* t : {&Data.DeathTrigger, &Data.ResetSoundTrigger, &Data.PlayerHitTrigger,
                       &Data.PlayerHitsTrigger, &Data.PlayerShootsTrigger, &Data.LevelStartTrigger,
                       &Data.LevelResumeTrigger})
        *t = Int(0, 9);

    // What saved games and re-entry saves add.
    Data.MarkerCount = Int(0, 30);
    // Markers stand on whole cells, hence integers from 1 to the map's size and not positions from
    // 0.
    for (int32_t m = 1; m <= Data.MarkerCount; ++m) {
        Data.MarkerX[m] = Int(1, width);
        Data.MarkerY[m] = Int(1, height);
    }
    // About half the timers stay empty, so empty and running ones are mixed. The values in braces
    // are evaluated from left to right, which keeps the order of the draws fixed.
    for (EventTimerSlot& t : Triggers.EventTimers)
        t = Chance(0.5) ? EventTimerSlot{} : EventTimerSlot{Single(0, 90000), Int(1, 9), Int(0, 5),
                                                            Int(0, 6),        Int(0, 6), AnyInt()};
    for (long s = 1; s <= World.TimedObject.Size(); ++s) {
        World.TimedObject[s] = Int(0, 6);
        World.TimedObjectTime[s] = Single(0, 90000);
    }
    Triggers.WeaponHitRuleCount = Int(0, 8);
    for (int32_t i = 1; i <= Triggers.WeaponHitRuleCount; ++i)
        Triggers.WeaponHitRules[i] = {Int(-30, 30), Int(0, 5), AnyInt(),
                                      Int(-1, 0),   Text(),    Int(0, 9)};
    for (long p = 1; p <= kStoredPoints; ++p) {
        Data.StoredPointX[p] = Single(0, float(width));
        Data.StoredPointY[p] = Single(0, float(height));
    }

    // What only saved games add.
    World.MaxHitPoints = Single(1, 1000);
    // Needs MaxHitPoints drawn first, as that is its upper limit; the lower one of -10 lets the
    // player be dead.
    World.HitPoints = Single(-10, World.MaxHitPoints);
    // Drawn without regard to WeaponCount, so it may name a weapon past that count.
    World.CurrentWeapon = Int(0, 30);
    Data.CurrentArmour = AnyInt();
    World.ObjectLocatorOn = Int(-1, 0);
    World.BatteryCharge = AnyInt();
    World.ScopeOn = Chance(0.5);
    Shell.Game.ExperienceLevel = Int(1, 5);
    World.Points = AnyInt();
    Shell.Time.GameClock = Single(0, 80000);
    World.AimDistance = Single(0, 50);
    Data.NoHighScore = Int(-1, 0);
    Def.StepEchoVolume = Int(-10000, 0);
    World.GroundHeight = Single(-3, 3);
    for (long i = 1; i <= 4; ++i) Data.CollectedItemCounts[i] = AnyInt();
    Def.KeyBindingCount = Int(0, kMaxKeyBindings);
    // Only this column of a key binding is drawn, as -1 or 0; the other columns stay as they were.
    for (int32_t r = 1; r <= Def.KeyBindingCount; ++r)
        Def.KeyBindings[r].KeyBindingDisabled = Int(-1, 0);
    Def.AmmoTypeCount = Int(0, 20);
    for (int32_t w = 1; w <= Data.WeaponCount; ++w) World.WeaponCarried[w] = Int(-1, 0);
    for (int32_t a = 1; a <= Def.AmmoTypeCount; ++a) World.AmmoCounts[a] = AnyInt();
    for (long l = 1; l <= kScatterLevels; ++l) {
        Data.WireColours[l] = AnyInt();
        for (long gr = 1; gr <= kScatterGroups; ++gr) Data.ItemScatterTable[l][gr] = AnyInt();
    }
    // A script variable may be empty, a number or a text, and a load has to bring back the kind as
    // well as the value. Three times a single usually needs more digits than a single has, so
    // rounding to one on the way would show.
    for (Variant& v : Triggers.ScriptVariables) {
        int kind = Int(0, 2);
        v = kind == 0 ? Variant() : kind == 1 ? Variant(double(Single()) * 3) : Variant(Text());
    }
}

}  // namespace vorrik::testing
