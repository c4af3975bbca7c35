#pragma once
#include <string>

#include "engine/platform/files.h"

namespace vorrik::testing {

// While it lives, the engine may not write in `folder` or below it: every write fails as on
// a read-only file system, whoever runs the tests (root included).
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(const std::string& folder) { RefuseWritesBelow(folder); }
    ~ReadOnlyFolder() { RefuseWritesBelow(""); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
};

}  // namespace vorrik::testing
