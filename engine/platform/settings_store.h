#pragma once
#include <string>

namespace vorrik {

// The per-user settings store: an INI file with one section, "UserSettings".
// Keys compare without regard to case; the file is rewritten atomically.
class SettingsStore {
  public:
    explicit SettingsStore(std::string path) : path_(std::move(path)) {}
    std::string Get(const std::string& key, const std::string& defaultValue) const;
    bool Save(const std::string& key, const std::string& value);

  private:
    std::string path_;
};

}  // namespace vorrik
