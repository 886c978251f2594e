/*
 * Holds one global language state: id, code page, 256 sort weights and two 128-entry case maps for
 * the bytes 0x80 to 0xFF. The state starts as Greek at compile time. SetUpLanguage picks the id
 * and code page from the version language and the Country setting, then ApplyLanguagePatches
 * rebuilds both the case maps and the weights from scratch. The weights start from a base table
 * that each language patches, and the character comparisons fold case through these maps.
 * CollateCompare walks the text character by character only for the double-byte languages and
 * hands the others to CompareText.
 */
#include "foundation/VZCLanguage.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTextFolder.h"

#include <climits>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace {

// Lookups stop at the null country. Shared codes resolve to the first entry: "esp" gives SP
// (1034), "eng" gives UK (2057), and id 1038 gives HU, never HG.
constexpr VZCLanguageEntry kLanguages[kLanguageCount + 1] = {
    {"BP", "ptb", 1046, 1252}, {"DE", "dan", 1030, 1252}, {"FI", "fin", 1035, 1252},
    {"FR", "fra", 1036, 1252}, {"GE", "deu", 1031, 1252}, {"IT", "ita", 1040, 1252},
    {"JP", "jpn", 1041, 932},  {"TA", "tai", 1028, 950},  {"KO", "kor", 1042, 949},
    {"NO", "nor", 1044, 1252}, {"SP", "esp", 1034, 1252}, {"CL", "esp", 1027, 1252},
    {"SW", "sve", 1053, 1252}, {"UK", "eng", 2057, 1252}, {"US", "usa", 1033, 1252},
    {"PG", "ptg", 2070, 1252}, {"NL", "nld", 1043, 1252}, {"TK", "trk", 1055, 1254},
    {"PO", "plk", 1045, 1250}, {"CZ", "csy", 1029, 1250}, {"SL", "sky", 1051, 1250},
    {"HU", "hun", 1038, 1250}, {"RU", "rus", 1049, 1251}, {"GR", "ell", 1032, 1253},
    {"SO", "sit", 1060, 1250}, {"CH", "chs", 2052, 936},  {"HG", "hug", 1038, 1250},
    {"IC", "isl", 1039, 1252}, {"CY", "eng", 9, 1252},    {nullptr, nullptr, 0, 0},
};

// The Greek weights: Greek letters (alpha 50 ... omega 96) before the Latin
// ones (104 ... 204), accented and final forms on their base letter, digits
// 1 to 10, punctuation 12 to 45.
constexpr uint8_t kGreekWeights[256] = {
    0,  0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   // 00
    0,  0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   // 10
    12, 16,  42,  39,  40,  38,  36,  27,  23,  24,  37,  28,  14,  13,  15,  30,  // 20
    1,  2,   3,   4,   5,   6,   7,   8,   9,   10,  18,  17,  34,  29,  35,  45,  // 30
    41, 104, 108, 112, 116, 120, 124, 128, 132, 136, 140, 144, 148, 152, 156, 160, // 40
    164, 168, 172, 176, 180, 184, 188, 192, 196, 200, 204, 21, 31, 22, 43, 44,    // 50
    27, 104, 108, 112, 116, 120, 124, 128, 132, 136, 140, 144, 148, 152, 156, 160, // 60
    164, 168, 172, 176, 180, 184, 188, 192, 196, 200, 204, 19, 32, 20, 33, 0,     // 70
    0,  0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   // 80
    0,  0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   // 90
    0,  0,   50,  0,   0,   0,   0,   0,   0,   0,   0,   23,  0,   0,   0,   0,   // A0
    0,  0,   0,   0,   0,   0,   0,   0,   58,  63,  66,  24,  78,  0,   88,  96,  // B0
    66, 50,  52,  54,  56,  58,  60,  62,  64,  66,  68,  70,  72,  74,  76,  78,  // C0
    80, 82,  0,   84,  86,  88,  90,  92,  94,  96,  66,  88,  50,  58,  62,  66,  // D0
    88, 50,  52,  54,  56,  58,  60,  62,  64,  66,  68,  70,  72,  74,  76,  78,  // E0
    80, 82,  84,  84,  86,  88,  90,  92,  94,  96,  66,  88,  78,  88,  96,  0,   // F0
};

