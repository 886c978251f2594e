#include "platform/text/Cp1253.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1253Test, GreekLettersRoundTrip) {
    const std::string utf8 = "Θέλετε πράγματι; ΆΈΉΊΌΎΏ ΐΰ ς €";
    const std::string bytes = platform::Utf8ToCp1253(utf8);
    EXPECT_EQ(bytes.find('?'), std::string::npos);
    EXPECT_EQ(platform::Cp1253ToUtf8(bytes), utf8);
    EXPECT_EQ(static_cast<uint8_t>(platform::Utf8ToCp1253("Α")[0]), 0xC1);
    EXPECT_EQ(static_cast<uint8_t>(platform::Utf8ToCp1253("α")[0]), 0xE1);
    EXPECT_EQ(static_cast<uint8_t>(platform::Utf8ToCp1253("ς")[0]), 0xF2);
}

TEST(Cp1253Test, EveryDefinedByteRoundTrips) {
    for (int b = 1; b < 256; ++b) {
        const char32_t cp = platform::Cp1253ToUnicode(static_cast<uint8_t>(b));
        if (cp == 0xFFFD)
            continue;
        EXPECT_EQ(platform::UnicodeToCp1253(cp), b) << b;
    }
}

TEST(Cp1253Test, UnmappedAndMalformedBecomeTheReplacement) {
    EXPECT_EQ(platform::Utf8ToCp1253("ж"), "?");
    EXPECT_EQ(platform::Utf8ToCp1253("\xC3"), "?");
    EXPECT_EQ(platform::Utf8ToCp1253("a\xFF"
                                     "b"),
              "a?b");
}

} // namespace
