#include "engine/platform/folder_listings.h"

#include <dirent.h>
#include <time.h>

#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/text.h"

namespace vorrik {

namespace {

// File systems keep modification times as coarse as two seconds (FAT), so a change made
// within that time of the previous one may leave the folder's time as it was.
constexpr long long kTimeGrainNs = 2'000'000'000;
// Folders kept at once; past that the cache starts again.
constexpr std::size_t kMaxFolders = 256;

struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};  // the folder's modification time when it was read
    timespec read{};      // the wall-clock time at which the read began
    std::unordered_set<std::string> names;
    std::unordered_map<std::string, std::string> byUpperName;  // the first entry of each form
};

struct Listings {
    std::mutex lock;
    std::unordered_map<std::string, Listing> folders;
};

Listings& Cache() {
    static Listings cache;
    return cache;
}

long long Nanoseconds(const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

bool Describes(const Listing& l, const struct stat& st) {
    return l.device == st.st_dev && l.inode == st.st_ino &&
           l.modified.tv_sec == st.st_mtim.tv_sec && l.modified.tv_nsec == st.st_mtim.tv_nsec;
}

// Read long enough after the folder's last change that any later change must have moved
// its modification time: the listing can be trusted for as long as that time stays.
bool Settled(const Listing& l) {
    return Nanoseconds(l.read) - Nanoseconds(l.modified) > kTimeGrainNs;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

void Read(const std::string& folder, const struct stat& folderStat, Listing& into) {
    into = Listing{};
    into.device = folderStat.st_dev;
    into.inode = folderStat.st_ino;
    into.modified = folderStat.st_mtim;
    ::clock_gettime(CLOCK_REALTIME, &into.read);
    if (DIR* d = ::opendir(folder.empty() ? "." : folder.c_str())) {
        while (dirent* e = ::readdir(d)) {
            into.names.insert(e->d_name);
            into.byUpperName.try_emplace(UCase(e->d_name), e->d_name);
        }
        ::closedir(d);
    }
}

// The name itself when the folder holds it, else its first entry of the same letters.
std::string Find(const Listing& l, const std::string& name) {
    if (l.names.count(name)) return name;
    auto hit = l.byUpperName.find(UCase(name));
    return hit == l.byUpperName.end() ? std::string() : hit->second;
}

// The key a folder's listing is kept under: its path without a trailing "/".
std::string KeyOf(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder == "." ? std::string() : folder;
}

}  // namespace

std::string FindNameInFolder(const std::string& folder, const struct stat& folderStat,
                             const std::string& name) {
    Listings& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    // Resolved folders seldom need their key made: look them up as they are.
    const bool plain =
        !folder.empty() && folder != "." && (folder.size() == 1 || folder.back() != '/');
    const std::string key = plain ? std::string() : KeyOf(folder);
    auto it = cache.folders.find(plain ? folder : key);
    const bool current = it != cache.folders.end() && Describes(it->second, folderStat);
    if (current && Settled(it->second)) return Find(it->second, name);
    // No listing that can be trusted alone: the name as given is looked at first.
    struct stat st;
    if (::lstat(Join(folder, name).c_str(), &st) == 0) return name;
    if (current) {
        // Read too soon after a change to be sure of: once the change is old enough a new
        // read settles it; until then a name found must still be there.
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        std::string found = Find(it->second, name);
        if (Nanoseconds(now) - Nanoseconds(it->second.modified) <= kTimeGrainNs && !found.empty() &&
            ::lstat(Join(folder, found).c_str(), &st) == 0)
            return found;
    }
    if (it == cache.folders.end()) {
        if (cache.folders.size() >= kMaxFolders) cache.folders.clear();
        it = cache.folders.try_emplace(plain ? folder : key).first;
    }
    Read(folder, folderStat, it->second);
    return Find(it->second, name);
}

void ForgetFolderListing(const std::string& folder) {
    Listings& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    cache.folders.erase(KeyOf(folder));
}

void ForgetAllFolderListings() {
    Listings& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    cache.folders.clear();
}

}  // namespace vorrik
