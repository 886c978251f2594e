#include "foundation/VZCTextFolder.h"

#include "foundation/VZCLanguage.h"

#include <climits>
#include <cstring>
#include <initializer_list>
#include <new>

namespace {

// Accent pairs (letter of code page 1252, base letter) of the languages.
// The default pairs: every accented letter becomes its base letter.
constexpr char kDefaultPairs[] =
    "\xC4" "A" "\xC5" "A" "\xC0" "A" "\xC3" "A" "\xC2" "A" "\xC1" "A"
    "\xC7" "C"
    "\xC9" "E" "\xCA" "E" "\xCB" "E" "\xC8" "E"
    "\xCD" "I" "\xCE" "I" "\xCF" "I" "\xCC" "I"
    "\xD1" "N"
    "\xD6" "O" "\xD5" "O" "\xD3" "O" "\xD4" "O" "\xD2" "O"
    "\xDC" "U" "\xDA" "U" "\xDB" "U" "\xD9" "U"
    "\xE1" "a" "\xE0" "a" "\xE2" "a" "\xE4" "a" "\xE3" "a" "\xE5" "a"
    "\xE7" "c"
    "\xE9" "e" "\xE8" "e" "\xEA" "e" "\xEB" "e"
    "\xED" "i" "\xEC" "i" "\xEE" "i" "\xEF" "i"
    "\xF1" "n"
    "\xF3" "o" "\xF2" "o" "\xF4" "o" "\xF6" "o" "\xF5" "o"
    "\xFA" "u" "\xF9" "u" "\xFB" "u" "\xFC" "u"
    "\xFF" "y";
// Spanish: the default pairs, but the n with tilde stays a letter of its own.
constexpr char kPairsA[] =
    "\xC4" "A" "\xC5" "A" "\xC0" "A" "\xC3" "A" "\xC2" "A" "\xC1" "A"
    "\xC7" "C"
    "\xC9" "E" "\xCA" "E" "\xCB" "E" "\xC8" "E"
    "\xCD" "I" "\xCE" "I" "\xCF" "I" "\xCC" "I"
    "\xD6" "O" "\xD5" "O" "\xD3" "O" "\xD4" "O" "\xD2" "O"
    "\xDC" "U" "\xDA" "U" "\xDB" "U" "\xD9" "U"
    "\xE1" "a" "\xE0" "a" "\xE2" "a" "\xE4" "a" "\xE3" "a" "\xE5" "a"
    "\xE7" "c"
    "\xE9" "e" "\xE8" "e" "\xEA" "e" "\xEB" "e"
    "\xED" "i" "\xEC" "i" "\xEE" "i" "\xEF" "i"
    "\xF3" "o" "\xF2" "o" "\xF4" "o" "\xF6" "o" "\xF5" "o"
    "\xFA" "u" "\xF9" "u" "\xFB" "u" "\xFC" "u"
    "\xFF" "y";
// Finnish and Swedish: a with diaeresis or ring and o with diaeresis stay letters of their own.
constexpr char kPairsB[] =
    "\xC0" "A" "\xC3" "A" "\xC2" "A" "\xC1" "A"
    "\xC7" "C"
    "\xD0" "D"
    "\xC9" "E" "\xCA" "E" "\xCB" "E" "\xC8" "E"
    "\xCD" "I" "\xCE" "I" "\xCF" "I" "\xCC" "I"
    "\xD1" "N"
    "\xD5" "O" "\xD3" "O" "\xD4" "O" "\xD2" "O" "\xD8" "O"
    "\x8A" "S"
    "\xDC" "U" "\xDA" "U" "\xDB" "U" "\xD9" "U"
    "\xDD" "Y" "\x9F" "Y"
    "\xE1" "a" "\xE0" "a" "\xE2" "a" "\xE3" "a"
    "\xE7" "c"
    "\xF0" "d"
    "\xE9" "e" "\xE8" "e" "\xEA" "e" "\xEB" "e"
    "\xED" "i" "\xEC" "i" "\xEE" "i" "\xEF" "i"
    "\xF1" "n"
    "\xF3" "o" "\xF2" "o" "\xF4" "o" "\xF5" "o" "\xF8" "o"
    "\x9A" "s"
    "\xFA" "u" "\xF9" "u" "\xFB" "u" "\xFC" "u"
    "\xFD" "y" "\xFF" "y";
// Norwegian.
constexpr char kPairsC[] =
    "\xC5" "A" "\xC0" "A" "\xC3" "A" "\xC1" "A"
    "\xC7" "C"
    "\xC9" "E" "\xCA" "E" "\xCB" "E" "\xC8" "E"
    "\xCD" "I" "\xCE" "I" "\xCF" "I" "\xCC" "I"
    "\xD1" "N"
    "\xD5" "O" "\xD3" "O" "\xD4" "O" "\xD2" "O"
    "\xDA" "U" "\xDB" "U" "\xD9" "U"
    "\xE1" "a" "\xE0" "a" "\xE2" "a" "\xE3" "a"
    "\xE7" "c"
    "\xE9" "e" "\xE8" "e" "\xEA" "e" "\xEB" "e"
    "\xED" "i" "\xEC" "i" "\xEE" "i" "\xEF" "i"
    "\xF1" "n"
    "\xF3" "o" "\xF2" "o" "\xF4" "o" "\xF5" "o"
    "\xFA" "u" "\xF9" "u" "\xFB" "u";
// Danish.
constexpr char kPairsD[] =
    "\xC2" "A" "\xC4" "A" "\xC0" "A" "\xC1" "A"
    "\xC7" "C"
    "\xC9" "E" "\xCA" "E" "\xCB" "E" "\xC8" "E"
    "\xCD" "I" "\xCE" "I" "\xCF" "I" "\xCC" "I"
    "\xD1" "N"
    "\xD6" "O" "\xD3" "O" "\xD4" "O" "\xD2" "O"
    "\xDC" "U" "\xDA" "U" "\xDB" "U" "\xD9" "U"
    "\xE1" "a" "\xE0" "a" "\xE2" "a" "\xE4" "a"
    "\xE7" "c"
    "\xE9" "e" "\xE8" "e" "\xEA" "e" "\xEB" "e"
    "\xED" "i" "\xEC" "i" "\xEE" "i" "\xEF" "i"
    "\xF1" "n"
    "\xF3" "o" "\xF2" "o" "\xF4" "o" "\xF6" "o"
    "\xFA" "u" "\xF9" "u" "\xFB" "u" "\xFC" "u"
    "\xFF" "y";
// Turkish.
constexpr char kPairsE[] =
    "\xC4" "A" "\xC5" "A" "\xC0" "A" "\xC3" "A" "\xC2" "A" "\xC1" "A"
    "\xC9" "E" "\xCA" "E" "\xCB" "E" "\xC8" "E"
    "\xCD" "I" "\xCE" "I" "\xCF" "I" "\xCC" "I"
    "\xD1" "N"
    "\xD5" "O" "\xD3" "O" "\xD4" "O" "\xD2" "O" "\xD8" "O"
    "\x8A" "S"
    "\xDA" "U" "\xDB" "U" "\xD9" "U"
    "\x9F" "Y"
    "\xE1" "a" "\xE0" "a" "\xE2" "a" "\xE4" "a" "\xE3" "a" "\xE5" "a"
    "\xE9" "e" "\xE8" "e" "\xEA" "e" "\xEB" "e"
    "\xED" "i" "\xEC" "i" "\xEE" "i" "\xEF" "i"
    "\xF1" "n"
    "\xF3" "o" "\xF2" "o" "\xF4" "o" "\xF5" "o" "\xF8" "o"
    "\x9A" "s"
    "\xFA" "u" "\xF9" "u" "\xFB" "u"
    "\xFF" "y";
// Welsh: the default pairs, and the accented w and y.
constexpr char kPairsF[] =
    "\xC4" "A" "\xC5" "A" "\xC0" "A" "\xC3" "A" "\xC2" "A" "\xC1" "A"
    "\xC7" "C"
    "\xC9" "E" "\xCA" "E" "\xCB" "E" "\xC8" "E"
    "\xCD" "I" "\xCE" "I" "\xCF" "I" "\xCC" "I"
    "\xD1" "N"
    "\xD6" "O" "\xD5" "O" "\xD3" "O" "\xD4" "O" "\xD2" "O"
    "\xDC" "U" "\xDA" "U" "\xDB" "U" "\xD9" "U"
    "\xE1" "a" "\xE0" "a" "\xE2" "a" "\xE4" "a" "\xE3" "a" "\xE5" "a"
    "\xE7" "c"
    "\xE9" "e" "\xE8" "e" "\xEA" "e" "\xEB" "e"
    "\xED" "i" "\xEC" "i" "\xEE" "i" "\xEF" "i"
    "\xF1" "n"
    "\xF3" "o" "\xF2" "o" "\xF4" "o" "\xF6" "o" "\xF5" "o"
    "\xFA" "u" "\xF9" "u" "\xFB" "u" "\xFC" "u"
    "\xFF" "y"
    "\xA8" "w" "\xAA" "w" "\xB8" "w" "\xBA" "w" "\xBD" "w" "\xBE" "w" "\xD0" "w" "\xF0" "w"
    "\xAC" "y" "\xAF" "y" "\xBC" "y" "\xDE" "y" "\xFE" "y";

// A byte translation with the effect of replacing the pairs one after the
// other: one pass over the text instead of one per pair.
struct PairTable {
    const char* pairs;
    uint8_t map[256];
};

constexpr PairTable MakePairTable(const char* pairs) {
    PairTable table{pairs, {}};
    for (int b = 0; b < 256; ++b)
        table.map[b] = static_cast<uint8_t>(b);
    for (const char* pair = pairs; pair[0] != 0 && pair[1] != 0; pair += 2)
        for (int b = 0; b < 256; ++b)
            if (table.map[b] == static_cast<uint8_t>(pair[0]))
                table.map[b] = static_cast<uint8_t>(pair[1]);
    return table;
}

constexpr PairTable kPairTables[] = {
    MakePairTable(kDefaultPairs), MakePairTable(kPairsA), MakePairTable(kPairsB), MakePairTable(kPairsC),
    MakePairTable(kPairsD),       MakePairTable(kPairsE), MakePairTable(kPairsF),
};

const PairTable* FindPairTable(const char* pairs) {
    for (const PairTable& table : kPairTables)
        if (table.pairs == pairs)
            return &table;
    return nullptr;
}

int32_t ClampLength(size_t length) { return length > INT32_MAX - 16 ? INT32_MAX - 16 : static_cast<int32_t>(length); }

bool IsDigit(uint8_t b) { return b >= '0' && b <= '9'; }

// Compares the digit runs at p and q as numbers of any length: leading zeros
// skipped, then the longer number is the larger, then the first differing
// digit decides. Answers <0, 0 or >0 and the two run lengths.
int CompareDigitRuns(const uint8_t* p, const uint8_t* q, int32_t& pRun, int32_t& qRun) {
    pRun = qRun = 0;
    while (IsDigit(p[pRun]))
        ++pRun;
    while (IsDigit(q[qRun]))
        ++qRun;
    int32_t pz = 0, qz = 0;
    while (pz < pRun - 1 && p[pz] == '0')
        ++pz;
    while (qz < qRun - 1 && q[qz] == '0')
        ++qz;
    const int32_t pDigits = pRun - pz, qDigits = qRun - qz;
    if (pDigits != qDigits)
        return pDigits < qDigits ? -1 : 1;
    const int c = std::memcmp(p + pz, q + qz, static_cast<size_t>(pDigits));
    return c;
}

int32_t Signed(bool less, int32_t n) { return less ? -n : n; }

// At two digits: their runs compared as numbers. When they differ the
// answer decides; when they are equal, both texts move past them and the
// position counts the first run.
int StepDigitRuns(const uint8_t*& p, const uint8_t*& q, int32_t& n) {
    int32_t pRun = 0, qRun = 0;
    const int c = CompareDigitRuns(p, q, pRun, qRun);
    if (c != 0)
        return c;
    p += pRun;
    q += qRun;
    n = n > INT32_MAX - pRun ? INT32_MAX : n + pRun;
    return 0;
}

// The comparison of two folded texts. Weights decide; bytes of equal non-zero
// weight are remembered (the first difference breaks a tie) or, in the German
// form, decide at once; digit runs of weight 0 compare as numbers before
// anything else, so that the order stays transitive (item19 < item20 < item100).
// Without ties, texts whose weights agree all along are equal.
int32_t CompareForms(const char* a, const char* b, int32_t limit, bool german, bool ties = true) {
    auto p = reinterpret_cast<const uint8_t*>(a);
    auto q = reinterpret_cast<const uint8_t*>(b);
    const uint8_t* weights = SortWeights();
    int32_t n = 1;
    int d = 0;
    int64_t used = 0;
    while (*p != 0) {
        // Texts that agree as far as the limit lets them be compared are
        // ordered by the first byte difference only, whichever comes first.
        if (limit > 0 && used++ >= limit)
            return d > 0 ? n : d < 0 ? -n : 0;
        // Equal bytes other than digits have equal weights and change nothing.
        if (*p == *q && !IsDigit(*p)) {
            ++p, ++q;
            n = n < INT32_MAX ? n + 1 : n;
            continue;
        }
        const uint8_t w1 = weights[*p];
        const uint8_t w2 = weights[*q];
        if (w1 == 0 && w2 == 0 && IsDigit(*p) && IsDigit(*q)) {
            if (const int c = StepDigitRuns(p, q, n))
                return Signed(c < 0, n);
            continue;
        }
        if (!german && *p == *q) {
            ++p, ++q;
            n = n < INT32_MAX ? n + 1 : n;
            continue;
        }
        if (w1 != w2)
            return Signed(w1 < w2, n);
        if (*p != *q) {
            if (w1 == 0 || german)
                return Signed(*p < *q, n);
            if (d == 0)
                d = *p - *q;
        }
        ++p, ++q;
        n = n < INT32_MAX ? n + 1 : n;
    }
    if (*q != 0)
        return -n;
    if (!ties)
        return 0;
    return d > 0 ? n : d < 0 ? -n : 0;
}

// Marks the German passes remove besides the blank, the hyphen and (in the
// first pass) the digits.
constexpr char kGermanMarks[] = " -!@#$%^&*()_+[]{};:'<>.?/\\";

// The fold of the German passes: marks (and, when asked, digits) removed,
// lower-cased, accents folded, ligatures and sharp s expanded.
void FoldGerman(VZCTextFolder& folder, bool removeDigits) {
    folder.Prepare();
    folder.RemoveChars(removeDigits ? "0123456789 -!@#$%^&*()_+[]{};:'<>.?/\\" : kGermanMarks);
    folder.LowerAll();
    folder.AccentFold(nullptr);
    folder.Expand('\xDF', "ss");
    folder.Expand('\x8C', "OE");
    folder.Expand('\x9C', "oe");
    folder.Expand('\xE6', "ae");
    folder.Expand('\xC6', "AE");
    folder.ReplacePairs(", ");
}

// The pass that keeps case and accents.
void FoldGermanKeepingCase(VZCTextFolder& folder) {
    folder.Prepare();
    folder.RemoveChars(kGermanMarks);
    folder.Expand('\xDF', "\xDF\xDF");
    folder.Expand('\x8C', "OE");
    folder.Expand('\x9C', "oe");
    folder.Expand('\xE6', "ae");
    folder.Expand('\xC6', "AE");
}

} // namespace

