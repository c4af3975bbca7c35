#pragma once
#include <sys/stat.h>

#include <string>

namespace vorrik {

// Finding a name without regard to case means reading the folder; each folder's listing
// is kept and read again only when the folder may have changed since.

// The entry of `folder` (a resolved path; "" for the working folder) named `name`: the
// name itself when the folder holds it, else the first entry whose name equals it without
// regard to case, else "". `folderStat` is the folder's state as just taken by the caller.
std::string FindNameInFolder(const std::string& folder, const struct stat& folderStat,
                             const std::string& name);

// The engine itself added, removed or renamed an entry of `folder` (a resolved path).
void ForgetFolderListing(const std::string& folder);
// Forgets every listing: after a whole folder tree was removed.
void ForgetAllFolderListings();

}  // namespace vorrik
