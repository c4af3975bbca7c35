/*
 * Speaks the saved high scores as a menu and enters a finished game's score into the same table.
 * Both paths read the table into a vector and queue their words at the announcement volume. The
 * review fills the spoken menu's fields in Input, then speaks an entry's details whenever
 * MenuItemSpoken is raised. Posting takes its keys through Shell.Keys instead, and writes the
 * table back only once the initials are finished.
 */
#include "engine/input/high_score_menus.h"

#include <string>
#include <vector>

#include "engine/audio/audio_cues.h"
#include "engine/audio/number_speech.h"
#include "engine/audio/sound_queue.h"
#include "engine/data/definition.h"
#include "engine/data/high_scores.h"
#include "engine/input/input_state.h"
#include "engine/input/spoken_menu.h"
#include "engine/platform/files.h"
#include "engine/shell/shell.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

constexpr int kKeyEnter = 13, kKeyEscape = 27;

void Say(const std::string& sound) {
    QueueSound(sound, Def.AnnounceVolume, -1, 0);
}

void SayValue(int64_t n) {
    SayNumber(n, Def.AnnounceVolume, -1, 0);
}

void SayLetter(char letter) {
    Say(std::string("al-") + letter + ".wav");
}

// Waits for the next key through the key hand-over and returns its code.
int NextKey() {
    Shell.Keys.KeyInterrupt = true;
    // Clearing LastKey makes the loop wait for a key that arrives from now on, so one left from
    // before is not taken as the answer.
    Shell.Keys.LastKey = 0;
    while (Shell.Keys.LastKey <= 0) WaitPass(kIdlePass);
    Shell.Keys.KeyInterrupt = false;
    return Shell.Keys.LastKey;
}

}  // namespace

void ReviewHighScores() {
    std::vector<HighScoreEntry> entries;
    // A failed read beeps but does not end the review by itself; the count of entries decides
    // that.
    if (!ReadHighScores(entries)) PlayMenuBeep();
    const int count = HighScoreCount(entries);
    if (count == 0) {
        // The key that asked for the review holds the keys for a menu: with no table to
        // show, it gives them back to play.
        Input.InMenu = false;
        return;
    }
    Input.InMenu = true;
    Input.MenuSpeaksItems = false;
    Say("Hs01.wav");
    Input.MenuCancelled = 0;
    Input.MenuItemCount = count;
    for (int i = 1; i <= count; ++i) {
        Input.MenuItemSound[i] = "place" + std::to_string(i) + ".wav";
        Input.MenuItemValue[i] = std::to_string(i);
    }
    Input.MenuCurrent = 1;
    QueueMenuItem(1);
    // Raised by hand so that the first pass of the wait loop speaks the first entry's details
    // without a key.
    Input.MenuItemSpoken = true;
    RunMenuWaitLoop([&] {
        if (Input.MenuCancelled != 0) return false;
        // MenuCurrent counts from 1 and the vector from 0, so item 3 reads entries[2]; the range
        // test guards that index. Clearing the flag keeps the details from being queued again on
        // every pass.
        if (Input.MenuItemSpoken && Input.MenuCurrent >= 1 && Input.MenuCurrent <= count) {
            Input.MenuItemSpoken = false;
            const HighScoreEntry& e = entries[Input.MenuCurrent - 1];
            for (char letter : e.Name) SayLetter(letter);
            Say("wscored.wav");
            SayValue(e.Score);
            Say(Def.ScoreSound);
            Say("hs2.wav");
            SayValue(e.Levels);
            Say("wlevels.wav");
        }
        return true;
    });
}

void PostHighScore(float& result) {
    const int32_t points = World.Points;
    if (points <= 0) return;
    std::vector<HighScoreEntry> entries;
    ReadHighScores(entries);
    const int place = HighScorePlace(entries, points);
    if (place == 0) {
        // With 500 in the last row, the player hears that 501 was needed.
        Say("hs02.wav");
        // The score needed may lie past the 32-bit range.
        SayValue(static_cast<int64_t>(entries[kHighScoreEntries - 1].Score) + 1);
        Say("hs03.wav");
        result = 0;
        return;
    }
    result = static_cast<float>(place);
    Say("hs05.wav");
    SayValue(place);
    // A reference to the last row: the new entry replaces the score that had to be beaten, and the
    // letters typed below land straight in the table.
    HighScoreEntry& entry = entries[kHighScoreEntries - 1];
    // The level still being played is not counted, so a game that ends on level 4 records 3.
    entry = {Shell.Game.CurrentLevel - 1, "", points};
    Say("hs06.wav");
    FlushSoundQueue(false);

    for (;;) {
        const int key = NextKey();
        // Leaving here writes nothing, though result already holds the place.
        if (key == kKeyEscape || (key == kKeyEnter && entry.Name.empty())) return;
        if (key == kKeyEnter) break;
        // Letter keys only: the codes of the other keys are no letters, whatever their
        // character would be.
        if (key >= 'A' && key <= 'Z') {
            SayLetter(static_cast<char>(key));
            FlushSoundQueue(false);
            entry.Name += static_cast<char>(key);
            // The third letter ends the entry by itself; one or two letters need Enter.
            if (entry.Name.size() == 3) break;
        } else {
            PlayMenuBeep();
        }
    }
    std::string why;
    if (!WriteHighScores(entries, &why))
        TellNotSaved("High score", ResolvePath(HighScoresPath()), why);
}

}  // namespace vorrik
