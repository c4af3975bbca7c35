#include "engine/platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/text.h"

namespace vorrik {
namespace fs = std::filesystem;

namespace {
bool Exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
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

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string& TempFolderPath() {
    static std::string path;
    return path;
}
}  // namespace

std::string ResolvePath(std::string_view path) {
    std::string p = Normalize(path);
    if (p.empty()) return p;
    std::string out;
    std::size_t pos = 0;
    if (p[0] == '/') {
        out = "/";
        pos = 1;
    }
    bool missing = false;  // once a segment is missing, the rest cannot exist either
    while (pos <= p.size()) {
        std::size_t next = p.find('/', pos);
        if (next == std::string::npos) next = p.size();
        std::string seg = p.substr(pos, next - pos);
        bool last = next >= p.size();
        if (!seg.empty()) {
            std::string base = out.empty() ? "" : out;
            std::string candidate = base + seg;
            if (!missing && !Exists(candidate)) {
                std::string found;
                if (DIR* d = ::opendir(base.empty() ? "." : base.c_str())) {
                    while (dirent* e = ::readdir(d)) {
                        if (EqualsNoCase(e->d_name, seg)) {
                            found = e->d_name;
                            break;
                        }
                    }
                    ::closedir(d);
                }
                if (found.empty())
                    missing = true;
                else
                    candidate = base + found;
            }
            out = candidate;
            if (!last) out += '/';
        } else if (!last && !out.empty() && out.back() != '/') {
            out += '/';
        } else if (last && pos > 0 && p.back() == '/' && (out.empty() || out.back() != '/')) {
            out += '/';
        }
        pos = next + 1;
    }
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
    std::vector<std::string> names;
    if (DIR* d = ::opendir(ResolvePath(folder).c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    FILE* f = std::fopen(ResolvePath(path).c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool WriteFileBytes(const std::string& path, std::string_view bytes) {
    int fd = ::open(ResolvePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes);
    return ::close(fd) == 0 && ok;
}

bool AppendFileBytes(const std::string& path, std::string_view bytes) {
    int fd = ::open(ResolvePath(path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes);
    return ::close(fd) == 0 && ok;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, unsigned mode) {
    std::string target = ResolvePath(path);
    std::string tmpl = target + ".tmp-XXXXXX";
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return false;
    ::fchmod(fd, static_cast<mode_t>(mode));
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmpl.c_str(), target.c_str()) == 0;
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
    return ::unlink(ResolvePath(path).c_str()) == 0;
}

bool MakeFolders(const std::string& path) {
    std::error_code ec;
    fs::create_directories(ResolvePath(path), ec);
    return FolderExists(path);
}

std::string MakePrivateTempFolder() {
    std::string& cur = TempFolderPath();
    if (!cur.empty()) return cur;
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/vorrik-XXXXXX";
    if (!::mkdtemp(tmpl.data())) return {};
    ::chmod(tmpl.c_str(), 0700);
    cur = tmpl + "/";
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
    RemoveFolderTree(cur);
    cur.clear();
}

void RemoveFolderTree(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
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
