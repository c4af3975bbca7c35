#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorrik {

// A 16-bit scrambling key with the three parts the line shift uses.
struct ScrambleKey {
    int16_t Key = 0;
    int16_t Low = 0;
    int16_t Middle = 0;
    int16_t High = 0;

    bool operator==(const ScrambleKey&) const = default;
};

// Line formats: 0 flips the top bit of every code; 1 shifts by position alone; 2 and 3
// shift by position and key (3 is the whole-file form with a checked trailer).
constexpr int16_t kScrambleTopBit = 0;
constexpr int16_t kScramblePositional = 1;
constexpr int16_t kScrambleKeyed = 2;
constexpr int16_t kScrambleChecked = 3;

void SplitScrambleKey(int16_t key, int16_t& low, int16_t& middle, int16_t& high);
ScrambleKey SplitScrambleKey(int16_t key);

// Both add the scrambled codes to Data.ScrambleCheckValue for formats other than 0.
std::string ScrambleLine(std::string_view text, int16_t format, int16_t low, int16_t middle,
                         int16_t high);
std::string UnscrambleLine(std::string_view text, int16_t format, int16_t low, int16_t middle,
                           int16_t high);

// A key between 0 and 32767 from a text, the same for either letter case.
int16_t ScrambleKeyFromText(std::string_view text);

// Whole scrambled files are the game's definition and weapon table, its levels and the
// player's saves: the file functions below read one of up to kLevelFileBytes, the largest
// of those kinds, and UnscrambleText up to the limit of the kind its caller reads.

// Writes the checked whole-file form of a plain text file. The target is replaced only
// when the new form has been read back and gives the source's lines again; when it is
// not, `why` says why.
bool ScrambleFile(const std::string& source, const std::string& target, int16_t key,
                  std::string* why = nullptr);
// The same from a plain text in memory: no plain copy is written. A target that stands
// there and cannot be read is kept, `why` saying so.
bool ScrambleText(std::string_view plain, const std::string& target, int16_t key,
                  std::string* why = nullptr);
// Writes the plain copy of a scrambled file of any format. False, and no target left,
// when the source cannot be read or a checked file fails its check; `why` then says
// what was wrong.
bool UnscrambleFile(const std::string& source, const std::string& target, int16_t key,
                    std::string* why = nullptr);
// The same plain text in memory, each line ended by CR LF: no copy is written. False when
// the source cannot be read (or is over `maxBytes`) or a checked file fails its check
// (`plain` then holds nothing of it), `why` saying what was wrong.
bool UnscrambleText(const std::string& source, int16_t key, std::size_t maxBytes,
                    std::string& plain, std::string* why = nullptr);
// The same for the bytes of a file its caller has read, unscrambled in place.
bool UnscrambleReadText(std::string& bytes, int16_t key, std::string& plain,
                        std::string* why = nullptr);

// How a scrambled file stands under a key: whole; whole only under another key (the
// file is sound, the key is not its own); damaged (cut short, or a byte changed); or not
// readable at all.
enum class ScrambledFileState { Whole, WholeUnderAnotherKey, Damaged, Unreadable };
ScrambledFileState CheckScrambledFile(const std::string& path, int16_t key);
// The same for the bytes of a file its caller has read.
ScrambledFileState CheckScrambledBytes(const std::string& bytes, int16_t key);

}  // namespace vorrik
