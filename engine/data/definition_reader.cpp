/*
 * Fills the settings in Def from the numbered lines of game.dm at start-up. ReadGameDefinition
 * loads the bytes and hands them to ReadDefinitionLines, which turns them into plain lines and
 * walks the definition catalogue. For each catalogue entry, either ReadList collects repeated
 * lines, or ReadDefinitionLine fetches one value and StoreDefinitionValue converts and stores it.
 * The reading is one forward pass with a single line of lookahead kept in Data, so numbers have to
 * be asked for in ascending order. Warnings gather in the DefinitionInput, while a fatal fault
 * goes through EndRead.
 */
#include "engine/data/definition_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/base/engine_error.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/parse_number.h"
#include "engine/data/scrambler.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"

namespace vorrik {

namespace {

using platform::Control;
using platform::Plat;

// A read may warn of hundreds of lines: the warnings reach game.log in one write, at the
// end of the read or before a fault ends the program.
void Warn(DefinitionInput& input, const std::string& warning) {
    input.Warnings += warning + "\r\n";
    Data.DefinitionWarnings = true;
}

// The buffer is emptied after the write, so a second call does not append the same warnings again.
void WriteWarnings(DefinitionInput& input) {
    if (!input.Warnings.empty()) AppendFileBytes(input.LogPath, input.Warnings);
    input.Warnings.clear();
}

std::string Bracketed(float line) {
    return "[" + ShortestText(line) + "] ";
}

// Designer mode: every sound file a value names should lie where sounds are loaded from.
void CheckSoundFiles(DefinitionInput& input, float line, const std::string& value) {
    // Takes the value apart at its commas: "a.wav, b.ogg" is checked as "a.wav" and then "b.ogg".
    // Each missing file gives a warning of its own, which quotes the whole value.
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = value.find(',', start);
        std::string part = TrimBlanks(
            value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (part.size() > 3 && (EndsWithNoCase(part, ".wav") || EndsWithNoCase(part, ".ogg") ||
                                EndsWithNoCase(part, ".mp3"))) {
            // A name that would leave the game folder is no sound file to look for.
            std::string path = ResolveInFolder(Shell.Folders.GameFolder, part);
            if (!path.empty() && !FileExists(path))
                Warn(input, "*** File does not exist in line: " + Bracketed(line) + value);
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

// Values found in the file and defaults for skipped numbers both pass through here and come back
// unchanged; the sound check only adds warnings.
std::string Finish(DefinitionInput& input, float line, std::string value) {
    if (Settings.DeveloperMode) CheckSoundFiles(input, line, value);
    return value;
}

// The line's kind decides which type the returned DefinitionValue holds. For a Boolean, a nonzero
// number is true, so the "-1" that ReadDefinitionLine puts in place of TRUE works as expected.
DefinitionValue ConvertFromFile(LineKind kind, const std::string& value) {
    switch (kind) {
        case LineKind::UpperText:
            return UCase(value);
        case LineKind::TrimmedText:
            return TrimBlanks(value);
        case LineKind::Int16:
            return RoundToInt16(ParseNumber(value));
        case LineKind::Int32:
            return RoundToInt32(ParseNumber(value));
        case LineKind::Single:
            return ToSingle(ParseNumber(value));
        case LineKind::Boolean:
            return ParseNumber(value) != 0;
        case LineKind::Number:
            return Variant(ParseNumber(value));
        default:
            return value;
    }
}

// Fields of a key binding or options item are numbers in the platform's own form.
int32_t WholeField(const std::string& field) {
    // A field that is not a number raises an error, which ends the read.
    return RoundToInt32(TextToNumberOrError(field));
}

// Callers index the result without checks of their own, so `needed` must be at least the highest
// index they use plus one.
std::vector<std::string> NeedFields(const std::string& value, std::size_t maxFields,
                                    std::size_t needed) {
    std::vector<std::string> fields = SplitFields(value, maxFields);
    if (fields.size() < needed) ThrowTooFewFields();
    return fields;
}

// The default "X" doubles as the end mark. With two lines numbered 3 and then one numbered 4, the
// first two calls return the entries; the third finds 4, leaves it pending and returns "X". The
// test is case-sensitive, and a line whose own value is "X" ends the list too.
void ReadAmmoTypes(DefinitionInput& input, float line) {
    for (std::string v = ReadDefinitionLine(input, line, "X"); v != "X";
         v = ReadDefinitionLine(input, line, "X")) {
        // Entries count from 1 and go after those already counted in Def; this function does not
        // reset the count.
        int i = ++Def.AmmoTypeCount;
        auto f = NeedFields(v, 3, 3);
        Def.AmmoStartAmount[i] = RoundToInt32(ParseNumber(f[0]));
        Def.AmmoName[i] = TrimBlanks(f[1]);
        Def.AmmoExtraText[i] = f[2];
    }
}

void ReadArmourTypes(DefinitionInput& input, float line) {
    for (std::string v = ReadDefinitionLine(input, line, "X"); v != "X";
         v = ReadDefinitionLine(input, line, "X")) {
        // The count goes up before the fields are checked. A line with too few fields ends the
        // whole read, so the half-made entry is not used.
        int i = ++Def.ArmourTypeCount;
        auto f = NeedFields(v, 3, 3);
        Def.ArmourName[i] = f[0];
        Def.ArmourProtection[i] = ToSingle(ParseNumber(f[1]));
        Def.ArmourSound[i] = f[2];
    }
}

// Rows start again from 1 and replace earlier ones. Once kMaxKeyBindings rows are taken, further
// lines with this number stay unread, and the next request for a higher number drops them as
// obsolete.
void ReadKeyBindings(DefinitionInput& input, float line) {
    int rows = 0;
    while (rows < kMaxKeyBindings) {
        std::string v = ReadDefinitionLine(input, line, "X");
        if (v == "X") break;
        auto f = NeedFields(v, 3, 3);
        KeyBindingRow& row = Def.KeyBindings[++rows];
        row.KeyBindingRef = WholeField(f[0]);
        row.KeyBindingShift = WholeField(f[1]);
        row.KeyBindingKeyCode = WholeField(f[2]);
    }
    // Stored after the loop, so the count covers rows that were filled completely.
    Def.KeyBindingCount = rows;
}

// The line that holds the items of options menu k.
float OptionsItemsLine(int64_t k) {
    return static_cast<float>(9.02 + 0.01 * static_cast<double>(k));
}

// Element 0 of OptionsMenuItemCount holds the number of menus, and element k holds the number of
// items in menu k. The MenuCount line must therefore be stored before this list is read. The names
// share one line number and come first; then each menu has an item line number of its own.
void ReadOptionsMenus(DefinitionInput& input, float line) {
    const int32_t menus = Def.OptionsMenuItemCount[0];
    // A name line for a menu beyond the table's last is a fault, so one more name than
    // the table holds is looked for.
    for (int k = 1; k <= std::min<int32_t>(menus, kMaxOptionsMenus + 1); ++k) {
        // The default is "." and not "X", so in designer mode a missing name is warned of when a
        // later line is found in its place.
        std::string name = ReadDefinitionLine(input, line, ".");
        if (name == ".") break;
        Def.OptionsMenuName[k] = name;
    }
    // The counter is 64 bits wide because the menu count comes from the file: at 2147483647 menus,
    // a 32-bit counter would overflow on its last step.
    for (int64_t k = 1; k <= menus; ++k) {
        const float items = OptionsItemsLine(k);
        if (k > kMaxOptionsMenus) {
            // Beyond the table every item line is a fault; menus whose lines the file
            // cannot hold any more are passed over at once.
            if (Data.PendingDefinitionText.empty() && input.Next >= input.Lines.size()) break;
            // The pending line lies beyond this menu's items, so the menus in between would each
            // get "X" at once. The loop can jump over them without losing a line.
            if (!Data.PendingDefinitionText.empty() && Data.PendingDefinitionNumber > items) {
                // Turns the pending number back into a menu number: 9.50 gives 48, or 47 where
                // rounding falls just short. The jump goes to one menu less, so that rounding
                // cannot carry it past the menu that owns the line.
                const double ahead =
                    std::floor((static_cast<double>(Data.PendingDefinitionNumber) - 9.02) / 0.01);
                // The test lets k move forward but not back, and the cap at `menus` keeps a much
                // higher pending number, such as 20, from taking k past the count.
                if (ahead - 1 > static_cast<double>(k))
                    k = static_cast<int64_t>(std::min<double>(ahead - 1, menus));
            }
        }
        // Worked out again because the jump above may have changed k, which leaves `items` with
        // the number of an earlier menu.
        const float at = OptionsItemsLine(k);
        for (std::string v = ReadDefinitionLine(input, at, "X"); v != "X";
             v = ReadDefinitionLine(input, at, "X")) {
            int m = ++Def.OptionsMenuItemCount[k];
            auto f = NeedFields(v, 2, 2);
            Def.OptionsItemShift[k][m] = WholeField(f[0]);
            Def.OptionsItemKey[k][m] = WholeField(f[1]);
        }
    }
}

void ReadShellPrograms(DefinitionInput& input, float line) {
    for (std::string v = ReadDefinitionLine(input, line, "X"); v != "X";
         v = ReadDefinitionLine(input, line, "X")) {
        int i = ++Def.ShellProgramCount;
        Def.ShellProgram[i] = v;
    }
}

// A list entry with a rule not named here takes no lines, so lines with its number are dropped as
// obsolete by the next request for a higher one.
void ReadList(DefinitionInput& input, const DefinitionLine& entry, float line) {
    switch (entry.Rule) {
        case LineRule::AmmoTypes:
            return ReadAmmoTypes(input, line);
        case LineRule::ArmourTypes:
            return ReadArmourTypes(input, line);
        case LineRule::KeyBindings:
            return ReadKeyBindings(input, line);
        case LineRule::OptionsMenus:
            return ReadOptionsMenus(input, line);
        case LineRule::ShellPrograms:
            return ReadShellPrograms(input, line);
        default:
            return;
    }
}

// Ends the program after a fatal fault of the read; the plain copy never stays behind.
[[noreturn]] void EndRead(DefinitionInput& input, const std::string& text, int style,
                          const std::string& title) {
    WriteWarnings(input);
    // Done before the message, so the file is already gone while the box waits for an answer.
    DeleteFile(Shell.Folders.TempFolder + "temp.tmp");
    Plat().window->MessageBox(text, style, title);
    EndProgram(1);
}

// The line quoted is the last one taken from the file. When a default value caused the fault, that
// can be a later line still waiting its turn.
[[noreturn]] void EndWithReadError(DefinitionInput& input, const std::string& description) {
    EndRead(input,
            "Error reading Game.DM file: " + description + " in line " +
                NumberText(Data.DefinitionLineCount) + "\r\nLine: " + Data.LastDefinitionLine,
            platform::kMbOkOnly | platform::kMbExclamation, "ERROR! ");
}

// Not read from the file: the region names and cell bits the levels start from, set
// where the read sequence has always set them.
// The eight ambient slots' fixed arguments: slot n holds n x 100000.
void GiveAmbientSlotsTheirArguments() {
    for (long slot = 1; slot <= kAmbientSlots; ++slot) Data.AmbientArgument[slot] = slot * 100000;
}

// The bit doubles before it is stored, so region 2 gets 32, region 3 gets 64 and so on. An int32_t
// has room up to region 27, which gets 2 to the power 30; more regions would need a wider type.
void NameDefaultRegions() {
    Data.RegionTable[1].RegionName = "DEFAULT";
    int32_t bit = 16;
    for (int region = 2; region <= kRegionCount; ++region) {
        bit *= 2;
        Data.RegionTable[region].RegionBit = bit;
    }
}

void SetMainCaption(const std::string& caption) {
    // Opening an open window changes its caption; the first title creates the window.
    EnsureMainWindow(caption);
}

}  // namespace

// Matches the number asked for against the next line of the file. A higher number in the file
// means the setting is absent: the default is returned and the line waits. A lower one is dropped,
// and the search goes on. An equal one is used up and its value returned. Asked for 1.05 with
// "[1.07] abc" next, it returns the default; asked for 1.07 later, it returns "abc".
std::string ReadDefinitionLine(DefinitionInput& input, float line,
                               const std::string& defaultValue) {
    const float expected = DefinitionLineNumber(line);
    for (;;) {
        float found;
        // An empty pending text means that no line is waiting, so a new one is taken from the
        // input.
        if (Data.PendingDefinitionText.empty()) {
            std::string raw;
            do {
                if (input.Next >= input.Lines.size()) {
                    // At the end of the input, later requests get their defaults too, without a
                    // missing-line warning or a sound check.
                    Data.PendingDefinitionText.clear();
                    return defaultValue;
                }
                raw = input.Lines[input.Next++];
                Data.LastDefinitionLine = raw;
                // Blank lines and lines that start with an apostrophe are counted before they are
                // skipped, so the number in an error message includes them.
                ++Data.DefinitionLineCount;
            } while (TrimBlanks(raw).empty() || TrimBlanks(raw)[0] == '\'');
            std::size_t a = raw.find('['), b = raw.find(']');
            double number = 0;
            // At least one character must stand between the brackets: in "[]" the positions are 0
            // and 1, and the test fails. It also fails when the first "]" comes before the first
            // "[".
            bool good = a != std::string::npos && b != std::string::npos && b >= a + 2;
            if (good) {
                number = ParseNumber(raw.substr(a + 1, b - a - 1));
                // The upper bound keeps the cast to float below within range, and a value that is
                // not a number fails the first comparison.
                good = number > 0 && number <= std::numeric_limits<float>::max();
            }
            if (!good) {
                AskMsgBox("Bad Reference Line Number in line " + raw,
                          platform::kMbOkOnly | platform::kMbExclamation, "Error! ");
                // The bad line is used up, and the caller gets an empty value instead of its
                // default.
                Data.PendingDefinitionText.clear();
                return "";
            }
            // Narrowed to float because the tests below need exact equality with `expected`: 1.1
            // as a double and 1.1 as a float are different numbers.
            found = static_cast<float>(number);
            Data.PendingDefinitionText = TrimBlanks(raw.substr(b + 1));
        } else {
            found = Data.PendingDefinitionNumber;
        }

        if (found > expected) {
            // Lists ask with the default "X", and the end of a list is no missing line, so they
            // are left out of this warning.
            if (Settings.DeveloperMode && UCase(defaultValue) != "X")
                Warn(input, "*** Missing line found: " + Bracketed(expected));
            // The text is already in Data, so storing the number completes the lookahead for the
            // next call.
            Data.PendingDefinitionNumber = found;
            return Finish(input, expected, defaultValue);
        }
        // A repeated line for a single-valued setting ends up here as well: the first is taken,
        // and the second is too low for the next request. The warning is given in designer mode
        // and outside it.
        if (found < expected) {
            Warn(input,
                 "*** Obsolete line found: " + Bracketed(found) + Data.PendingDefinitionText);
            Data.PendingDefinitionText.clear();
            continue;
        }
        std::string value = Data.PendingDefinitionText;
        Data.PendingDefinitionText.clear();
        // The remark is cut off before the word tests, so "TRUE // note" becomes "TRUE" and then
        // "-1". Any "//" inside a value cuts it at that point too.
        std::size_t comment = value.find("//");
        if (comment != std::string::npos) value.erase(comment);
        value = TrimBlanks(value);
        if (EqualsNoCase(value, "TRUE")) value = "-1";
        if (EqualsNoCase(value, "FALSE")) value = "0";
        return Finish(input, expected, value);
    }
}

// Rules with a case of their own store the value and return. The rest leave the switch and go
// through the general conversion by kind.
void StoreDefinitionValue(const DefinitionLine& entry, const std::string& value) {
    switch (entry.Rule) {
        case LineRule::NameParts: {
            // An empty value leaves the names as they stand instead of failing for too few fields.
            if (value.empty()) return;
            // With three parts, "a,b,c,d" gives "c,d" as the last name when the last part takes
            // the rest. Otherwise it is split in full and the fourth field is ignored.
            std::size_t most = entry.LastTakesRest ? static_cast<std::size_t>(entry.Parts)
                                                   : std::numeric_limits<std::size_t>::max();
            auto f = NeedFields(value, most, static_cast<std::size_t>(entry.Parts));
            // Names are stored from index 1, while the split fields start at 0.
            for (int i = 1; i <= entry.Parts; ++i) (Def.*entry.Names)[i] = TrimBlanks(f[i - 1]);
            return;
        }
        case LineRule::NumberParts: {
            if (value.empty()) return;
            auto f = NeedFields(value, 3, static_cast<std::size_t>(entry.Parts));
            for (int i = 0; i < entry.Parts; ++i)
                Def.*entry.Numbers[i] = ToSingle(ParseNumber(f[i]));
            return;
        }
        // Here Parts is the index of the one name to set, not a number of parts.
        case LineRule::NameEntry:
            (Def.*entry.Names)[entry.Parts] = value;
            return;
        case LineRule::Song:
            SetSongFromText(value);
            return;
        case LineRule::MinDistance:
            // The factor is 1000 / 8 = 125, so 2 in the file gives 250. The value is rounded to
            // single both before and after the multiplication.
            Def.SoundMinDistance = ToSingle(ToSingle(ParseNumber(value)) * 1000.0 / 8);
            return;
        case LineRule::UserLevels: {
            // "3, 12" becomes ",3,12,". With a comma on both sides of each entry, a search for
            // ",2," does not match the 12.
            std::string list;
            for (char c : value)
                if (c != ' ') list += c;
            Def.UserLevelList = "," + list + ",";
            return;
        }
        case LineRule::TurnRate:
            Def.QuarterTurnRate = ParseNumber(value);
            Def.TurnInterval = ToSingle(Def.QuarterTurnRate.Number);
            return;
        case LineRule::SaveSlots:
            Def.SaveSlotCount = CheckedSaveSlotCount(RoundToInt32(ParseNumber(value)));
            return;
        case LineRule::MenuCount:
            Def.OptionsMenuItemCount[0] = RoundToInt32(ParseNumber(value));
            return;
        default:
            break;
    }
    AssignDefinitionField(entry.Field, ConvertFromFile(entry.Kind, value));
    // Tested after the assignment because it looks at the stored volume: -5001 sets the option to
    // 0, and -5000 leaves it alone.
    if (entry.Rule == LineRule::StepEchoVolume && Def.StepEchoVolume < -5000)
        Def.StepEchoOption = 0;
}

namespace {

// A plain game.dm is text; bytes that no text file holds (a NUL, or many control codes)
// show it is something else.
bool LooksLikeText(const std::string& bytes) {
    std::size_t controls = 0;
    for (unsigned char c : bytes) {
        if (c == 0) return false;
        if ((c < 32 && c != '\t' && c != '\r' && c != '\n' && c != '\f' && c != 26) || c == 127)
            ++controls;
    }
    return controls * 100 <= bytes.size();
}

void ReadDefinitionLines(const std::string& identityCode, const std::string& gameDm,
                         DefinitionInput& input, std::string& bytes) {
    const std::string plainCopy = Shell.Folders.TempFolder + "temp.tmp";
    // A fresh read: nothing is pending from an earlier one.
    Data.PendingDefinitionText.clear();
    // PendingDefinitionNumber needs no reset, since it is looked at only while a pending text is
    // waiting.
    Data.LastDefinitionLine.clear();
    Data.DefinitionWarnings = false;
    try {
        Data.DefinitionLineCount = 0;
        // Must come before the look at the first byte, which an empty string does not have. The
        // throw is caught below and shown as a read error.
        if (bytes.empty()) throw EngineError(kErrInputPastEnd, "Input past end of file");
        // A leading slash marks a scrambled file; anything else is taken as plain text.
        if (bytes.front() == '/') {
            std::string why;
            // Read in memory: the plain text is never written out. The bytes as read stay
            // for the message of a file that does not open.
            std::string scrambled = bytes;
            std::string plain;
            if (!UnscrambleReadText(scrambled, Data.DataKey.Key, plain, &why)) {
                // The cases need no break, because EndRead does not return.
                switch (CheckScrambledBytes(bytes, Data.DataKey.Key)) {
                    case ScrambledFileState::WholeUnderAnotherKey:
                        // A sound file that the game's key does not open: game.id is not
                        // this game's.
                        EndRead(input,
                                "Bad game.id file. " +
                                    ResolvePath(Shell.Folders.GameFolder + "game.id") +
                                    " does not belong to " + gameDm +
                                    ": the key it gives does not open it.",
                                platform::kMbOkOnly, "Error!");
                    case ScrambledFileState::Damaged:
                        EndRead(input, "Corrupted game.dm file. " + gameDm + ": " + why + ".",
                                platform::kMbOkOnly, "Error!");
                    default:
                        EndRead(input, "Error reading Game.DM file " + gameDm + ": " + why + ".",
                                platform::kMbOkOnly, "Error!");
                }
            }
            Data.DefinitionScrambled = true;
            // From here on `bytes` holds the plain text in both branches.
            bytes = std::move(plain);
        } else {
            if (!LooksLikeText(bytes))
                EndRead(input,
                        "Corrupted game.dm file. " + gameDm +
                            ": it is not a text file, nor scrambled by the game's tools.",
                        platform::kMbOkOnly, "Error!");
            Data.DefinitionScrambled = false;
            input.Next = 1;  // the heading line
        }
        input.Lines = SplitLines(bytes);

        // The catalogue must stay in ascending line order. An entry placed after a higher number
        // would find its line already dropped as obsolete.
        for (const DefinitionLine& entry : DefinitionCatalogue()) {
            float line = DefinitionLineNumber(std::strtod(entry.Line, nullptr));
            if (entry.Kind == LineKind::List) {
                ReadList(input, entry, line);
                continue;
            }
            std::string value = ReadDefinitionLine(input, line, entry.Default);
            StoreDefinitionValue(entry, value);
            switch (entry.Rule) {
                case LineRule::GameCode:
                    // Checked as soon as the code is stored, so a mismatch ends the program before
                    // the later lines are read. Case does not matter.
                    if (UCase(Def.GameCode) != UCase(identityCode))
                        EndRead(input,
                                "Bad game.id file. STemp2 =" + identityCode +
                                    " Game Code = " + Def.GameCode,
                                platform::kMbOkOnly, Settings.ProgramTitle);
                    break;
                case LineRule::FormatVersion:
                    if (ParseNumber(value) != 200)
                        EndRead(input, "Game.DM version different than game engine version",
                                platform::kMbOkOnly, Settings.ProgramTitle);
                    break;
                case LineRule::Title:
                    Plat().window->Ctl(Control::LBLTitle1).text = Def.GameTitle;
                    SetMainCaption(Plat().window->Ctl(Control::LBLTitle1).text);
                    break;
                case LineRule::Subtitle:
                    Plat().window->Ctl(Control::LBLTitle2).text = Def.GameSubtitle;
                    break;
                default:
                    break;
            }
            if (std::string_view(entry.Line) == "4.28") GiveAmbientSlotsTheirArguments();
            if (std::string_view(entry.Line) == "5.02") NameDefaultRegions();
        }
    } catch (const EngineError& e) {
        // Failed number conversions and values with too few fields arrive here as exceptions and
        // end the program with the current line in the message.
        EndWithReadError(input, e.Description);
    } catch (const std::exception& e) {
        EndWithReadError(input, e.what());
    }
    WriteWarnings(input);
    if (Data.DefinitionScrambled) DeleteFile(plainCopy);
}

}  // namespace

void ReadGameDefinition(const std::string& identityCode) {
    const std::string gameDm = ResolvePath(Shell.Folders.GameFolder + "game.dm");
    DefinitionInput input;
    // Set before anything can fail, because EndRead writes the gathered warnings to this path. The
    // log is then emptied, so that it holds the warnings of one read.
    input.LogPath = Shell.Folders.UserFolder + "game.log";
    std::string bytes;
    // Each message names the file that failed and why.
    if (!WriteFileBytes(input.LogPath, "")) {
        // The text is put together at once, while LastFileError still describes this failure and
        // not that of a later file call.
        const std::string text = "Error creating the warnings log " + ResolvePath(input.LogPath) +
                                 ": " + LastFileError() + ".";
        // The log is the designer's: a player's game goes on without it, and a folder the
        // player cannot write says so at the first save.
        if (Settings.DeveloperMode) EndRead(input, text, platform::kMbOkOnly, "Error!");
        LogError(text);
    }
    if (!ReadFileBytes(gameDm, kTextFileBytes, bytes))
        EndRead(input, "Error opening Game.DM file. " + gameDm + ": " + LastFileError() + ".",
                platform::kMbOkOnly, "Error!");
    ReadWithFileMessages(gameDm, [&] { ReadDefinitionLines(identityCode, gameDm, input, bytes); });
}

}  // namespace vorrik
