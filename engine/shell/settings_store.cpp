#include "engine/shell/settings_store.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/platform/files.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

namespace {

struct Entry {
    std::string Section;  // application and section, escaped
    std::string Key;      // escaped
    std::string Value;    // escaped
};

// Percent-escapes every byte that could end a line, a name or a section in the file.
std::string Escape(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7f || c == '%' || c == '=' || c == '[' || c == ']' || c == '/') {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() &&
            std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string SectionName(const std::string& app, const std::string& section) {
    return Escape(app) + "/" + Escape(section);
}

// The store's entries, and the size of its file (0 when there is none). A file too large
// to read, or one that may not be read, is refused: whatever writes next must not replace
// it with a store of none. `blocked` says what stands in the file's place instead of a file
// (a folder, a FIFO, a device), "" when nothing does: nothing is read from it, and nothing
// may be written over it.
std::vector<Entry> ReadStore(std::size_t& fileBytes, std::string& blocked) {
    std::vector<Entry> entries;
    std::string bytes;
    fileBytes = 0;
    blocked.clear();
    const std::string path = SettingsStorePath();
    if (!ReadFileBytes(path, kMaxSettingsReadBytes, bytes)) {
        if (NameIsFree(path)) return entries;
        blocked = WhyNotAFile(path);
        if (blocked.empty())
            throw EngineError(kErrPathFileAccess, path + " cannot be read: " + LastFileError());
        return entries;
    }
    fileBytes = bytes.size();
    std::string section;
    size_t from = 0;
    while (from < bytes.size()) {
        size_t end = bytes.find('\n', from);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(from, end - from);
        from = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
        } else if (const size_t eq = line.find('='); eq != std::string::npos) {
            entries.push_back({section, line.substr(0, eq), line.substr(eq + 1)});
        }
    }
    return entries;
}

// Writes the store; a file that would pass the bound is refused unless it is no larger
// than the file it replaces (`oldBytes`). False, after a box that says why, when the file
// cannot be written.
bool WriteStore(const std::vector<Entry>& entries, std::size_t oldBytes) {
    std::string text;
    std::vector<std::string> sections;
    for (const Entry& e : entries) {
        bool seen = false;
        for (const std::string& s : sections) seen = seen || s == e.Section;
        if (!seen) sections.push_back(e.Section);
    }
    for (const std::string& s : sections) {
        text += "[" + s + "]\n";
        for (const Entry& e : entries)
            if (e.Section == s) text += e.Key + "=" + e.Value + "\n";
    }
    if (text.size() > kMaxSettingsStoreBytes && text.size() > oldBytes)
        throw EngineError(kErrOutOfStringSpace, "The settings store is full");
    const std::string path = SettingsStorePath();
    const size_t slash = path.rfind('/');
    MakeFolders(path.substr(0, slash + 1));
    // Every write follows the ReadStore of the same call, which refused a file that stands
    // there and cannot be read: what is replaced here was read whole a moment ago.
    if (WriteFileAtomic(path, text)) return true;
    TellNotSaved("Setting", path, LastFileError());
    return false;
}

auto Find(std::vector<Entry>& entries, const std::string& section, const std::string& key) {
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (SameName(it->Section, section) && SameName(Unescape(it->Key), key)) return it;
    return entries.end();
}

}  // namespace

std::string SettingsStorePath() {
    std::string base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) {
        base = x;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/.config";
    }
    std::string game = Shell.Folders.GameFolder;
    while (!game.empty() && (game.back() == '/' || game.back() == '\\')) game.pop_back();
    game = game.substr(game.find_last_of("/\\") + 1);
    if (game.empty() || game == "." || game == "..") game = "vorrik";
    return base + "/" + game + "/settings.ini";
}

bool SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value) {
    if (key.size() > kMaxSettingBytes || value.size() > kMaxSettingBytes)
        throw EngineError(kErrOutOfStringSpace, "Too long for the settings store");
    std::size_t fileBytes = 0;
    std::string blocked;
    std::vector<Entry> entries = ReadStore(fileBytes, blocked);
    if (!blocked.empty()) {
        TellNotSaved("Setting", SettingsStorePath(), blocked);
        return false;
    }
    const std::string name = SectionName(app, section);
    if (auto it = Find(entries, name, key); it != entries.end())
        it->Value = Escape(value);
    else
        entries.push_back({name, Escape(key), Escape(value)});
    return WriteStore(entries, fileBytes);
}

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& fallback) {
    std::size_t fileBytes = 0;
    std::string blocked;
    std::vector<Entry> entries = ReadStore(fileBytes, blocked);
    auto it = Find(entries, SectionName(app, section), key);
    return it == entries.end() ? fallback : Unescape(it->Value);
}

bool DeleteSetting(const std::string& app, const std::string& section, const std::string& key) {
    std::size_t fileBytes = 0;
    std::string blocked;  // holds no entries: nothing is found, nothing written
    std::vector<Entry> entries = ReadStore(fileBytes, blocked);
    const std::string name = SectionName(app, section);
    // A file edited by hand may hold the name more than once: none of them may come back.
    bool found = false;
    for (auto it = Find(entries, name, key); it != entries.end(); it = Find(entries, name, key)) {
        entries.erase(it);
        found = true;
    }
    return !found || WriteStore(entries, fileBytes);
}

}  // namespace vorrik