// ---- VZCTextFolder ----------------------------------------------------------------
VZCTextFolder::VZCTextFolder(const VZCStringView& text) : VZCString(text) { Prepare(); }

VZCTextFolder::~VZCTextFolder() { delete[] m_Work; }

void VZCTextFolder::ReplaceWork(char* block, int32_t capacity) {
    delete[] m_Work;
    m_Work = block;
    m_Capacity = block ? capacity : 0;
}

void VZCTextFolder::Prepare() {
    const int32_t length = ClampLength(static_cast<size_t>(Length()));
    const int32_t capacity = length + 10;
    char* block = new (std::nothrow) char[static_cast<size_t>(capacity)];
    if (block != nullptr) {
        std::memcpy(block, Text(), static_cast<size_t>(length));
        block[length] = 0;
    }
    ReplaceWork(block, capacity);
}

void VZCTextFolder::ReplacePairs(const char* pairs) {
    if (m_Work == nullptr || pairs == nullptr)
        return;
    for (const char* pair = pairs; pair[0] != 0 && pair[1] != 0; pair += 2)
        for (char* p = m_Work; *p != 0; ++p)
            if (*p == pair[0])
                *p = pair[1];
}

void VZCTextFolder::AccentFold(const char* pairs) {
    pairs = pairs ? pairs : kDefaultPairs;
    const PairTable* table = FindPairTable(pairs);
    if (table == nullptr) {
        ReplacePairs(pairs);
        return;
    }
    if (m_Work == nullptr)
        return;
    for (char* p = m_Work; *p != 0; ++p)
        *p = static_cast<char>(table->map[static_cast<uint8_t>(*p)]);
}

