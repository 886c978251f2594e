/*
 * Tests FormatString, a printf-style formatter that writes into a fixed buffer. It takes its
 * arguments through a template, so each conversion sees its argument's type. The Format helper
 * formats into 512 bytes and checks that the returned count equals the string's length. The tests
 * cover conversions, width and precision, missing or mismatched arguments, and the cut at the
 * buffer's end.
 */
#include "foundation/MessageFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

template <class... Args>
std::string Format(const char* format, const Args&... args) {
    char buffer[512];
    // The return is the count of characters written, without the terminator, so it must match
    // strlen.
    const int32_t n = FormatString(buffer, sizeof buffer, format, args...);
    EXPECT_EQ(static_cast<size_t>(n), std::strlen(buffer));
    return buffer;
}

TEST(MessageFormatTest, ConversionsTakeTheirArgumentsByType) {
    const VZCString name = "pic.bmp";
    // Worked cases: 70000 as a 16-bit value is 70000 - 65536 = 4464. A width of -3 through %*
    // left-justifies like %-3d. %n prints nothing but uses up the 9, so %d prints the 4. A double
    // under %d is truncated (2.9 gives 2), and an int under %f is widened (2 gives 2.000000).
    const struct {
        std::string got;
        std::string expected;
    } cases[] = {
        {Format("%d items", 5), "5 items"},
        {Format("[%d]: %s", 1066, "x"), "[1066]: x"},
        {Format("%5d|%-4d|%05d", 42, 7, -3), "   42|7   |-0003"},
        {Format("%5dk", 640), "  640k"},
        {Format("%x %X %o %u", 255, 255, 8, 3u), "ff FF 10 3"},
        {Format("%x", -1), "ffffffff"},                 // an int is 32 bits wide
        {Format("%hd %hu", 70000, 70000), "4464 4464"}, // and a short 16
        {Format("%lld", int64_t(1) << 40), "1099511627776"},
        {Format("%c%c", 'O', 'K'), "OK"},
        {Format("%.2f %g", 3.14159, 0.5), "3.14 0.5"},
        {Format("%*d|%-*d|%.*s", 3, 7, 3, 7, 2, "abc"), "  7|7  |ab"},
        {Format("%*d", -3, 7), "7  "},
        {Format("%s", name), "pic.bmp"},
        {Format("%s", static_cast<const char*>(nullptr)), "(null)"},
        {Format("100%%"), "100%"},
        {Format("%q and %"), "%q and %"}, // not conversions: kept as written
        {Format("%n%d", 9, 4), "4"},       // %n writes nothing, and takes its argument
        {Format("%i", int16_t(-2)), "-2"},
        {Format("%d", 2.9), "2"},
        {Format("%f", 2), "2.000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(MessageFormatTest, MissingAndMismatchedArgumentsPrintEmptyOrZero) {
    // Non-ASCII text is copied byte for byte, and a %s with no argument prints nothing, so the
    // full stop follows the space.
    EXPECT_EQ(Format("Δεν βρέθηκε το αρχείο %s."), "Δεν βρέθηκε το αρχείο .");
    EXPECT_EQ(Format("%d and %s", 1), "1 and ");
    EXPECT_EQ(Format("%s", 1234), "");       // a number is no text
    EXPECT_EQ(Format("%d", "text"), "0");    // and a text no number
    EXPECT_EQ(Format("%s %d %s", "a"), "a 0 ");
    // A %c of 0 adds nothing.
    EXPECT_EQ(Format("%c", 0), "");
}

TEST(MessageFormatTest, OutputStopsAtTheBuffersEnd) {
    char small[8];
    // Eight bytes hold seven characters and the terminator; the return is what was written (7),
    // not the length the whole output would need.
    EXPECT_EQ(FormatString(small, sizeof small, "%s", "0123456789"), 7);
    EXPECT_STREQ(small, "0123456");
    // The cut can fall inside a number: 123456 ends up as 12345.
    EXPECT_EQ(FormatString(small, sizeof small, "ab%dcd", 123456), 7);
    EXPECT_STREQ(small, "ab12345");
    char one[1] = {'x'};
    // A one-byte buffer takes only the terminator and returns 0.
    EXPECT_EQ(FormatString(one, 1, "abc"), 0);
    EXPECT_EQ(one[0], 0);
    char none[1] = {'x'};
    // A size of 0 writes nothing at all, not even a terminator.
    EXPECT_EQ(FormatString(none, 0, "abc"), 0);
    EXPECT_EQ(none[0], 'x');

    char big[512];
    const std::string longName(2000, 'n');
    EXPECT_EQ(FormatString(big, sizeof big, "%s!", longName.c_str()), 511);
    // A width or precision far larger than the buffer still stops at 511 characters.
    EXPECT_EQ(FormatString(big, sizeof big, "%999999d", 1), 511); // widths are bounded too
    EXPECT_EQ(FormatString(big, sizeof big, "%.999999f", 1.0), 511);
}

} // namespace
