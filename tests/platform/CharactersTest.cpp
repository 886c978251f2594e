/*
 * Tests that the character calls in platform/win.h treat text as single-byte Greek code-page text.
 * No byte may lead a two-byte character, so stepping forward or back moves exactly one byte. Case
 * folding changes Greek and Latin letters in place. Cp turns readable UTF-8 literals into
 * code-page bytes so the expected text can be written in Greek.
 */
#include "platform/text/Cp1253.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Cp(const char* utf8) { return platform::Utf8ToCp1253(utf8); }

TEST(CharactersTest, EveryCharacterIsOneByte) {
    for (int b = 0; b < 256; ++b)
        EXPECT_FALSE(IsDBCSLeadByte(static_cast<BYTE>(b))) << b;
    const char text[] = "\xC1\xE1z";
    EXPECT_EQ(CharNextA(text), text + 1);
    EXPECT_EQ(CharNextA(text + 1), text + 2);
    EXPECT_EQ(CharNextA(text + 3), text + 3); // never past the terminator
    EXPECT_EQ(CharPrevA(text, text + 2), text + 1);
    // At the start of the string, stepping back stays where it is instead of going before the
    // buffer.
    EXPECT_EQ(CharPrevA(text, text), text);
}

TEST(CharactersTest, CaseFollowsTheGreekCodePage) {
    const struct {
        const char* lower;
        const char* upper;
    } cases[] = {
        {"αβγδεζηθικλμνξοπρστυφχψω", "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ"},
        {"άέήίόύώϊϋ", "ΆΈΉΊΌΎΏΪΫ"},
        {"latin az", "LATIN AZ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lower);
        std::string text = Cp(c.lower);
        // The answer must equal the byte count because every letter, Greek or Latin, is one byte
        // here.
        EXPECT_EQ(CharUpperBuffA(text.data(), static_cast<DWORD>(text.size())), text.size());
        EXPECT_EQ(text, Cp(c.upper));
        CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
        EXPECT_EQ(text, Cp(c.lower));
    }
}

TEST(CharactersTest, LettersWithoutAnotherCaseStay) {
    // Final sigma, the two vowels with diaeresis and accent, signs and digits.
    std::string text = Cp("ςΐΰµ€0·;");
    const std::string before = text;
    CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    EXPECT_EQ(text, before);
    CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    EXPECT_EQ(text, before);
}

TEST(CharactersTest, OnlyTheGivenLengthIsFolded) {
    char text[] = "abc";
    CharUpperBuffA(text, 2);
    EXPECT_STREQ(text, "ABc");
    // A null buffer folds nothing and answers 0 rather than the requested 4.
    EXPECT_EQ(CharUpperBuffA(nullptr, 4), 0u);
}

} // namespace
