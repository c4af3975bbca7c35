#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/variant.h"

namespace vorrik {

// One text layout stores a level, a full saved game and a level re-entry save; the level
// mode tells them apart: 0 a level, below 0 a full saved game, above 0 a re-entry save.
inline bool IsFullSaveMode(int32_t mode) {
    return mode < 0;
}
inline bool IsReentryMode(int32_t mode) {
    return mode > 0;
}

// The version that saved games and re-entry saves carry on their first line.
constexpr int16_t kLevelFileVersion = 1004;

// A -1/0 column that the file holds as a Boolean ("#TRUE#" / "#FALSE#").
struct AsBoolean {
    int32_t& value;
};

// A script value written by its kind (KindedNumberText for a number), so that it reads
// back as the same kind: the saved script variables and the kept ones of the options file.
struct ByKind {
    const Variant& value;
};

// The plain form of a level file, read two ways. Parsed lines are whole lines, and a line
// that begins with ":" is a comment passed over. Items are read one after another,
// separated by commas or line ends, with no comments and no defaults: every item must be
// there, and a missing item, a text where a number belongs or a number too large for its
// column raises an EngineError, which the loader's retry catches.
class LevelReader {
  public:
    // The reader keeps the text: a caller that is done with it moves it in.
    explicit LevelReader(std::string plainText);

    // Back to the first line, for a second reading attempt.
    void Rewind();

    // The next line that does not begin with ":" (the rest of a line whose items were
    // partly read). Counts the lines it hands on, for the field parser's messages. The
    // view is good as long as the reader.
    std::string_view ReadParsedLine();
    // The next line as it stands, ":" or not.
    std::string_view ReadRawLine();
    long LineCount() const { return lineCount_; }
    // The file's lines begun so far: the number of the line in reading, for messages.
    long LinesBegun() const { return static_cast<long>(next_); }
    // Lines not yet begun: a count in the file can never ask for more records than this.
    std::size_t LinesLeft() const { return lines_.size() - next_; }
    // Characters not yet begun, line ends counted: no more items than this can follow.
    std::size_t CharsLeft() const { return charsFrom_[next_]; }
    bool AtEnd() const { return !open_ && next_ >= lines_.size(); }

    float ReadSingle();
    int16_t ReadInt16();
    int32_t ReadInt32();
    bool ReadBoolean();
    std::string ReadText();
    // One item by its own kind, as the saved script variables are written: quoted a text,
    // "#TRUE#"/"#FALSE#" a Boolean, empty nothing, anything else a number whose text tells
    // its kind (KindedNumberText).
    Variant ReadKindItem();

    void Read(float& v) { v = ReadSingle(); }
    void Read(int16_t& v) { v = ReadInt16(); }
    void Read(int32_t& v) { v = ReadInt32(); }
    void Read(bool& v) { v = ReadBoolean(); }
    void Read(std::string& v) { v = ReadText(); }
    void Read(Variant& v) { v = ReadKindItem(); }
    void Read(AsBoolean b) { b.value = ReadBoolean() ? -1 : 0; }
    // Reads the items of one line of the layout into the given places, in order.
    template <class... T>
    void Items(T&&... places) {
        (Read(places), ...);
    }

  private:
    struct RawItem {
        std::string_view text;  // a view of the reader's text
        bool quoted = false;
    };
    // A line of the text: where it starts and how long it is.
    struct Line {
        std::size_t first = 0;
        std::size_t size = 0;
    };
    std::string_view LineText(std::size_t i) const {
        return std::string_view(text_).substr(lines_[i].first, lines_[i].size);
    }
    RawItem NextItem();
    double NextNumber();
    std::string_view TakeLine();

    std::string text_;
    std::vector<Line> lines_;
    std::vector<std::size_t> charsFrom_;  // characters from line i to the end
    std::size_t next_ = 0;                // the next line not yet begun
    bool open_ = false;                   // a line is partly read: its items go on at pos_
    std::size_t pos_ = 0;
    long lineCount_ = 1;
};

// Writes the plain form: item-form lines (numbers in plain decimal with ".", texts in
// double quotes, Booleans as "#TRUE#"/"#FALSE#"), number-form lines (" 5 ", "-5 ") and raw
// lines, each ended by CR LF.
class LevelWriter {
  public:
    template <class... T>
    void Items(const T&... items) {
        bool first = true;
        ((Put(items, first), first = false), ...);
        text_ += "\r\n";
    }
    // One item at a time, for lines written column by column; EndLine ends the line.
    template <class T>
    void Item(const T& item) {
        Put(item, first_);
        first_ = false;
    }
    void EndLine() {
        text_ += "\r\n";
        first_ = true;
    }
    void NumberLine(int32_t value);
    void RawLine(std::string_view line);

    const std::string& Text() const { return text_; }

  private:
    void Separate(bool first) {
        if (!first) text_ += ',';
    }
    void Put(int16_t v, bool first);
    void Put(int32_t v, bool first);
    void Put(float v, bool first);
    void Put(double v, bool first);
    void Put(bool v, bool first);
    void Put(const std::string& v, bool first);
    void Put(const char* v, bool first) { Put(std::string(v), first); }
    void Put(const AsBoolean& v, bool first) { Put(v.value != 0, first); }
    void Put(const Variant& v, bool first);
    void Put(const ByKind& v, bool first);

    std::string text_;
    bool first_ = true;
};

// Reads a number item's text: optional sign, digits with an optional "." and fraction (a
// leading "." allowed), an optional exponent; blanks around it are ignored. False for
// anything else, "inf" and "nan" included.
bool ParseItemNumber(std::string_view text, double& value);

// A script number's text, from which a reader tells its kind again while an older reader
// still takes it as a plain number: an integer in whole digits ("7"); a single in its
// shortest form, with ".0" after a whole one ("0.1", "3.0", "1E+10"); a double in its
// shortest form when that would not read as either of them, else with all 17 significant
// digits ("0.3333333333333333", "1.0000000000000001E-01" for the double nearest 0.1).
std::string KindedNumberText(const Variant& number);
// The number a kinded text gives, with its kind; false when the text is no number.
bool ReadKindedNumber(std::string_view text, Variant& number);

}  // namespace vorrik
