#include "engine/data/scrambler.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/platform/files.h"

namespace vorrik {

namespace {

// The check value is a 32-bit running sum; it wraps rather than overflows on huge files.
void AddToCheck(uint32_t sum) {
    Data.ScrambleCheckValue =
        static_cast<int32_t>(static_cast<uint32_t>(Data.ScrambleCheckValue) + sum);
}

unsigned char FlipTopBit(unsigned char c) {
    return c > 127 ? c - 128 : c + 128;
}

// Scrambles (`scramble`) or unscrambles a line's characters in place; the sum of the
// scrambled codes, which format 0 leaves out.
template <bool scramble>
uint32_t ConvertInPlace(char* text, std::size_t size, int16_t format, int16_t low, int16_t middle,
                        int16_t high) {
    if (format == kScrambleTopBit) {
        for (std::size_t i = 0; i < size; ++i)
            text[i] = static_cast<char>(FlipTopBit(static_cast<unsigned char>(text[i])));
        return 0;
    }
    // The key part that shifts the character at each position % 3 (1-based positions).
    long parts[3] = {low, middle, high};
    if (format == kScramblePositional) parts[0] = parts[1] = parts[2] = 0;
    // Without a negative part every shift lies in 0..127.
    const bool small = parts[0] >= 0 && parts[1] >= 0 && parts[2] >= 0;
    const long length = static_cast<long>(size);
    uint32_t sum = 0;
    int phase = 1;  // position % 3
    for (long i = 1; i <= length; ++i) {
        const long at = i + length + parts[phase];
        const int shift = static_cast<int>(small ? at & 127 : at % 128);
        if (++phase == 3) phase = 0;
        const unsigned char c = static_cast<unsigned char>(text[i - 1]);
        // A code outside a byte (only under a negative key) leaves the character as it is.
        const int code = scramble ? (c + shift) % 256 : (c < shift ? c + 256 - shift : c - shift);
        if (code >= 0 && code <= 255) text[i - 1] = static_cast<char>(code);
        sum += static_cast<uint32_t>(scramble ? code : c);
    }
    return sum;
}

uint32_t ScrambleInPlace(char* text, std::size_t size, int16_t format, int16_t low, int16_t middle,
                         int16_t high) {
    return ConvertInPlace<true>(text, size, format, low, middle, high);
}

uint32_t UnscrambleInPlace(char* text, std::size_t size, int16_t format, int16_t low,
                           int16_t middle, int16_t high) {
    return ConvertInPlace<false>(text, size, format, low, middle, high);
}

// The whole-file form ends its lines only at CR LF: a scrambled line may hold a lone CR
// or LF. Without a final CR LF the rest is the last line. Calls `line(first, size)` for
// each line in order until it returns false.
template <class Line>
void ForEachCrLfLine(std::string_view bytes, Line&& line) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        if (!line(start, end - start)) return;
        start = end + 2;
    }
}

std::vector<std::string> SplitAtCrLf(std::string_view bytes) {
    std::vector<std::string> lines;
    ForEachCrLfLine(bytes, [&](std::size_t first, std::size_t size) {
        lines.emplace_back(bytes.substr(first, size));
        return true;
    });
    return lines;
}

// The trailer's number: blanks, an optional sign and digits, nothing else.
bool ReadTrailerNumber(std::string_view text, int64_t& number) {
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::size_t digits = 0;
    int64_t value = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        if (value > (int64_t{1} << 40)) return false;
        value = value * 10 + (text[i++] - '0');
        ++digits;
    }
    while (i < n && text[i] == ' ') ++i;
    if (digits == 0 || i != n) return false;
    number = negative ? -value : value;
    return true;
}

// Failed: a checked file whose trailer is wrong or unreadable; Cut: one without a trailer.
enum class UnscrambleResult { Passed, Failed, Cut };