// The weights of 0xC0 to 0xFF of the languages that replace the upper half.
constexpr uint8_t kDanishUpper[32] = {4, 4,  4,  4,  4,  140, 132, 12, 20, 20,  20,  20, 36, 36,  36, 36,
                                      0, 56, 60, 60, 60, 60,  60,  0,  136, 84, 84, 84, 100, 100, 0, 76};
constexpr uint8_t kFinnishUpper[32] = {4, 4,  4,  4,  130, 128, 130, 12, 20,  20, 20, 20, 36,  36,  36, 36,
                                       0, 56, 60, 60, 60,  60,  136, 0,  136, 84, 84, 84, 100, 100, 0,  76};
constexpr uint8_t kIcelandicUpper[64] = {
    4, 5,  4,  4,  4,  4,  106, 12, 20, 21, 20, 20, 36, 37,  36,  36,  17, 56, 60, 61, 60, 60,
    107, 96, 60, 84, 85, 84, 84, 101, 105, 8, 4, 5,  4,  4,  4,  4,  106, 12, 20, 21, 20, 20,
    36, 37, 36, 36, 17, 56, 60, 61, 60, 60, 107, 255, 60, 84, 85, 84, 84, 101, 105, 100};
constexpr uint8_t kNorwegianUpper[64] = {
    4,  4,  4,  4,  136, 148, 132, 12, 20, 20,  20, 20, 36, 36,  36,  36, 0,  56, 60, 60, 60, 60,
    144, 0, 140, 84, 84, 84, 103, 100, 0,  76, 4,  4,  4,  4,  136, 148, 132, 12, 20, 20, 20, 20,
    36, 36, 36, 36, 0,  56, 60, 60, 60, 60, 144, 0,  140, 84, 84, 84, 101, 100, 0,  102};

// The maps are indexed by byte minus 0x80; an entry of 0 means the byte has no other case.
struct LanguageState {
    int16_t languageId = 0;
    int16_t codePage = 0;
    uint8_t weights[256] = {};
    uint8_t upper[128] = {};
    uint8_t lower[128] = {};

    // Both setters subtract 0x80, so callers pass only bytes from 0x80 up.
    constexpr void Lower(int from, int to) { lower[from - 0x80] = static_cast<uint8_t>(to); }
    constexpr void Upper(int from, int to) { upper[from - 0x80] = static_cast<uint8_t>(to); }
    // One call sets both directions: the capital lowers to the small byte and the small byte
    // uppers to the capital.
    constexpr void Pair(int capital, int small) {
        Lower(capital, small);
        Upper(small, capital);
    }
    // Each capital pairs with the byte 0x20 above it, for example 0xC0 with 0xE0.
    constexpr void PairRange(int firstCapital, int lastCapital) {
        for (int c = firstCapital; c <= lastCapital; ++c)
            Pair(c, c + 0x20);
    }
    constexpr void SetWeights(std::initializer_list<int> bytes, int weight) {
        for (int b : bytes)
            weights[b] = static_cast<uint8_t>(weight);
    }
    constexpr void SetWeightRange(int first, int last, int weight) {
        for (int b = first; b <= last; ++b)
            weights[b] = static_cast<uint8_t>(weight);
    }
    // With count 32, the 32 values serve both 0xC0–0xDF and 0xE0–0xFF: 0xE5 takes values[5]. With
    // count 64, each byte has its own value.
    constexpr void SetUpperHalf(const uint8_t* values, int count) {
        for (int i = 0; i < 64; ++i)
            weights[0xC0 + i] = values[i < count ? i : i - 32];
    }

