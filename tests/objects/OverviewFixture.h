// A title whose base page holds a large scrolled panel and an overview map of
// it: panel 1 (a ScrlDudePanel at (0, 0), 300 x 200) shows the body, a 900 x
// 600 picture (pixel (x, y) is (x / 4 + y / 3) % 200 + 20); panel 2 (Norm at
// (320, 0), 300 x 400) holds the map (id 20 at (10, 10), a 150 x 100 picture
// of grey 7 in "navpan\scroll") and whatever else a test adds. Page 2 is
// the same page with the body of page 1.
#pragma once

#include "objects/VZCScrollingDude.h"
#include "shell/VZCUserState.h"
#include "tests/objects/ObjectFixture.h"
#include "tools/titlekit/BitmapRecords.h"
#include "tools/titlekit/ByteWriter.h"
#include "tools/titlekit/OverviewRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace objecttesting {

constexpr int kBodyWidth = 900, kBodyHeight = 600;

inline uint8_t BodyPixel(int x, int y) { return static_cast<uint8_t>((x / 4 + y / 3) % 200 + 20); }

class OverviewFixture : public ObjectFixture {
protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        // Failures go to the error log.
        m_Setup->Config().Write("vesk2.ini", "[Directory]\r\nLogErrors=1\r\nDeveloper=1\r\n");
        ResetSettingsForTesting();
        ReadSettings();
        *GetContentPath() = "C:\\art";
        m_Setup->Program().MakeFolder("art/navpan");
        m_Setup->Program().MakeFolder("art/navpan/scroll");
        imagewriters::Bytes body(static_cast<size_t>(kBodyWidth * kBodyHeight));
        for (int y = 0; y < kBodyHeight; ++y)
            for (int x = 0; x < kBodyWidth; ++x)
                body[static_cast<size_t>(y * kBodyWidth + x)] = BodyPixel(x, y);
        m_Body = PictureFile("body", kBodyWidth, kBodyHeight, body);
        PictureFile("navpan/scroll/map", 150, 100, imagewriters::Bytes(150 * 100, 7));
        PictureFile("navpan/scroll/map2", 150, 100, imagewriters::Bytes(150 * 100, 9));
    }

    std::string Log() const { return m_Setup->Program().Read("error.log"); }
    // How many of the title's timers tick for the target.
    int TimersOf(const VZCEntity* target) const {
        int count = 0;
        for (int32_t id = 0; id < VZCTitle::kTimerCount; ++id)
            count += m_Title->GetTimerTarget(id) == target ? 1 : 0;
        return count;
    }

    // The map's panel objects after the map; the map as the kind asks.
    bool OpenOverview(std::vector<titlekit::PanelObject> more = {},
                      titlekit::PanelObject map = titlekit::KindObject(titlekit::kScrollingDudeTypeId, 20,
                                                                       {10, 10, 0, 0},
                                                                       titlekit::ScrollingDudeBytes("map", 1))) {
        titlekit::TemplateSetHeader& header = m_Writer.Header();
        header.drawMode = kClear;
        titlekit::TemplateDefinition& page = m_Writer.AddTemplate();
        page.templateId = 1;
        titlekit::PanelDefinition scrolled;
        scrolled.panelType = titlekit::kScrlDudePanelType;
        scrolled.width = 300;
        scrolled.height = 200;
        titlekit::PanelDefinition side;
        side.panelId = 2;
        side.x = 320;
        side.width = 300;
        side.height = 400;
        page.panels = {scrolled, side};
        if (m_WithNavigation) {
            // A navigation panel (panel 5) along the bottom, so that page
            // sets can be taken and restored.
            titlekit::PanelDefinition navigation;
            navigation.panelType = 4; // "NavigationPanel"
            navigation.panelId = 5;
            navigation.recordIndex = 50;
            navigation.y = 460;
            navigation.width = 640;
            navigation.height = 20;
            page.panels.push_back(navigation);
            titlekit::PanelStream stream;
            stream.panelId = 5;
            titlekit::ByteWriter out;
            out.S16(0); // the word the title skips
            out.Bytes(titlekit::NavigationPanelBytes(stream, titlekit::NavigationPanelRecord{}));
            m_Writer.SetRecord(50, out.Take());
        }
        m_Writer.AddStartPage(1);
        titlekit::PanelStream content;
        content.panelId = 1;
        content.objects.push_back(m_Content ? *m_Content : titlekit::BitmapObject(10, {0, 0, 0, 0}, m_Body));
        for (auto& object : m_ContentMore)
            content.objects.push_back(object);
        titlekit::PanelStream tools;
        tools.panelId = 2;
        tools.objects.push_back(map);
        for (auto& object : more)
            tools.objects.push_back(object);
        for (int16_t id : {1, 2}) {
            titlekit::PageRecord record;
            record.templateId = 1;
            record.panels.push_back({titlekit::kScrlDudePanelType, titlekit::PanelStreamBytes(content)});
            record.panels.push_back({2, titlekit::PanelStreamBytes(tools)});
            m_Writer.SetRecord(id, titlekit::PageRecordBytes(record));
        }
        if (!Open(m_Writer))
            return false;
        if (m_WithNavigation)
            m_Title->GetUserState()->m_NavigationIds[1] = 5;
        Refind();
        return m_Scrolled != nullptr && m_Map != nullptr;
    }
    // The panels and the map of the page shown now.
    void Refind() {
        m_Window = m_Title->GetFirstWindow();
        m_Scrolled = m_Window != nullptr ? m_Window->FindPanel(1) : nullptr;
        m_Panel = m_Window != nullptr ? m_Window->FindPanel(2) : nullptr;
        m_Map = m_Panel != nullptr ? dynamic_cast<VZCScrollingDude*>(m_Panel->FindObject(20)) : nullptr;
    }

    // The scrolled panel's first object in place of the body, when set.
    std::optional<titlekit::PanelObject> m_Content;
    // More objects for the scrolled panel, after the body.
    std::vector<titlekit::PanelObject> m_ContentMore;
    // Whether the page has a navigation panel.
    bool m_WithNavigation = false;
    uint16_t m_Body = 0;
    VZCPanel* m_Scrolled = nullptr;
    VZCScrollingDude* m_Map = nullptr;
};

} // namespace objecttesting
