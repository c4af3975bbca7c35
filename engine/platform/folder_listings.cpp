#include "engine/platform/folder_listings.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/text.h"

namespace vorrik {

namespace {

// Folders kept at once; past that the cache starts again.
constexpr std::size_t kMaxFolders = 256;
// What moves a listing or the way to its folder: entries made, removed or renamed, and
// the watched folder itself removed or renamed. Changes to a file's contents do not.
constexpr uint32_t kWatchMask =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

// Kept names are looked up by view, without making a string of the name first.
struct ViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};
template <typename V>
using ByName = std::unordered_map<std::string, V, ViewHash, std::equal_to<>>;

struct Listing {
    bool isFolder = false;
    // The kernel watches the folder and the way to it; otherwise the listing is read again
    // at every look.
    bool watched = false;
    std::unordered_set<std::string, ViewHash, std::equal_to<>> names;
    // The entries of each form without regard to case, the first found first.
    ByName<std::vector<std::string>> byUpperName;
};

// The folders' entries read from the disk so far.
std::atomic<std::size_t> folderReads{0};

struct Listings {
    std::mutex lock;
    int watcher = -1;
    bool watcherTried = false;
    ByName<Listing> folders;
    // For each watch, the kept listings it speaks for: each with the upper-case name of the
    // entry of the watched folder on the way to it, "" for the watched folder's own listing.
    std::unordered_map<int, std::unordered_map<std::string, std::string>> dependents;
    // The folders watched now, each with its watch, so that a listing read again does not
    // ask the kernel again for the way to it.
    std::unordered_map<std::string, int> watchOf;
    std::unordered_map<int, std::string> pathOf;
};

Listings& Cache() {
    static Listings cache;
    return cache;
}

// The key a folder's listing is kept under: its path without a trailing "/", "" for the
// working folder.
std::string_view KeyOf(std::string_view folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
    return folder == "." ? std::string_view() : folder;
}

void OpenWatcher(Listings& c) {
    if (c.watcherTried) return;
    c.watcherTried = true;
    c.watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
}

void StartAgain(Listings& c) {
    if (c.watcher >= 0) ::close(c.watcher);
    c.watcher = -1;
    c.watcherTried = false;
    c.folders.clear();
    c.dependents.clear();
    c.watchOf.clear();
    c.pathOf.clear();
}

// Drops the watches of the paths `gone` picks: a later look at one of those paths asks the
// kernel for the folder found there then.
template <class Pick>
void ForgetWatches(Listings& c, Pick gone) {
    for (auto w = c.watchOf.begin(); w != c.watchOf.end();) {
        if (gone(std::string_view(w->first))) {
            c.pathOf.erase(w->second);
            w = c.watchOf.erase(w);
        } else {
            ++w;
        }
    }
}

// The folder a watch was on is gone or moved, and the folders in it with it: a folder made
// at one of those paths later needs a watch of its own.
void Unwatched(Listings& c, int wd) {
    auto p = c.pathOf.find(wd);
    if (p == c.pathOf.end()) return;
    const std::string top = p->second;
    // Every relative path lies below "", the working folder.
    ForgetWatches(c, [&top](std::string_view path) {
        if (top.empty()) return !path.starts_with("/");
        return path.starts_with(top) &&
               (path.size() == top.size() || top.back() == '/' || path[top.size()] == '/');
    });
    c.pathOf.erase(wd);
}

// An entry of a watched folder was made, removed or renamed. A folder reached through it
// may now be another one (a symbolic link pointed elsewhere, a folder renamed over it),
// which the watches made through the old entry do not see: those paths are watched afresh.
void EntryChanged(Listings& c, int wd, std::string_view name) {
    auto p = c.pathOf.find(wd);
    if (p == c.pathOf.end()) return;
    const std::string prefix = p->second.empty() || p->second == "/" ? p->second : p->second + "/";
    const std::string upper = UCase(name);
    ForgetWatches(c, [&](std::string_view path) {
        if (path.size() <= prefix.size() || !path.starts_with(prefix) ||
            (prefix.empty() && path.starts_with("/")))
            return false;
        path.remove_prefix(prefix.size());
        return UCase(path.substr(0, path.find('/'))) == upper;
    });
}

// An entry made, removed or renamed in a kept folder listing: the listing follows it, so
// that a pass making or deleting many files never reads the folder again. False when the
// listing cannot follow (it is of no folder).
bool Follow(Listing& l, uint32_t mask, const std::string& name, const std::string& upper) {
    if (!l.isFolder) return false;
    if (mask & (IN_CREATE | IN_MOVED_TO)) {
        if (l.names.insert(name).second) l.byUpperName[upper].push_back(name);
        return true;
    }
    if (l.names.erase(name) == 0) return true;
    auto forms = l.byUpperName.find(upper);
    if (forms == l.byUpperName.end()) return true;
    std::vector<std::string>& same = forms->second;
    same.erase(std::remove(same.begin(), same.end(), name), same.end());
    if (same.empty()) l.byUpperName.erase(forms);
    return true;
}

void Changed(Listings& c, const inotify_event& e) {
    if (e.mask & IN_Q_OVERFLOW) {  // changes were lost: nothing kept can be trusted
        c.folders.clear();
        return;
    }
    auto d = c.dependents.find(e.wd);
    if (d == c.dependents.end()) return;
    const bool whole = (e.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) || e.len == 0;
    const std::string name = whole ? std::string() : std::string(e.name);
    const std::string upper = whole ? std::string() : UCase(name);
    for (const auto& [key, via] : d->second) {
        auto kept = c.folders.find(key);
        if (kept == c.folders.end()) continue;
        // The watched folder's own listing follows the entry; a listing reached through the
        // entry is read again.
        if (whole || via == upper || (via.empty() && !Follow(kept->second, e.mask, name, upper)))
            c.folders.erase(kept);
    }
    if (e.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
        Unwatched(c, e.wd);
    else if (!whole)
        EntryChanged(c, e.wd, e.name);
    if (e.mask & IN_IGNORED) c.dependents.erase(d);  // the watch is gone; its number may come back
}

// Forgets the listings that the changes reported since the last look have moved.
void TakeChanges(Listings& c) {
    if (c.watcher < 0) return;
    alignas(inotify_event) char buf[8192];
    for (;;) {
        ssize_t n = ::read(c.watcher, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            Changed(c, *e);
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
}

// Watches the folder of `key` and every folder on the way to it. A folder that is missing
// is heard of through the nearest one above it that is there.
bool WatchTheWay(Listings& c, const std::string& key) {
    std::string path = key, via;
    for (;;) {
        auto known = c.watchOf.find(path);
        int wd =
            known != c.watchOf.end()
                ? known->second
                : ::inotify_add_watch(c.watcher, path.empty() ? "." : path.c_str(), kWatchMask);
        if (wd >= 0) {
            c.dependents[wd][key] = via;
            if (known == c.watchOf.end()) {
                Unwatched(c, wd);  // a folder reached by another way: one path per watch
                c.watchOf[path] = wd;
                c.pathOf[wd] = path;
            }
        } else if (errno != ENOENT && errno != ENOTDIR) {
            return false;  // out of watches, or not allowed to watch
        }
        if (path.empty() || path == "/") return true;
        const std::size_t slash = path.rfind('/');
        via = UCase(slash == std::string::npos ? path : path.substr(slash + 1));
        path = slash == std::string::npos ? std::string()
               : slash == 0               ? "/"
                                          : path.substr(0, slash);
    }
}

// Reads the folder's entries, "." and ".." among them; false when it is no folder.
template <class Take>
bool ReadEntries(const std::string& folder, Take take) {
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return false;
    folderReads.fetch_add(1, std::memory_order_relaxed);
    while (dirent* e = ::readdir(d)) take(e->d_name);
    ::closedir(d);
    return true;
}

void Read(const std::string& key, Listing& into) {
    into.isFolder = ReadEntries(key, [&into](const char* name) {
        if (into.names.insert(name).second) into.byUpperName[UCase(name)].push_back(name);
    });
}

// The name itself when the folder holds it, else its first entry of the same letters.
std::string Find(const Listing& l, std::string_view name) {
    if (l.names.find(name) != l.names.end()) return std::string(name);
    auto hit = l.byUpperName.find(UCase(name));
    return hit == l.byUpperName.end() ? std::string() : hit->second.front();
}

}  // namespace

bool IsFolderAndFind(std::string_view folder, std::string_view name, std::string& found) {
    Listings& c = Cache();
    std::lock_guard<std::mutex> guard(c.lock);
    OpenWatcher(c);
    TakeChanges(c);
    const std::string_view key = KeyOf(folder);
    auto it = c.folders.find(key);
    if (it != c.folders.end() && it->second.watched) {
        found = it->second.isFolder ? Find(it->second, name) : std::string();
        return it->second.isFolder;
    }
    if (it == c.folders.end()) {
        if (c.folders.size() >= kMaxFolders) {
            StartAgain(c);
            OpenWatcher(c);
        }
        it = c.folders.try_emplace(std::string(key)).first;
    }
    Listing& l = it->second;
    l = Listing{};
    // Watched before it is read, so a change made during the read is heard of.
    l.watched = c.watcher >= 0 && WatchTheWay(c, it->first);
    Read(it->first, l);
    found = l.isFolder ? Find(l, name) : std::string();
    return l.isFolder;
}

std::vector<std::string> ReadFolderNames(const std::string& folder) {
    std::vector<std::string> names;
    ReadEntries(folder, [&names](const char* name) {
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) names.push_back(name);
    });
    return names;
}

std::size_t FolderReads() {
    return folderReads.load(std::memory_order_relaxed);
}

void ForgetAllFolderListings() {
    Listings& c = Cache();
    std::lock_guard<std::mutex> guard(c.lock);
    c.folders.clear();
}

void ResetFolderCache() {
    Listings& c = Cache();
    std::lock_guard<std::mutex> guard(c.lock);
    StartAgain(c);
}

}  // namespace vorrik
