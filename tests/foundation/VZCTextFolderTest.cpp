/*
 * Tests language-dependent text comparison. SetUpLanguage chooses rules that CompareText,
 * CollateTexts and the primary order read afterwards without a language argument, so each test
 * sets a language first and TearDown sets it back. CompareText takes a limit on positions and
 * answers a signed number whose magnitude the tests tie to where the texts differ. Two property
 * tests check, over random texts, that each language's full collation is a strict weak order and
 * that the primary order only merges its ties. The last tests apply the folder's steps one at a
 * time to a working copy that Prepare restores.
 */
#include "foundation/VZCTextFolder.h"

#include "foundation/VZCLanguage.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

namespace {

// Most comparisons fix only their sign, so results are reduced to -1, 0 or 1 before they are
// checked.
int Sign(int32_t v) { return (v > 0) - (v < 0); }

class VZCTextFolderTest : public ::testing::Test {
protected:
    // The chosen language outlasts the test, so it is set back to kLanguageGreek with an empty
    // second argument; otherwise the next test would inherit it.
    void TearDown() override { SetUpLanguage(kLanguageGreek, ""); }
};

// Texts below are code page 1252 bytes for the Western languages.
TEST_F(VZCTextFolderTest, RulesOfEachLanguage) {
    // Each row gives a language, two texts and the sign of comparing a with b. The same pair can
    // order differently by language: "wa" comes before "vb" under 1053 and after it under 1035.
    const struct {
        int16_t language;
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {1033, "\xC9" "clair", "eclair", 0},
        {1033, "Stra\xDF" "e", "strasse", 0},
        {1033, "a,b", "a b", -1},
        {1033, "ab", "abc", -1},
        {1033, "\"quoted\"", "quoted", 0},
        {1033, "c\x9C" "ur", "coeur", 0},
        {2057, "\xE6" "on", "aeon", 0},
        {1036, "\xAB" "abc" "\xBB", "abc", 0},
        {1036, "\xC7" "a", "ca", 0},
        {1034, "\xF1" "a", "na", 1},
        {1034, "\xBF" "hola", "hola", 0},
        {1035, "\xE4", "z", 1},
        {1035, "\xE9" "t", "et", 0},
        {1035, "a.b", "ab", 0},
        {1053, "wa", "vb", -1},
        {1035, "wa", "vb", 1},
        {1030, "z", "\xE6", -1},
        {1030, "\xE6", "\xF8", -1},
        {1030, "\xF8", "\xE5", -1},
        {1040, "l'acqua", "lacqua", 0},
        {1043, "a-b", "a b", 0},
        {1046, "a-b", "a b", 0},
        {1044, "\xC5", "\xE5", 0},
        {1045, "a!b", "a b", 0},
        {1055, "\xC7", "c", 1},
        {1029, "chb", "\x80" "b", 0},
        {9, "llan", "lan", 0},
        {1039, "a.b", "a b", 0},
        {1060, "a*b", "a,b", 0},
        {1031, "Stra\xDF" "e", "strasse", 0},
        {1031, "a-b", "ab", 0},
        {1031, "a1", "a2", -1},
        {1031, "Ab", "ab", 0},
        {1032, "Alpha", "alpha", -1},
        {1032, "alpha", "Alpha", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.language << ": " << c.a << " / " << c.b);
        SetUpLanguage(c.language, "");
        // Both directions are checked, so every row also tests that swapping the texts flips the
        // sign.
        EXPECT_EQ(Sign(CompareText(c.a, c.b, INT_MAX)), c.sign);
        EXPECT_EQ(Sign(CompareText(c.b, c.a, INT_MAX)), -c.sign);
    }
}

TEST_F(VZCTextFolderTest, TheMagnitudeIsWhereTheTextsDiffer) {
    SetUpLanguage(1033, "");
    // "ab" and "abc" first differ at the third position, which gives -3 with the shorter text
    // first.
    EXPECT_EQ(CompareText("ab", "abc", INT_MAX), -3);
    SetUpLanguage(1032, "");
    // These texts differ only in case, and the answer is 6, one past their five characters.
    EXPECT_EQ(CompareText("Alpha", "alpha", INT_MAX), -6);
}

TEST_F(VZCTextFolderTest, DigitRunsCompareAsNumbers) {
    SetUpLanguage(1033, "");
    // Digit runs compare by value whatever their length. Leading zeros are ignored, so "item07"
    // equals "item7", and the next letter then decides "item07b" against "item7a". The 21-digit
    // run exceeds 64 bits, and 4294967297 would equal 1 if cut to 32 bits, so these rows hold only
    // if no run is cut to a fixed-size integer.
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"item9", "item10", -1},
        {"item19", "item20", -1},
        {"item20", "item100", -1},
        {"item19", "item100", -1},
        {"item07", "item7", 0},
        {"item07b", "item7a", 1},
        {"x0000123", "x123", 0},
        {"x99999999999999999999", "x100000000000000000000", -1},
        {"x4294967297", "x1", 1},
        {"x2147483648", "x2147483647", 1},
        {"v1.10", "v1.9", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(Sign(CompareText(c.a, c.b, INT_MAX)), c.sign);
        EXPECT_EQ(Sign(CompareText(c.b, c.a, INT_MAX)), -c.sign);
    }
}