void VZCTextFolder::RemoveChars(const char* chars) {
    if (m_Work == nullptr || chars == nullptr)
        return;
    char* out = m_Work;
    for (const char* p = m_Work; *p != 0; ++p)
        if (std::strchr(chars, *p) == nullptr)
            *out++ = *p;
    *out = 0;
}

void VZCTextFolder::Expand(char byte, const char* replacement) {
    if (m_Work == nullptr || byte == 0 || replacement == nullptr)
        return;
    const size_t length = std::strlen(m_Work);
    const size_t size = std::strlen(replacement);
    size_t count = 0;
    for (size_t i = 0; i < length; ++i)
        count += m_Work[i] == byte;
    if (count == 0)
        return;
    const size_t expanded = length - count + count * size;
    if (expanded > static_cast<size_t>(INT32_MAX - 16))
        return;
    char* block = new (std::nothrow) char[expanded + 2];
    if (block == nullptr)
        return;
    char* out = block;
    for (size_t i = 0; i < length; ++i) {
        if (m_Work[i] == byte) {
            std::memcpy(out, replacement, size);
            out += size;
        } else {
            *out++ = m_Work[i];
        }
    }
    *out = 0;
    ReplaceWork(block, static_cast<int32_t>(expanded + 2));
}

void VZCTextFolder::Digraph(char byte, const char* letters) {
    if (m_Work == nullptr || byte == 0 || letters == nullptr)
        return;
    const size_t size = std::strlen(letters);
    if (size < 2)
        return;
    // Searched from the start again after every change: each change shortens
    // the text, so the search ends.
    for (VZCStringRef at = FindText(VZCStringRef(m_Work), letters); at.IsValid();
         at = FindText(VZCStringRef(m_Work), letters)) {
        char* p = m_Work + (at.Get() - m_Work);
        *p = byte;
        std::memmove(p + 1, p + size, std::strlen(p + size) + 1);
    }
}

