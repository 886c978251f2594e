#include "objects/VZCEditBox.h"

#include "graphics/VZCFontTable.h"
#include "graphics/VZCTextContext.h"
#include "objects/ClipboardText.h"
#include "objects/VZCCaret.h"
#include "platform/user/Caret.h"
#include "shell/VZCKeyMessage.h"
#include "tests/objects/TextFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace texttesting;

class VZCEditBoxTest : public TextFixture {
protected:
    // Opens the page with one edit box (id 5) at the rectangle.
    VZCEditBox* OpenBox(std::array<int16_t, 4> rect = {10, 10, 310, 40}) {
        if (!OpenWith({EditBox(5, rect)}))
            return nullptr;
        Pump();
        return Box(5);
    }
    // The width of the first characters of the text in the box's style.
    static int32_t Width(VZCEditBox* box, const char* text, int32_t chars) {
        HDC dc = GetDC(nullptr);
        int32_t width = 0;
        {
            VZCTextContext context(dc, box->m_Style, VZCPoint(), nullptr);
            width = context.TextWidth(text, chars, 0);
        }
        ReleaseDC(nullptr, dc);
        return width;
    }
    void Click(int x, int y) {
        Down(x, y);
        Up(x, y);
    }
    static void Char(UINT message, uint8_t c) { SendMessageA(GetMainWindow(), message, c, 1); }
};

TEST_F(VZCEditBoxTest, TakesTheFocusWhenThePageOpensAndTypes) {
    VZCEditBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->HasFocus());
    EXPECT_TRUE(box->TestStyle(kStyleOwnCapture));
    Type("a");
    EXPECT_EQ(Text(box), "a");
    EXPECT_EQ(box->Buffer().GetAnchor(), 1);
    EXPECT_EQ(box->Buffer().GetCursor(), 1);
    Type("bcd");
    EXPECT_EQ(Text(box), "abcd");
    // Left steps from the cursor; Shift+Left selects; what is typed replaces the selection.
    Press(VK_LEFT);
    Press(VK_LEFT, true);
    EXPECT_EQ(box->Buffer().GetAnchor(), 3);
    EXPECT_EQ(box->Buffer().GetCursor(), 2);
    Type("X");
    EXPECT_EQ(Text(box), "abXd");
    // Shift+End and Delete; Delete and Backspace with nothing to take change nothing.
    Press(VK_END, true);
    Press(VK_DELETE);
    EXPECT_EQ(Text(box), "abX");
    Press(VK_DELETE);
    EXPECT_EQ(Text(box), "abX");
    Press(VK_LEFT, false, true); // Ctrl+Left: to the start
    EXPECT_EQ(box->Buffer().GetCursor(), 0);
    Press(VK_BACK);
    EXPECT_EQ(Text(box), "abX");
    Press(VK_DELETE);
    EXPECT_EQ(Text(box), "bX");
    Press(VK_END);
    Press(VK_BACK);
    EXPECT_EQ(Text(box), "b");
    // Shift+Right at the end selects nothing.
    Press(VK_RIGHT, true);
    EXPECT_TRUE(box->Buffer().IsSelectionEmpty());
    // Keys that are not text insert nothing: Tab, Enter, Escape, Ctrl+letters.
    Press(VK_TAB);
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    Press('B', false, true);
    EXPECT_EQ(Text(box), "b");
}

TEST_F(VZCEditBoxTest, GreekTypedAsUtf8ArrivesInTheCodePage) {
    VZCEditBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    const int beeps = platform::BeepCountForTesting();
    // Precomposed, as a letter and its combining tonos, with dialytika, and
    // a letter of another script that code page 1253 lacks.
    Type("Καρδιά ");
    Type("α\u0301ϊΐ");
    Type("ж");
    EXPECT_EQ(Text(box), "\xCA\xE1\xF1\xE4\xE9\xDC \xDC\xFA\xC0");
    EXPECT_EQ(box->Buffer().GetCharCount(), 10);
    EXPECT_EQ(platform::BeepCountForTesting(), beeps + 1) << "the refused letter beeps";
    VZCString property;
    ASSERT_EQ(box->GetStringProperty(kPropertyIdText, &property), kPropertyOk);
    EXPECT_STREQ(property.Text(), box->GetText());
    int32_t nameId = 0;
    EXPECT_EQ(box->DescribeProperty(kPropertyIdText, &nameId), kPropertyTypeString);
    EXPECT_EQ(nameId, 1332);
}

