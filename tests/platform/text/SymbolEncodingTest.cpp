/*
 * Checks SymbolToUnicode, which maps one byte of the symbol encoding to a Unicode code point. One
 * table covers Greek letters, signs and digits that map to themselves; the other lists bytes that
 * must return the replacement character 0xFFFD.
 */
#include "platform/text/SymbolEncoding.h"

#include <gtest/gtest.h>

namespace {

using platform::text::SymbolToUnicode;

TEST(SymbolEncodingTest, MapsBytesToGreekAndSigns) {
    const struct {
        uint8_t byte;
        char32_t expected;
    } cases[] = {
        {'a', 0x03B1},  {'b', 0x03B2},  {'p', 0x03C0},  {'W', 0x03A9},  {'V', 0x03C2},  {'j', 0x03D5},
        {'1', '1'},     {'+', '+'},     {'"', 0x2200},  {'-', 0x2212},  {0xA5, 0x221E}, {0xB1, 0x00B1},
        {0xB9, 0x2260}, {0xD6, 0x221A}, {0xE5, 0x2211}, {0xF2, 0x222B}, {0xAE, 0x2192}, {0xC6, 0x2205},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(SymbolToUnicode(c.byte), c.expected);
    }
}

TEST(SymbolEncodingTest, UndefinedBytesAnswerTheReplacement) {
    for (int byte : {0x00, 0x09, 0x1F, 0x7F, 0x80, 0x9F, 0xF0, 0xFF})
        EXPECT_EQ(SymbolToUnicode(static_cast<uint8_t>(byte)), char32_t{0xFFFD}) << byte;
}

} // namespace