    // Letters sit 4 apart (A/a at 4, Z/z at 104), so high bytes can share a letter's weight or
    // fall between letters. 0xC0–0xC5 tie with A, 0xC6 (6) falls between A and B (8), 0xD1 (56)
    // ties with N, and 0xDF (77) falls between S (76) and T (80). Every other byte has weight 0.
    constexpr void InstallBaseWeights() {
        for (int i = 0; i < 256; ++i)
            weights[i] = 0;
        for (int c = 0; c < 26; ++c) {
            weights['A' + c] = static_cast<uint8_t>(4 * (c + 1));
            weights['a' + c] = static_cast<uint8_t>(4 * (c + 1));
        }
        SetWeights({0x8C, 0x9C}, 62);
        SetWeightRange(0xC0, 0xC5, 4);
        SetWeightRange(0xE0, 0xE5, 4);
        SetWeights({0xC6, 0xE6}, 6);
        SetWeights({0xC7, 0xE7}, 12);
        SetWeightRange(0xC8, 0xCB, 20);
        SetWeightRange(0xE8, 0xEB, 20);
        SetWeightRange(0xCC, 0xCF, 36);
        SetWeightRange(0xEC, 0xEF, 36);
        SetWeights({0xD1, 0xF1}, 56);
        SetWeightRange(0xD2, 0xD6, 60);
        SetWeightRange(0xF2, 0xF6, 60);
        SetWeights({0xD8, 0xF8}, 60);
        SetWeightRange(0xD9, 0xDC, 84);
        SetWeightRange(0xF9, 0xFC, 84);
        SetWeights({0xDD, 0xFD, 0xFF}, 100);
        weights[0xDF] = 77;
    }

    // 0xD7 and 0xDF lower to themselves, and 0xDF and 0xF7 upper to themselves, so these keep
    // their own value instead of 0.
    constexpr void InstallWesternMaps() {
        for (int i = 0; i < 128; ++i)
            upper[i] = lower[i] = 0;
        PairRange(0xC0, 0xD6);
        PairRange(0xD8, 0xDE);
        Pair(0x8A, 0x9A);
        Pair(0x8C, 0x9C);
        Pair(0x9F, 0xFF);
        Lower(0xD7, 0xD7);
        Lower(0xDF, 0xDF);
        Upper(0xDF, 0xDF);
        Upper(0xF7, 0xF7);
    }

