#pragma once
#include <cstddef>
#include <string>

namespace vorrik {

// The per-user settings store: text values under an application name, a section and a
// key, kept in one file in the user's configuration folder,
// $XDG_CONFIG_HOME (default ~/.config) / the game folder's name / "settings.ini".
// Names and values are escaped inside the file, so none of them can reach a path or
// break a line; every write replaces the file atomically. Names compare without regard
// to case.

// Bounds that keep scripts from growing the player's file without end: a key or a value
// longer than kMaxSettingBytes is refused, and so is a write that would take the file over
// kMaxSettingsStoreBytes and make it larger than it was. A file over kMaxSettingsReadBytes
// (made elsewhere) is neither read nor replaced.
constexpr std::size_t kMaxSettingBytes = std::size_t{64} << 10;
constexpr std::size_t kMaxSettingsStoreBytes = std::size_t{4} << 20;
constexpr std::size_t kMaxSettingsReadBytes = std::size_t{16} << 20;

// The store's file.
std::string SettingsStorePath();
// Stores the value; false, after a box that says why, when the file cannot be written.
// Raises EngineError when the file cannot be read or a bound above refuses the value.
bool SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value);
// The value stored, or `fallback` when there is none; raises EngineError when the file
// cannot be read.
std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& fallback);
// Removes the key; false, after a box that says why, when the file cannot be written.
// Raises EngineError when the file cannot be read or a bound above refuses the result.
bool DeleteSetting(const std::string& app, const std::string& section, const std::string& key);

}  // namespace vorrik
