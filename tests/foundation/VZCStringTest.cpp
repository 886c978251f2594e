/*
 * Tests VZCString, an owning string whose null text reads as empty, together with VZCStringView,
 * VZCStringRef and the free text functions. They work on single-byte code page 1253 text, which Cp
 * makes from UTF-8 literals. Substring calls clamp their positions, searches answer null or a
 * position in the text, number conversions saturate, and every equality and order test ignores
 * case, Greek accented letters included. The string can also hand out a raw buffer that the caller
 * fills, and it computes its length from what was written.
 */
#include "foundation/VZCString.h"

#include "platform/text/Cp1253.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

// The sources are UTF-8, but the code compares code page 1253 bytes, so every Greek literal goes
// through this conversion first.
std::string Cp(const char* utf8) { return platform::Utf8ToCp1253(utf8); }

TEST(VZCStringTest, ReferencesStepByCharacterAndStopAtTheEnd) {
    const char text[] = "abc";
    VZCStringRef p(text);
    EXPECT_EQ(p.CharCount(), 3);
    EXPECT_EQ(VZCStringRef().CharCount(), 0);
    EXPECT_EQ((p + 2).Get(), text + 2);
    // Stepping past the terminator stops at it: p + 10 lands on text + 3.
    EXPECT_EQ((p + 10).Get(), text + 3);
    // Answers the old position and then advances p by one character, like a postfix ++.
    EXPECT_EQ(CharPtrPostIncrement(p).Get(), text);
    EXPECT_EQ(p.Get(), text + 1);
    EXPECT_EQ(VZCStringRef(text).FindIndex(text + 2), 2);
    // A pointer outside the text answers index 0, the same as the start.
    EXPECT_EQ(VZCStringRef(text).FindIndex("elsewhere"), 0);
    EXPECT_EQ(CharsToBytes(text, 2), 2);
    // The byte count is clamped to the text: 9 characters of "abc" give 3, and a null text gives
    // 0.
    EXPECT_EQ(CharsToBytes(text, 9), 3);
    EXPECT_EQ(CharsToBytes(nullptr, 9), 0);
}

TEST(VZCStringTest, NullAndEmptyAreTheSameString) {
    VZCString none;
    VZCString empty("");
    // A default string holds no block at all, yet Text still answers "".
    EXPECT_EQ(none.RawText(), nullptr);
    EXPECT_STREQ(none.Text(), "");
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(StringsEqual(none, empty));
    EXPECT_TRUE(none == empty);
    VZCStringView view;
    view.Attach(static_cast<const char*>(nullptr));
    EXPECT_EQ(view.Length(), 0);
}

TEST(VZCStringTest, AssigningItsOwnTextChangesNothing) {
    VZCString s("keep");
    const char* before = s.RawText();
    // Assigning the string's own text, or the string itself, keeps the same block.
    s.Assign(s.RawText());
    s = s;
    EXPECT_EQ(s.RawText(), before);
    EXPECT_STREQ(s.Text(), "keep");
    // A text inside the string's own block is copied before the block goes.
    s.Assign(s.RawText() + 2);
    EXPECT_STREQ(s.Text(), "ep");
    EXPECT_EQ(s.Length(), 2);
}

TEST(VZCStringTest, BufferFormTakesItsLengthFromWhatTheCallerWrote) {
    // This form gives a caller-filled buffer of the asked size, and the length is taken from the
    // terminator the caller writes.
    VZCString s(10);
    ASSERT_NE(s.Buffer(), nullptr);
    EXPECT_TRUE(s.IsEmpty());
    std::strcpy(s.Buffer(), "abc");
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_EQ(s.Length(), 3);
    // StringsEqual ignores case, so "abc" equals "ABC".
    EXPECT_TRUE(StringsEqual(s, VZCStringView("ABC")));
    VZCString copy(s);
    EXPECT_STREQ(copy.Text(), "abc");
    // Appending past the buffer turns it back into an ordinary string, which is why Buffer then
    // answers null.
    EXPECT_TRUE(s.Append("defghijklmnop"));
    EXPECT_STREQ(s.Text(), "abcdefghijklmnop");
    EXPECT_EQ(s.Length(), 16);
    EXPECT_EQ(s.Buffer(), nullptr); // an ordinary string again
}

