/*
 * Reads, ranks and writes the high-score table, whose lines hold levels, name and score scrambled
 * under Data.DataKey, so that key must be set before a read or a write. Reading gives a table of
 * fixed size with default entries where lines are missing. Writing sorts by score, the order that
 * HighScoreCount and HighScorePlace depend on.
 */
#include "engine/data/high_scores.h"

#include <utility>

#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/parse_number.h"
#include "engine/data/scrambler.h"
#include "engine/platform/files.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {
namespace {

int32_t EntryNumber(std::string_view text) {
    return RoundToInt32Clamped(ParseNumber(Trim(text)));
}

// "5,Ann,900" gives 5 levels, Ann and 900; where a comma is missing, the later fields keep their
// defaults.
HighScoreEntry ParseEntry(const std::string& plain) {
    HighScoreEntry e;
    auto first = plain.find(',');
    if (first == std::string::npos) {
        e.Levels = EntryNumber(plain);
        return e;
    }
    auto second = plain.find(',', first + 1);
    e.Levels = EntryNumber(plain.substr(0, first));
    if (second == std::string::npos) {
        e.Name = plain.substr(first + 1);
        return e;
    }
    e.Name = plain.substr(first + 1, second - first - 1);
    e.Score = EntryNumber(plain.substr(second + 1));
    return e;
}

}  // namespace

std::string HighScoresPath() {
    return Shell.Folders.UserFolder + "HighScores.dm";
}

// False does not mean empty: a file with too few lines still fills the entries it has.
bool ReadHighScores(std::vector<HighScoreEntry>& entries) {
    entries.assign(kHighScoreEntries, HighScoreEntry{});
    std::string bytes;
    if (!ReadSettingFile(ResolvePath(HighScoresPath()), bytes)) return false;
    const ScrambleKey& k = Data.DataKey;
    std::vector<std::string> lines = SplitLines(bytes);
    for (size_t i = 0; i < lines.size() && i < kHighScoreEntries; ++i)
        entries[i] = ParseEntry(UnscrambleLine(lines[i], kScrambleKeyed, k.Low, k.Middle, k.High));
    return lines.size() >= kHighScoreEntries;
}

// Relies on falling scores: the first zero ends the count.
int HighScoreCount(const std::vector<HighScoreEntry>& entries) {
    int n = 0;
    while (n < static_cast<int>(entries.size()) && entries[n].Score != 0) ++n;
    return n;
}

// Places count from 1, and 0 means none. An equal score ranks behind the older one: 500 points
// against 900, 500 and 0 gives place 3.
int HighScorePlace(const std::vector<HighScoreEntry>& entries, int32_t points) {
    for (size_t i = 0; i < entries.size() && i < kHighScoreEntries; ++i)
        if (entries[i].Score < points) return static_cast<int>(i) + 1;
    return 0;
}

// The entries stay as passed, and the file is replaced only after every line is built, so a
// refusal halfway keeps the old table.
bool WriteHighScores(const std::vector<HighScoreEntry>& entries, std::string* why) {
    auto refused = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    std::vector<bool> written(entries.size(), false);
    const ScrambleKey& k = Data.DataKey;
    std::string out;
    for (size_t n = 0; n < entries.size(); ++n) {
        // The first unwritten entry with the highest score, so equal scores keep their order.
        size_t best = entries.size();
        // A best equal to entries.size() means none is chosen yet; testing that first keeps
        // entries[best] from being read out of range.
        for (size_t i = 0; i < entries.size(); ++i)
            if (!written[i] && (best == entries.size() || entries[i].Score > entries[best].Score))
                best = i;
        written[best] = true;
        const HighScoreEntry& e = entries[best];
        std::string plain = NumberText(e.Levels) + "," + e.Name + "," + NumberText(e.Score);
        std::string line = ScrambleLine(plain, kScrambleKeyed, k.Low, k.Middle, k.High);
        // A line that scrambles into a line end could not be read back; the old table is
        // kept rather than replaced by one that reads wrong.
        if (line.find_first_of("\r\n") != std::string::npos)
            return refused("a line of the table would not read back");
        out += line + "\r\n";
    }
    // A table that cannot be read may still hold the player's scores: it is not replaced.
    return ReplaceReadableFile(ResolvePath(HighScoresPath()), out, kSettingFileBytes) ||
           refused(LastFileError());
}

}  // namespace vorrik
