#include "engine/platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/platform/folder_listings.h"
#include "engine/platform/quit_requests.h"

namespace vorrik {
namespace fs = std::filesystem;

namespace {
std::string& LastFailure() {
    static std::string why;
    return why;
}

// Keeps why the call in progress failed, in the system's words, for LastFileError.
bool Failed(int error) {
    LastFailure() = std::strerror(error);
    return false;
}

std::string Normalize(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

std::string DirOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string& RefusedFolder() {
    static std::string folder;
    return folder;
}

// A path the tests made read-only: the call fails as the file system would refuse it.
bool Refused(const std::string& resolved) {
    const std::string& folder = RefusedFolder();
    if (folder.empty() || !(resolved + "/").starts_with(folder)) return false;
    LastFailure() = std::strerror(EROFS);
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            LastFailure() = std::strerror(errno);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// `p` has no repeated or trailing "/". Walks down from the first segment, each looked up in
// the folder resolved so far; once a folder is missing, the names below it are kept as
// given. One look-up per folder that is there, however many are named.
std::string ResolveFromTheTop(std::string_view p) {
    std::string out;
    std::size_t at = 0;
    if (p.front() == '/') {
        out = "/";
        at = 1;
    }
    std::string found;
    while (at < p.size()) {
        std::size_t end = p.find('/', at);
        if (end == std::string_view::npos) end = p.size();
        const std::string_view name = p.substr(at, end - at);
        const bool there = IsFolderAndFind(out, name, found) && !found.empty();
        if (!out.empty() && out.back() != '/') out += '/';
        if (!there) {
            out.append(p.substr(at));
            break;
        }
        out.append(found);
        at = end + 1;
    }
    return out;
}

// The usual case first: the folder is there as named and only the last segment is looked
// up in it.
std::string Resolve(std::string_view p) {
    if (p == "/") return std::string(p);
    const std::size_t slash = p.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? p : p.substr(slash + 1);
    const std::string_view folder = slash == std::string_view::npos ? std::string_view()
                                    : slash == 0                    ? p.substr(0, 1)
                                                                    : p.substr(0, slash);
    std::string found;
    if (!IsFolderAndFind(folder, name, found) && !folder.empty() && folder != "/")
        return ResolveFromTheTop(p);
    const std::string_view segment = found.empty() ? name : std::string_view(found);
    std::string out;
    out.reserve(folder.size() + 1 + segment.size());
    out.append(folder);
    if (!out.empty() && out.back() != '/') out += '/';
    out.append(segment);
    return out;
}

std::string& TempFolderPath() {
    static std::string path;
    return path;
}
}  // namespace

std::string LastFileError() {
    return LastFailure();
}

void ForgetLastFileError() {
    LastFailure().clear();
}

std::string ResolvePath(std::string_view path) {
    // "\" is a separator too; repeated separators count as one; a trailing one is kept.
    std::string cleaned;
    if (path.find('\\') != std::string_view::npos || path.find("//") != std::string_view::npos) {
        cleaned.reserve(path.size());
        for (char c : path) {
            if (c == '\\') c = '/';
            if (c != '/' || cleaned.empty() || cleaned.back() != '/') cleaned += c;
        }
        path = cleaned;
    }
    if (path.empty()) return {};
    const bool trailing = path.size() > 1 && path.back() == '/';
    if (trailing) path.remove_suffix(1);
    std::string out = Resolve(path);
    if (trailing) out += '/';
    return out;
}

std::string ResolveInFolder(std::string_view folder, std::string_view name) {
    std::string n = Normalize(name);
    if (n.empty() || n[0] == '/' || (n.size() > 1 && n[1] == ':')) return {};
    std::size_t pos = 0;
    while (pos <= n.size()) {
        std::size_t next = n.find('/', pos);
        if (next == std::string::npos) next = n.size();
        if (n.compare(pos, next - pos, "..") == 0 && next - pos == 2) return {};
        pos = next + 1;
    }
    std::string f(folder);
    if (!f.empty() && f.back() != '/') f += '/';
    return ResolvePath(f + n);
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat st;
    return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> ListFolder(const std::string& folder) {
    const std::string resolved = ResolvePath(folder);
    if (resolved.empty()) return {};
    std::vector<std::string> names = ReadFolderNames(resolved);
    std::sort(names.begin(), names.end());
    return names;
}

namespace {
// Why what opened is not a file to read: "" for a regular file.
const char* NotRegular(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    if (S_ISFIFO(mode)) return "Not a regular file (a named pipe)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "Not a regular file (a device)";
    if (S_ISSOCK(mode)) return "Not a regular file (a socket)";
    return "Not a regular file";
}

// A limit in the largest unit that divides it: "1 MB", "64 MB", "300 bytes".
std::string SizeText(std::size_t bytes) {
    static const char* const units[] = {"bytes", "KB", "MB", "GB"};
    int unit = 0;
    while (unit < 3 && bytes >= 1024 && bytes % 1024 == 0) {
        bytes /= 1024;
        ++unit;
    }
    return std::to_string(bytes) + " " + units[unit];
}

// False, with LastFileError saying what it is instead, for anything but a regular file.
bool Regular(mode_t mode) {
    const char* why = NotRegular(mode);
    if (*why) LastFailure() = why;
    return !*why;
}

// True, with LastFileError saying what it is, when something other than a regular file
// stands at `resolved` (after links).
bool NoFileStands(const std::string& resolved) {
    struct stat st;
    return ::stat(resolved.c_str(), &st) == 0 && !Regular(st.st_mode);
}

bool TooLarge(std::size_t maxBytes) {
    LastFailure() = std::string(std::strerror(EFBIG)) + " (over " + SizeText(maxBytes) + ")";
    return false;
}
}  // namespace

namespace {
// Opens `path` to read and tells what it is in `st`; -1, with LastFileError saying why, when
// it does not open. Without O_NONBLOCK the open of a FIFO would wait for a writer that may
// never come; the type is then taken from the descriptor itself, so nothing can swap the
// file in between.
int OpenToRead(const std::string& path, struct stat& st) {
    const int fd = ::open(ResolvePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        Failed(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        Failed(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

// OpenRegularFile, telling the file's size in `st`.
int OpenRegularFile(const std::string& path, struct stat& st) {
    const int fd = OpenToRead(path, st);
    if (fd >= 0 && !Regular(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}
}  // namespace

int OpenRegularFile(const std::string& path) {
    struct stat st;
    return OpenRegularFile(path, st);
}

std::FILE* OpenRegularFileStream(const std::string& path) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        Failed(errno);
        ::close(fd);
    }
    return f;
}

std::string WhyNotAFile(const std::string& path) {
    struct stat st;
    if (::stat(ResolvePath(path).c_str(), &st) != 0) return std::strerror(errno);
    return NotRegular(st.st_mode);
}

namespace {
// Reads `fd` to its end onto `bytes`, stopping with `over` set once they pass `maxBytes`;
// false, with LastFileError saying why, on a read error.
bool ReadToLimit(int fd, std::size_t maxBytes, std::string& bytes, bool& over) {
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) return true;
        if (n < 0) {
            if (errno != EINTR) return Failed(errno);
            continue;
        }
        bytes.append(buf, static_cast<std::size_t>(n));
        if (bytes.size() > maxBytes) return over = true;
    }
}
}  // namespace

bool ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes) {
    bytes.clear();
    struct stat st;
    const int fd = OpenRegularFile(path, st);
    if (fd < 0) return false;
    bool ok = true;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) ok = TooLarge(maxBytes);
    if (ok) bytes.reserve(static_cast<std::size_t>(st.st_size));
    // A file that grows while it is read stops at the limit all the same.
    bool over = false;
    if (ok) ok = ReadToLimit(fd, maxBytes, bytes, over);
    if (ok && over) ok = TooLarge(maxBytes);
    ::close(fd);
    if (!ok) std::string().swap(bytes);
    return ok;
}

bool MayReplaceFile(const std::string& path, std::size_t maxBytes) {
    if (NameIsFree(path)) return true;
    std::string standing;
    return ReadFileBytes(path, maxBytes, standing);
}

bool ReplaceReadableFile(const std::string& path, std::string_view bytes, std::size_t maxBytes,
                         unsigned mode) {
    return MayReplaceFile(path, maxBytes) && WriteFileAtomic(path, bytes, mode);
}

bool NameIsFree(const std::string& path) {
    struct stat st;
    return ::lstat(ResolvePath(path).c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool ReadFileBytesUpTo(const std::string& path, std::size_t maxBytes, std::string& bytes,
                       bool& tooLarge) {
    bytes.clear();
    tooLarge = false;
    struct stat st;
    const int fd = OpenToRead(path, st);
    if (fd < 0) return false;
    // A plain file tells its size; a device is read up to the limit; a pipe, a socket or a
    // folder holds no file to read.
    bool ok = true;
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISDIR(st.st_mode))
        ok = Regular(st.st_mode);
    if (ok && S_ISREG(st.st_mode)) {
        tooLarge = static_cast<unsigned long long>(st.st_size) > maxBytes;
        if (!tooLarge) bytes.reserve(static_cast<std::size_t>(st.st_size));
    }
    if (ok && !tooLarge) ok = ReadToLimit(fd, maxBytes, bytes, tooLarge);
    ::close(fd);
    if (tooLarge) std::string().swap(bytes);
    return ok && !tooLarge;
}

namespace {
// Writes a file that may be created by the write.
// Only a regular file is written: without O_NONBLOCK the open of a FIFO would wait for a
// reader that may never come, and a FIFO or a device would take the bytes as if saved.
bool WriteThrough(const std::string& path, std::string_view bytes, int mode) {
    std::string target = ResolvePath(path);
    if (Refused(target)) return false;
    constexpr int kFlags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // An append makes its file only when it is not there yet (then it removes the file
    // again when the bytes cannot be written), so that a full disk leaves no empty file.
    bool made = false;
    int fd = ::open(target.c_str(), kFlags | mode | (mode == O_APPEND ? 0 : O_CREAT), 0644);
    if (fd < 0 && mode == O_APPEND && errno == ENOENT) {
        fd = ::open(target.c_str(), kFlags | mode | O_CREAT | O_EXCL, 0644);
        made = fd >= 0;
        // Made in the meantime, or a link to a file still to be made: opened as before.
        if (fd < 0 && errno == EEXIST) fd = ::open(target.c_str(), kFlags | mode | O_CREAT, 0644);
    }
    if (fd < 0) {
        // A FIFO without a reader refuses the open (ENXIO); it is named as the readers name it.
        const int error = errno;
        if (!NoFileStands(target)) Failed(error);
        return false;
    }
    struct stat st;
    const bool regular = (::fstat(fd, &st) == 0 || Failed(errno)) && Regular(st.st_mode);
    bool ok = regular && WriteAll(fd, bytes);
    // An append that could not be written whole takes back what part of it was: the file
    // keeps its earlier bytes, or goes again when it was made for these.
    if (regular && !ok && mode == O_APPEND) {
        const int error = errno;
        if (made) {
            ::unlink(target.c_str());
        } else {
            const int cut = ::ftruncate(fd, st.st_size);
            static_cast<void>(cut);
        }
        errno = error;
    }
    if (::close(fd) != 0) return Failed(errno);
    return ok;
}
}  // namespace

bool WriteFileBytes(const std::string& path, std::string_view bytes) {
    return WriteThrough(path, bytes, O_TRUNC);
}

bool AppendFileBytes(const std::string& path, std::string_view bytes) {
    return WriteThrough(path, bytes, O_APPEND);
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, unsigned mode) {
    std::string target = ResolvePath(path);
    if (Refused(target)) return false;
    // The rename would put the file in the place of a FIFO or a device link, which is not
    // this file to replace.
    if (NoFileStands(target)) return false;
    std::string tmpl = target + kAtomicTempMark + "XXXXXX";
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return Failed(errno);
    ::fchmod(fd, static_cast<mode_t>(mode));
    bool ok = WriteAll(fd, bytes) && (::fsync(fd) == 0 || Failed(errno));
    ok = (::close(fd) == 0 || Failed(errno)) && ok;
    if (ok) ok = ::rename(tmpl.c_str(), target.c_str()) == 0 || Failed(errno);
    if (!ok) {
        ::unlink(tmpl.c_str());
        return false;
    }
    int dfd = ::open(DirOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool DeleteFile(const std::string& path) {
    std::string target = ResolvePath(path);
    if (Refused(target)) return false;
    return ::unlink(target.c_str()) == 0;
}

bool MakeFolders(const std::string& path) {
    std::error_code ec;
    const std::string target = ResolvePath(path);
    if (!FolderExists(target) && Refused(target)) return false;
    if (fs::create_directories(target, ec)) ForgetAllFolderListings();
    return FolderExists(path);
}

void RefuseWritesBelow(const std::string& folder) {
    std::string& refused = RefusedFolder();
    refused = folder.empty() ? folder : ResolvePath(folder);
    if (!refused.empty() && !refused.ends_with('/')) refused += '/';
}

int RemoveStaleAtomicTemps(const std::string& folder, double olderThanSeconds) {
    const std::string dir = ResolvePath(folder);
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    for (const std::string& name : ListFolder(dir)) {
        // Only names this engine makes: a file's name, the mark and mkstemp's six letters.
        const std::size_t mark = name.rfind(kAtomicTempMark);
        if (mark == std::string::npos || mark == 0) continue;
        const std::string tail = name.substr(mark + std::strlen(kAtomicTempMark));
        if (tail.size() != 6 || !std::all_of(tail.begin(), tail.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) != 0;
            }))
            continue;
        const std::string path = dir + (dir.ends_with('/') ? "" : "/") + name;
        std::error_code ec;
        if (!fs::is_regular_file(fs::symlink_status(path, ec))) continue;
        const auto written = fs::last_write_time(path, ec);
        // A younger one may be the write of another copy of the engine under way.
        if (ec || now - written < std::chrono::duration<double>(olderThanSeconds)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

std::string MakePrivateTempFolder() {
    std::string& cur = TempFolderPath();
    if (!cur.empty()) return cur;
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/vorrik-XXXXXX";
    if (!::mkdtemp(tmpl.data())) return {};
    ::chmod(tmpl.c_str(), 0700);
    cur = tmpl + "/";
    platform::RemoveOnQuitSignal(tmpl);
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(RemovePrivateTempFolder);
    }
    return cur;
}

void RemovePrivateTempFolder() {
    std::string& cur = TempFolderPath();
    if (cur.empty()) return;
    platform::RemoveOnQuitSignal("");
    RemoveFolderTree(cur);
    cur.clear();
}

void RemoveFolderTree(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    ForgetAllFolderListings();
}

std::string UserDataFolder(const std::string& gameFolderName) {
    std::string base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
        base = x;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/.local/share";
    }
    std::string folder = base + "/" + gameFolderName + "/";
    MakeFolders(folder);
    return folder;
}

}  // namespace vorrik