void VZCTextFolder::LowerAll() {
    if (m_Work == nullptr)
        return;
    for (char* p = m_Work; *p != 0; ++p)
        *p = static_cast<char>(ToLowerChar(static_cast<uint8_t>(*p)));
}

void VZCTextFolder::ApplyLanguageRules(int16_t languageId) {
    Prepare();
    switch (languageId) {
    case 1031:
    case kLanguageGreek: break;
    case 1033:
    case 2057:
        AccentFold(nullptr);
        LowerAll();
        Expand('\xDF', "ss");
        Expand('\x9C', "oe");
        Expand('\xE6', "ae");
        RemoveChars("\"");
        ReplacePairs(",\x1F");
        break;
    case 1036:
        AccentFold(nullptr);
        LowerAll();
        Expand('\xDF', "ss");
        Expand('\x9C', "oe");
        Expand('\xE6', "ae");
        RemoveChars("\xAB\xBB\"");
        break;
    case 1034:
        AccentFold(kPairsA);
        LowerAll();
        RemoveChars("\xBF\"");
        Expand('\xDF', "ss");
        Expand('\x9C', "oe");
        Expand('\xE6', "ae");
        break;
    case 1035:
    case 1053:
        AccentFold(kPairsB);
        LowerAll();
        Expand('\x9C', "oe");
        Expand('\xE6', "ae");
        RemoveChars("\"!#$%^&*_+=[];:?<>.");
        ReplacePairs("*,");
        break;
    case 1040:
        AccentFold(nullptr);
        LowerAll();
        RemoveChars("\"!#$%^&*_+-=[];:?<>.'");
        break;
    case 1045:
        LowerAll();
        RemoveChars("\"");
        ReplacePairs("! # $ % ^ & * _ + = [ ] ; : ? < > . ");
        break;
    case 1029:
        LowerAll();
        Digraph('\x80', "ch");
        RemoveChars("\",");
        break;
    case 1038: LowerAll(); break;
    case 1049: RemoveChars("\xAB\xBB"); break;
    case 1046:
        LowerAll();
        AccentFold(nullptr);
        RemoveChars("\"");
        ReplacePairs("- ");
        Expand('\x8C', "OE");
        Expand('\x9C', "oe");
        Expand('\xE6', "ae");
        Expand('\xC6', "AE");
        break;
    case 1043:
        LowerAll();
        AccentFold(nullptr);
        ReplacePairs(", - ( ) : \" ; ' ? ");
        break;
    case 1044:
        LowerAll();
        AccentFold(kPairsC);
        Expand('\xDF', "ss");
        Expand('\x9C', "oe");
        break;
    case 1030:
        AccentFold(kPairsD);
        LowerAll();
        ReplacePairs("*,");
        Expand('\xDF', "ss");
        break;
    case 1060:
        LowerAll();
        ReplacePairs("*,");
        break;
    case 1055:
        LowerAll();
        AccentFold(kPairsE);
        break;
    case 1039:
        LowerAll();
        ReplacePairs("! # $ % ^ & * _ = [ ] ; : ? < > . ");
        break;
    case 9:
        AccentFold(kPairsF);
        LowerAll();
        Expand('\xDF', "ss");
        Expand('\x9C', "oe");
        Expand('\xE6', "ae");
        // Each Welsh unit becomes its first letter.
        for (const char* unit : {"ch", "dd", "ff", "ng", "ll", "ph", "rh", "th"})
            Digraph(unit[0], unit);
        RemoveChars("\"");
        ReplacePairs(",\x1F");
        break;
    default:
        AccentFold(nullptr);
        LowerAll();
        break;
    }
}

