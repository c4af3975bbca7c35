/*
 * Turns the text of a level file into typed values and back, all in memory. The reader's
 * constructor splits its text into a table of lines once; whole-line reads and item reads then
 * move through that table with one shared position, so a caller has to ask for values in the order
 * they were written. Numbers, Booleans and texts are taken from the same raw item, and bad input
 * leaves as an EngineError. The writer appends to one string, with a comma before an item unless
 * it is the first of its line. Kinded numbers form a pair: the writing side reads its own text
 * back to see whether the kind survives.
 */
#include "engine/data/level_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/engine_error.h"
#include "engine/base/number_grammar.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"

namespace vorrik {

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

[[noreturn]] void ThrowPastEnd() {
    throw EngineError(kErrInputPastEnd, "Input past end of file");
}
[[noreturn]] void ThrowTypeMismatch() {
    throw EngineError(kErrTypeMismatch, "Type mismatch");
}

bool IsTrueItem(std::string_view t) {
    return EqualsNoCase(t, "#TRUE#");
}
bool IsFalseItem(std::string_view t) {
    return EqualsNoCase(t, "#FALSE#");
}
}  // namespace

bool ParseItemNumber(std::string_view text, double& value) {
    return ReadDecimalNumber(text, '.', value);
}

namespace {
// Digits with an optional sign, and nothing else: how an integer is written.
bool IsWholeNumberText(std::string_view t) {
    std::size_t i = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    // Refuses empty text and a sign with no digits after it.
    if (i == t.size()) return false;
    for (; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

// A whole single takes ".0", so that it does not read back as an integer.
std::string SingleItemText(float v) {
    std::string text = LevelNumberText(v);
    if (IsWholeNumberText(text)) text += ".0";
    return text;
}

// The text is the one that a single is written as; `single` then holds that single.
bool IsSingleItemText(std::string_view t, float& single) {
    const char* end = t.data() + t.size();
    const auto [stop, error] = std::from_chars(t.data(), end, single);
    // The text must be used up and come out the same when written again: "0.1" passes, while
    // "0.10" gives the same single but is written "0.1", so it counts as a double.
    return error == std::errc() && stop == end && SingleItemText(single) == t;
}
}  // namespace

bool ReadKindedNumber(std::string_view text, Variant& number) {
    const std::string_view t = TrimmedView(text);
    double v = 0;
    if (!ParseItemNumber(t, v) || std::isinf(v)) return false;
    float single = 0;
    // The integer test comes first. "3000000000" is all digits but too large for 32 bits, and
    // since no single is written as bare digits, it becomes a double.
    if (IsWholeNumberText(t) && v >= std::numeric_limits<int32_t>::min() &&
        v <= std::numeric_limits<int32_t>::max())
        number = Variant::Integer(static_cast<int32_t>(v));
    else if (IsSingleItemText(t, single))
        number = Variant::Single(single);
    else
        number = Variant(v);
    return true;
}

std::string KindedNumberText(const Variant& number) {
    // The number is narrowed first so that the digits are those of the single, not of its wider
    // double.
    if (number.Kind == VariantKind::Single)
        return SingleItemText(static_cast<float>(number.Number));
    std::string text = LevelNumberText(number.Number);
    Variant back;
    // A double 7 gives "7", which reads back as an integer, so it fails this test and is written
    // below as "7.0000000000000000E+00".
    if (number.Kind == VariantKind::Integer || !std::isfinite(number.Number) ||
        (ReadKindedNumber(text, back) && back == number))
        return text;
    // Seventeen significant digits give the double back, and no single is written so.
    char digits[40];
    // Precision 16 counts the digits after the point; with the one before it that makes 17. The
    // longest result, with sign and a three-digit exponent, is 24 characters.
    const auto end = std::to_chars(digits, digits + sizeof digits, number.Number,
                                   std::chars_format::scientific, 16)
                         .ptr;
    text.assign(digits, end);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

// ------------------------------------------------------------------ reader

LevelReader::LevelReader(std::string plainText) : text_(std::move(plainText)) {
    // Lines end at CR LF, a lone CR or a lone LF; the rest after the last end is a line.
    std::size_t start = 0;
    const std::size_t n = text_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text_[i];
        if (c != '\r' && c != '\n') continue;
        // Offsets are stored rather than views, so the table stays right when a reader is moved
        // into place, as the loader does.
        lines_.push_back({start, i - start});
        // Without this skip, a CR LF pair would add an empty line after every real one.
        if (c == '\r' && i + 1 < n && text_[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines_.push_back({start, n - start});
    // The extra last slot is 0, so CharsLeft can still look up next_ once every line has been
    // begun.
    charsFrom_.assign(lines_.size() + 1, 0);
    // Sums from the back, one character added per line for its end: sizes 3, 0 and 2 give 8, 4, 3,
    // 0.
    for (std::size_t i = lines_.size(); i-- > 0;)
        charsFrom_[i] = charsFrom_[i + 1] + lines_[i].size + 1;
}

void LevelReader::Rewind() {
    next_ = 0;
    open_ = false;
    pos_ = 0;
    lineCount_ = 1;
}

// Moves next_ past the line it returns, so the line in reading is next_ - 1 from here on. Setting
// open_ is left to the caller.
std::string_view LevelReader::TakeLine() {
    if (next_ >= lines_.size()) ThrowPastEnd();
    pos_ = 0;
    return LineText(next_++);
}

std::string_view LevelReader::ReadRawLine() {
    // When the last item used up its line, open_ is already false and a new line is taken instead
    // of an empty rest.
    if (open_) {
        open_ = false;
        return LineText(next_ - 1).substr(pos_);
    }
    return TakeLine();
}

std::string_view LevelReader::ReadParsedLine() {
    for (;;) {
        const std::string_view line = ReadRawLine();
        if (!line.empty() && line[0] == ':') continue;
        ++lineCount_;
        return line;
    }
}

// A line stays open while a comma follows the item just read, so "1,2," gives three items, the
// last one empty. A blank line gives one empty item.
LevelReader::RawItem LevelReader::NextItem() {
    if (!open_) {
        TakeLine();
        open_ = true;
    }
    const std::string_view s = LineText(next_ - 1);
    while (pos_ < s.size() && IsBlank(s[pos_])) ++pos_;
    RawItem item;
    if (pos_ >= s.size()) {  // a blank line, or nothing after the last comma
        open_ = false;
        return item;
    }
    std::size_t end;
    if (s[pos_] == '"') {
        item.quoted = true;
        std::size_t close = s.find('"', pos_ + 1);
        // With no closing quote the rest of the line is the text, commas included.
        if (close == std::string_view::npos) {
            item.text = s.substr(pos_ + 1);
            open_ = false;
            return item;
        }
        item.text = s.substr(pos_ + 1, close - pos_ - 1);
        // The search starts after the closing quote, so commas inside the text do not split it,
        // and anything between the quote and the next comma is dropped.
        end = s.find(',', close + 1);
    } else {
        end = s.find(',', pos_);
        item.text = TrimmedView(s.substr(pos_, end == std::string_view::npos ? end : end - pos_));
    }
    if (end == std::string_view::npos) {
        open_ = false;
    } else {
        pos_ = end + 1;
    }
    return item;
}

double LevelReader::NextNumber() {
    RawItem item = NextItem();
    // An empty item counts as 0. Quotes are not looked at here, so a quoted "5" still gives 5.
    if (item.text.empty()) return 0;
    if (IsTrueItem(item.text)) return -1;
    if (IsFalseItem(item.text)) return 0;
    double v = 0;
    if (!ParseItemNumber(item.text, v)) ThrowTypeMismatch();
    return v;
}

float LevelReader::ReadSingle() {
    return ToSingle(NextNumber());
}

int16_t LevelReader::ReadInt16() {
    return RoundToInt16(NextNumber());
}
int32_t LevelReader::ReadInt32() {
    return RoundToInt32(NextNumber());
}
bool LevelReader::ReadBoolean() {
    return NextNumber() != 0;
}
std::string LevelReader::ReadText() {
    return std::string(NextItem().text);
}

Variant LevelReader::ReadKindItem() {
    RawItem item = NextItem();
    // Quotes are tested first: a quoted "7" or "#TRUE#" stays a text, and a quoted empty item is
    // an empty text rather than an empty variable.
    if (item.quoted) return Variant(std::string(item.text));
    if (item.text.empty()) return {};
    if (IsTrueItem(item.text)) return Variant::Boolean(true);
    if (IsFalseItem(item.text)) return Variant::Boolean(false);
    Variant number;
    if (!ReadKindedNumber(item.text, number)) ThrowTypeMismatch();
    return number;
}

// ------------------------------------------------------------------ writer

namespace {
// A text item ends at its next double quote and the line at its end, so neither may be
// written inside one; the apostrophe and the blank keep the rest of the record in place.
std::string QuotedItem(const std::string& v) {
    // The replacement is one for one and is not undone on reading: a double quote comes back as an
    // apostrophe, and CR LF as two blanks.
    std::string out = "\"";
    for (char c : v) {
        if (c == '"')
            out += '\'';
        else if (c == '\r' || c == '\n')
            out += ' ';
        else
            out += c;
    }
    return out + '"';
}
}  // namespace

void LevelWriter::NumberLine(int32_t value) {
    text_ += NumberText(static_cast<long long>(value));
    text_ += " \r\n";
}

void LevelWriter::RawLine(std::string_view line) {
    text_ += line;
    text_ += "\r\n";
}

void LevelWriter::Put(int16_t v, bool first) {
    Separate(first);
    text_ += std::to_string(v);
}
void LevelWriter::Put(int32_t v, bool first) {
    Separate(first);
    text_ += std::to_string(v);
}
// A whole single gets no ".0" here, so ReadKindItem would take it for an integer; ByKind is the
// form that keeps the kind.
void LevelWriter::Put(float v, bool first) {
    Separate(first);
    text_ += LevelNumberText(v);
}
void LevelWriter::Put(double v, bool first) {
    Separate(first);
    text_ += LevelNumberText(v);
}
void LevelWriter::Put(bool v, bool first) {
    Separate(first);
    text_ += v ? "#TRUE#" : "#FALSE#";
}
void LevelWriter::Put(const std::string& v, bool first) {
    Separate(first);
    text_ += QuotedItem(v);
}
void LevelWriter::Put(const Variant& v, bool first) {
    // An empty variable stays an empty item, so that it loads back empty.
    switch (v.Kind) {
        case VariantKind::Empty:
            // The comma is still due, or later items would move up one column: 1, empty, 2 is
            // written "1,,2".
            Separate(first);
            break;
        case VariantKind::Text:
            Put(v.Text, first);
            break;
        case VariantKind::Boolean:
            Put(v.Number != 0, first);
            break;
        case VariantKind::Single:
            Put(static_cast<float>(v.Number), first);
            break;
        case VariantKind::Integer:
        case VariantKind::Double:
            Put(v.Number, first);
            break;
    }
}

void LevelWriter::Put(const ByKind& v, bool first) {
    // Texts, Booleans and empty values already show their kind in the plain form.
    if (!v.value.IsNumber() || v.value.Kind == VariantKind::Boolean) {
        Put(v.value, first);
        return;
    }
    Separate(first);
    text_ += KindedNumberText(v.value);
}

}  // namespace vorrik