    // The Western maps are always installed first. The four listed code pages clear them and build
    // their own; every other code page keeps the Western maps.
    constexpr void InstallCaseMaps(int16_t page) {
        InstallWesternMaps();
        if (page != 1250 && page != 1251 && page != 1253 && page != 1254)
            return;
        for (int i = 0; i < 128; ++i)
            upper[i] = lower[i] = 0;
        switch (page) {
        // 0xD2 and 0xF2 get no pair, since the two ranges skip them.
        case 1253:
            PairRange(0xC1, 0xD1);
            PairRange(0xD3, 0xDB);
            Pair(0xA2, 0xDC);
            Pair(0xB8, 0xDD);
            Pair(0xB9, 0xDE);
            Pair(0xBA, 0xDF);
            Pair(0xBC, 0xFC);
            Pair(0xBE, 0xFD);
            Pair(0xBF, 0xFE);
            break;
        // The loop pairs 0x8A with 0x9A, 0x8C with 0x9C, and so on, 0x10 apart.
        case 1250:
            PairRange(0xC0, 0xD6);
            PairRange(0xD8, 0xDE);
            for (int c : {0x8A, 0x8C, 0x8D, 0x8E, 0x8F})
                Pair(c, c + 0x10);
            Pair(0xA3, 0xB3);
            Pair(0xA5, 0xB9);
            Pair(0xAA, 0xBA);
            Pair(0xAF, 0xBF);
            Pair(0xBC, 0xBE);
            Upper(0xDF, 0xDF);
            break;
        case 1251:
            // All 32 capitals from 0xC0 to 0xDF pair with 0xE0–0xFF.
            PairRange(0xC0, 0xDF);
            Pair(0x80, 0x90);
            Pair(0x81, 0x83);
            for (int c : {0x8A, 0x8C, 0x8D, 0x8E, 0x8F})
                Pair(c, c + 0x10);
            Pair(0xA1, 0xA2);
            Pair(0xA3, 0xBC);
            Pair(0xA5, 0xB4);
            Pair(0xA8, 0xB8);
            Pair(0xAA, 0xBA);
            Pair(0xAF, 0xBF);
            // These two are one way: 0xB3 uppers to 0xB2, but 0xB2 has no lower entry and stays as
            // it is.
            Upper(0xB3, 0xB2);
            Upper(0xBE, 0xBD);
            break;
        case 1254:
            // The upper map of this code page is not the lower map reversed.
            for (int c = 0xC0; c <= 0xDF; ++c)
                if (c != 0xD7)
                    Lower(c, c + 0x20);
            for (auto [from, to] : {std::pair{0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0xA1, 0xA2},
                                    {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}})
                Lower(from, to);
            for (int c = 0xE0; c <= 0xFF; ++c)
                if (c != 0xF7)
                    Upper(c, c - 0x20);
            for (auto [from, to] : {std::pair{0x90, 0x80}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0xB3, 0xB2}, {0xB4, 0xA5},
                                    {0xB8, 0xA8}, {0xBA, 0xAA}, {0xBC, 0xA3}, {0xBE, 0xBD}, {0xBF, 0xAF}})
                Upper(from, to);
            break;
        default: break;
        }
    }

    // The base table comes first, so each case only overrides bytes; applying the same language
    // twice gives the same table.
    constexpr void InstallSortWeights(int16_t language) {
        InstallBaseWeights();
        switch (language) {
        // Id 9 is the CY entry.
        case 9:
            SetWeights({168, 170, 184, 186, 189, 190, 208, 240}, 96);
            SetWeights({172, 175, 188, 222, 254}, 100);
            break;
        case 1027:
        case 1034:
            // 0xD1 and 0xF1 move to 58, between N (56) and O (60). Byte 191 sorts after Z (104).
            SetWeights({209, 241}, 58);
            weights[191] = 106;
            break;
        case 1030:
            SetUpperHalf(kDanishUpper, 32);
            // SetUpperHalf gave 0xFF the last table value (76), so it is set back to 100. The six
            // bytes after it sort past Z, in the order 110 to 120.
            weights[0xFF] = 100;
            weights[198] = 110;
            weights[230] = 112;
            weights[216] = 114;
            weights[248] = 116;
            weights[197] = 118;
            weights[229] = 120;
            break;
        case 1035:
        case 1053:
            // Space moves from 0 to 2, just below A (4).
            weights[32] = 2;
            weights[154] = 76;
            weights[150] = 110;
            weights[151] = 112;
            SetUpperHalf(kFinnishUpper, 32);
            weights[0xFF] = 100;
            // W and w take V's weight, 4 × 22 = 88, so they tie with V.
            if (language == 1053)
                SetWeights({87, 119}, 88);
            break;
        case 1039:
            weights[32] = 2;
            // 255 puts byte 45 after every other weight.
            weights[45] = 255;
            SetUpperHalf(kIcelandicUpper, 64);
            weights[208] = 110;
            weights[209] = 112;
            break;
        case 1040: weights[32] = 2; break;
        case 1044:
            SetUpperHalf(kNorwegianUpper, 64);
            weights[159] = 102;
            break;
        case 1046:
            weights[32] = 2;
            weights[46] = 3;
            // These three bytes tie with space at 2, and byte 46 comes right after them at 3.
            SetWeights({45, 150, 151}, 2);
            SetWeights({195, 227}, 4);
            break;
        case 1055:
            // Each weight falls between letters; for example, 199 at 15 sorts between C (12) and D
            // (16).
            for (auto [b, w] : {std::pair{199, 15}, {208, 31}, {214, 63}, {220, 87}, {221, 39}, {222, 79}, {231, 14},
                                {240, 30}, {246, 62}, {252, 86}, {253, 34}, {254, 78}})
                weights[b] = static_cast<uint8_t>(w);
            weights[32] = 2;
            weights[46] = 3;
            SetWeights({45, 150, 151}, 2);
            break;
        case kLanguageGreek:
            // The whole base table, including the letters, is replaced.
            for (int i = 0; i < 256; ++i)
                weights[i] = kGreekWeights[i];
            break;
        default:
            // 1029, 1038, 1045, 1049 and 1060 have tables of their own that we
            // do not hold: they sort by the base table (noted in the log).
            break;
        }
    }
};