int32_t VZCTextFolder::CompareFolded(const VZCTextFolder& other, int32_t limit) const {
    return CompareForms(ComparisonForm(), other.ComparisonForm(), limit, false);
}

int32_t VZCTextFolder::Compare(const VZCStringView& other, int32_t limit) {
    VZCTextFolder folder(other);
    return CompareFull(folder, limit);
}

int32_t VZCTextFolder::CompareDispatch(VZCTextFolder& other, int32_t limit) { return CompareFull(other, limit); }
int32_t VZCTextFolder::CompareFull(VZCTextFolder& other, int32_t limit) { return CompareFolded(other, limit); }
int32_t VZCTextFolder::CompareCollated(VZCTextFolder& other, int32_t limit) { return CompareFolded(other, limit); }

// ---- VZCGermanTextFolder ----------------------------------------------------------
int32_t VZCGermanTextFolder::CompareFolded(const VZCTextFolder& other, int32_t limit) const {
    return CompareForms(ComparisonForm(), other.ComparisonForm(), limit, true);
}

int32_t VZCGermanTextFolder::CompareCollated(VZCTextFolder& other, int32_t limit) {
    FoldGerman(*this, true);
    FoldGerman(other, true);
    const int32_t first = CompareFolded(other, limit);
    if (first != 0)
        return first;
    FoldGerman(*this, false);
    FoldGerman(other, false);
    return CompareFolded(other, limit);
}