TEST_F(VZCTextFolderTest, ALimitComparesOnlyTheFirstPositions) {
    SetUpLanguage(1033, "");
    // With a limit of 3, only "abc" is compared, so x and y are never reached.
    EXPECT_EQ(CompareText("abcx", "abcy", 3), 0);
    EXPECT_EQ(CompareText("abcy", "abcx", 3), 0);
    EXPECT_LT(CompareText("abcx", "abcy", 4), 0);
    // A limit of 0 still compares up to the difference; it does not mean an empty prefix.
    EXPECT_LT(CompareText("abcx", "abcy", 0), 0);
}

// Any sort must be able to rely on the order: irreflexive, antisymmetric,
// transitive, with a transitive equivalence.
// Short texts of pieces that the languages' rules treat each in their way.
std::vector<std::string> RandomTexts() {
    // The pieces mix plain letters, bytes above 0x7F, digit runs, spaces and punctuation, the
    // kinds of input that the table of rows above treats differently by language.
    const std::vector<std::string> pieces = {
        "a", "A", "b", "z", "e", "\xC9", "\xE9", "\xDF", "ss", "\xE6", "ae", "\xE5", "\xF8", "\xF1", "n", "ch",
        "ll", "c", " ", ",", "-", "\"", "\xAB", "\xBB", "0", "07", "7", "19", "100", "2", "\xE1", "\xC1", "\xDC",
        "\xF2", "\xF3", "\x01", "\x80", "!", ".",
    };
    // A fixed seed gives the same 90 texts on every run, so any failure reproduces.
    std::mt19937 random(2024);
    // The empty text and a pair that differs only in case are always present.
    std::vector<std::string> texts = {"", "a", "A"};
    while (texts.size() < 90) {
        std::string t;
        // Each text gets 0 to 4 pieces, so empty texts and duplicates are likely, and duplicates
        // must then compare equal.
        const int n = static_cast<int>(random() % 5);
        for (int i = 0; i < n; ++i)
            t += pieces[random() % pieces.size()];
        texts.push_back(t);
    }
    return texts;
}

TEST_F(VZCTextFolderTest, EveryLanguageGivesAStrictWeakOrder) {
    const std::vector<std::string> texts = RandomTexts();
    const size_t n = texts.size();
    for (int16_t language : {1032, 1033, 1031, 1036, 1034, 1035, 1030, 1029, 9, 1049, 1046, 1043, 1041}) {
        SCOPED_TRACE(language);
        SetUpLanguage(language, "");
        // The n by n signs are computed once per language and reused by the triple loop below.
        std::vector<int> s(n * n);
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j)
                s[i * n + j] = Sign(CollateTexts(texts[i].c_str(), texts[j].c_str()));
        // The outer loop stops once 5 failures have been counted for a language.
        int failures = 0;
        for (size_t i = 0; i < n && failures < 5; ++i) {
            if (s[i * n + i] != 0)
                ++failures, ADD_FAILURE() << "not irreflexive: " << texts[i];
            for (size_t j = 0; j < n; ++j) {
                if (s[i * n + j] != -s[j * n + i])
                    ++failures, ADD_FAILURE() << "not antisymmetric: " << texts[i] << " / " << texts[j];
                for (size_t k = 0; k < n; ++k) {
                    const int ij = s[i * n + j], jk = s[j * n + k], ik = s[i * n + k];
                    // Only chains with i at or below j and j at or below k are checked; the others
                    // are the same chains read backwards through antisymmetry.
                    if (ij > 0 || jk > 0)
                        continue;
                    // Two ties must give a tie, and any strict step makes the whole chain strict:
                    // ij -1 with jk 0 expects ik -1.
                    const int expected = ij == 0 && jk == 0 ? 0 : -1;
                    if (ik != expected)
                        ++failures, ADD_FAILURE() << "not transitive: " << texts[i] << " / " << texts[j] << " / "
                                                  << texts[k];
                }
            }
        }
    }
}

