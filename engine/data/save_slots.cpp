#include "engine/data/save_slots.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/engine_error.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/parse_number.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

namespace {

long LastSlot() {
    return Data.SaveSlotId.UpperBound();
}

// A slot file item as a 32-bit number; an item that is no number or too large reads as
// 0, and the items after it still take their own places.
int32_t SlotItem(std::string_view item) {
    try {
        return RoundToInt32(ParseNumber(Trim(item)));
    } catch (const EngineError&) {
        return 0;
    }
}

// The file's items in order, separated by commas or line ends (CR, LF or CR LF); each line,
// an empty one too, holds at least one. Items are taken one at a time, so that only those
// used are ever looked at.
class SlotItems {
  public:
    explicit SlotItems(std::string_view bytes) : rest_(bytes) {}
    bool Next(std::string_view& item) {
        if (rest_.empty() && !afterComma_) return false;
        const std::size_t end = rest_.find_first_of(",\r\n");
        item = rest_.substr(0, end);
        afterComma_ = end != std::string_view::npos && rest_[end] == ',';
        if (end == std::string_view::npos) {
            rest_ = {};
        } else {
            const bool crLf =
                rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
            rest_.remove_prefix(end + (crLf ? 2 : 1));
        }
        return true;
    }

  private:
    std::string_view rest_;
    bool afterComma_ = false;  // an item follows even at the end of the text
};

// An item as the slot file's writer writes it: a whole number of 32 bits, blanks aside.
bool WholeNumberItem(std::string_view item) {
    item = TrimmedView(item);
    const bool negative = !item.empty() && item.front() == '-';
    if (!item.empty() && (negative || item.front() == '+')) item.remove_prefix(1);
    if (item.empty() || item.size() > 10) return false;
    int64_t value = 0;
    for (char c : item) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= int64_t{INT32_MAX} + (negative ? 1 : 0);
}

// Why the slot file's text is not a whole one of its form, "" when it is: for each of the
// `slots` slots a line "id,level" and one line for each level's save number, every item a
// whole number and every line ended, and nothing but blank lines after the last slot.
std::string SlotFileFault(std::string_view text, long slots) {
    if (text.empty() && slots > 0) return "it is empty";
    long line = 0;
    for (long k = 1; k <= slots; ++k) {
        for (long level = 0; level <= kSaveSlotLevels; ++level) {
            const std::size_t end = text.find_first_of("\r\n");
            if (end == std::string_view::npos) return "it is cut short";
            std::string_view items = text.substr(0, end);
            const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            text.remove_prefix(end + (crLf ? 2 : 1));
            ++line;
            const std::string where = "line " + std::to_string(line);
            const auto count = std::count(items.begin(), items.end(), ',') + 1;
            if (count != (level == 0 ? 2 : 1)) return where + " is not a line of save slots";
            for (std::size_t comma; (comma = items.find(',')) != std::string_view::npos;
                 items.remove_prefix(comma + 1))
                if (!WholeNumberItem(items.substr(0, comma)))
                    return where + " holds something other than a number";
            if (!WholeNumberItem(items)) return where + " holds something other than a number";
        }
    }
    // Blank lines after the last slot (an editor's last line end) leave it whole.
    if (text.find_first_not_of(" \t\r\n") != std::string_view::npos)
        return "it goes on past its last slot";
    return "";
}

void CopySlotRow(long from, long to) {
    Data.SaveSlotId[to] = Data.SaveSlotId[from];
    Data.SaveSlotLevel[to] = Data.SaveSlotLevel[from];
    for (long level = 1; level <= kSaveSlotLevels; ++level)
        Data.SaveNumbers[to][level] = Data.SaveNumbers[from][level];
}

// The digits of a re-entry save name's part, as a number; false when the part is empty
// or holds anything but digits. A number too large for any id stays too large.
bool DigitsValue(std::string_view part, int64_t& value) {
    if (part.empty()) return false;
    value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return false;
        if (value < (int64_t{1} << 40)) value = value * 10 + (c - '0');
    }
    return true;
}

// Reads "SG<id>-<number>.DM" in any case; false for any other name.
bool ParseReentrySaveName(const std::string& name, int64_t& id, int64_t& number) {
    std::string upper = UCase(name);
    if (upper.size() < 7 || upper.compare(0, 2, "SG") != 0 ||
        upper.compare(upper.size() - 3, 3, ".DM") != 0)
        return false;
    std::string_view middle(upper);
    middle = middle.substr(2, middle.size() - 5);
    std::size_t dash = middle.find('-');
    if (dash == std::string_view::npos) return false;
    return DigitsValue(middle.substr(0, dash), id) && DigitsValue(middle.substr(dash + 1), number);
}