int32_t VZCGermanTextFolder::CompareFull(VZCTextFolder& other, int32_t limit) {
    FoldGerman(*this, true);
    FoldGerman(other, true);
    int32_t result = CompareFolded(other, limit);
    if (result != 0)
        return result;
    FoldGermanKeepingCase(*this);
    FoldGermanKeepingCase(other);
    result = CompareFolded(other, limit);
    if (result != 0)
        return result;
    // Still equal: a shorter text sorts after.
    const int32_t mine = Length(), theirs = other.Length();
    if (mine < theirs)
        return mine;
    if (mine > theirs)
        return -theirs;
    return 0;
}

// ---- CompareText ------------------------------------------------------------------
int32_t CompareText(const char* a, const char* b, int32_t limit) {
    a = a ? a : "";
    b = b ? b : "";
    const int16_t language = GetLanguageId();
    int32_t result = 0;
    if (language == 1031) {
        VZCGermanTextFolder first(a), second(b);
        result = first.CompareCollated(second, limit);
    } else if (language == kLanguageGreek) {
        // Greek folds nothing: the texts are their own comparison forms.
        result = CompareForms(a, b, limit, false);
    } else {
        VZCTextFolder first(a), second(b);
        first.ApplyLanguageRules(language);
        second.ApplyLanguageRules(language);
        result = first.CompareFolded(second, limit);
    }
    if (result == 0 && language == 1049) {
        // Texts that differ only by guillemets: the one that opens with one sorts after.
        const bool firstOpens = static_cast<uint8_t>(*a) == 0xAB;
        const bool secondOpens = static_cast<uint8_t>(*b) == 0xAB;
        if (firstOpens != secondOpens)
            result = firstOpens ? 1 : -1;
    }
    return result;
}

