#include "engine/data/weapon_table.h"

#include <string>
#include <vector>

#include "engine/base/error_policy.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/record_lines.h"
#include "engine/data/scrambler.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

namespace {
// Start-up passes over a value that cannot be stored (a number too large for its
// column) and goes on with the next field; the column keeps what it held.
template <class Column, class Read>
void Store(Column& column, Read read) {
    IgnoreErrors([&] { column = read(); });
}

void ParseWeaponLine(WeaponRecord& w, std::string line, long lineNumber) {
    FieldReader f(line, lineNumber);
    Store(w.Number, [&] { return f.Long(""); });
    Store(w.Label, [&] { return f.Text(""); });
    Store(w.FireSound, [&] { return f.Text(""); });
    Store(w.ZeroedValue, [&] { return f.Single(""); });
    Store(w.FireInterval, [&] { return f.Single(""); });
    Store(w.Damage, [&] { return f.Single(""); });
    Store(w.AimError, [&] { return f.Single(""); });
    Store(w.Range, [&] { return f.Single(""); });
    Store(w.AmmoType, [&] { return f.Single(""); });
    Store(w.NameWave, [&] { return f.Text(""); });
    Store(w.Flags, [&] { return f.Long(""); });
    Store(w.Sound2, [&] { return f.Text(""); });
    Store(w.Sound3, [&] { return f.Text(""); });
    Store(w.ProjectileSpeed, [&] { return f.Single(""); });
    Store(w.HomingRate, [&] { return f.Single(""); });
    Store(w.Sound4, [&] { return f.Text(""); });
    Store(w.FiringArc, [&] { return f.Single("360"); });
    // The column is kept for the shot's hit radius but never taken from the file.
    w.ZeroedValue = 0;
}

// A weapon table that is there and cannot be read leaves the game without weapons: a box
// says so with the reason, as for the game's other files, and the log keeps it.
void TellNotRead(const std::string& path, const std::string& why) {
    const std::string text =
        "Weapon table not read. " + path + ": " + why + ". The game goes on without weapons.";
    LogError(text);
    AskMsgBox(text, platform::kMbOkOnly, "Error!");
}
}  // namespace

void ReadWeaponTable() {
    std::string source = ResolvePath(Shell.Folders.GameFolder + "guns.dm");
    // A plain copy an earlier run may have left goes; this read makes none.
    const std::string leftoverCopy = Shell.Folders.TempFolder + "temp.tmp";
    std::string scrambled, bytes, why;
    if (!ReadFileBytes(source, kTextFileBytes, scrambled)) {
        // Without the file the game has no weapons, silently; what stands in its place and
        // is no file to read (a folder, a device, one too large) is told with the reason.
        if (!NameIsFree(source)) TellNotRead(source, "it cannot be read (" + LastFileError() + ")");
        return;
    }
    const bool read = UnscrambleReadText(scrambled, Data.DataKey.Key, bytes, &why);
    DeleteFile(leftoverCopy);
    if (!read) {
        TellNotRead(source, why);
        return;
    }

    std::vector<std::string> lines = SplitLines(bytes);
    // Every line defines a weapon, and even an empty file defines one.
    if (lines.empty()) lines.emplace_back();
    long rows = static_cast<long>(lines.size());
    if (rows > kMaxWeapons) {
        if (Settings.DeveloperMode)
            LogError("guns.dm holds " + std::to_string(rows) + " weapons; only the first " +
                     std::to_string(kMaxWeapons) + " are read.");
        rows = kMaxWeapons;
    }
    for (long k = 1; k <= rows; ++k) {
        ParseWeaponLine(Data.WeaponTable[k], lines[k - 1], k);
        Data.WeaponCount = static_cast<int32_t>(k);
    }
}

}  // namespace vorrik