TEST_F(VZCEditBoxTest, AFullBoxTakesNoMoreButStillReplaces) {
    VZCEditBox* box = OpenBox({10, 10, 40, 40});
    ASSERT_NE(box, nullptr);
    for (int i = 0; i < 20; ++i)
        Type("m");
    const std::string full = Text(box);
    EXPECT_LT(full.size(), 20u);
    EXPECT_TRUE(box->Buffer().IsFull());
    Type("m");
    EXPECT_EQ(Text(box), full) << "typed characters are refused";
    Press(VK_LEFT, true);
    Type("i");
    EXPECT_EQ(Text(box), full.substr(0, full.size() - 1) + "i") << "a selected character is replaced by one";
    // A text wider than the box puts the caret at the start.
    ASSERT_EQ(box->SetStringProperty(kPropertyIdText, "mmmmmmmmmmmmmmmmmmmm"), kPropertyOk);
    EXPECT_EQ(box->Buffer().GetCursor(), 0);
    ASSERT_EQ(box->SetStringProperty(kPropertyIdText, "m"), kPropertyOk);
    EXPECT_EQ(box->Buffer().GetCursor(), 1);
    EXPECT_FALSE(box->Buffer().IsFull());
}

TEST_F(VZCEditBoxTest, AnInterimCharacterIsReplacedByTheNextCharacter) {
    VZCEditBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    Type("ab");
    Char(WM_INTERIM, 'x');
    EXPECT_EQ(Text(box), "abx");
    EXPECT_EQ(box->Buffer().GetCursor(), 2) << "the caret stays before the interim character";
    Char(WM_INTERIM, 'y');
    EXPECT_EQ(Text(box), "aby");
    Char(WM_CHAR, 'z');
    EXPECT_EQ(Text(box), "abz");
    EXPECT_EQ(box->Buffer().GetCursor(), 3);
    Char(WM_CHAR, 'w');
    EXPECT_EQ(Text(box), "abzw") << "after a plain character nothing is replaced";
}

TEST_F(VZCEditBoxTest, TheMouseSelectsInTheFocusedBox) {
    VZCEditBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    Type("abcdef");
    const VZCRect line = box->GetTextRect();
    const int y = 10 + line.m_Top + 4;
    const auto at = [&](int chars) { return 10 + line.m_Left + Width(box, "abcdef", chars) - 1; };
    Down(at(2), y);
    EXPECT_TRUE(box->IsCaptureHolder());
    EXPECT_EQ(box->Buffer().GetCursor(), 2);
    Move(at(5), y);
    Up(at(5), y);
    EXPECT_EQ(box->Buffer().GetAnchor(), 2);
    EXPECT_EQ(box->Buffer().GetCursor(), 5);
    EXPECT_FALSE(box->IsCaptureHolder());
    Type("X");
    EXPECT_EQ(Text(box), "abXf");
}

TEST_F(VZCEditBoxTest, TheCaretStandsAtTheCursorAndBlinks) {
    VZCEditBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    VZCCaret* caret = m_Title->GetCaret();
    ASSERT_NE(caret, nullptr);
    Type("abc");
    EXPECT_EQ(caret->GetOwner(), box);
    EXPECT_EQ(caret->GetHeight(), box->GetLineHeight());
    EXPECT_EQ(caret->GetPosition().m_X, box->GetTextRect().m_Left + Width(box, "abc", 3));
    POINT at{};
    ASSERT_TRUE(GetCaretPos(&at));
    EXPECT_EQ(at.x, 10 + box->GetTextRect().m_Left + Width(box, "abc", 3));
    EXPECT_EQ(at.y, 10 + box->GetTextRect().m_Top);
    // The caret blinks on the headless clock: drawn and not by turns.
    Wait(10);
    const bool drawn = platform::caret::IsDrawn();
    Wait(GetCaretBlinkTime());
    EXPECT_NE(platform::caret::IsDrawn(), drawn);
    Wait(GetCaretBlinkTime());
    EXPECT_EQ(platform::caret::IsDrawn(), drawn);
    // The box redraws under it without leaving its pixels inverted.
    box->Invalidate();
    EXPECT_TRUE(caret->IsVisible());
}

TEST_F(VZCEditBoxTest, ASecondBoxTakesTheCaretAndTheFirstMeasuresAgain) {
    ASSERT_TRUE(OpenWith({EditBox(5, {10, 10, 200, 40}), EditBox(6, {10, 60, 200, 90})}));
    Pump();
    VZCEditBox* first = Box(5);
    VZCEditBox* second = Box(6);
    ASSERT_TRUE(first && second);
    // The page's query gave the focus to each in turn: the last one keeps it.
    EXPECT_TRUE(second->HasFocus());
    EXPECT_EQ(m_Title->GetCaret()->GetOwner(), second);
    Click(20, 20);
    EXPECT_TRUE(first->HasFocus());
    EXPECT_FALSE(second->HasFocus());
    EXPECT_EQ(m_Title->GetCaret()->GetOwner(), first);
    Type("q");
    EXPECT_EQ(Text(first), "q");
    EXPECT_EQ(Text(second), "");
    Click(20, 70);
    EXPECT_EQ(m_Title->GetCaret()->GetOwner(), second);
    EXPECT_EQ(first->GetLineHeight(), -1) << "measured again at its next draw";
}

