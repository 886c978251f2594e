/*
 * Converts between single-byte code page 1253 text and Unicode, in both directions, and answers
 * the case of single bytes. Bytes become code points through a 64-entry table for 0x80..0xBF and a
 * fixed offset for 0xC0 and above. Code points are turned back into bytes by the same rules run in
 * reverse. UTF-8 input goes through DecodeUtf8 first, and TypedTextToCp1253 also folds in
 * look-alike characters and letter-plus-mark pairs before it maps anything. The case tables are
 * built at compile time by CaseMaps' constructor.
 */
#include "platform/text/Cp1253.h"

#include <vector>

namespace platform {
namespace {

// Returned for the bytes the code page leaves undefined. UnicodeToCp1253's table scan refuses this
// value, so it never maps back to a byte.
constexpr char32_t kUndefined = 0xFFFD;

// 0x80..0xBF; 0xC0..0xFE follow the Greek block (U+0390 + byte - 0xC0), 0xD2 and 0xFF undefined.
constexpr char32_t kHigh[64] = {
    0x20AC, kUndefined, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    kUndefined, 0x2030, kUndefined, 0x2039, kUndefined, kUndefined, kUndefined, kUndefined, // 88
    kUndefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    kUndefined, 0x2122, kUndefined, 0x203A, kUndefined, kUndefined, kUndefined, kUndefined, // 98
    0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, kUndefined, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F, // B8
};

// Writes 1 to 4 bytes, chosen by the size of the code point. For example, 0x20AC is below 0x10000,
// so it becomes 0xE2, 0x82, 0xAC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

// Works in three ranges: ASCII passes through, 0x80..0xBF comes from kHigh, and the rest is offset
// from 0x0390. For example, 0xC1 gives 0x0391.
char32_t Cp1253ToUnicode(uint8_t byte) {
    if (byte < 0x80)
        return byte;
    if (byte < 0xC0)
        return kHigh[byte - 0x80];
    if (byte == 0xD2 || byte == 0xFF)
        return kUndefined;
    return 0x0390 + (byte - 0xC0);
}

// Runs Cp1253ToUnicode in reverse. 0x03A2 is excluded because its offset would land on 0xD2, which
// is an undefined byte. Anything outside the Greek block falls to a linear scan of kHigh.
int UnicodeToCp1253(char32_t cp) {
    if (cp < 0x80)
        return static_cast<int>(cp);
    if (cp >= 0x0390 && cp <= 0x03CE && cp != 0x03A2)
        return static_cast<int>(0xC0 + (cp - 0x0390));
    for (int i = 0; i < 64; ++i)
        if (kHigh[i] == cp && cp != kUndefined)
            return 0x80 + i;
    return -1;
}

std::string Cp1253ToUtf8(std::string_view text) {
    std::string out;
    // This is only a size hint: a byte from kHigh or kUndefined expands to three UTF-8 bytes, and
    // the string grows past the reserve when needed.
    out.reserve(text.size() * 2);
    for (char c : text)
        AppendUtf8(out, Cp1253ToUnicode(static_cast<uint8_t>(c)));
    return out;
}

namespace {

// A four-byte sequence decodes to at most 0x1FFFFF, so this marker cannot collide with a decoded
// code point.
constexpr char32_t kMalformed = 0xFFFFFFFFu;

// The code points of the UTF-8 text; kMalformed for each byte that does not
// start a well-formed sequence.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<uint8_t>(text[i]);
        char32_t cp = 0;
        size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            len = 4;
        } else {
            out.push_back(kMalformed);
            ++i;
            continue;
        }
        // A lead byte whose sequence is truncated, or has a bad continuation byte, yields one
        // kMalformed. Decoding then resumes at the very next byte, so a broken three-byte sequence
        // can produce several kMalformed entries.
        bool ok = i + len <= text.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const auto c = static_cast<uint8_t>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(kMalformed);
            ++i;
            continue;
        }
        i += len;
        out.push_back(cp);
    }
    return out;
}

constexpr char32_t kCombiningAcute = 0x0301, kCombiningDiaeresis = 0x0308;
constexpr char32_t kCombiningToneMark = 0x0341, kCombiningDialytikaTonos = 0x0344;

// A letter and the combining mark typed after it, as one letter.
constexpr struct {
    char32_t base, mark, letter;
} kCompositions[] = {
    {0x03B1, kCombiningAcute, 0x03AC}, {0x03B5, kCombiningAcute, 0x03AD}, {0x03B7, kCombiningAcute, 0x03AE},
    {0x03B9, kCombiningAcute, 0x03AF}, {0x03BF, kCombiningAcute, 0x03CC}, {0x03C5, kCombiningAcute, 0x03CD},
    {0x03C9, kCombiningAcute, 0x03CE}, {0x0391, kCombiningAcute, 0x0386}, {0x0395, kCombiningAcute, 0x0388},
    {0x0397, kCombiningAcute, 0x0389}, {0x0399, kCombiningAcute, 0x038A}, {0x039F, kCombiningAcute, 0x038C},
    {0x03A5, kCombiningAcute, 0x038E}, {0x03A9, kCombiningAcute, 0x038F}, {0x03B9, kCombiningDiaeresis, 0x03CA},
    {0x03C5, kCombiningDiaeresis, 0x03CB}, {0x0399, kCombiningDiaeresis, 0x03AA},
    {0x03A5, kCombiningDiaeresis, 0x03AB}, {0x03CA, kCombiningAcute, 0x0390}, {0x03CB, kCombiningAcute, 0x03B0},
    {0x03AF, kCombiningDiaeresis, 0x0390}, {0x03CD, kCombiningDiaeresis, 0x03B0},
    {0x03B9, kCombiningDialytikaTonos, 0x0390}, {0x03C5, kCombiningDialytikaTonos, 0x03B0},
};

