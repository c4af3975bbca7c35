#include "engine/data/text_maps.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

#include "engine/base/engine_error.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/platform/files.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

namespace {

constexpr int32_t kPathLayers = 7;
constexpr char kArrowLetters[] = "ENWS";

// The map's whole columns and rows, held to the grid that stores them.
long PictureColumns() {
    return std::min(static_cast<long>(Int(Data.MapWidth)), Data.LevelMap.Columns());
}
long PictureRows() {
    return std::min(static_cast<long>(Int(Data.MapHeight)), Data.LevelMap.Rows());
}

// Row numbers take two characters: " 7", "10", and for row 123 "23".
std::string RowLabel(long row) {
    const std::string text = " " + std::to_string(row);
    return text.substr(text.size() - 2);
}

std::string RowLines(const std::function<char(long column, long row)>& cell) {
    std::string text;
    const long columns = PictureColumns();
    for (long row = PictureRows(); row >= 1; --row) {
        text += RowLabel(row);
        for (long column = 1; column <= columns; ++column) text += cell(column, row);
        text += " \r\n";
    }
    return text;
}

bool IsWallCell(long column, long row) {
    return (Data.LevelMap(column, row) & kWallBit) != 0;
}

// The layer's first arrow in the order east, north, west, south; a blank when none.
char ArrowLetter(int32_t layer, long column, long row) {
    if (layer < 0 || layer >= kPathLayers || !Data.PathGrid.Contains(column, row)) return ' ';
    const auto word = static_cast<uint32_t>(Data.PathGrid(column, row));
    for (int arrow = 0; arrow < 4; ++arrow)
        if (word & (1u << (4 * layer + arrow))) return kArrowLetters[arrow];
    return ' ';
}

void WritePicture(const std::string& path, const std::string& text) {
    if (!WriteFileBytes(path, text)) throw EngineError(kErrPathNotFound, "Path not found");
}

// The lines of a picture as a text reader meets them: CR LF, LF or CR ends a line, and
// a last line without an end still counts.
std::vector<std::string_view> PictureLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

}  // namespace

std::string PathMapFile(int32_t path) {
    return Shell.Folders.UserFolder + "PathMap" + std::to_string(path) + ".txt";
}

std::string RegionMapFile() {
    return Shell.Folders.UserFolder + "RegionMap.txt";
}

std::string PathMapText(int32_t path) {
    return RowLines([path](long column, long row) {
        return IsWallCell(column, row) ? '*' : ArrowLetter(path, column, row);
    });
}

std::string RegionMapText(int32_t bits, const std::string& name) {
    return "Name: " + name +
           "   Legend: R indicates selected Region, * for wall, and B for both wall and "
           "region.\r\n" +
           RowLines([bits](long column, long row) {
               const bool wall = IsWallCell(column, row);
               if (Data.LevelMap(column, row) & bits) return wall ? 'B' : 'R';
               return wall ? '*' : ' ';
           });
}

void WritePathMap(int32_t path) {
    WritePicture(PathMapFile(path), PathMapText(path));
}

void WriteRegionMap(int32_t bits, const std::string& name) {
    WritePicture(RegionMapFile(), RegionMapText(bits, name));
}

void ReadRegionMap(int32_t bits, std::string_view picture) {
    const std::vector<std::string_view> lines = PictureLines(picture);
    const long columns = PictureColumns();
    // The heading line is skipped unread; the row numbers are not read either, so lines
    // match rows by their order alone.
    std::size_t next = 1;
    for (long row = PictureRows(); row >= 1 && next < lines.size(); --row, ++next) {
        const std::string_view line = lines[next].size() > 2 ? lines[next].substr(2) : "";
        for (long column = 1; column <= columns; ++column) {
            int32_t& cell = Data.LevelMap(column, row);
            cell &= ~bits;
            if (static_cast<std::size_t>(column) > line.size()) continue;
            const char c = static_cast<char>(std::toupper(
                static_cast<unsigned char>(line[static_cast<std::size_t>(column) - 1])));
            if (c == '*' || c == 'B') cell |= kWallBit;
            if (c == 'R' || c == 'B') cell |= bits;
        }
    }
}

}  // namespace vorrik