TEST_F(VZCEditBoxTest, TheBackgroundFollowsTheStateAndMissingPicturesStandIn) {
    const uint16_t normal = Plain("n", 100, 30, 100);
    ASSERT_TRUE(OpenWith({titlekit::EditBoxObject(Common(5, {10, 10, 110, 40}), 0, normal, 0, kStyle),
                          titlekit::EditBoxObject(Common(6, {10, 60, 110, 90}), Plain("f", 100, 30, 150), 0, 0,
                                                  kStyle)}));
    Pump();
    VZCEditBox* plain = Box(5);
    VZCEditBox* focusOnly = Box(6);
    ASSERT_TRUE(plain && focusOnly);
    // Without a disabled picture the normal one stands in; without either,
    // the focus picture serves every state.
    EXPECT_EQ(plain->m_DisabledImage.GetHandle(), plain->m_NormalImage.GetHandle());
    EXPECT_EQ(focusOnly->m_NormalImage.GetHandle(), focusOnly->m_FocusImage.GetHandle());
    EXPECT_EQ(focusOnly->m_DisabledImage.GetHandle(), focusOnly->m_FocusImage.GetHandle());
    plain->Disable(1);
    EXPECT_EQ(MainPixel(105, 35), 100);
    EXPECT_FALSE(plain->HasFocus());
    // Disabled, it takes no focus.
    Click(20, 20);
    EXPECT_FALSE(plain->HasFocus());
}

TEST_F(VZCEditBoxTest, CopiesCutsAndPastesClipboardText) {
    VZCEditBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    Type("abcdef");
    Press(VK_LEFT, true);
    Press(VK_LEFT, true);
    Press('C', false, true);
    EXPECT_EQ(Backend().ClipboardText(), "ef") << "the host's clipboard has it too";
    EXPECT_EQ(Text(box), "abcdef");
    Press(VK_HOME);
    Press('V', false, true);
    EXPECT_EQ(Text(box), "efabcdef");
    EXPECT_EQ(box->Buffer().GetCursor(), 2);
    Press(VK_END, true);
    Press('X', false, true);
    EXPECT_EQ(Text(box), "ef");
    Press(VK_INSERT, true); // Shift+Insert pastes as well
    EXPECT_EQ(Text(box), "efabcdef");
    Press(VK_LEFT, true);
    Press(VK_INSERT, false, true); // Ctrl+Insert copies
    Press(VK_END);
    // Greek in the title's code page; a second line is not the box's.
    ASSERT_TRUE(PutClipboardText(nullptr, "\xEA\xE1\xF1\xE4\r\nxx"));
    Press('V', false, true);
    EXPECT_EQ(Text(box), "efabcdef\xEA\xE1\xF1\xE4");
    EXPECT_EQ(Backend().ClipboardText(), "καρδ\r\nxx");
    // A full box takes nothing longer than what is selected.
    for (int i = 0; i < 40; ++i)
        Type("m");
    ASSERT_TRUE(box->Buffer().IsFull());
    const std::string full = Text(box);
    Press('V', false, true);
    EXPECT_EQ(Text(box), full);
}

TEST_F(VZCEditBoxTest, ATextSetBeforeTheFirstDrawIsMeasuredAgainstTheBox) {
    // The text line is measured at the first draw; until then the box's own
    // width stands for it, and a short text is not taken for a full one.
    VZCEditBox box;
    box.m_Rect = VZCRect(0, 0, 300, 30);
    ASSERT_EQ(box.GetLineHeight(), -1);
    EXPECT_TRUE(box.SetText("abc", 0));
    EXPECT_FALSE(box.Buffer().IsFull());
    EXPECT_EQ(box.Buffer().GetCursor(), 3);
    box.Buffer().SetAnchor(3);
    EXPECT_TRUE(box.Buffer().ReplaceSelection("d", 0));
}

TEST_F(VZCEditBoxTest, AnUndefinedStyleFailsItsResources) {
    VZCEditBox box;
    box.m_StyleId = 99;
    EXPECT_FALSE(box.AcquireResources());
    EXPECT_EQ(box.m_Style, nullptr);
}

} // namespace
