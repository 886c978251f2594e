#include "pages/VZCNavigationPanel.h"

#include "foundation/VZCBinaryStream.h"
#include "objects/VZCSysViewContext.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPageSetHistory.h"
#include "script/VZCSubscription.h"
#include "script/actions/VZCPlayWaveAction.h"
#include "pages/VZCTemplateSet.h"
#include "shell/VZCKeyMessage.h"
#include "tests/pages/NavigationFixture.h"
#include "tools/titlekit/ByteWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace navigationtesting;

std::vector<int32_t> g_Changes;
VZCBool NoteChange(int32_t pageId, VZCComponent*) {
    g_Changes.push_back(pageId);
    return 1;
}

class VZCNavigationPanelTest : public NavigationFixture {
protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        OpenTitle();
        g_Changes.clear();
        SetBasePageChanger(NoteChange);
    }
    void TearDown() override {
        SetBasePageChanger(nullptr);
        NavigationFixture::TearDown();
    }
    void Type(const char* text) {
        for (const char* c = text; *c != '\0'; ++c) {
            VZCKeyMessage key;
            key.m_Message = WM_KEYDOWN;
            key.m_Code = static_cast<uint16_t>(*c);
            key.m_KeyDown = 1;
            m_Navigation->OnKey(key);
        }
    }
    // A window point of the navigation panel's content.
    VZCPoint At(int x, int y) const {
        const VZCRect rect = m_Navigation->GetRect();
        return VZCPoint(static_cast<int16_t>(rect.m_Left + x), static_cast<int16_t>(rect.m_Top + y));
    }
    void Click(const VZCPoint& down, const VZCPoint& up) {
        m_Navigation->OnMouseDown(down);
        m_Navigation->OnMouseUp(up);
    }
};

TEST_F(VZCNavigationPanelTest, LoadsItsRecordAndKeepsSixteenHeaders) {
    titlekit::NavigationPanelRecord record = NavigationRecord();
    record.headers.assign(17, titlekit::NavigationHeader{0, 1, 2, 3, 4});
    record.headers[15].third = 1515;
    record.headers[16].third = 1616;
    titlekit::PanelStream stream;
    stream.panelId = kNavigationPanel;
    const std::string bytes = titlekit::NavigationPanelBytes(stream, record);
    VZCBinaryStream in(bytes.data(), bytes.size());
    VZCNavigationPanel panel;
    ASSERT_TRUE(panel.LoadFromStream(in, m_Title->GetFirstWindow()->GetPage()));
    EXPECT_EQ(panel.HomeTemplateId(), 1);
    EXPECT_EQ(panel.HiddenPageId(), kHiddenPage);
    ASSERT_NE(panel.Entries(), nullptr);
    ASSERT_EQ(panel.Entries()->Count(), 2);
    auto* second = static_cast<VZCNavEntry*>(panel.Entries()->GetAt(1));
    EXPECT_EQ(second->m_PageId, 2);
    EXPECT_EQ(second->m_Value, 5);
    EXPECT_EQ(second->m_SecondValue, 12);
    EXPECT_EQ(GetNavHeaders()[15].m_Value3, 1515);
    EXPECT_EQ(in.Remaining(), 0);
}

TEST_F(VZCNavigationPanelTest, ACutRecordFailsTheLoad) {
    titlekit::PanelStream stream;
    stream.panelId = kNavigationPanel;
    const std::string whole = titlekit::NavigationPanelBytes(stream, NavigationRecord());
    // Cut inside the entries, inside the headers and inside the hidden page id.
    for (size_t cut : {size_t{20}, whole.size() - 10, whole.size() - 2}) {
        SCOPED_TRACE(cut);
        VZCBinaryStream in(whole.data(), cut);
        VZCNavigationPanel panel;
        EXPECT_FALSE(panel.LoadFromStream(in, m_Title->GetFirstWindow()->GetPage()));
    }
}

