/*
 * Packs wave files into one binary library and reads them back by name. The file holds index
 * records from offset 0, a sound count behind them, and the sound data after that;
 * CreateWaveLibrary writes this layout and the reading functions depend on the same offsets.
 * LoadSoundIndex copies the index into the Audio state, FindLibrarySound turns a name into a row,
 * and ReadLibrarySound fetches the bytes of that row. The last needs both the loaded index and the
 * file held open by OpenSoundLibrary.
 */
#include "engine/audio/sound_library.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/audio/audio_state.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/scrambler.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {
namespace {

// Bytes 0 to 3 of a record are the position, 4 to 7 the length and 8 to 33 the scrambled name; the
// last 8 are not used here. 98999 / 42 gives room for 2357 records, which end at byte 98994.
constexpr long kRecordBytes = 42;
constexpr long kNameBytes = 26;
constexpr long kCountOffset = 98999;
constexpr long kDataOffset = 100000;
// Index records must end before the count.
constexpr int32_t kMaxSounds = kCountOffset / kRecordBytes;
// The bytes of a canonical wave header, stored unmasked.
constexpr size_t kPlainHeader = 44;

using File = std::shared_ptr<std::FILE>;

// A failed open gives an empty File rather than one around a null stream, since the deleter would
// otherwise hand null to fclose.
File OpenFile(const std::string& path, const char* mode) {
    std::FILE* f = std::fopen(path.c_str(), mode);
    return f ? File(f, std::fclose) : File();
}

bool ReadAt(std::FILE* f, long offset, void* into, size_t bytes) {
    return std::fseek(f, offset, SEEK_SET) == 0 && std::fread(into, 1, bytes, f) == bytes;
}

bool WriteAt(std::FILE* f, long offset, const void* from, size_t bytes) {
    return std::fseek(f, offset, SEEK_SET) == 0 && std::fwrite(from, 1, bytes, f) == bytes;
}

// Builds the number low byte first whatever the machine's own byte order, so 01 00 01 00 reads as
// 65537. The bytes are widened to unsigned before shifting, as a high byte shifted by 24 would not
// fit a signed int.
int32_t Int32At(const unsigned char* b) {
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 |
                                static_cast<uint32_t>(b[3]) << 24);
}

void PutInt32(unsigned char* b, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(u >> (8 * i));
}

// XOR undoes itself, so the same call masks when packing and unmasks when reading, provided the
// mask setting is the same both times. Sounds of 44 bytes or fewer pass through unchanged.
void Mask(std::string& bytes) {
    for (size_t i = kPlainHeader; i < bytes.size(); ++i)
        bytes[i] ^= static_cast<char>(Settings.SoundLibraryMask);
}

// Leaves the stream at its end, so whoever reads next must seek first, as ReadAt does.
long FileSize(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    return std::ftell(f);
}

std::string LibraryPath(const std::string& folder) {
    return ResolvePath(folder + "Sounds.dm");
}

// The library to read: a regular file only, as a FIFO would hold start-up forever.
File OpenLibrary() {
    std::FILE* f = OpenRegularFileStream(LibraryPath(Shell.Folders.GameFolder));
    return f ? File(f, std::fclose) : File();
}

void ClearIndex() {
    Audio.LibrarySoundCount = 0;
    Audio.LibraryNames.Resize(0);
    Audio.LibraryPositions.Resize(0);
    Audio.LibraryLengths.Resize(0);
}

// The folder an input box names, ending in "/"; "" when the player gave none.
std::string AskFolder(const std::string& prompt, const std::string& title) {
    std::string answer;
    if (!platform::Plat().window->InputBox(prompt, title, Shell.Folders.GameFolder, answer))
        return {};
    if (answer.empty()) return {};
    if (answer.back() != '\\' && answer.back() != '/') answer += '/';
    return answer;
}

}  // namespace

// The index is cleared before anything can fail, so an early return leaves it empty. The file
// opened here is separate from Audio.LibraryFile and closes on return.
void LoadSoundIndex() {
    ClearIndex();
    File f = OpenLibrary();
    if (!f) {
        // Without the library its sounds are missing; what stands in its place is named.
        const std::string path = LibraryPath(Shell.Folders.GameFolder);
        if (!NameIsFree(path)) ReportUnreadableFile(path);
        return;
    }
    unsigned char b[kRecordBytes];
    if (!ReadAt(f.get(), kCountOffset, b, 4)) return;
    int32_t count = Int32At(b);
    // A count the index area cannot hold marks a damaged file: no sound is trusted.
    if (count < 0 || count > kMaxSounds) return;
    Audio.LibraryNames.Resize(count);
    Audio.LibraryPositions.Resize(count);
    Audio.LibraryLengths.Resize(count);
    const ScrambleKey& key = Data.DataKey;
    // Rows count from 1 and records in the file from 0, so row 3 is read at offset 84.
    for (int32_t k = 1; k <= count; ++k) {
        if (!ReadAt(f.get(), kRecordBytes * (k - 1), b, kRecordBytes)) {
            ClearIndex();
            return;
        }
        std::string name(reinterpret_cast<char*>(b + 8), kNameBytes);
        // The name is unscrambled at its full 26 bytes, as it was scrambled with its padding; only
        // then can the blanks be trimmed. Upper case is what FindLibrarySound compares against.
        name = Trim(UCase(UnscrambleLine(name, kScrambleKeyed, key.Low, key.Middle, key.High)));
        Audio.LibraryNames[k] = name;
        Audio.LibraryPositions[k] = Int32At(b);
        Audio.LibraryLengths[k] = Int32At(b + 4);
    }
    // Set last, so that lookups see no rows until the whole index has been read.
    Audio.LibrarySoundCount = count;
}

