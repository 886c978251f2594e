/*
 * Tests the title's VZCCaret against an edit box, which owns it once the page opens. Attaching
 * places the system caret at the owner's position plus the given point. Calls from any other
 * object are refused. A paint hides the caret only when it touches it, and restores come in nested
 * pairs. Detach and Release forget the owner.
 */
#include "objects/VZCCaret.h"

#include "platform/user/Caret.h"
#include "tests/objects/TextFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace texttesting;

// A page window whose caption band is 20 pixels high.
class CaptionedWindow : public VZCWindowObject {
public:
    // A fixed 20, so the caret's offset must grow by exactly 20.
    int32_t GetCaptionHeight() override { return 20; }
};

class VZCCaretTest : public TextFixture {
protected:
    // The box spans (30, 40) to (230, 70) and receives the caret during the pump; returns null if
    // the page does not open.
    VZCEditBox* Open() {
        if (!OpenWith({EditBox(5, {30, 40, 230, 70})}))
            return nullptr;
        Pump();
        return Box(5);
    }
};

TEST_F(VZCCaretTest, FollowsItsOwnerIntoTheWindowsClientArea) {
    VZCEditBox* box = Open();
    ASSERT_NE(box, nullptr);
    VZCCaret* caret = m_Title->GetCaret();
    ASSERT_EQ(caret->GetOwner(), box);
    EXPECT_EQ(caret->GetWindow(), GetMainWindow());
    ASSERT_TRUE(caret->Attach(box, VZCPoint(3, 0), 12));
    // The offset is the box's top-left corner, and the system caret lands at (30 + 3, 40 + 0).
    EXPECT_EQ(caret->GetOffset().m_X, 30);
    EXPECT_EQ(caret->GetOffset().m_Y, 40);
    POINT at{};
    ASSERT_TRUE(GetCaretPos(&at));
    EXPECT_EQ(at.x, 33);
    EXPECT_EQ(at.y, 40);
    // In a window with a caption band it sits lower by the band.
    CaptionedWindow captioned;
    VZCPage* page = m_Panel->OwnerPage();
    // The panel belongs to the captioned window only for the Attach; the offset worked out then,
    // 40 + 20, remains after the owner is restored.
    m_Panel->SetOwner(&captioned, page);
    caret->Attach(box, VZCPoint(3, 0), 12);
    m_Panel->SetOwner(m_Window, page);
    EXPECT_EQ(caret->GetOffset().m_Y, 60);
}

TEST_F(VZCCaretTest, MovedWhileHiddenItStaysHidden) {
    VZCEditBox* box = Open();
    ASSERT_NE(box, nullptr);
    VZCCaret* caret = m_Title->GetCaret();
    ASSERT_TRUE(caret->IsVisible());
    EXPECT_TRUE(caret->Hide(box));
    EXPECT_TRUE(caret->MoveTo(box, VZCPoint(10, 0)));
    EXPECT_FALSE(caret->IsVisible());
    // Two blink periods give the blink timer its chance to draw, had MoveTo shown the caret.
    Wait(2 * GetCaretBlinkTime());
    EXPECT_FALSE(platform::caret::IsDrawn());
    // Calls for another object are ignored.
    VZCEditBox other;
    EXPECT_FALSE(caret->Show(&other));
    EXPECT_FALSE(caret->MoveTo(&other, VZCPoint()));
    EXPECT_EQ(caret->OnSetFocus(nullptr), 1);
    EXPECT_TRUE(caret->Show(box));
    EXPECT_TRUE(caret->IsVisible());
}

TEST_F(VZCCaretTest, APaintElsewhereLeavesItShown) {
    VZCEditBox* box = Open();
    ASSERT_NE(box, nullptr);
    VZCCaret* caret = m_Title->GetCaret();
    const VZCRect away(300, 300, 400, 400), over(0, 0, 100, 100);
    // A paint area clear of the caret does not hide it, so the call returns false.
    EXPECT_FALSE(caret->HideForPaint(GetMainWindow(), &away));
    caret->RestoreAfterPaint();
    EXPECT_TRUE(caret->IsVisible());
    EXPECT_TRUE(caret->HideForPaint(GetMainWindow(), &over));
    // A paint inside the paint hides nothing more, and its end shows nothing yet.
    EXPECT_FALSE(caret->HideForPaint(GetMainWindow(), nullptr));
    caret->RestoreAfterPaint();
    caret->RestoreAfterPaint();
    EXPECT_TRUE(caret->IsVisible());
    // Repaints under the caret while it blinks leave no inverted pixels behind.
    POINT at{};
    ASSERT_TRUE(GetCaretPos(&at));
    caret->Hide(box);
    // Sampled two pixels below the caret's top while it is hidden, so any pixel the blinking left
    // inverted during the repaints would differ.
    const uint8_t before = MainPixel(at.x, at.y + 2);
    caret->Show(box);
    for (int i = 0; i < 5; ++i) {
        box->Invalidate();
        Wait(GetCaretBlinkTime() / 2);
    }
    caret->Hide(box);
    EXPECT_EQ(MainPixel(at.x, at.y + 2), before);
}

TEST_F(VZCCaretTest, DetachAndReleaseForgetTheOwner) {
    VZCEditBox* box = Open();
    ASSERT_NE(box, nullptr);
    VZCCaret* caret = m_Title->GetCaret();
    VZCEditBox other;
    EXPECT_FALSE(caret->Detach(&other));
    EXPECT_EQ(caret->GetOwner(), box);
    EXPECT_TRUE(caret->Detach(box));
    EXPECT_EQ(caret->GetOwner(), nullptr);
    EXPECT_EQ(caret->GetWindow(), nullptr);
    caret->Attach(box, VZCPoint(), 10);
    caret->Release(GetMainWindow());
    EXPECT_EQ(caret->GetOwner(), nullptr);
    EXPECT_FALSE(DestroyCaret()) << "the system caret went with it";
}

} // namespace
