// A title whose base pages carry a navigation panel (panel 5, the user
// state's navigation panel) with a back button (object 7) and a second
// button (object 8), and pop-up pages to open over them:
//   pages 1 and 9: base pages of template 1 (panel 1 and the navigation panel);
//   pages 2 to 8: pop-up pages of template 2 (60 x 40, caption 10);
//   page 20: an index page of template 3;
//   pages 21 to 23: pop-up pages of templates 4 to 6, whose templates set
//   the single-instance flag, the navigation value, and the related pages
//   and second id list.
#pragma once

#include "foundation/VZCBinaryStream.h"
#include "objects/VZCDisplayObject.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCNavigationPanel.h"
#include "pages/VZCPage.h"
#include "pages/VZCPageSetHistory.h"
#include "script/actions/VZCClosePageAction.h"
#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"
#include "tests/pages/windows/PageWindowFixture.h"
#include "tools/titlekit/TitleWriter.h"
#include "tools/titlekit/ByteWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace navigationtesting {

constexpr int32_t kBackButton = 7;
constexpr int32_t kSecondButton = 8;
constexpr int32_t kNavigationPanel = 5;
constexpr int32_t kHiddenPage = 9;

// A plain object of the panel that stands for a button.
class TestButton : public VZCDisplayObject {
public:
    TestButton(int32_t id, VZCRect rect) {
        m_Id = id;
        m_Rect = rect;
    }
    VZCBool OnMouseUp(const VZCPoint&, VZCBool) override {
        ++m_Releases;
        return 1;
    }
    int m_Releases = 0;
};

inline titlekit::NavigationPanelRecord NavigationRecord() {
    titlekit::NavigationPanelRecord record;
    record.homeTemplateId = 1;
    record.values = {1, 2, 3};
    record.entries = {{1, 4, 0, 11}, {2, 5, 0, 12}};
    record.headers = {{0, 1, 2, 3, 4}};
    record.hiddenPageId = kHiddenPage;
    return record;
}

inline std::string NavigationPanelRecordBytes(const titlekit::NavigationPanelRecord& record) {
    titlekit::PanelStream stream;
    stream.panelId = kNavigationPanel;
    titlekit::ByteWriter out;
    out.S16(0); // the word the title skips
    out.Bytes(titlekit::NavigationPanelBytes(stream, record));
    return out.Take();
}

inline titlekit::TitleWriter NavigationTitle() {
    titlekit::TitleWriter title;
    titlekit::TemplateSetHeader& header = title.Header();
    header.firstTitle = title.AddString("Navigation");
    header.pageWidth = 640;
    header.pageHeight = 480;
    header.color = {192, 192, 192};
    titlekit::TemplateDefinition& base = title.AddTemplate();
    base.pageType = 2; // BASE_PAGE
    base.templateId = 1;
    titlekit::PanelDefinition content;
    content.panelId = 1;
    content.color = {0, 64, 128};
    content.width = 640;
    content.height = 460;
    base.panels.push_back(content);
    titlekit::PanelDefinition navigation;
    navigation.panelType = 4; // "NavigationPanel"
    navigation.panelId = kNavigationPanel;
    navigation.recordIndex = 50;
    navigation.color = {128, 128, 128};
    navigation.width = 640;
    navigation.height = 20;
    navigation.y = 460;
    base.panels.push_back(navigation);
    title.SetRecord(50, NavigationPanelRecordBytes(NavigationRecord()));
    title.AddStartPage(1);
    for (int32_t id : {1, kHiddenPage}) {
        titlekit::PageRecord page;
        page.templateId = 1;
        title.SetRecord(id, titlekit::PageRecordBytes(page));
    }

    for (int16_t type : {int16_t{1}, int16_t{7}}) { // POPUP_PAGE, INDEX_PAGE
        titlekit::TemplateDefinition popup;
        popup.pageType = type;
        popup.templateId = type == 1 ? 2 : 3;
        popup.pageWidth = 60;
        popup.pageHeight = 40;
        popup.captionHeight = 10;
        titlekit::PanelDefinition panel;
        panel.width = 60;
        panel.height = 40;
        popup.panels.push_back(panel);
        title.AddTemplate(popup);
    }
    for (int32_t id = 2; id <= 8; ++id) {
        titlekit::PageRecord page;
        page.pageType = 1;
        page.templateId = 2;
        title.SetRecord(id, titlekit::PageRecordBytes(page));
    }
    titlekit::PageRecord index;
    index.pageType = 7;
    index.templateId = 3;
    title.SetRecord(20, titlekit::PageRecordBytes(index));

    // Pop-ups whose templates set the fields a template may carry besides
    // its panels: pages 21 to 23 of templates 4 to 6.
    for (int16_t n = 0; n < 3; ++n) {
        titlekit::TemplateDefinition popup;
        popup.pageType = 1;
        popup.templateId = static_cast<int16_t>(4 + n);
        popup.pageWidth = 60;
        popup.pageHeight = 40;
        popup.captionHeight = 10;
        if (n == 0)
            popup.singleInstance = 1;
        if (n == 1)
            popup.centreInNavigation = 1;
        if (n == 2) {
            popup.relatedPages = {1, kHiddenPage};
            popup.printedPanels = {1};
        }
        titlekit::PanelDefinition panel;
        panel.width = 60;
        panel.height = 40;
        popup.panels.push_back(panel);
        title.AddTemplate(popup);
        titlekit::PageRecord page;
        page.pageType = 1;
        page.templateId = popup.templateId;
        title.SetRecord(21 + n, titlekit::PageRecordBytes(page));
    }
    return title;
}

class NavigationFixture : public pagewindowtesting::PageWindowFixture {
protected:
    // Opens the title; the user state names the navigation panel and its
    // buttons, which the panel then holds.
    void OpenTitle() {
        ASSERT_TRUE(Open(NavigationTitle()));
        VZCUserState* user = m_Title->GetUserState();
        user->m_NavigationIds[0] = kBackButton;
        user->m_NavigationIds[1] = kNavigationPanel;
        user->m_NavigationIds[2] = kSecondButton;
        m_Navigation = VZCNavigationPanel::Find();
        ASSERT_NE(m_Navigation, nullptr);
        m_Back = new TestButton(kBackButton, VZCRect(0, 0, 40, 19));
        m_Second = new TestButton(kSecondButton, VZCRect(50, 0, 90, 19));
        ASSERT_TRUE(m_Navigation->AddObject(m_Back));
        ASSERT_TRUE(m_Navigation->AddObject(m_Second));
    }
    VZCPageSetHistory& History() { return m_Title->GetUserState()->GetPageSetHistory(); }
    bool IsOpen(int32_t pageId) { return m_Title->FindWindowByPageId(pageId) != nullptr; }
    void OpenPopup(int32_t pageId) { ASSERT_TRUE(m_Title->OpenPage(pageId, 0, 1)); }
    void ClosePopup(int32_t pageId) {
        VZCClosePageAction close;
        close.SetTypeId(ActionIds::CLOSEPAGE);
        close.SetPage(pageId);
        ASSERT_TRUE(close.Perform());
    }
    static void Pump() {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }

    VZCNavigationPanel* m_Navigation = nullptr;
    TestButton* m_Back = nullptr;
    TestButton* m_Second = nullptr;
};

} // namespace navigationtesting
