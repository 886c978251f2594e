// The demo's credits, walked by mouse: a pop-up page whose panel, as it
// opens, opens a note over it, placed in the credits' note panel; the note
// goes with the credits when their close box closes them, and a click on
// the credits while it is open only closes the note.
#include "tests/tools/titlekit/DemoFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace demotesting;

using DemoCreditsTest = DemoFixture;

// The screen with the credits and their note over the cover (see DemoTest's
// kScreens for how the value is renewed).
constexpr uint32_t kCreditsScreen = 0xa7a16f87;

TEST_F(DemoCreditsTest, TheCreditsOpenTheirNoteInTheirNotePanelAndTakeItAlongWhenTheyClose) {
    ExpectShown(Pages::Cover, 0);
    for (const bool closeBox : {true, false}) {
        SCOPED_TRACE(closeBox ? "the close box" : "the close button");
        DemoRect opener = Layout::CreditsButton(); // on the cover's bar
        opener[1] = static_cast<int16_t>(opener[1] + Layout::NavigationTop);
        opener[3] = static_cast<int16_t>(opener[3] + Layout::NavigationTop);
        Click(opener);
        VZCTitle* title = GetTitle();
        ASSERT_EQ(title->GetWindowCount(), 3);
        VZCWindowObject* credits = title->FindWindowByPageId(Pages::Credits);
        VZCWindowObject* note = title->FindWindowByPageId(Pages::CreditsNote);
        ASSERT_NE(credits, nullptr);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->GetParent(), credits);
        EXPECT_EQ(title->GetActiveWindow(), note);
        EXPECT_TRUE(IsWindowVisible(note->GetHwnd()));
        // Centred in the note panel of the credits' page, below their caption.
        POINT origin{0, 0};
        ClientToScreen(credits->GetHwnd(), &origin);
        RECT rect{};
        GetWindowRect(note->GetHwnd(), &rect);
        const DemoRect area = Layout::CreditsNoteArea();
        EXPECT_EQ(rect.left, origin.x + area[0] + (area[2] - area[0] - Layout::NoteWidth) / 2);
        EXPECT_EQ(rect.top, origin.y + credits->GetCaptionHeight() + area[1] +
                                (area[3] - area[1] - Layout::NoteHeight - Layout::NoteCaption) / 2);
        const uint32_t screen = Screen();
        char found[16];
        std::snprintf(found, sizeof found, "0x%08x", screen);
        EXPECT_EQ(screen, kCreditsScreen) << "the screen with the credits is now " << found;

        RECT frame{};
        GetWindowRect(credits->GetHwnd(), &frame);
        if (closeBox) {
            ClickScreen(frame.left + 8, frame.top + 8);
        } else {
            const DemoRect button = Layout::CloseButton();
            ClickScreen(frame.left + (button[0] + button[2]) / 2,
                        frame.top + Layout::PopupCaption + (button[1] + button[3]) / 2);
            ExpectShown(Pages::Cover, Pages::Credits);
            EXPECT_EQ(title->FindWindowByPageId(Pages::CreditsNote), nullptr) << "the click closed the note";
            ClickScreen(frame.left + (button[0] + button[2]) / 2,
                        frame.top + Layout::PopupCaption + (button[1] + button[3]) / 2);
        }
        ExpectShown(Pages::Cover, 0);
    }
}

} // namespace
