/*
 * Looks up and stores single settings in an INI file, reading it afresh on each call so that
 * nothing is cached. Get and Save walk the lines alike, tracking whether the last header opened
 * the settings section, so the line Save replaces is the first match, the one Get returns. Save
 * rewrites the whole file, ending each line in CR LF.
 */
#include "engine/platform/settings_store.h"

#include <vector>

#include "engine/base/text.h"
#include "engine/platform/files.h"

namespace vorrik {
namespace {
constexpr const char* kSection = "UserSettings";

bool IsSection(const std::string& line) {
    std::string t = Trim(line);
    return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

bool IsOurSection(const std::string& line) {
    std::string t = Trim(line);
    // IsSection must come first: its length test keeps size() - 2 from wrapping round. Spaces
    // inside the brackets count, so "[ UserSettings ]" does not match.
    return IsSection(t) && EqualsNoCase(t.substr(1, t.size() - 2), kSection);
}

// The key of a "key=value" line, or "" when it is none.
std::string KeyOf(const std::string& line, std::string* value = nullptr) {
    // Only the first '=' splits and the value stays untrimmed: "a = b=c" gives key "a" and value "
    // b=c".
    auto eq = line.find('=');
    if (eq == std::string::npos) return {};
    if (value) *value = line.substr(eq + 1);
    return Trim(line.substr(0, eq));
}
}  // namespace

std::string SettingsStore::Get(const std::string& key, const std::string& defaultValue) const {
    std::string bytes;
    if (!ReadFileBytes(path_, bytes)) return defaultValue;
    bool inSection = false;
    for (const auto& line : SplitLines(bytes)) {
        if (IsSection(line)) {
            inSection = IsOurSection(line);
            continue;
        }
        std::string value;
        if (inSection && EqualsNoCase(KeyOf(line, &value), Trim(key))) return value;
    }
    return defaultValue;
}

bool SettingsStore::Save(const std::string& key, const std::string& value) {
    std::string bytes;
    ReadFileBytes(path_, bytes);
    std::vector<std::string> lines = SplitLines(bytes);
    std::string entry = Trim(key) + "=" + value;
    bool inSection = false, done = false;
    // Where a new entry goes: npos until the section is met, then the end of the file, or the next
    // header's index. With "[UserSettings]", "a=1", "[Other]" it becomes 3, then 2, so the entry
    // lands before "[Other]".
    std::size_t sectionEnd = std::string::npos;
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        if (IsSection(lines[i])) {
            if (inSection) sectionEnd = i;
            inSection = IsOurSection(lines[i]);
            if (inSection) sectionEnd = lines.size();
            continue;
        }
        if (inSection && EqualsNoCase(KeyOf(lines[i]), Trim(key))) {
            lines[i] = entry;
            done = true;
        }
    }
    if (!done) {
        if (sectionEnd == std::string::npos) {
            lines.push_back(std::string("[") + kSection + "]");
            lines.push_back(entry);
        } else {
            lines.insert(lines.begin() + static_cast<long>(sectionEnd), entry);
        }
    }
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return WriteFileAtomic(path_, out);
}

}  // namespace vorrik
