/*
 * Tests the conversions between UTF-8 and the single-byte Greek code page. Plain conversion sends
 * any unmappable or malformed input to '?'. Every defined byte maps to one code point and back
 * again. TypedTextToCp1253 instead answers a list of ints in which -1 marks each character it
 * refuses, and it joins a Greek letter with the combining marks that follow it into one
 * precomposed byte where the page has one.
 */
#include "platform/text/Cp1253.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Cp1253Test, GreekLettersRoundTrip) {
    const std::string utf8 = "Θέλετε πράγματι; ΆΈΉΊΌΎΏ ΐΰ ς €";
    const std::string bytes = platform::Utf8ToCp1253(utf8);
    // No '?' in the output means every character of the sample, including final sigma and the euro
    // sign, has a byte on this page.
    EXPECT_EQ(bytes.find('?'), std::string::npos);
    EXPECT_EQ(platform::Cp1253ToUtf8(bytes), utf8);
    EXPECT_EQ(static_cast<uint8_t>(platform::Utf8ToCp1253("Α")[0]), 0xC1);
    EXPECT_EQ(static_cast<uint8_t>(platform::Utf8ToCp1253("α")[0]), 0xE1);
    EXPECT_EQ(static_cast<uint8_t>(platform::Utf8ToCp1253("ς")[0]), 0xF2);
}

TEST(Cp1253Test, EveryDefinedByteRoundTrips) {
    // Byte 0 is left out of the loop.
    for (int b = 1; b < 256; ++b) {
        const char32_t cp = platform::Cp1253ToUnicode(static_cast<uint8_t>(b));
        // Bytes the page leaves undefined decode to U+FFFD and have nothing to round-trip, so they
        // are skipped.
        if (cp == 0xFFFD)
            continue;
        EXPECT_EQ(platform::UnicodeToCp1253(cp), b) << b;
    }
}

TEST(Cp1253Test, UnmappedAndMalformedBecomeTheReplacement) {
    EXPECT_EQ(platform::Utf8ToCp1253("ж"), "?");
    // A lone lead byte with no continuation byte counts as one malformed character and gives one
    // '?'.
    EXPECT_EQ(platform::Utf8ToCp1253("\xC3"), "?");
    EXPECT_EQ(platform::Utf8ToCp1253("a\xFF"
                                     "b"),
              "a?b");
}

TEST(Cp1253Test, TypedTextComposesAccentsAndRefusesWhatThePageLacks) {
    const struct {
        const char* why;
        const char* utf8;
        std::vector<int> bytes;
    } cases[] = {
        {"precomposed tonos", "ά έ ή ί ό ύ ώ", {0xDC, ' ', 0xDD, ' ', 0xDE, ' ', 0xDF, ' ', 0xFC, ' ', 0xFD, ' ', 0xFE}},
        {"capitals with tonos", "ΆΈΉΊΌΎΏ", {0xA2, 0xB8, 0xB9, 0xBA, 0xBC, 0xBE, 0xBF}},
        {"dialytika and both", "ϊϋΪΫΐΰ", {0xFA, 0xFB, 0xDA, 0xDB, 0xC0, 0xE0}},
        {"combining tonos after the letter", "α\u0301ο\u0301Ω\u0301", {0xDC, 0xFC, 0xBF}},
        {"combining dialytika, then tonos", "ι\u0308\u0301υ\u0308", {0xC0, 0xFB}},
        {"the acute tone mark joins as the acute", "ε\u0341", {0xDD}},
        {"dialytika tonos in one mark", "ι\u0344", {0xC0}},
        {"oxia forms are the tonos letters", "\u1F71\u1F79\u1FFB", {0xDC, 0xFC, 0xBF}},
        {"Greek question mark and ano teleia", "\u037E\u0387", {';', 0xB7}},
        {"a mark that cannot join is refused", "κ\u0301", {0xEA, -1}},
        {"a mark with nothing before it", "\u0301α", {-1, 0xE1}},
        {"letters of other scripts", "aжş€", {'a', -1, -1, 0x80}},
        {"malformed bytes", "a\xFF" "b", {'a', -1, 'b'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each combining mark either merges into the letter before it, giving one byte, or stands
        // alone as -1. So "κ" followed by an acute gives two entries because the page has no
        // accented kappa.
        EXPECT_EQ(platform::TypedTextToCp1253(c.utf8), c.bytes);
    }
}

} // namespace