bool SlotHoldsId(int32_t id) {
    for (long k = 1; k <= LastSlot(); ++k)
        if (Data.SaveSlotId[k] == id) return true;
    return false;
}

bool SlotRefersTo(int64_t id, int64_t number) {
    for (long k = 1; k <= LastSlot(); ++k) {
        if (Data.SaveSlotId[k] != id) continue;
        for (long level = 1; level <= kSaveSlotLevels; ++level)
            if (Data.SaveNumbers[k][level] == number) return true;
    }
    return false;
}

}  // namespace

void ReadSaveSlots() {
    const long slots = std::clamp<long>(Def.SaveSlotCount, 0, kMaxSaveSlots);
    Data.SaveSlotId = Table<int32_t, 0>(slots);
    Data.SaveSlotLevel = Table<int32_t, 0>(slots);
    Data.SaveNumbers = SaveNumberRows(slots);
    Data.SaveSlotsRefused.clear();

    std::string bytes;
    const std::string path = ResolveInFolder(Shell.Folders.UserFolder, kSaveSlotsFileName);
    const bool read = ReadSettingFile(path, bytes);
    // A slot file that is there but cannot be read, or is read only in part, may still refer
    // to saves: the slots count as known, and so the saves no slot refers to as orphans,
    // only when a whole slot file was read or none is there at all.
    if (!read) {
        Data.SaveSlotsRead = NameIsFree(path);
        // Why, taken afresh: the box that said so may have touched the last file error.
        if (!Data.SaveSlotsRead && !MayReplaceFile(path, kSettingFileBytes))
            Data.SaveSlotsRefused = LastFileError();
        return;
    }
    // A file read in part may name saves it no longer shows: they are kept, and said once.
    const std::string fault = SlotFileFault(bytes, slots);
    Data.SaveSlotsRead = fault.empty();
    if (!fault.empty())
        AskMsgBox(path + " is damaged: " + fault +
                      ". Its slots are read as far as they go, and no re-entry save is deleted.",
                  platform::kMbOkOnly | platform::kMbExclamation, "Error!");
    SlotItems items(bytes);
    auto take = [&](int32_t& place) {
        if (std::string_view item; items.Next(item)) place = SlotItem(item);
    };
    for (long k = 1; k <= slots; ++k) {
        take(Data.SaveSlotId[k]);
        take(Data.SaveSlotLevel[k]);
        for (long level = 1; level <= kSaveSlotLevels; ++level) take(Data.SaveNumbers[k][level]);
    }
}

bool MayStoreSaveSlots() {
    const std::string path = ResolveInFolder(Shell.Folders.UserFolder, kSaveSlotsFileName);
    std::string why = Data.SaveSlotsRefused;
    if (why.empty() && !MayReplaceFile(path, kSettingFileBytes)) why = LastFileError();
    if (why.empty()) return true;
    TellNotSaved("Save slots", path, why);
    return false;
}

bool StoreSaveSlot(int32_t slot) {
    if (!MayStoreSaveSlots()) return false;
    CopySlotRow(0, slot);
    Data.SaveSlotLevel[slot] = Shell.Game.CurrentLevel;

    std::string text;
    for (long k = 1; k <= LastSlot(); ++k) {
        text += std::to_string(Data.SaveSlotId[k]) + "," + std::to_string(Data.SaveSlotLevel[k]) +
                "\r\n";
        for (long level = 1; level <= kSaveSlotLevels; ++level)
            text += std::to_string(Data.SaveNumbers[k][level]) + "\r\n";
    }
    const std::string path = ResolveInFolder(Shell.Folders.UserFolder, kSaveSlotsFileName);
    if (WriteFileAtomic(path, text)) return true;
    TellNotSaved("Save slots", path, LastFileError());
    return false;
}

void LoadSaveSlot(int32_t slot) {
    CopySlotRow(slot, 0);
}

void NewSaveRecord() {
    for (long level = 1; level <= kSaveSlotLevels; ++level) Data.SaveNumbers[0][level] = 0;
    Data.SaveSlotLevel[0] = 1;
    int32_t id = 1;
    while (SlotHoldsId(id)) ++id;
    Data.SaveSlotId[0] = id;
}

void DeleteOrphanSaves() {
    for (const std::string& name : ListFolder(Shell.Folders.UserFolder)) {
        int64_t id = 0, number = 0;
        if (ParseReentrySaveName(name, id, number) && !SlotRefersTo(id, number))
            DeleteFile(Shell.Folders.UserFolder + name);
    }
}

std::string ReentrySaveName(int32_t id, int32_t number) {
    return "SG" + std::to_string(id) + "-" + std::to_string(number) + ".dm";
}

}  // namespace vorrik
