/*
 * Turns SoundHelp.dm in the game folder into a SoundHelpList: a header line first, then one line
 * for an entry. Opening the file, reading the header and reading an entry are separate steps under
 * HelpStep, so a failure in one shows its box and leaves the values set so far standing for the
 * next. The steps share the split lines and a cursor that moves on by one with a line taken.
 */
#include "engine/audio/sound_help_menu.h"

#include "engine/base/error_policy.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/parse_number.h"
#include "engine/data/record_lines.h"
#include "engine/platform/files.h"
#include "engine/shell/shell.h"

namespace vorrik {
namespace {

constexpr long kMaxSoundHelpEntries = 200;

// Runs one reading step; a failure is shown and reading goes on.
template <class F>
void HelpStep(F&& step) {
    PendingError failed;
    SkipOnError(failed, std::forward<F>(step));
    if (failed.Number != 0) ErrorBox("Error reading help sounds. Error: " + failed.Description);
}

SoundHelpList ReadSoundHelpLines(const std::string& path) {
    SoundHelpList list;
    std::vector<std::string> lines;
    bool open = false;
    bool refused = false;
    HelpStep([&] {
        std::string bytes;
        if (!ReadFileBytes(path, kTextFileBytes, bytes)) {
            // A missing file leaves refused false, so the header step runs too and shows its own
            // box; count then stays 0 and the list comes back empty.
            if (NameIsFree(path)) throw EngineError(kErrFileNotFound, "File not found");
            refused = true;
            throw EngineError(kErrPathFileAccess, path + " cannot be read: " + LastFileError());
        }
        lines = SplitLines(bytes);
        open = true;
    });
    // What stands there and was refused has been told with its reason; the lines it was to
    // give are not told again as missing.
    if (refused) return list;
    long count = 0;
    size_t next = 0;
    auto takeLine = [&]() -> std::string {
        if (next >= lines.size()) throw EngineError(kErrInputPastEnd, "Input past end of file");
        return lines[next++];
    };
    HelpStep([&] {
        if (!open) throw EngineError(kErrInputPastEnd, "Input past end of file");
        std::string header = takeLine();
        list.Title = GetParam(header, "S", 1, "");
        count = RoundToInt32(ParseNumber(GetParam(header, "S", 1, "0")));
        list.Speak = ParseNumber(GetParam(header, "S", 1, "0")) != 0;
    });
    // An entry is added even when its step failed: if count is 5 and three lines follow the
    // header, entries 4 and 5 show a box and are added with their defaults.
    for (long i = 1; i <= count; ++i) {
        if (i > kMaxSoundHelpEntries) {
            HelpStep([] { ThrowSubscript(); });
            break;
        }
        SoundHelpEntry e;
        HelpStep([&] {
            if (!open) throw EngineError(kErrInputPastEnd, "Input past end of file");
            std::string line = takeLine();
            FieldReader f(line, static_cast<long>(next));
            e.Description = f.Text("");
            e.Sound = f.Text("");
            e.Volume = f.Long("0");
            e.Pan = f.Long("0");
            e.Frequency = f.Long("0");
        });
        list.Entries.push_back(e);
    }
    return list;
}

}  // namespace

SoundHelpList ReadSoundHelpFile() {
    const std::string path = ResolvePath(Shell.Folders.GameFolder + "SoundHelp.dm");
    SoundHelpList list;
    ReadWithFileMessages(path, [&] { list = ReadSoundHelpLines(path); });
    return list;
}

}  // namespace vorrik