void OpenSoundLibrary() {
    Audio.LibraryFile = OpenLibrary();
}

void CloseSoundLibrary() {
    Audio.LibraryFile.reset();
}

// The comparison is exact, so the caller must pass the name already trimmed and in upper case.
int32_t FindLibrarySound(const std::string& name) {
    for (int32_t k = 1; k <= Audio.LibrarySoundCount; ++k)
        if (Audio.LibraryNames[k] == name) return k;
    return 0;
}

bool ReadLibrarySound(int32_t row, std::string& bytes) {
    bytes.clear();
    if (!Audio.LibraryFile || row < 1 || row > Audio.LibrarySoundCount) return false;
    std::FILE* f = Audio.LibraryFile.get();
    // Stored positions count from 1: the first sound has 100001 and starts at offset 100000.
    long start = static_cast<long>(Audio.LibraryPositions[row]) - 1;
    long length = Audio.LibraryLengths[row];
    long size = FileSize(f);
    // Comparing length with size - start avoids the sum start + length, which could overflow where
    // long has 32 bits.
    if (start < 0 || length < 0 || size < 0 || start > size || length > size - start) return false;
    bytes.resize(static_cast<size_t>(length));
    // A sound of length 0 skips the read and succeeds with empty bytes.
    if (length > 0 && !ReadAt(f, start, bytes.data(), bytes.size())) {
        bytes.clear();
        return false;
    }
    Mask(bytes);
    return true;
}

void CreateWaveLibrary() {
    std::string destination = AskFolder("Output path for Sounds.DM file: ", "Distination Path");
    if (destination.empty()) return;
    std::string source = AskFolder("Input path for WAV files  : ", "Source Path");
    if (source.empty()) return;
    // In the order a Windows folder listing gives, letter case aside, so a library
    // packed here matches one packed there from the same files.
    std::vector<std::string> names = ListFolder(source);
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return UCase(a) < UCase(b);
    });
    DeleteFile(LibraryPath(destination));
    // The destination may be the game folder itself, so the library held open for playing is let
    // go before the new one is written and opened again at the end, even when the output could not
    // be created.
    CloseSoundLibrary();
    File out = OpenFile(ResolvePath(destination + "Sounds.dm"), "wb");
    if (out) {
        const ScrambleKey& key = Data.DataKey;
        int32_t count = 0;
        long position = kDataOffset + 1;
        for (const std::string& fileName : names) {
            // The upper-case copy goes into the index; the file itself is still opened under
            // fileName, as letter case can matter on disk.
            std::string name = UCase(fileName);
            if (!EndsWithNoCase(name, ".WAV") || !FileExists(source + fileName)) continue;
            std::string bytes;
            if (!ReadFileBytes(source + fileName, kSoundFileBytes, bytes)) continue;
            // Past the index area's room, or the 32-bit positions, a record would overwrite
            // the count or the sounds already packed.
            if (count == kMaxSounds ||
                static_cast<long long>(position) + static_cast<long long>(bytes.size()) >
                    std::numeric_limits<int32_t>::max()) {
                AskMsgBox("Sound library full. File: " + name, platform::kMbOkOnly, "Error!");
                // Going on rather than stopping lets a smaller file later in the list still fit
                // below the position limit.
                continue;
            }
            ++count;
            Mask(bytes);
            if (static_cast<long>(name.size()) > kNameBytes) {
                AskMsgBox("Filename too long, must be 26 characters or less. File: " + name,
                          platform::kMbOkOnly, "Error!");
                name.resize(kNameBytes);
            }
            // Padding makes the scrambled name fill its field. ScrambleLine must not return more
            // than 26 bytes, as record has just that much room after the position and length.
            name.resize(kNameBytes, ' ');
            unsigned char record[kRecordBytes - 8] = {};
            PutInt32(record, static_cast<int32_t>(position));
            PutInt32(record + 4, static_cast<int32_t>(bytes.size()));
            std::string scrambled =
                ScrambleLine(name, kScrambleKeyed, key.Low, key.Middle, key.High);
            std::copy(scrambled.begin(), scrambled.end(), record + 8);
            WriteAt(out.get(), position - 1, bytes.data(), bytes.size());
            WriteAt(out.get(), kRecordBytes * (count - 1), record, sizeof record);
            // A first sound of 1000 bytes moves the position from 100001 to 101001, where the next
            // one begins.
            position += static_cast<long>(bytes.size());
        }
        unsigned char c[4];
        PutInt32(c, count);
        WriteAt(out.get(), kCountOffset, c, 4);
        // Closing here flushes the written data before the library is opened again for reading.
        out.reset();
    }
    OpenSoundLibrary();
}

}  // namespace vorrik