namespace {

// CompareForms (a, b, no limit, not German, no ties) in one tight loop: the
// look-up that a list does for every typed character runs it often.
int32_t ComparePrimaryForms(const char* a, const char* b) {
    auto p = reinterpret_cast<const uint8_t*>(a);
    auto q = reinterpret_cast<const uint8_t*>(b);
    const uint8_t* weights = SortWeights();
    int32_t n = 1;
    for (;;) {
        const uint8_t x = *p, y = *q;
        if (x == 0)
            return y != 0 ? -n : 0;
        if (x == y && !IsDigit(x)) {
            ++p, ++q;
            n = n < INT32_MAX ? n + 1 : n;
            continue;
        }
        const uint8_t w1 = weights[x], w2 = weights[y];
        if (w1 == 0 && w2 == 0 && IsDigit(x) && IsDigit(y)) {
            if (const int c = StepDigitRuns(p, q, n))
                return Signed(c < 0, n);
            continue;
        }
        if (w1 != w2)
            return Signed(w1 < w2, n);
        if (x != y && w1 == 0)
            return Signed(x < y, n);
        ++p, ++q;
        n = n < INT32_MAX ? n + 1 : n;
    }
}

} // namespace

int32_t CompareTextPrimary(const char* a, const char* b) {
    a = a ? a : "";
    b = b ? b : "";
    const int16_t language = GetLanguageId();
    if (language == kLanguageGreek)
        return ComparePrimaryForms(a, b);
    if (language == 1031) {
        // German's first pass folds case and accents away and has no ties;
        // what it finds equal the later passes order.
        VZCGermanTextFolder first(a), second(b);
        FoldGerman(first, true);
        FoldGerman(second, true);
        return CompareForms(first.ComparisonForm(), second.ComparisonForm(), 0, true);
    }
    VZCTextFolder first(a), second(b);
    first.ApplyLanguageRules(language);
    second.ApplyLanguageRules(language);
    return CompareForms(first.ComparisonForm(), second.ComparisonForm(), 0, false, false);
}

namespace {

int GreekPrimary(const char* a, const char* b) { return ComparePrimaryForms(a ? a : "", b ? b : ""); }

} // namespace

TextOrder PrimaryTextOrder() {
    if (IsDoubleByteLanguage())
        return &CollateTexts;
    if (GetLanguageId() == kLanguageGreek)
        return &GreekPrimary;
    return &CollateTextsPrimary;
}