// Unscrambles a whole file's bytes in place and hands each plain line to `plain` (a view
// into `bytes`). Passed also for the unchecked formats.
template <class Plain>
UnscrambleResult UnscrambleBytes(std::string& bytes, int16_t key, Plain&& plain) {
    int16_t low, middle, high;
    SplitScrambleKey(key, low, middle, high);
    Data.ScrambleCheckValue = 0;
    int format = -1;
    UnscrambleResult result = UnscrambleResult::Passed;
    bool ended = false;
    ForEachCrLfLine(bytes, [&](std::size_t first, std::size_t size) {
        char* line = bytes.data() + first;
        const std::string_view scrambled(line, size);
        if (format < 0) {
            if (scrambled == "/1" || scrambled == "/2" || scrambled == "/3") {
                format = line[1] - '0';
                return true;
            }
            format = kScrambleTopBit;
        }
        const int32_t checkBefore = Data.ScrambleCheckValue;
        AddToCheck(UnscrambleInPlace(line, size, static_cast<int16_t>(format), low, middle, high));
        const std::string_view text(line, size);
        if (format == kScrambleChecked && text.starts_with("////")) {
            int64_t trailer = 0;
            const bool ok = ReadTrailerNumber(text.substr(4), trailer) && trailer == checkBefore;
            result = ok ? UnscrambleResult::Passed : UnscrambleResult::Failed;
            ended = true;
            return false;
        }
        plain(text);
        return true;
    });
    if (ended) return result;
    return format == kScrambleChecked ? UnscrambleResult::Cut : UnscrambleResult::Passed;
}

bool Refused(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

// The parts of the key under which a scrambled line would begin with the trailer's
// "////": each of its first three characters gives one part (the fourth confirms the
// first). False when no key makes the line begin so.
bool TrailerKeyParts(const std::string& line, int16_t& low, int16_t& middle, int16_t& high) {
    const long length = static_cast<long>(line.size());
    if (length < 4) return false;
    int parts[3] = {};  // by position % 3: low, middle, high
    for (long i = 1; i <= 4; ++i) {
        const int shift = (static_cast<unsigned char>(line[i - 1]) - '/' + 256) % 256;
        if (shift > 127) return false;
        const int part = static_cast<int>(((shift - i - length) % 128 + 128) % 128);
        if (i == 4 && part != parts[1]) return false;
        parts[i % 3] = part;
    }
    low = static_cast<int16_t>(parts[0]);
    middle = static_cast<int16_t>(parts[1]);
    high = static_cast<int16_t>(parts[2]);
    return true;
}

}  // namespace

void SplitScrambleKey(int16_t key, int16_t& low, int16_t& middle, int16_t& high) {
    low = static_cast<int16_t>(key % 32);
    middle = RoundToInt16((key % 1024) / 32.0);
    high = RoundToInt16(key / 1024.0);
}

ScrambleKey SplitScrambleKey(int16_t key) {
    ScrambleKey k;
    k.Key = key;
    SplitScrambleKey(key, k.Low, k.Middle, k.High);
    return k;
}

std::string ScrambleLine(std::string_view text, int16_t format, int16_t low, int16_t middle,
                         int16_t high) {
    std::string out(text);
    AddToCheck(ScrambleInPlace(out.data(), out.size(), format, low, middle, high));
    return out;
}

std::string UnscrambleLine(std::string_view text, int16_t format, int16_t low, int16_t middle,
                           int16_t high) {
    std::string out(text);
    AddToCheck(UnscrambleInPlace(out.data(), out.size(), format, low, middle, high));
    return out;
}