TEST(VZCStringTest, BufferFilledToTheBrimIsCutToItsSize) {
    VZCString s(4);
    // Every byte of the buffer is written and none is a terminator, yet Length and Text stop at
    // the buffer size of 4.
    std::memset(s.Buffer(), 'x', static_cast<size_t>(s.BufferSize()));
    EXPECT_EQ(s.Length(), 4);
    EXPECT_STREQ(s.Text(), "xxxx");
    // The character comes first and the position second.
    s.SetCharAt('y', 1);
    EXPECT_STREQ(s.Text(), "xyxx");
}

TEST(VZCStringTest, Substrings) {
    const VZCString s("abcdef");
    // The cases trace the clamping rules. From clamps a negative start to 0. UpTo(n) includes
    // index n, and UpTo(−1) is empty. Mid takes a start and an exclusive end, where −1 means the
    // end and an end before the start gives "". SpanThrough includes its end index. Right past the
    // count gives the whole text. Before a pointer outside the text gives the whole text.
    // SubstringBetween runs to the end when the end is null and gives "" without a start.
    const struct {
        const char* what;
        VZCString got;
        const char* want;
    } cases[] = {
        {"From(2)", s.From(2), "cdef"},
        {"From(-3) clamps", s.From(-3), "abcdef"},
        {"From past the end", s.From(99), ""},
        {"Left(2)", s.Left(2), "ab"},
        {"Left(0)", s.Left(0), ""},
        {"Left past the end", s.Left(99), "abcdef"},
        {"UpTo(1)", s.UpTo(1), "ab"},
        {"UpTo(-1)", s.UpTo(-1), ""},
        {"Mid(1, 3)", s.Mid(1, 3), "bc"},
        {"Mid(-1, 3)", s.Mid(-1, 3), ""},
        {"Mid(0, -1)", s.Mid(0, -1), "abcdef"},
        {"Mid with a negative span", s.Mid(4, 2), ""},
        {"Mid past the end", s.Mid(99, -1), ""},
        {"SpanThrough(1, 3)", s.SpanThrough(1, 3), "bcd"},
        {"Right(2)", s.Right(2), "ef"},
        {"Right(6)", s.Right(6), "abcdef"},
        {"Right past the count", s.Right(99), "abcdef"},
        {"Right(0)", s.Right(0), ""},
        {"Right(-1)", s.Right(-1), ""},
        {"Before(d)", s.Before(s.RawText() + 3), "abc"},
        {"Before elsewhere", s.Before("elsewhere"), "abcdef"},
        {"SubstringBetween", SubstringBetween(s.RawText() + 1, s.RawText() + 4), "bcd"},
        {"SubstringBetween to the end", SubstringBetween(s.RawText() + 4, nullptr), "ef"},
        {"SubstringBetween backwards", SubstringBetween(s.RawText() + 4, s.RawText() + 1), ""},
        {"SubstringBetween without start", SubstringBetween(nullptr, s.RawText()), ""},
        {"Concat", ConcatStrings(s, VZCStringView("gh")), "abcdefgh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(c.got.Text(), c.want);
        // Each result's length must agree with strlen of the expected text.
        EXPECT_EQ(c.got.Length(), static_cast<int32_t>(std::strlen(c.want)));
    }
    EXPECT_STREQ(s.Text(), "abcdef"); // the source is untouched
}

TEST(VZCStringTest, SetCharAtOutsideTheTextDoesNothing) {
    VZCString s("abc");
    // Negative positions, INT_MIN included, and positions at or past the length are all ignored.
    for (int32_t position : {-1, 3, 100, INT_MIN})
        s.SetCharAt('x', position);
    EXPECT_STREQ(s.Text(), "abc");
    s.SetCharAt('B', 1);
    EXPECT_STREQ(s.Text(), "aBc");
    // Writing a zero byte cuts the text, and the length drops to 1.
    s.SetCharAt(0, 1);
    EXPECT_EQ(s.Length(), 1);
    VZCString none;
    // A string with no block has nowhere to write, so it stays empty.
    none.SetCharAt('x', 0);
    EXPECT_TRUE(none.IsEmpty());
}

TEST(VZCStringTest, Searching) {
    const VZCString s("one two two");
    EXPECT_EQ(s.Find("two").Get(), s.RawText() + 4);
    EXPECT_EQ(s.Find("three").Get(), nullptr);
    // An empty pattern matches at the start. A string with no text finds nothing, and neither does
    // a null haystack.
    EXPECT_EQ(s.Find("").Get(), s.RawText());
    EXPECT_EQ(VZCString().Find("x").Get(), nullptr);
    // FindAnyOf answers the first byte in the set: the 't' at 4 comes before any 'w'.
    EXPECT_EQ(s.FindAnyOf("wt").Get(), s.RawText() + 4);
    EXPECT_EQ(s.FindAnyOf("xyz").Get(), nullptr);
    const char abc[] = "abc";
    EXPECT_EQ(FindSubstring(abc, ""), abc);
    EXPECT_EQ(FindSubstring(nullptr, "a"), nullptr);
    const char text[] = "abcabd";
    // The first "ab" fails at 'c', and the search goes on to find "abd" at 3. "abdx" runs past the
    // end and is not found.
    EXPECT_EQ(FindSubstring(text, "abd"), text + 3);
    EXPECT_EQ(FindSubstring(text, "abdx"), nullptr);
}

TEST(VZCStringTest, NumbersToText) {
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {{0, "0"}, {42, "42"}, {-7, "-7"}, {-2147483647, "-2147483647"}, {INT_MIN, "-2147483648"}};
    for (const auto& c : cases) {
        // IntToText writes backwards from buffer + 11. Twelve bytes hold the longest case,
        // INT_MIN's eleven characters and its terminator.
        char buffer[12];
        EXPECT_STREQ(IntToText(c.value, buffer + 11).Get(), c.text);
        VZCString s;
        s.SetInt(c.value);
        EXPECT_STREQ(s.Text(), c.text);
    }
}

TEST(VZCStringTest, TextToNumbers) {
    const struct {
        const char* text;
        int32_t strict;
        int32_t loose;
    } cases[] = {
        {"+12ab", 12, 12},       {"-", 0, 0},         {"", 0, 0},
        {"-7", -7, -7},          {"  42", 0, 42},     {"99999999999", INT_MAX, INT_MAX},
        {"-99999999999", INT_MIN, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToIntStrict(c.text), c.strict);
        EXPECT_EQ(TextToInt(c.text), c.loose);
    }
    EXPECT_EQ(TextToInt(nullptr), 0);
    EXPECT_DOUBLE_EQ(TextToDouble(" -2.5"), -2.5);
    // The exponent is read and parsing stops at the 'x'; text with no number gives 0.
    EXPECT_DOUBLE_EQ(TextToDouble("1e3x"), 1000.0);
    EXPECT_DOUBLE_EQ(TextToDouble("x"), 0.0);
}

TEST(VZCStringTest, CaseInsensitiveEquality) {
    const struct {
        std::string a, b;
        bool equal;
    } cases[] = {
        {"Page", "PAGE", true},
        {"Page", "Pages", false},
        {"", "", true},
        {"", "a", false},
        {Cp("ΣΕΛΙΔΑ"), Cp("σελιδα"), true},
        {Cp("ΆΈΉΊΌΎΏ"), Cp("άέήίόύώ"), true},
        // Final sigma has no capital of its own: it is not sigma.
        {Cp("ΟΔΟΣ"), Cp("οδος"), false},
        {Cp("ΟΔΟΣ"), Cp("οδοσ"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(StringsEqual(VZCStringView(c.a.c_str()), VZCStringView(c.b.c_str())) != 0, c.equal);
        EXPECT_EQ(StringsDiffer(VZCStringView(c.a.c_str()), VZCStringView(c.b.c_str())) != 0, !c.equal);
        EXPECT_EQ(TextEqualNoCase(c.a.c_str(), c.b.c_str()) != 0, c.equal);
        // The comparison with a plain char pointer also ignores case.
        EXPECT_EQ(VZCString(c.a.c_str()) == c.b.c_str(), c.equal);
    }
}

TEST(VZCStringTest, CaseInsensitiveOrderAndPrefixes) {
    const VZCString s("abc");
    EXPECT_FALSE(StringLess(s, s));
    // Order ignores case, so "abc" comes before "ABD". A prefix sorts before its longer text, and
    // texts differing only in case are not less.
    EXPECT_TRUE(StringLess(VZCStringView("abc"), VZCStringView("ABD")));
    EXPECT_FALSE(StringLess(VZCStringView("ABD"), VZCStringView("abc")));
    EXPECT_TRUE(StringLess(VZCStringView("ab"), VZCStringView("abc")));
    EXPECT_FALSE(TextLessNoCase("ABC", "abc"));
    // The prefix is the first argument. An empty prefix starts every text, and a whole text counts
    // as its own prefix.
    const struct {
        const char* prefix;
        const char* text;
        bool starts;
    } prefixes[] = {{"abc", "ABCD", true}, {"abcd", "abc", false}, {"", "x", true}, {"abc", "abc", true},
                    {"abx", "abc", false}};
    for (const auto& c : prefixes)
        EXPECT_EQ(TextStartsWithNoCase(c.prefix, c.text) != 0, c.starts) << c.prefix << " / " << c.text;
}

TEST(VZCStringTest, ViewsOfUnterminatedTextCompareByTheirLength) {
    // Pool entries are not terminated: the next entry's bytes follow at once.
    const char pool[] = "pageSPAN";
    // A view with a length compares only that many bytes, so "page" matches and "pages" fails on
    // length.
    EXPECT_TRUE(StringsEqual(VZCStringView(pool, 4), VZCStringView("PAGE")));
    EXPECT_TRUE(StringsEqual(VZCStringView(pool + 4, 4), VZCStringView("span")));
    EXPECT_FALSE(StringsEqual(VZCStringView(pool, 4), VZCStringView("pages")));
    VZCString copy(VZCStringView(pool, 4));
    EXPECT_STREQ(copy.Text(), "page");
}

TEST(VZCStringTest, UpperAndLowerCaseText) {
    std::string text = Cp("Άλφα beta");
    // Greek letters change case here too, accented ones included. AsciiUpper leaves bytes above
    // 0x7F unchanged.
    UpperCaseText(text.data());
    EXPECT_EQ(text, Cp("ΆΛΦΑ BETA"));
    LowerCaseText(text.data());
    EXPECT_EQ(text, Cp("άλφα beta"));
    EXPECT_EQ(AsciiUpper('q'), 'Q');
    EXPECT_EQ(AsciiUpper('\xE1'), '\xE1');
}

TEST(VZCStringTest, LoadResource) {
    VZCString s("unchanged");
    // A failed load answers false and leaves the old text in place.
    EXPECT_FALSE(s.LoadResource(999999));
    EXPECT_STREQ(s.Text(), "unchanged");
    EXPECT_TRUE(s.LoadResource(1200));
    EXPECT_STREQ(s.Text(), "VZ Vovurodudu");
}

TEST(VZCStringTest, CopyAndAppendTextFunctions) {
    char buffer[16];
    EXPECT_STREQ(CopyTextToString(buffer, "ab").Get(), "ab");
    EXPECT_STREQ(AppendText(buffer, "cd"), "abcd");
    EXPECT_EQ(TextLength(buffer), 4);
    EXPECT_EQ(TextLength(nullptr), 0);
    EXPECT_LT(CompareText("a", "b"), 0);
    EXPECT_GT(CompareText("\xE1", "a"), 0); // bytes compare unsigned
    // A null text counts as empty, both in CompareText and in Append, which answers true and adds
    // nothing.
    EXPECT_EQ(CompareText(nullptr, ""), 0);
    VZCString s;
    EXPECT_TRUE(s.Append(nullptr));
    EXPECT_TRUE(s.IsEmpty());
    s.Append("x");
    // Appending the string to itself still gives "xx".
    s.Append(s);
    EXPECT_STREQ(s.Text(), "xx");
}

} // namespace
