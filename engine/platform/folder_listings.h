#pragma once
#include <string>
#include <string_view>

namespace vorrik {

// Finding a name without regard to case means reading the folder. Each folder's listing
// is kept, and the kernel tells of every change to it (or to the folders above it that
// lead to it), so a kept listing is answered from without touching the disk until then.

// Whether `folder` (a resolved path; "" for the working folder) is a folder; if so,
// `found` is the entry named `name`: the name itself when the folder holds it, else the
// first entry whose name equals it without regard to case, else "".
bool LookUpInFolder(std::string_view folder, std::string_view name, std::string& found);

// The engine itself added, removed or renamed an entry of `folder` (a resolved path). A
// listing the kernel watches hears of it by itself and is kept.
void ForgetFolderListing(const std::string& folder);
// Forgets every listing: after a whole folder tree was removed.
void ForgetAllFolderListings();

}  // namespace vorrik