int16_t ScrambleKeyFromText(std::string_view text) {
    std::string upper = UCase(text);
    int64_t sum = 0;
    for (std::size_t i = 0; i < upper.size(); ++i) {
        sum += static_cast<unsigned char>(upper[i]) + static_cast<int64_t>(i + 1) + 32;
        if (sum > std::numeric_limits<int32_t>::max()) return 0;
    }
    if (sum * sum > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int16_t>((sum * sum) % 32768);
}

bool ScrambleFile(const std::string& source, const std::string& target, int16_t key,
                  std::string* why) {
    std::string bytes;
    if (!ReadFileBytes(source, kLevelFileBytes, bytes)) {
        Data.ScrambleCheckValue = 0;
        return Refused(why,
                       "its plain text " + source + " cannot be read (" + LastFileError() + ")");
    }
    return ScrambleText(bytes, target, key, why);
}

bool ScrambleText(std::string_view plain, const std::string& target, int16_t key,
                  std::string* why) {
    int16_t low, middle, high;
    SplitScrambleKey(key, low, middle, high);
    Data.ScrambleCheckValue = 0;
    std::vector<std::string> lines = SplitLines(plain);
    // An empty source still gives one (empty) scrambled line.
    if (lines.empty()) lines.emplace_back();
    std::string out = "/3\r\n";
    for (const std::string& line : lines)
        out += ScrambleLine(line, kScrambleChecked, low, middle, high) + "\r\n";
    std::string trailer = "////" + NumberText(static_cast<long long>(Data.ScrambleCheckValue));
    out += ScrambleLine(trailer, kScrambleChecked, low, middle, high) + "\r\n";

    // Some lines scramble into codes that read back as a line end; such a file could not
    // be read again, so it is refused before it replaces the old target.
    std::vector<std::string> back;
    int32_t check = Data.ScrambleCheckValue;
    std::string readBack = out;
    bool roundTrip =
        UnscrambleBytes(readBack, key, [&](std::string_view line) { back.emplace_back(line); }) ==
            UnscrambleResult::Passed &&
        back == lines;
    Data.ScrambleCheckValue = check;
    if (!roundTrip) return Refused(why, "a line of it cannot be scrambled so as to read back");
    // A file there that cannot be read may be a game the player kept: it is not replaced.
    if (!MayReplaceFile(target, kLevelFileBytes))
        return Refused(why, "it cannot be read (" + LastFileError() + ")");
    if (WriteFileAtomic(target, out)) return true;
    return Refused(why, "it cannot be written (" + LastFileError() + ")");
}

namespace {
// UnscrambleText; `read` tells whether the source could be read at all.
bool UnscrambleSource(const std::string& source, int16_t key, std::size_t maxBytes,
                      std::string& plain, std::string* why, bool& read) {
    plain.clear();
    std::string bytes;
    read = ReadFileBytes(source, maxBytes, bytes);
    if (!read) {
        Data.ScrambleCheckValue = 0;
        return Refused(why, "it cannot be read (" + LastFileError() + ")");
    }
    return UnscrambleReadText(bytes, key, plain, why);
}
}  // namespace

bool UnscrambleReadText(std::string& bytes, int16_t key, std::string& plain, std::string* why) {
    plain.clear();
    plain.reserve(bytes.size() + 2);
    const UnscrambleResult result = UnscrambleBytes(
        bytes, key, [&](std::string_view line) { plain.append(line).append("\r\n"); });
    if (result == UnscrambleResult::Passed) return true;
    plain.clear();
    return Refused(why, result == UnscrambleResult::Cut
                            ? "it is cut short (its check line is missing)"
                            : "it is damaged (its check does not match its lines)");
}

bool UnscrambleText(const std::string& source, int16_t key, std::size_t maxBytes,
                    std::string& plain, std::string* why) {
    bool read = false;
    return UnscrambleSource(source, key, maxBytes, plain, why, read);
}

bool UnscrambleFile(const std::string& source, const std::string& target, int16_t key,
                    std::string* why) {
    std::string out;
    bool read = false;
    if (!UnscrambleSource(source, key, kLevelFileBytes, out, why, read)) {
        if (read) DeleteFile(target);
        return false;
    }
    if (WriteFileBytes(target, out)) return true;
    const std::string failure = LastFileError();
    DeleteFile(target);
    return Refused(why, "its plain copy " + target + " cannot be written (" + failure + ")");
}

ScrambledFileState CheckScrambledFile(const std::string& path, int16_t key) {
    std::string bytes;
    if (!ReadFileBytes(path, kLevelFileBytes, bytes)) return ScrambledFileState::Unreadable;
    return CheckScrambledBytes(bytes, key);
}

ScrambledFileState CheckScrambledBytes(const std::string& bytes, int16_t key) {
    const int32_t saved = Data.ScrambleCheckValue;
    std::string plain = bytes;
    const bool whole =
        UnscrambleBytes(plain, key, [](std::string_view) {}) == UnscrambleResult::Passed;
    Data.ScrambleCheckValue = saved;
    if (whole) return ScrambledFileState::Whole;
    std::vector<std::string> lines = SplitAtCrLf(bytes);
    if (lines.size() < 2 || lines.front() != "/3") return ScrambledFileState::Damaged;
    // The check value is the sum of the scrambled codes, whatever the key: only the last
    // line, the trailer as written, needs a key to be read.
    int32_t check = 0;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        for (unsigned char c : lines[i])
            check = static_cast<int32_t>(static_cast<uint32_t>(check) + c);
    int16_t low = 0, middle = 0, high = 0;
    if (TrailerKeyParts(lines.back(), low, middle, high)) {
        const std::string text = UnscrambleLine(lines.back(), kScrambleChecked, low, middle, high);
        int64_t trailer = 0;
        if (ReadTrailerNumber(text.substr(4), trailer) && trailer == check) {
            Data.ScrambleCheckValue = saved;
            return ScrambledFileState::WholeUnderAnotherKey;
        }
    }
    Data.ScrambleCheckValue = saved;
    return ScrambledFileState::Damaged;
}

}  // namespace vorrik
