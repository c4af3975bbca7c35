#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorrik {

// Finding a name without regard to case means reading the folder. Each folder's listing
// is kept, and the kernel tells of every change to it (or to the folders above it that
// lead to it), the engine's own changes included, so a kept listing is answered from
// without touching the disk until then. A folder the kernel cannot watch is read again at
// every look.

// Whether `folder` (a resolved path; "" for the working folder) is a folder; if so,
// `found` is the entry named `name`: the name itself when the folder holds it, else the
// first entry whose name equals it without regard to case, else "".
bool IsFolderAndFind(std::string_view folder, std::string_view name, std::string& found);

// The entries of `folder` (a resolved path; "" for the working folder), "." and ".." left
// out, in the order the system gives them; none when it is no folder.
std::vector<std::string> ReadFolderNames(const std::string& folder);
// How many times a folder's entries have been read from the disk, by the listings kept here
// and by ReadFolderNames: lets a test see that a pass over a folder reads it a bounded
// number of times, however many files it holds.
std::size_t FolderReads();

// Forgets every listing: after a whole folder tree was removed.
void ForgetAllFolderListings();
// Forgets every listing and lets go of every watch, as at the program's start: a fresh
// engine state starts with none.
void ResetFolderCache();

}  // namespace vorrik