TEST_F(VZCNavigationPanelTest, TheCodeWordOpensTheHiddenPageOnlyWhileOneWindowIsOpen) {
    Type("PLUMBER QUAI");
    EXPECT_STREQ(m_Navigation->KeyBuffer(), "PLUMBER QUAI");
    Type("L");
    EXPECT_EQ(g_Changes, std::vector<int32_t>{kHiddenPage});
    EXPECT_STREQ(m_Navigation->KeyBuffer(), "");

    // A wrong key starts again.
    Type("PLUMX");
    EXPECT_STREQ(m_Navigation->KeyBuffer(), "");

    OpenPopup(2);
    Type("PLUMBER QUAIL");
    EXPECT_EQ(g_Changes.size(), 1u);
}

TEST_F(VZCNavigationPanelTest, TheCodeWordChangesTheBasePageToTheHiddenPage) {
    SetBasePageChanger(nullptr);
    Type("PLUMBER QUAIL");
    Pump();
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPage()->m_PageId, kHiddenPage);
    EXPECT_FALSE(m_Title->IsBusy());
    EXPECT_FALSE(m_Title->IsPageChanging());
    EXPECT_TRUE(m_Boxes.empty());
}

TEST_F(VZCNavigationPanelTest, AChangedBasePageUpdatesTheSystemView) {
    // The system view registers itself with the user state; its update (in
    // its first mode) shows the button it binds to the place E.
    auto view = std::make_unique<VZCSysViewContext>();
    TestButton button(77, VZCRect(0, 0, 10, 10));
    button.m_Visible = 0;
    view->Bind(VZCSysViewContext::kButtonE, &button);
    SetBasePageChanger(nullptr);
    Type("PLUMBER QUAIL");
    Pump();
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPage()->m_PageId, kHiddenPage);
    EXPECT_EQ(button.IsActive(), 1) << "the change's completion updated the view";
    view.reset();
}

TEST_F(VZCNavigationPanelTest, AReleaseClosesThePopupsUnlessItsObjectKeepsThem) {
    OpenPopup(2);
    ASSERT_TRUE(m_Title->GetFirstWindow()->HasChild(m_Title->FindWindowByPageId(2)));

    // A NoCloseButton object: the pop-up stays, the object gets its release.
    // (The pop-up's opening pushed the first set, which disabled the back
    // button: this one only stands for a button.)
    m_Back->ClearState(kStateDisabled);
    m_Back->m_TypeId = ObjectTypeIds::NoCloseButton;
    Click(At(5, 5), At(6, 6));
    EXPECT_TRUE(IsOpen(2));
    EXPECT_EQ(m_Back->m_Releases, 1);

    // Released outside the object pressed: no release for it, the pop-up closes.
    Click(At(55, 5), At(200, 5));
    EXPECT_EQ(m_Second->m_Releases, 0);
    EXPECT_FALSE(IsOpen(2));

    // On an empty part of the panel: the pop-up closes and the answer is false.
    OpenPopup(3);
    m_Navigation->OnMouseDown(At(300, 5));
    EXPECT_FALSE(m_Navigation->OnMouseUp(At(300, 5)));
    EXPECT_FALSE(IsOpen(3));
}