// The order in which a typed text finds its entry leaves out the tie-breaks
// of equal weights, and only those: what the full order puts first it never
// puts after, so a list in the full order can be searched in it.
TEST_F(VZCTextFolderTest, ThePrimaryOrderOnlyMergesTies) {
    SetUpLanguage(kLanguageGreek, "");
    const char* kardia = "\xCA\xE1\xF1\xE4\xE9\xDC"; // Καρδιά
    // These two spellings differ under full collation but tie under the primary order.
    EXPECT_NE(CollateTexts("\xEA\xE1\xF1\xE4\xE9\xE1", kardia), 0);
    EXPECT_EQ(PrimaryTextOrder()("\xEA\xE1\xF1\xE4\xE9\xE1", kardia), 0) << "accent and case";
    EXPECT_LT(PrimaryTextOrder()("\xEA\xE1\xF1\xE4", kardia), 0) << "a prefix sorts first";
    const std::vector<std::string> texts = RandomTexts();
    for (int16_t language : {1032, 1033, 1031, 1036, 1034, 1049, 1041}) {
        SCOPED_TRACE(language);
        SetUpLanguage(language, "");
        const TextOrder primary = PrimaryTextOrder();
        int failures = 0;
        for (const std::string& a : texts)
            for (const std::string& b : texts) {
                const int full = Sign(CollateTexts(a.c_str(), b.c_str()));
                const int merged = Sign(primary(a.c_str(), b.c_str()));
                // Each pair must meet three rules: the callable agrees in sign with
                // CollateTextsPrimary; where it separates two texts it orders them as the full
                // collation does, so where the full order ties it must tie too; and it is
                // antisymmetric.
                if (failures < 5 && (merged != Sign(CollateTextsPrimary(a.c_str(), b.c_str())) ||
                                     (merged != 0 && merged != full) || merged != -Sign(primary(b.c_str(), a.c_str()))))
                    ++failures, ADD_FAILURE() << a << " / " << b;
            }
    }
}

TEST_F(VZCTextFolderTest, FoldStepsLeaveOtherBytesAlone) {
    VZCTextFolder folder(VZCStringView("a\x01" "b\xDF" "x"));
    // The test expects a capacity of the five text bytes plus 10.
    EXPECT_EQ(folder.Capacity(), 5 + 10);
    // Each \xDF byte becomes the two bytes "ss", and the \x01 byte is left as it is.
    folder.Expand('\xDF', "ss");
    EXPECT_STREQ(folder.Folded(), "a\x01" "bssx");
    folder.RemoveChars("x");
    EXPECT_STREQ(folder.Folded(), "a\x01" "bss");
    // A zero byte to expand, a null replacement and a digraph mapped to zero each leave the text
    // unchanged.
    folder.Expand(0, "never");
    folder.Expand('a', nullptr);
    folder.Digraph(0, "bs");
    EXPECT_STREQ(folder.Folded(), "a\x01" "bss");
    // The argument is read as pairs: a becomes b and \x01 becomes c, which turns "a\x01bss" into
    // "bcbss".
    folder.ReplacePairs("ab\x01" "c");
    EXPECT_STREQ(folder.Folded(), "bcbss");
    // Prepare undoes every step and brings back the text the folder was built from.
    folder.Prepare();
    EXPECT_STREQ(folder.Folded(), "a\x01" "b\xDF" "x");
}

TEST_F(VZCTextFolderTest, DigraphsAreSearchedAgainFromTheStart) {
    VZCTextFolder folder(VZCStringView("chhch"));
    // Each replacement restarts the search from the start: "chhch" becomes "chch", then "cch",
    // then "cc", because each new c forms a fresh "ch" with the h after it.
    folder.Digraph('c', "ch");
    EXPECT_STREQ(folder.Folded(), "cc");
    VZCTextFolder czech(VZCStringView("chata"));
    // The replacement can be any byte, here one above 0x7F.
    czech.Digraph('\x80', "ch");
    EXPECT_STREQ(czech.Folded(), "\x80" "ata");
}

TEST_F(VZCTextFolderTest, GermanFolderComparesCaseAndThenLength) {
    SetUpLanguage(1031, "");
    VZCGermanTextFolder a(VZCStringView("Ab")), b(VZCStringView("ab"));
    EXPECT_LT(a.CompareFull(b, INT_MAX), 0); // 'A' before 'a' once case counts
    VZCGermanTextFolder c(VZCStringView("a-b")), d(VZCStringView("ab"));
    // Although CompareText treats "a-b" and "ab" as equal under 1031, the folder's full comparison
    // finds them different at position 2; Compare from the other side gives 2.
    EXPECT_EQ(c.CompareFull(d, INT_MAX), -2);
    EXPECT_EQ(d.Compare(VZCStringView("a-b"), INT_MAX), 2);
}

} // namespace