// Because the function is constexpr, g_Language is filled at compile time, so code that runs
// before main already sees the Greek tables.
constexpr LanguageState MakeGreekState() {
    LanguageState state;
    state.languageId = kLanguageGreek;
    state.codePage = kCodePageGreek;
    state.InstallSortWeights(kLanguageGreek);
    state.InstallCaseMaps(kCodePageGreek);
    return state;
}

constinit LanguageState g_Language = MakeGreekState();
// A language that sorts by the base table is noted in the log once a run.
bool g_NotedBaseSort = false;

// Texts match only if they end together, so "US" does not match "USA".
bool SameAsciiNoCase(const char* a, const char* b) {
    for (; *a != 0 && *b != 0; ++a, ++b)
        if (AsciiUpper(*a) != AsciiUpper(*b))
            return false;
    return *a == *b;
}

} // namespace

const VZCLanguageEntry* GetLanguageTable() { return kLanguages; }

int16_t GetLanguageId() { return g_Language.languageId; }
int16_t GetCodePage() { return g_Language.codePage; }

void SetUpLanguage(int16_t versionLanguageId, const char* countrySetting) {
    g_Language.languageId = versionLanguageId;
    // A language the table does not hold keeps the code page there was.
    for (const VZCLanguageEntry* e = kLanguages; e->m_Country != nullptr; ++e)
        if (e->m_LanguageId == versionLanguageId) {
            g_Language.codePage = e->m_CodePage;
            break;
        }
    // A match on either the two-letter country or the three-letter language code overrides the
    // version language and its code page.
    if (countrySetting != nullptr && *countrySetting != 0)
        for (const VZCLanguageEntry* e = kLanguages; e->m_Country != nullptr; ++e)
            if (SameAsciiNoCase(e->m_Country, countrySetting) || SameAsciiNoCase(e->m_Language, countrySetting)) {
                g_Language.languageId = e->m_LanguageId;
                g_Language.codePage = e->m_CodePage;
                break;
            }
    // The tables are rebuilt only after both choices are made.
    ApplyLanguagePatches();
}

void ApplyLanguagePatches() {
    LoadCaseMaps(g_Language.codePage);
    PatchSortWeights(g_Language.languageId);
}

void LoadCaseMaps(int16_t codePage) { g_Language.InstallCaseMaps(codePage); }
void PatchSortWeights(int16_t languageId) {
    g_Language.InstallSortWeights(languageId);
    // Choosing 1049 logs once; later calls with any of these ids log nothing until
    // ResetLanguageForTesting clears the flag.
    for (int16_t missing : {1029, 1038, 1045, 1049, 1060})
        if (languageId == missing && !g_NotedBaseSort) {
            g_NotedBaseSort = true;
            // The longest id this can print (-32768) keeps the line far below 96 bytes.
            char line[96];
            std::snprintf(line, sizeof line, "Language %d sorts by the base table: its own is not held.",
                          static_cast<int>(languageId));
            LogErrorText(line);
        }
}

// Only the first entry with the id counts, so 1038 always gives "HU".
const char* LanguageCountryCode() {
    for (const VZCLanguageEntry* e = kLanguages; e->m_Country != nullptr; ++e)
        if (e->m_LanguageId == g_Language.languageId)
            return e->m_Country;
    return nullptr;
}

// Fixed numbers, whatever the language.
int16_t GetAboutNumber() { return 41; }
int16_t GetAboutSubNumber() { return 0; }

VZCBool IsDoubleByteLanguage() {
    const int16_t id = g_Language.languageId;
    // These are the JP, KO, CH and TA ids of the table.
    return id == 1041 || id == 1042 || id == 2052 || id == 1028;
}

