/*
 * Tests the global language state that SetUpLanguage sets from a language id and a country code:
 * language id, code page, a sort weight for each byte, and the two case maps indexed by byte -
 * 0x80. ToLowerChar, SortWeight, CollateTexts and CollateCompare all read this state. Each test
 * changes it, so the fixture restores the Greek setting after each one. The cases check that a
 * known country overrides the id, that an id missing from the table keeps the code page there was
 * and takes the base weights, and that words sort by the weights.
 */
#include "foundation/VZCLanguage.h"

#include "platform/text/Cp1253.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Converts the UTF-8 literals of this file into the single-byte code page 1253 that the
// comparisons work on.
std::string Cp(const char* utf8) { return platform::Utf8ToCp1253(utf8); }

class VZCLanguageTest : public ::testing::Test {
protected:
    // Puts back the state the first test expects, because tests share one global setting and may
    // run in any order.
    void TearDown() override { SetUpLanguage(kLanguageGreek, ""); }
};

TEST_F(VZCLanguageTest, GreekUntilStartUpChooses) {
    EXPECT_EQ(GetLanguageId(), 1032);
    EXPECT_EQ(GetCodePage(), 1253);
    EXPECT_EQ(SortWeight(0xE1), 50);
    EXPECT_STREQ(LanguageCountryCode(), "GR");
    EXPECT_EQ(ToLowerChar(0xC1), 0xE1);
}

TEST_F(VZCLanguageTest, GreekCaseMapsAgreeWithThePlatform) {
    // The first round checks the maps as built; the second round checks them after set-up, where
    // the country "GR" picks Greek again although 1033 is passed.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as built" : "after set-up");
        EXPECT_EQ(std::memcmp(UpperCaseMap(), platform::Cp1253UpperMap(), 128), 0);
        EXPECT_EQ(std::memcmp(LowerCaseMap(), platform::Cp1253LowerMap(), 128), 0);
        SetUpLanguage(1033, "GR");
    }
}

TEST_F(VZCLanguageTest, GreekCaseMapsRoundTrip) {
    EXPECT_EQ(ToLowerChar(0xC1), 0xE1);
    // A byte with no small letter maps to itself.
    EXPECT_EQ(ToLowerChar(0xD2), 0xD2);
    EXPECT_EQ(UpperCaseMap()[0xF2 - 0x80], 0); // final sigma has no capital
    EXPECT_EQ(UpperCaseMap()[0xE1 - 0x80], 0xC1);
    int pairs = 0;
    // Each byte with a capital must come back from that capital, through both the lower map and
    // ToLowerChar.
    for (int b = 0x80; b < 0x100; ++b) {
        const uint8_t upper = UpperCaseMap()[b - 0x80];
        if (upper == 0)
            continue;
        ++pairs;
        EXPECT_EQ(LowerCaseMap()[upper - 0x80], b) << std::hex << b;
        EXPECT_EQ(ToLowerChar(upper), b) << std::hex << b;
    }
    EXPECT_EQ(pairs, 33); // 24 letters (final sigma apart), the two with diaeresis, 7 accented
}

TEST_F(VZCLanguageTest, EveryLanguageOfTheTableLoads) {
    const VZCLanguageEntry* table = GetLanguageTable();
    int count = 0;
    // The table ends at a row with a null country, and its row count must equal kLanguageCount.
    for (const VZCLanguageEntry* e = table; e->m_Country != nullptr; ++e, ++count) {
        SCOPED_TRACE(e->m_Country);
        // A version of 0 lets the row's country alone choose its id and code page.
        SetUpLanguage(0, e->m_Country);
        EXPECT_EQ(GetLanguageId(), e->m_LanguageId);
        EXPECT_EQ(GetCodePage(), e->m_CodePage);
        EXPECT_NE(LanguageCountryCode(), nullptr);
        EXPECT_EQ(ToLowerChar('Q'), 'q');
        // The comparison runs in every language.
        EXPECT_LT(CollateTexts("abc", "abd"), 0);
        EXPECT_EQ(CollateTexts("same", "same"), 0);
    }
    EXPECT_EQ(count, kLanguageCount);
}