// Characters that stand for one of the code page's: the Greek Extended
// letters with oxia, the Greek question mark and the ano teleia.
constexpr struct {
    char32_t from, to;
} kEquivalents[] = {
    {0x1F71, 0x03AC}, {0x1F73, 0x03AD}, {0x1F75, 0x03AE}, {0x1F77, 0x03AF}, {0x1F79, 0x03CC},
    {0x1F7B, 0x03CD}, {0x1F7D, 0x03CE}, {0x1FBB, 0x0386}, {0x1FC9, 0x0388}, {0x1FCB, 0x0389},
    {0x1FDB, 0x038A}, {0x1FF9, 0x038C}, {0x1FEB, 0x038E}, {0x1FFB, 0x038F}, {0x1FD3, 0x0390},
    {0x1FE3, 0x03B0}, {0x037E, 0x003B}, {0x0387, 0x00B7},
};

bool IsCombiningMark(char32_t cp) { return cp >= 0x0300 && cp <= 0x036F; }

} // namespace

std::string Utf8ToCp1253(std::string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : DecodeUtf8(text)) {
        // Every decoded character yields exactly one output byte, so the output length equals the
        // number of code points.
        const int mapped = cp == kMalformed ? -1 : UnicodeToCp1253(cp);
        out += mapped < 0 ? replacement : static_cast<char>(mapped);
    }
    return out;
}

// Builds the composed characters first and maps them to bytes afterwards. For example, U+03B9,
// U+0308, U+0301 first joins into U+03CA, then into U+0390, and comes out as the single entry
// 0xC0.
std::vector<int> TypedTextToCp1253(std::string_view text) {
    std::vector<char32_t> chars;
    for (char32_t cp : DecodeUtf8(text)) {
        // No entry's target is another entry's source, so at most one replacement applies even
        // though the loop does not stop early.
        for (const auto& e : kEquivalents)
            if (e.from == cp)
                cp = e.to;
        if (cp == kCombiningToneMark) // the acute's canonical equivalent
            cp = kCombiningAcute;
        // A mark at the very start of the text, or one that has no composition with the character
        // before it, is kept as it is. It then maps to -1, because no byte of the code page is a
        // combining mark.
        if (IsCombiningMark(cp) && !chars.empty()) {
            bool joined = false;
            for (const auto& c : kCompositions)
                if (c.base == chars.back() && c.mark == cp) {
                    // The previous character is overwritten in place, so a letter that was already
                    // composed can take a second mark.
                    chars.back() = c.letter;
                    joined = true;
                    break;
                }
            if (joined)
                continue;
        }
        chars.push_back(cp);
    }
    std::vector<int> out;
    out.reserve(chars.size());
    for (char32_t cp : chars)
        out.push_back(cp == kMalformed ? -1 : UnicodeToCp1253(cp));
    return out;
}

} // namespace platform

namespace platform {
namespace {

// Each array is indexed by byte - 0x80 and holds the other case of that byte, or 0 for none. Zero
// works as the marker because every real entry is at least 0x80.
struct CaseMaps {
    uint8_t upper[128] = {};
    uint8_t lower[128] = {};

    // Records the pairing in both directions, so each call fills one upper entry and one lower
    // entry.
    constexpr void Pair(int capital, int small) {
        lower[capital - 0x80] = static_cast<uint8_t>(small);
        upper[small - 0x80] = static_cast<uint8_t>(capital);
    }

    constexpr CaseMaps() {
        // The capitals Alpha to Omega lie 0x20 below their small letters; 0xD2 is
        // unassigned, so final sigma (0xF2) has no capital of its own.
        for (int c = 0xC1; c <= 0xDB; ++c)
            if (c != 0xD2)
                Pair(c, c + 0x20);
        // The accented capitals sit apart from their small letters.
        Pair(0xA2, 0xDC);
        Pair(0xB8, 0xDD);
        Pair(0xB9, 0xDE);
        Pair(0xBA, 0xDF);
        Pair(0xBC, 0xFC);
        Pair(0xBE, 0xFD);
        Pair(0xBF, 0xFE);
    }
};

// Evaluated at compile time, so no initialisation order applies at run time.
constexpr CaseMaps kCaseMaps;

} // namespace

uint8_t Cp1253ToUpper(uint8_t byte) {
    if (byte < 0x80)
        return byte >= 'a' && byte <= 'z' ? static_cast<uint8_t>(byte - 0x20) : byte;
    // A byte with a zero entry keeps its own value.
    const uint8_t other = kCaseMaps.upper[byte - 0x80];
    return other != 0 ? other : byte;
}

uint8_t Cp1253ToLower(uint8_t byte) {
    if (byte < 0x80)
        return byte >= 'A' && byte <= 'Z' ? static_cast<uint8_t>(byte + 0x20) : byte;
    const uint8_t other = kCaseMaps.lower[byte - 0x80];
    return other != 0 ? other : byte;
}

const uint8_t* Cp1253UpperMap() { return kCaseMaps.upper; }
const uint8_t* Cp1253LowerMap() { return kCaseMaps.lower; }

} // namespace platform