uint8_t ToLowerChar(uint8_t byte) {
    if (byte < 0x80)
        return byte >= 'A' && byte <= 'Z' ? static_cast<uint8_t>(byte + 0x20) : byte;
    // A zero entry means the byte has no lower case, so it is returned unchanged.
    const uint8_t other = g_Language.lower[byte - 0x80];
    return other != 0 ? other : byte;
}

uint8_t SortWeight(uint8_t byte) { return g_Language.weights[byte]; }
const uint8_t* SortWeights() { return g_Language.weights; }
const uint8_t* UpperCaseMap() { return g_Language.upper; }
const uint8_t* LowerCaseMap() { return g_Language.lower; }

void FoldCharCase(char* character) {
    // High bytes go to GetLowerCaseOp with the buffer pointer, so it can see a second byte; ASCII
    // folds here directly.
    if ((static_cast<uint8_t>(*character) & 0x80) != 0)
        GetLowerCaseOp()(character);
    else if (*character >= 'A' && *character <= 'Z')
        *character = static_cast<char>(*character + 0x20);
}

namespace {

// One character of the text, folded, in a buffer of its own.
struct FoldedChar {
    // Two bytes of the character plus a terminator.
    char bytes[3] = {0, 0, 0};
    explicit FoldedChar(const char* text) {
        bytes[0] = text[0];
        // The second byte is copied only when the first is not the terminator, so the read never
        // goes past the end of the text.
        if (text[0] != 0)
            bytes[1] = text[1];
        FoldCharCase(bytes);
    }
};

} // namespace

VZCBool CharsEqualNoCase(const char* a, const char* b) {
    const FoldedChar x(a), y(b);
    if (x.bytes[0] != y.bytes[0])
        return 0;
    // The second bytes count only for a high lead byte that CharSize reports as two bytes long in
    // a.
    if ((static_cast<uint8_t>(x.bytes[0]) & 0x80) != 0 && CharSize(a) == 2)
        return x.bytes[1] == y.bytes[1];
    return 1;
}

VZCBool CharLessNoCase(const char* a, const char* b) {
    const FoldedChar x(a), y(b);
    if (x.bytes[0] != y.bytes[0])
        return static_cast<uint8_t>(x.bytes[0]) < static_cast<uint8_t>(y.bytes[0]);
    if ((static_cast<uint8_t>(x.bytes[0]) & 0x80) != 0 && CharSize(a) == 2)
        return static_cast<uint8_t>(x.bytes[1]) < static_cast<uint8_t>(y.bytes[1]);
    return 0;
}

int32_t CollateCompare(const char* a, const char* b, int32_t limit) {
    // Null texts compare as empty.
    a = a ? a : "";
    b = b ? b : "";
    if (!IsDoubleByteLanguage())
        return CompareText(a, b, limit);
    // n is the 1-based position of the character where the texts part, and the sign gives the
    // order: "ab" against "ac" gives -2.
    int32_t n = 1;
    while (CharsEqualNoCase(a, b)) {
        // The characters are equal and a has ended, so b has ended too: the texts are the same.
        if (*a == 0)
            return 0;
        a += CharSize(a);
        b += CharSize(b);
        // n stops growing at INT32_MAX instead of wrapping.
        if (n < INT32_MAX)
            ++n;
    }
    return CharLessNoCase(a, b) ? -n : n;
}

// INT32_MAX acts as no limit.
int CollateTexts(const char* a, const char* b) { return CollateCompare(a, b, INT32_MAX); }

int CollateTextsPrimary(const char* a, const char* b) {
    // The double-byte comparison folds case and has no ties to ignore.
    if (IsDoubleByteLanguage())
        return CollateCompare(a, b, INT32_MAX);
    // Single-byte languages compare by primary weights, with null texts as empty.
    return CompareTextPrimary(a ? a : "", b ? b : "");
}

void ResetLanguageForTesting() {
    // The state goes back to Greek, and the base-table note can be logged again.
    g_Language = MakeGreekState();
    g_NotedBaseSort = false;
}
