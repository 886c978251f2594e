/*
 * Checks VZCEditBuffer, a text with an anchor and a cursor whose span is the selection.
 * Construction selects the whole text, and SetText keeps both ends inside the new length. Move
 * follows a table of named moves. ReplaceSelection swaps the span for new text unless a full
 * buffer would grow.
 */
#include "objects/VZCEditBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using B = VZCEditBuffer;

TEST(VZCEditBufferTest, StartsEmptyOrWithItsTextSelected) {
    VZCEditBuffer empty;
    EXPECT_STREQ(empty.GetText(), "");
    EXPECT_EQ(empty.GetCursor(), 0);
    EXPECT_TRUE(empty.IsSelectionEmpty());
    // A buffer made from text starts with all of it selected: anchor 0, cursor at the character
    // count.
    VZCEditBuffer greek("\xEA\xE1\xF1\xE4\xE9\xDC"); // "καρδιά"
    EXPECT_EQ(greek.GetCharCount(), 6);
    EXPECT_EQ(greek.GetAnchor(), 0);
    EXPECT_EQ(greek.GetCursor(), 6);
}

TEST(VZCEditBufferTest, SetTextKeepsTheOldTextForNullAndClampsTheEnds) {
    VZCEditBuffer buffer("abcdef");
    // A null text is refused and leaves the old text in place.
    EXPECT_FALSE(buffer.SetText(nullptr));
    EXPECT_STREQ(buffer.GetText(), "abcdef");
    EXPECT_TRUE(buffer.SetText("ab"));
    EXPECT_EQ(buffer.GetByteLength(), 2);
    // The ends lay past the shorter text: they are kept inside it.
    EXPECT_EQ(buffer.GetCursor(), 2);
    EXPECT_EQ(buffer.GetAnchor(), 0);
}

TEST(VZCEditBufferTest, MovesFollowTheKeyTable) {
    const struct {
        const char* why;
        int32_t anchor, cursor, move;
        int32_t wantAnchor, wantCursor;
        VZCBool answer;
    } cases[] = {
        {"step left starts from the cursor", 1, 3, B::kStepLeft, 2, 2, 1},
        {"step right starts from the cursor", 3, 1, B::kStepRight, 2, 2, 1},
        {"step left stops at 0", 0, 0, B::kStepLeft, 0, 0, 1},
        {"step right stops at the end", 4, 4, B::kStepRight, 4, 4, 1},
        {"to start", 2, 3, B::kToStart, 0, 0, 1},
        {"to end", 2, 1, B::kToEnd, 4, 4, 1},
        {"select left keeps the anchor", 2, 2, B::kSelectLeft, 2, 1, 1},
        {"select right at the end changes nothing", 4, 4, B::kSelectRight, 4, 4, 1},
        {"select to start", 3, 3, B::kSelectToStart, 3, 0, 1},
        {"select to end", 1, 1, B::kSelectToEnd, 1, 4, 1},
        {"no move", 1, 2, B::kMoveNone, 1, 2, 0},
    };
    // Each case starts from a fresh "abcd" with the ends set by hand. Step moves collapse the
    // selection onto the cursor's neighbour, select moves keep the anchor, and only kMoveNone
    // answers 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCEditBuffer buffer("abcd");
        buffer.SetAnchor(c.anchor);
        buffer.SetCursor(c.cursor);
        EXPECT_EQ(buffer.Move(c.move), c.answer);
        EXPECT_EQ(buffer.GetAnchor(), c.wantAnchor);
        EXPECT_EQ(buffer.GetCursor(), c.wantCursor);
    }
}

TEST(VZCEditBufferTest, ReplacingTheSelection) {
    VZCEditBuffer buffer;
    EXPECT_TRUE(buffer.ReplaceSelection("a", 0));
    EXPECT_STREQ(buffer.GetText(), "a");
    EXPECT_EQ(buffer.GetAnchor(), 1);
    EXPECT_EQ(buffer.GetCursor(), 1);
    EXPECT_FALSE(buffer.ReplaceSelection("", 0)) << "nothing selected, nothing given";

    buffer.SetText("abcdef");
    buffer.SetAnchor(4);
    buffer.SetCursor(1); // the selection runs backwards: "bcd"
    // The span 1 to 4 is replaced by "XY", giving "a" + "XY" + "ef", and the cursor lands after
    // the insert at 1 + 2 = 3.
    EXPECT_TRUE(buffer.ReplaceSelection("XY", 0));
    EXPECT_STREQ(buffer.GetText(), "aXYef");
    EXPECT_EQ(buffer.GetCharCount(), 5);
    EXPECT_EQ(buffer.GetCursor(), 3);
    EXPECT_TRUE(buffer.IsSelectionEmpty());

    // Kept in place, the ends stay inside a text that got shorter.
    buffer.SetAnchor(1);
    buffer.SetCursor(5);
    // Span 1 to 5 of "aXYef" goes, leaving "a" of length 1, so the kept ends 1 and 5 both come to
    // 1.
    EXPECT_TRUE(buffer.ReplaceSelection("", 1));
    EXPECT_STREQ(buffer.GetText(), "a");
    EXPECT_EQ(buffer.GetAnchor(), 1);
    EXPECT_EQ(buffer.GetCursor(), 1);
}

TEST(VZCEditBufferTest, AFullBufferTakesNoLongerText) {
    VZCEditBuffer buffer("abc");
    // Anchor 3 meets the cursor at the end, so nothing is selected and any insert would lengthen
    // the text.
    buffer.SetAnchor(3);
    EXPECT_FALSE(buffer.SetFull(1));
    EXPECT_FALSE(buffer.ReplaceSelection("d", 0)) << "the text may not grow";
    buffer.SetAnchor(1);
    buffer.SetCursor(2);
    EXPECT_TRUE(buffer.ReplaceSelection("X", 0)) << "one character for one";
    EXPECT_STREQ(buffer.GetText(), "aXc");
    // The cursor sits at 2 after the last replace, so this selects "aX" and deletes it.
    buffer.SetAnchor(0);
    EXPECT_TRUE(buffer.ReplaceSelection("", 0)) << "deleting still works";
    EXPECT_STREQ(buffer.GetText(), "c");
    EXPECT_TRUE(buffer.SetFull(0));
}

} // namespace
