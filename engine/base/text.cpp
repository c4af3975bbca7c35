/*
 * Converts between Windows-1252 and UTF-8 and trims, changes case, compares and cuts text byte by
 * byte. Both conversions share the kHigh table, read forwards by CodePointOf and searched
 * backwards by Utf8ToWin1252. Case changes and caseless comparisons rest on UpperByte and
 * LowerByte, so they don't depend on the locale. The functions keep no state between calls, except
 * for the constant table that UCase builds once.
 */
#include "engine/base/text.h"

#include <array>

namespace vorrik {
namespace {
// Code points of bytes 0x80..0x9F; 0 marks the five bytes Windows-1252 leaves undefined,
// which are carried over as the C1 control of the same number.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Outside 0x80..0x9F a byte is its own code point; inside, byte 0x80 gives 0x20AC.
char32_t CodePointOf(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] != 0) return kHigh[c - 0x80];
    return c;
}

// Three bytes are enough, because CodePointOf returns nothing above 0x2122. For example, 0x20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

unsigned char UpperByte(unsigned char c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // 0xF7 is the division sign, not a letter; LowerByte leaves out its counterpart 0xD7, the
    // multiplication sign, likewise.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0x9A || c == 0x9C || c == 0x9E) return c - 16;  // š œ ž
    if (c == 0xFF) return 0x9F;                              // ÿ
    return c;
}

unsigned char LowerByte(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x8A || c == 0x8C || c == 0x8E) return c + 16;
    if (c == 0x9F) return 0xFF;
    return c;
}
}  // namespace

std::string Win1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) AppendUtf8(out, CodePointOf(c));
    return out;
}

std::string Utf8ToWin1252(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = text[i];
        char32_t cp;
        std::size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            out += '?';
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text gives one "?" for all its remaining bytes.
        if (i + len > text.size()) {
            out += '?';
            break;
        }
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) {
            unsigned char cc = text[i + k];
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // After a bad continuation byte only the lead byte is skipped, so the bytes behind it are
        // read afresh: C3 41 gives "?A".
        i += ok ? len : 1;
        if (!ok) {
            out += '?';
            continue;
        }
        // Code points 0x80 to 0x9F must go through the table: byte 0x80 means 0x20AC, so code
        // point 0x80 becomes "?", while 0x81 maps back to byte 0x81.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        for (int k = 0; k < 32; ++k) {
            if ((kHigh[k] != 0 && kHigh[k] == cp) || (kHigh[k] == 0 && cp == 0x80u + k)) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        }
        out += mapped;
    }
    return out;
}

std::string LTrim(std::string_view text) {
    std::size_t b = 0;
    while (b < text.size() && IsBlank(text[b])) ++b;
    return std::string(text.substr(b));
}

std::string RTrim(std::string_view text) {
    std::size_t e = text.size();
    while (e > 0 && IsBlank(text[e - 1])) --e;
    return std::string(text.substr(0, e));
}

std::string Trim(std::string_view text) {
    return std::string(TrimmedView(text));
}

// The result points into the caller's text and is valid only as long as that is. In a text of
// blanks alone the first loop reaches e, the second stops at once, and the view is empty.
std::string_view TrimmedView(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::string TrimBlanks(std::string_view text) {
    return std::string(TrimmedBlanksView(text));
}

std::string_view TrimmedBlanksView(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    return text.substr(b, e - b);
}

std::string UCase(std::string_view text) {
    // UpperByte of every byte, looked up.
    static const auto kUpper = [] {
        // Built on the first call only; later calls cost one lookup per byte.
        std::array<char, 256> upper{};
        for (int c = 0; c < 256; ++c)
            upper[static_cast<std::size_t>(c)] =
                static_cast<char>(UpperByte(static_cast<unsigned char>(c)));
        return upper;
    }();
    std::string out(text);
    for (char& c : out) c = kUpper[static_cast<unsigned char>(c)];
    return out;
}

std::string LCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(LowerByte(static_cast<unsigned char>(c)));
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperByte(a[i]) != UpperByte(b[i])) return false;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length test comes first, so a text shorter than the prefix fails; an empty prefix
    // matches any text.
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    // Without this test the unsigned subtraction below would wrap round for a suffix longer than
    // the text.
    return text.size() >= suffix.size() &&
           EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            lines.emplace_back(bytes.substr(start, i - start));
            // Steps over the LF of a CRLF pair, which would otherwise end a second, empty line.
            // "a", CRLF, CRLF, "b" gives "a", "" and "b".
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    // A text that ends with a line break gets no extra empty line.
    if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
    return lines;
}

std::string Mid(std::string_view text, long start, long length) {
    // A start below 1 moves to 1 without shortening the length: start -1 with length 2 on "abc"
    // gives "ab".
    if (start < 1) start = 1;
    auto from = static_cast<std::size_t>(start - 1);
    if (from >= text.size()) return {};
    // A negative length, the default, takes everything from the start onwards; a length past the
    // end is cut by substr.
    if (length < 0) return std::string(text.substr(from));
    return std::string(text.substr(from, static_cast<std::size_t>(length)));
}

}  // namespace vorrik
