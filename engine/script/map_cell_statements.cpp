/*
 * Compiles the map cell and path statements into trigger rows. A handler reads its words in a
 * fixed order and fills the row as it goes, so a rejected line can leave a partly filled row and
 * only `error` tells the two apart. The cell goes to Value2 and Value3, the region code or path
 * number to Value1. A statement that names a second cell stores both in the same two fields,
 * packed by PackCells.
 */
#include "engine/script/map_cell_statements.h"

#include "engine/data/row_types.h"
#include "engine/script/script_resolvers.h"

namespace vorrik {

namespace {

// These limits count the keyword as well, which Last() does not, hence the + 1 in the comparisons.
// The 8 are keyword, cell, IS, region, THEN, label, ELSE and label.
constexpr int kMostIfCellWords = 8;
constexpr int kMostSetWords = 6;
// Two cells share one value as first + 100 x second: columns and rows of 100 or more in
// the first cell would read back as another cell.
constexpr double kCellPacking = 100;
const std::string kPackingError = "Cell numbers of 100 or more cannot be used here";

void ReadCell(const std::string& word, const std::string& special, double& x, double& y,
              std::string& error) {
    ParseCellReference(1, word, special, x, y, error, true);
}

// Stores two cells packed, refusing a first cell that the packing cannot hold.
void PackCells(double x1, double y1, double x2, double y2, ScriptRow& row, std::string& error) {
    // Only the first cell is limited, as it is the part below 100. Cells 12,7 and 30,9 are stored
    // as 3012 and 907.
    if (x1 >= kCellPacking || y1 >= kCellPacking) {
        error = kPackingError;
        return;
    }
    row.Value2 = Variant(x1 + kCellPacking * x2);
    row.Value3 = Variant(y1 + kCellPacking * y2);
}

// ADD stores the amount, REMOVE minus it.
bool ReadAddOrRemove(const std::string& word, double amount, ScriptRow& row, std::string& error) {
    if (word == "ADD") {
        row.Value1 = Variant(amount);
    } else if (word == "REMOVE") {
        // The sign is the only trace of REMOVE in the row: path 3 is stored as 3 when added and as
        // -3 when removed.
        row.Value1 = Variant(-amount);
    } else {
        error = "Missing Add or Remove keyword";
        return false;
    }
    return true;
}

}  // namespace

void CompileIfCellStatus(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kIfCellStatus;
    ExpectKeyword(words.Need(2), "IS", error);
    if (!error.empty()) return;
    double x = 0;
    double y = 0;
    ReadCell(words.Operand(1), "TRIGGEREDCELL", x, y, error);
    if (!error.empty()) return;
    row.Value2 = Variant(x);
    row.Value3 = Variant(y);
    int32_t code = 0;
    ResolveRegionName(words.Operand(3), code, error);
    if (!error.empty()) return;
    row.Value1 = Variant(static_cast<double>(code));
    // Checked before the tail, because ConditionTail stops after the ELSE label and would pass
    // over further words.
    if (words.Last() + 1 > kMostIfCellWords) {
        error = kWordCountError;
        return;
    }
    ConditionTail(words, 3, row, error);
}

void CompileSetCellStatus(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kSetCellStatus;
    double x1 = 0;
    double y1 = 0;
    const std::string& first = words.Operand(1);
    const bool range = words.Word(2) == "TO";
    // A range must start at a real cell: TRIGGEREDCELL reads as cell 0,0 in a packed row.
    if (range && first == "TRIGGEREDCELL") {
        error = "TRIGGEREDCELL cannot start a range of cells";
        return;
    }
    ReadCell(first, range ? "" : "TRIGGEREDCELL", x1, y1, error);
    if (!error.empty()) return;
    row.Value2 = Variant(x1);
    row.Value3 = Variant(y1);
    // A single cell is held to the limit too: a first number of 150 would read back as 50 packed
    // with a second cell's 1.
    if (x1 >= kCellPacking || y1 >= kCellPacking) {
        error = kPackingError;
        return;
    }
    int offset = 0;
    if (range) {
        // TO and the second cell push the later words back by two: ADD or REMOVE is then word 4
        // instead of 2, and the region word 5 instead of 3.
        offset = 2;
        double x2 = 0;
        double y2 = 0;
        ReadCell(words.Operand(3), "", x2, y2, error);
        if (!error.empty()) return;
        PackCells(x1, y1, x2, y2, row, error);
        if (!error.empty()) return;
    }
    int32_t code = 0;
    ResolveRegionName(words.Operand(3 + offset), code, error);
    if (!error.empty()) return;
    if (!ReadAddOrRemove(words.Need(2 + offset), code, row, error)) return;
    if (words.Last() + 1 > kMostSetWords) error = kWordCountError;
}

void CompileSetPath(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kSetPath;
    double x1 = 0;
    double y1 = 0;
    ReadCell(words.Operand(1), "", x1, y1, error);
    if (!error.empty()) return;
    row.Value2 = Variant(x1);
    row.Value3 = Variant(y1);
    // A fault of the second cell is reported in place of a missing TO.
    ExpectKeyword(words.Need(2), "TO", error);
    double x2 = 0;
    double y2 = 0;
    ReadCell(words.Operand(3), "", x2, y2, error);
    if (!error.empty()) return;
    Variant pathWord(words.Need(5));
    double path = 0;
    if (!IsNumberInRange(pathWord, 1, 6) || !IsScriptNumber(words.Word(5), path)) {
        error = "non-numeric or out of range Path value";
        return;
    }
    if (!ReadAddOrRemove(words.Need(4), path, row, error)) return;
    // A positive Value1 means ADD. 3,4 TO 3,9 passes because one number is shared, while 3,4 TO
    // 5,9 is refused; REMOVE may name two cells that differ in both.
    if (path > 0 && row.Value1.Number > 0 && x1 != x2 && y1 != y2) {
        error = "When adding a path, you can only specify a single row or single column";
        return;
    }
    // Replaces the plain first cell stored above with the packed pair.
    PackCells(x1, y1, x2, y2, row, error);
    if (!error.empty()) return;
    if (words.Last() + 1 > kMostSetWords) error = kWordCountError;
}

}  // namespace vorrik