TEST_F(VZCLanguageTest, CountrySettingChoosesTheLanguage) {
    const struct {
        int16_t version;
        const char* country;
        int16_t language;
        int16_t codePage;
    } cases[] = {
        {1033, "gr", 1032, 1253},  {1033, "GR", 1032, 1253},  {1033, "ell", 1032, 1253}, {1033, "ELL", 1032, 1253},
        {1033, "HG", 1038, 1250},  {1033, "HU", 1038, 1250},  {1032, "xx", 1032, 1253},  {1032, "", 1032, 1253},
        {1032, nullptr, 1032, 1253}, {1032, "esp", 1034, 1252}, {1032, "GRE", 1032, 1253},
        // A language the table does not hold keeps the code page of the row before.
        {1111, "", 1111, 1253},
    };
    for (const auto& c : cases) {
        // The country matches in any case and in two- or three-letter forms; an unknown, empty or
        // null country leaves the version to choose.
        SCOPED_TRACE(c.country ? c.country : "(none)");
        SetUpLanguage(c.version, c.country);
        EXPECT_EQ(GetLanguageId(), c.language);
        EXPECT_EQ(GetCodePage(), c.codePage);
    }
}

TEST_F(VZCLanguageTest, AnUnknownLanguageKeepsTheCodePageThereWas) {
    // The language before, and a byte whose small letter its code page alone gives.
    const struct {
        int16_t before;
        int16_t codePage;
        uint8_t byte, lower;
    } cases[] = {
        {1033, 1252, 0xD2, 0xF2}, // O with grave
        {1032, 1253, 0xA2, 0xDC}, // alpha with tonos
        {1049, 1251, 0x81, 0x83}, // GJE
        {1055, 1254, 0x80, 0x90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        SetUpLanguage(c.before, "");
        // Setting 1111 after each language shows the code page kept from before, and the small
        // letter of c.byte comes from that code page's maps.
        SetUpLanguage(1111, "");
        EXPECT_EQ(GetLanguageId(), 1111);
        EXPECT_EQ(GetCodePage(), c.codePage);
        EXPECT_EQ(ToLowerChar(c.byte), c.lower);
        // Its sort weights are the base table's, whatever the language before.
        EXPECT_EQ(SortWeight('a'), 4);
        EXPECT_EQ(SortWeight('Z'), 104);
        EXPECT_EQ(SortWeight(0xDF), 77);
        EXPECT_EQ(SortWeight('1'), 0);
        EXPECT_EQ(LanguageCountryCode(), nullptr);
    }
    // The Western maps stay where the code page before had none of its own.
    SetUpLanguage(1033, "");
    SetUpLanguage(1111, "");
    EXPECT_EQ(LowerCaseMap()[0xC0 - 0x80], 0xE0);
    EXPECT_EQ(UpperCaseMap()[0xFF - 0x80], 0x9F);
    // Under the Greek code page kept, final sigma keeps no capital.
    SetUpLanguage(1032, "");
    SetUpLanguage(1111, "");
    EXPECT_EQ(UpperCaseMap()[0xF2 - 0x80], 0);
    EXPECT_EQ(ToLowerChar(0xD2), 0xD2);
}

TEST_F(VZCLanguageTest, SortWeightsOfEachLanguage) {
    const struct {
        int16_t language;
        int byte;
        int weight;
    } cases[] = {
        {1033, 'A', 4},     {1033, 0xDF, 77},   {1033, 0x8C, 62},  {1033, 0xD7, 0},   {1030, 0xC5, 118},
        {1030, 0xE5, 120},  {1030, 0xFF, 100},  {1030, 0xDF, 76},  {1030, 0xFE, 0},   {1035, 0x20, 2},
        {1035, 0xD6, 136},  {1035, 0xF6, 136},  {1035, 0x9A, 76},  {1053, 'W', 88},   {1053, 'w', 88},
        {1035, 'W', 92},    {1039, 0xF7, 255},  {1039, 0xDF, 8},   {1039, 0xD0, 110}, {1039, '-', 255},
        {1044, 0xFF, 102},  {1044, 0xDC, 103},  {1044, 0xFC, 101}, {1044, 0x9F, 102}, {9, 168, 96},
        {9, 0xFE, 100},     {1034, 0xD1, 58},   {1034, 0xBF, 106}, {1027, 0xF1, 58},  {1055, 199, 15},
        {1055, 0x2E, 3},    {1046, 0xE3, 4},    {1040, ' ', 2},    {1032, 0xB9, 63},  {1032, 0xF2, 84},
        {1032, 'A', 104},   {1032, '0', 1},     {1049, 'a', 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.language << " byte " << c.byte);
        SetUpLanguage(c.language, "");
        EXPECT_EQ(SortWeight(static_cast<uint8_t>(c.byte)), c.weight);
    }
}

TEST_F(VZCLanguageTest, CaseMapsOfEachCodePage) {
    const struct {
        int16_t language;
        int byte;
        int lower;
        int upper;
    } cases[] = {
        {1033, 0xC0, 0xE0, 0},    {1033, 0x9F, 0xFF, 0},    {1033, 0xDF, 0xDF, 0xDF}, {1033, 0xF7, 0, 0xF7},
        {1045, 0xA5, 0xB9, 0},    {1045, 0xDF, 0, 0xDF},    {1049, 0xC0, 0xE0, 0},    {1049, 0xB3, 0, 0xB2},
        {1049, 0x81, 0x83, 0},    {1055, 0xDF, 0xFF, 0},    {1055, 0xFF, 0, 0xDF},    {1055, 0xBF, 0, 0xAF},
        {1032, 0xA2, 0xDC, 0},    {1032, 0xFE, 0, 0xBF},    {1032, 0xD2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.language << " byte " << std::hex << c.byte);
        SetUpLanguage(c.language, "");
        // A 0 in either map means the byte has no counterpart; a byte such as 0xDF under 1033 can
        // map to itself in both.
        EXPECT_EQ(LowerCaseMap()[c.byte - 0x80], c.lower);
        EXPECT_EQ(UpperCaseMap()[c.byte - 0x80], c.upper);
    }
}

TEST_F(VZCLanguageTest, ApplyingThePatchesAgainChangesNothing) {
    for (int16_t language : {1030, 1032, 1039, 1044, 1049, 1055}) {
        SetUpLanguage(language, "");
        std::vector<uint8_t> before;
        for (int b = 0; b < 256; ++b)
            before.push_back(SortWeight(static_cast<uint8_t>(b)));
        before.insert(before.end(), LowerCaseMap(), LowerCaseMap() + 128);
        // Weights and lower map are recorded, the patches applied a second time, and all bytes
        // compared, so a patch must set values rather than shift them.
        ApplyLanguagePatches();
        std::vector<uint8_t> after;
        for (int b = 0; b < 256; ++b)
            after.push_back(SortWeight(static_cast<uint8_t>(b)));
        after.insert(after.end(), LowerCaseMap(), LowerCaseMap() + 128);
        EXPECT_EQ(before, after) << language;
    }
}

TEST_F(VZCLanguageTest, GreekWordsSortByTheGreekWeights) {
    // In order: digits before punctuation, Greek before Latin, accented
    // letters with their base letter, case decided only when all else ties.
    const char* const sorted[] = {
        "10 σώματα", "2 χέρια",  "(πρόλογος)", "αβγό",   "Άγαλμα", "άγαλμα", "αγαλμα",  "Αθήνα",   "βιβλίο", "γάλα",
        "δέντρο",    "εικόνα",   "Έλενα",      "ζώο",    "ήλιος",  "Ήλιος",  "θάλασσα", "ιστορία", "καρδιά", "λόγος",
        "μάτι",      "νερό",     "ξύλο",       "όνομα",  "πόλη",   "ρίζα",   "σωμα",    "σώμα",    "τέλος",  "ύπνος",
        "φως",       "χέρι",     "ψυχή",       "ωκεανός", "Alpha", "alpha",  "Athens",  "zebra",
    };
    std::vector<std::string> words;
    for (const char* w : sorted)
        words.push_back(Cp(w));
    const std::vector<std::string> expected = words;
    // A fixed seed keeps the shuffles repeatable; sorting from five different orders must always
    // give the expected list, so CollateTexts has to be a consistent strict order.
    std::mt19937 shuffle(7);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(words.begin(), words.end(), shuffle);
        std::sort(words.begin(), words.end(),
                  [](const std::string& a, const std::string& b) { return CollateTexts(a.c_str(), b.c_str()) < 0; });
        EXPECT_EQ(words, expected);
    }
}

TEST_F(VZCLanguageTest, DoubleByteLanguagesCompareCharacterByCharacter) {
    SetUpLanguage(1041, "");
    EXPECT_TRUE(IsDoubleByteLanguage());
    // Case is ignored in this mode ("abc" equals "ABC"), the sign follows the first differing
    // character, and a string sorts after its own prefix.
    EXPECT_EQ(CollateCompare("abc", "ABD", INT32_MAX), -3);
    EXPECT_EQ(CollateCompare("ABD", "abc", INT32_MAX), 3);
    EXPECT_EQ(CollateCompare("abc", "ABC", INT32_MAX), 0);
    EXPECT_GT(CollateCompare("abc", "ab", INT32_MAX), 0);
    // A null text compares equal to an empty one.
    EXPECT_EQ(CollateCompare(nullptr, "", INT32_MAX), 0);
    SetUpLanguage(1032, "");
    EXPECT_FALSE(IsDoubleByteLanguage());
}

} // namespace
