#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vorrik {

constexpr int kHighScoreEntries = 10;

// One entry of the high-score table; an empty entry has score 0 and no name.
struct HighScoreEntry {
    int32_t Levels = 0;  // levels completed
    std::string Name;    // up to three capital letters
    int32_t Score = 0;
};

// Reads HighScores.dm from the user folder: up to ten lines, each scrambled on its own.
// Missing lines read as empty entries; false when the file is missing or short.
bool ReadHighScores(std::vector<HighScoreEntry>& entries);

// How many entries the table holds: those before the first with score 0.
int HighScoreCount(const std::vector<HighScoreEntry>& entries);

// The place (1..10) a score would take: before the first entry with a lower score; 0
// when it does not qualify.
int HighScorePlace(const std::vector<HighScoreEntry>& entries, int32_t points);

// HighScores.dm in the user folder.
std::string HighScoresPath();

// Writes all ten entries from the highest score down (of equal scores, the one earlier in
// the table first), replacing the file only once the new one is whole. False, the file
// left as it was and `why` told, when it cannot be written, a line would not read back, or
// what stands in its place cannot be read (it may hold the player's scores).
bool WriteHighScores(const std::vector<HighScoreEntry>& entries, std::string* why = nullptr);

}  // namespace vorrik