TEST_F(VZCNavigationPanelTest, AClickOnNothingLeavesNoCapture) {
    // Pressed and released through the window, as the mouse comes: the press
    // takes the capture for the window, the release gives it up again, so
    // that the next click reaches the panel under it.
    VZCWindowObject* window = m_Title->GetFirstWindow();
    window->OnButtonDown(At(300, 5));
    EXPECT_EQ(window->GetCapturePanel(), m_Navigation);
    window->OnButtonUp(At(300, 5));
    EXPECT_EQ(window->GetCapturePanel(), nullptr);
    EXPECT_EQ(m_Title->GetCaptureObject(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(VZCNavigationPanelTest, AnOwnCaptureObjectAloneGetsTheRelease) {
    OpenPopup(2);
    m_Second->SetStyle(kStyleOwnCapture);
    Click(At(55, 5), At(55, 5));
    EXPECT_EQ(m_Second->m_Releases, 1);
    EXPECT_TRUE(IsOpen(2));
}

TEST_F(VZCNavigationPanelTest, OpeningPopupsPushesTheHistoryAndSwitchesTheBackButton) {
    VZCPageSetHistory& history = History();
    history.DeleteAll();
    ASSERT_TRUE(history.PushOpenPages());
    // The pop-up raises its opening with the pop-up page type itself.
    OpenPopup(2);
    EXPECT_EQ(history.Count(), 2);
    EXPECT_FALSE(m_Back->TestState(kStateDisabled));

    // A base page of the panel's own template pushes once after leaving it.
    ClosePopup(2);
    EXPECT_EQ(history.Count(), 3);
    EXPECT_FALSE(m_Navigation->HistoryDirty());

    history.DeleteAll();
    m_Title->GetFirstWindow()->FireEvent(EventIds::on_close, 0);
    EXPECT_EQ(history.Count(), 0);
    EXPECT_TRUE(m_Back->TestState(kStateDisabled));
}

TEST_F(VZCNavigationPanelTest, APopupOpenedOverAPopupStepsDownAndRight) {
    OpenPopup(2);
    VZCWindowObject* popup = m_Title->FindWindowByPageId(2);
    const VZCPoint before = popup->GetPagePosition();
    DeliverToActionSubscribers1(ActionIds::OPENPAGE, VZCPlayerKindId(0), nullptr);
    EXPECT_EQ(m_Title->GetPagePosition().m_X, before.m_X + 10);
    EXPECT_EQ(m_Title->GetPagePosition().m_Y, before.m_Y + 10);
}

TEST_F(VZCNavigationPanelTest, PreopeningCountsDownThePagesARestoreOpens) {
    m_Title->SetPageSetCount(2);
    m_Title->GetFirstWindow()->FireEvent(EventIds::on_preopen, PageTypeIds::POPUP_PAGE.Value());
    EXPECT_EQ(m_Title->GetPageSetCount(), 1);
    EXPECT_TRUE(IsActionTypeDisabled(ActionIds::PLAYWAVE));
    m_Title->SetPageSetCount(0);
    m_Title->GetFirstWindow()->FireEvent(EventIds::on_open, PageTypeIds::POPUP_PAGE.Value());
    EXPECT_FALSE(IsActionTypeDisabled(ActionIds::PLAYWAVE));
}

TEST_F(VZCNavigationPanelTest, NoTemplateIsExemptFromTheHistory) {
    const struct {
        const char* why;
        int32_t page;
    } cases[] = {{"single instance", 21}, {"centred by the navigation page", 22}, {"related pages", 23}};
    VZCPageSetHistory& history = History();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        history.DeleteAll();
        ASSERT_TRUE(history.PushOpenPages());
        m_Back->SetState(kStateDisabled);
        OpenPopup(c.page);
        EXPECT_EQ(history.Count(), 2) << "the pop-up's opening pushed the open pages";
        EXPECT_TRUE(m_Navigation->HistoryDirty());
        EXPECT_FALSE(m_Back->TestState(kStateDisabled));
        ClosePopup(c.page);
        EXPECT_EQ(history.Count(), 3) << "and the return to the panel's own template once more";
        EXPECT_FALSE(m_Navigation->HistoryDirty());
    }
}

// The routing that the panel follows, without the active window that most
// of its steps read.
void ChangeStarts() { DeliverToActionSubscribers1(ActionIds::CHANGEPAGE, VZCPlayerKindId(0), nullptr); }
void ChangeEnds() { DeliverToActionSubscribers2(ActionIds::CHANGEPAGE, VZCPlayerKindId(0), nullptr); }
void ScrolledChangeStarts() { DeliverToActionSubscribers1(ActionIds::CHANGESCROLLPAGE, VZCPlayerKindId(0), nullptr); }
void ScrolledChangeEnds() { DeliverToActionSubscribers2(ActionIds::CHANGESCROLLPAGE, VZCPlayerKindId(0), nullptr); }
void PageOpens() { DeliverToActionSubscribers1(ActionIds::OPENPAGE, VZCPlayerKindId(0), nullptr); }
void PopupOpened() { DeliverToEventSubscribers2(EventIds::on_open, PageTypeIds::POPUP_PAGE.Value(), nullptr); }
void PageClosed() { DeliverToEventSubscribers2(EventIds::on_close, 0, nullptr); }

TEST_F(VZCNavigationPanelTest, WithoutAnActiveWindowOnlyTheStepsThatNeedNoneRun) {
    OpenPopup(2); // pop-ups are open, so that an opening would step down and right
    VZCPageSetHistory& history = History();
    history.DeleteAll();
    ASSERT_TRUE(history.PushOpenPages());
    m_Back->SetState(kStateDisabled);
    m_Navigation->SetCurrentPage(2);
    m_Title->SetPagePosition(VZCPoint(3, 4));
    m_Title->SetActiveWindow(nullptr);
    ASSERT_EQ(m_Title->GetActiveWindow(), nullptr);
    const struct {
        const char* why;
        void (*deliver)();
        bool inChange;
    } steps[] = {
        {"a change starts", ChangeStarts, true},           {"a page opens", PageOpens, true},
        {"a pop-up opened", PopupOpened, true},            {"a page closed", PageClosed, true},
        {"the change ends", ChangeEnds, false},            {"a scrolled change starts", ScrolledChangeStarts, true},
        {"the scrolled change ends", ScrolledChangeEnds, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.why);
        s.deliver();
        EXPECT_EQ(m_Navigation->InChange() != 0, s.inChange);
        EXPECT_EQ(m_Title->GetPagePosition(), VZCPoint(3, 4)) << "no window to take a place from";
        EXPECT_EQ(history.Count(), 1) << "no pages to push";
        EXPECT_TRUE(m_Back->TestState(kStateDisabled));
        EXPECT_EQ(m_Navigation->GetCurrentPage(), 2) << "the awaited page is still awaited";
    }
}

TEST_F(VZCNavigationPanelTest, ItsDataPathAndClickSoundsAreJoinedWithABackslash) {
    m_Title->GetTemplateSet()->SetDataRoot("C:\\art");
    EXPECT_STREQ(m_Navigation->GetDataPath().Text(), "C:\\art\\");
    const char* const names[] = {"nav\\navb", "nav\\navc", "nav\\navd"};
    for (int32_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(m_Navigation->ClickSound(n), nullptr);
        EXPECT_STREQ(m_Navigation->ClickSound(n)->m_WaveName.Text(), names[n]);
    }
}

TEST_F(VZCNavigationPanelTest, AFailedLoadKeepsNoHalfReadEntriesAndItsGoingLeavesTheRouting) {
    titlekit::PanelStream stream;
    stream.panelId = kNavigationPanel;
    const std::string whole = titlekit::NavigationPanelBytes(stream, NavigationRecord());
    // From the end: the hidden page id (4), one header (12) and its count (2),
    // then the second of the two entries (12 each).
    const size_t inSecondEntry = whole.size() - 4 - 12 - 2 - 6;
    VZCBinaryStream in(whole.data(), inSecondEntry);
    auto panel = std::make_unique<VZCNavigationPanel>();
    EXPECT_FALSE(panel->LoadFromStream(in, m_Title->GetFirstWindow()->GetPage()));
    EXPECT_EQ(panel->Entries(), nullptr) << "the first entry read is not kept";
    panel.reset();
    // The routing it had subscribed to goes on without it (the sanitizer
    // build would see a call into what was freed).
    ChangeStarts();
    PageOpens();
    PageClosed();
    ChangeEnds();
    EXPECT_FALSE(m_Navigation->InChange());
}

} // namespace
