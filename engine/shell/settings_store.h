#pragma once
#include <string>

namespace vorrik {

// The per-user settings store: text values under an application name, a section and a
// key, kept in one file in the user's configuration folder,
// $XDG_CONFIG_HOME (default ~/.config) / the game folder's name / "settings.ini".
// Names and values are escaped inside the file, so none of them can reach a path or
// break a line; every write replaces the file atomically. Names compare without regard
// to case.

// The store's file.
std::string SettingsStorePath();
// Stores the value; false, after a box that says why, when the file cannot be written.
bool SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value);
// The value stored, or `fallback` when there is none.
std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& fallback);
// Removes the key; false, after a box that says why, when the file cannot be written.
bool DeleteSetting(const std::string& app, const std::string& section, const std::string& key);

}  // namespace vorrik
