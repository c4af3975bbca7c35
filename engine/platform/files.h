#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vorrik {

// Game folders come from Windows: a path may use "\" and any case. ResolvePath walks the
// path a segment at a time, taking an exact match first and otherwise the entry whose
// name equals it without regard to case; segments that exist in no form are kept as
// given, so the result also names a file about to be created.
std::string ResolvePath(std::string_view path);

// A name from a data file or a script, resolved inside `folder` (which ends in "/").
// Returns "" for a name that would leave the folder (absolute, or with "..").
std::string ResolveInFolder(std::string_view folder, std::string_view name);

bool FileExists(const std::string& path);                        // a regular file, after resolving
bool FolderExists(const std::string& path);                      // after resolving
std::vector<std::string> ListFolder(const std::string& folder);  // entry names, sorted

// The most a whole-file read takes of a file of each kind: far above what the engine or a
// designer writes, so that only a file that is not what its name claims is refused.
// Setting files, game.id, save slots, high scores, options, config.dat: a few KB at most.
inline constexpr std::size_t kSettingFileBytes = std::size_t{1} << 20;
// game.dm, guns.dm, the help file, SoundHelp.dm, the word list and level scripts: tens of
// KB in a game.
inline constexpr std::size_t kTextFileBytes = std::size_t{16} << 20;
// Levels, saved games and re-entry saves: a level of full tables stays under a few MB.
inline constexpr std::size_t kLevelFileBytes = std::size_t{64} << 20;
// A wave read whole to be packed into the sound library, whose positions are 32-bit.
inline constexpr std::size_t kSoundFileBytes = std::size_t{1} << 30;

// Opens a regular file for reading and returns its descriptor, or -1 (LastFileError says
// why) for anything else: a folder, a device, a FIFO (which never blocks the open), a
// socket.
int OpenRegularFile(const std::string& path);
// The same as a stream to read ("rb"); nullptr when OpenRegularFile refuses.
std::FILE* OpenRegularFileStream(const std::string& path);
// "" when a regular file stands at the path; else what stands there instead, in the words
// of LastFileError ("No such file or directory", "Is a directory").
std::string WhyNotAFile(const std::string& path);
// Whole-file reads of raw bytes: only a regular file of at most `maxBytes` is read; false
// on any failure, LastFileError saying why ("Is a directory", "File too large (over 1 MB)").
bool ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes);
// For a file the designer names: false, with `tooLarge` set, for one longer than
// `maxBytes` (or one without end, such as a device), after reading no more than one chunk
// past the limit; false at once, LastFileError saying what it is, for a named pipe, a
// socket or a folder.
bool ReadFileBytesUpTo(const std::string& path, std::size_t maxBytes, std::string& bytes,
                       bool& tooLarge);
// True when nothing at all, not even a link to nowhere, has this name: only then may a
// default copy be put there, since anything else may be the player's own.
bool NameIsFree(const std::string& path);
// Whole-file writes of raw bytes; false on any failure. Only a regular file (or a new one)
// is written: a FIFO, a device or a folder is refused at once, LastFileError saying what it
// is in the readers' words ("Not a regular file (a named pipe)").
bool WriteFileBytes(const std::string& path, std::string_view bytes);
bool AppendFileBytes(const std::string& path, std::string_view bytes);
// For the player's data: write a sibling temporary file, flush it, rename it over the
// old file and flush the folder, so a crash or a full disk leaves the old file whole.
// `mode` gives the new file's permissions (0600 for a file only its owner may read).
// Refused, as the plain writes refuse, when what stands at the path is not a regular file.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, unsigned mode = 0644);
// The one rule of every writer of the player's files: what stands under the file's name and
// cannot be read whole within `maxBytes`, the limit of its kind (a file the player may not
// read, one too large, a folder, a FIFO, a link to nowhere), may hold what the player kept,
// and is never written over. True when nothing stands there or what does can be read; else
// false, LastFileError saying why it cannot be read.
bool MayReplaceFile(const std::string& path, std::size_t maxBytes);
// WriteFileAtomic under that rule: false, LastFileError saying why, when what stands there
// cannot be read (and is left as it is) or the new file cannot be written.
bool ReplaceReadableFile(const std::string& path, std::string_view bytes, std::size_t maxBytes,
                         unsigned mode = 0644);
// What the last whole-file call that failed (open, read, write, append, atomic write) met,
// as the system words it ("No space left on device"); read it right after the failure.
std::string LastFileError();
// Forgets it: a fresh engine state starts with none.
void ForgetLastFileError();
// The mark between a file's name and the six letters of its sibling temporary file.
constexpr const char* kAtomicTempMark = ".tmp-";
// Deletes the temporary files that an interrupted atomic write left in `folder` (only
// names of that form, and only those not written for `olderThanSeconds`). How many.
int RemoveStaleAtomicTemps(const std::string& folder, double olderThanSeconds);
bool DeleteFile(const std::string& path);
bool MakeFolders(const std::string& path);  // like mkdir -p
// For tests, which run as root, where a folder's permissions stop no write: from now on the
// writes, appends, atomic writes, deletions and new folders at or below `folder` fail as on
// a read-only file system. "" lets them through again.
void RefuseWritesBelow(const std::string& folder);

// A folder private to this process (mode 0700), ending in "/"; removed by
// RemovePrivateTempFolder, at normal exit and by SIGQUIT (quit_requests.h).
std::string MakePrivateTempFolder();
void RemovePrivateTempFolder();
void RemoveFolderTree(const std::string& path);

// $XDG_DATA_HOME (default ~/.local/share) / gameFolderName / , created on demand.
std::string UserDataFolder(const std::string& gameFolderName);

}  // namespace vorrik
