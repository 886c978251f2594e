// The navigation page window placed by its template: centred on its host's
// client area or on the host's panel, at a fixed position, at the page's
// own position below the title's caption, and without a host; always with
// its 8-pixel caption strip above the content, and in the same place when
// laid out again.
#include "pages/windows/VZCNavPageWnd.h"

#include "shell/VZCTitle.h"
#include "tests/pages/windows/PageWindowFixture.h"
#include "tools/titlekit/OverviewRecords.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

namespace {

using namespace pagewindowtesting;

constexpr int16_t kWidth = 80, kHeight = 40, kShadow = 4, kCaption = 8;
constexpr int32_t kNavPage = 3;

enum class Place { OnClient, OnHostPanel, Fixed, AtPagePosition };

// Base page 1 of 640 x 460: its host panel 2 at (100, 50), 200 x 100, is
// the first panel at its place; panel 1 fills the rest below it.
titlekit::TitleWriter HostTitle() {
    titlekit::TitleWriter title;
    titlekit::TemplateDefinition& base = title.AddTemplate();
    titlekit::PanelDefinition host;
    host.panelId = 2;
    host.x = 100;
    host.y = 50;
    host.width = 200;
    host.height = 100;
    base.panels.push_back(host);
    titlekit::PanelDefinition whole;
    whole.width = 640;
    whole.height = 460;
    base.panels.push_back(whole);
    title.AddStartPage(1);
    title.SetRecord(1, titlekit::PageRecordBytes({}));
    return title;
}

struct Case {
    const char* why;
    bool hostFlag;
    bool fixed;
    bool withoutHost;
    Place place;
    bool pagePosition = false; // the page record's (30, 20), not centred
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.why; }

class VZCNavPageWndTest : public PageWindowFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(VZCNavPageWndTest, TheTemplatePlacesTheWindowWithItsCaptionAbove) {
    const Case& c = GetParam();
    titlekit::TitleWriter title = HostTitle();
    titlekit::PageRecord page;
    if (c.pagePosition) {
        page.x = 30;
        page.y = 20;
    }
    titlekit::TemplateDefinition& nav =
        AddSizedPage(title, kNavPage, titlekit::kNavigationPageType, kWidth, kHeight, 0, page);
    nav.captionKind = 1;
    nav.shadowWidth = kShadow;
    nav.captionHeight = 20; // not used: caption kind 1 is 8 pixels
    if (c.hostFlag)
        nav.host = std::pair<int16_t, int16_t>{1, 2};
    if (c.pagePosition)
        nav.centred = 0;
    if (c.fixed) {
        nav.centred = 0;
        nav.position = std::pair<int16_t, int16_t>{30, 20};
    }
    ASSERT_TRUE(Open(title));
    RECT client{};
    GetClientRect(GetMainWindow(), &client);
    POINT origin{0, 0};
    ClientToScreen(GetMainWindow(), &origin);
    if (c.withoutHost)
        m_Title->SetFocusWindow(nullptr);
    ASSERT_TRUE(m_Title->OpenPage(kNavPage, 0, 0));
    auto* window = dynamic_cast<VZCNavPageWnd*>(m_Title->FindWindowByPageId(kNavPage));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetCaptionHeight(), kCaption);
    // The content's top-left on the screen.
    POINT at{};
    switch (c.place) {
    case Place::OnClient:
        at = POINT{origin.x + (client.right - kWidth) / 2, origin.y + (client.bottom - kHeight) / 2};
        break;
    case Place::OnHostPanel: at = POINT{origin.x + 100 + (200 - kWidth) / 2, origin.y + 50 + (100 - kHeight) / 2}; break;
    case Place::Fixed: at = POINT{origin.x + 30, origin.y + 20}; break;
    case Place::AtPagePosition: at = POINT{origin.x + 30, origin.y + 20 + m_Title->GetCaptionHeight()}; break;
    }
    RECT frame{};
    GetWindowRect(window->GetHwnd(), &frame);
    EXPECT_EQ(frame.left, at.x);
    EXPECT_EQ(frame.top, at.y - kCaption);
    EXPECT_EQ(frame.right - frame.left, kWidth + kShadow);
    EXPECT_EQ(frame.bottom - frame.top, kCaption + kHeight + kShadow);
    // Laid out again, it starts from the page's position as it came.
    for (int again = 0; again < 2; ++again) {
        const VZCPoint place = window->Layout(VZCPoint(kWidth, kHeight));
        EXPECT_EQ(place.m_X, frame.left);
        EXPECT_EQ(place.m_Y, frame.top);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Templates, VZCNavPageWndTest,
    ::testing::Values(Case{"CentredOnTheHostsClientArea", false, false, false, Place::OnClient},
                      Case{"CentredOnTheHostsPanel", true, false, false, Place::OnHostPanel},
                      Case{"AtItsFixedPosition", false, true, false, Place::Fixed},
                      Case{"AtThePagesPositionBelowTheTitlesCaption", false, false, false, Place::AtPagePosition, true},
                      Case{"WithoutAHostCentredOnTheMainClientArea", false, false, true, Place::OnClient},
                      Case{"WithoutAHostItsPanelUnknownCentredOnTheMainClientArea", true, false, true, Place::OnClient}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.why); });

} // namespace
