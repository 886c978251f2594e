// A title opened from a title data file that titlekit writes, on the headless
// screen, with a grey palette: page windows are opened through the title.
#pragma once

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "platform/Screen.h"
#include "platform/win.h"
#include "script/VZCActionList.h"
#include "shell/Settings.h"
#include "shell/VZCUserState.h"
#include "tests/platform/WindowTesting.h"
#include "tests/shell/TitleOpenFixture.h"
#include "tools/titlekit/Demo.h"
#include "tools/titlekit/TitleWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pagewindowtesting {

// A template of the page type whose one panel is the page's size, with a
// caption of the height (centred when it is a pop-up), and the page of the
// same id (the record given, made of that template and type).
inline titlekit::TemplateDefinition& AddSizedPage(titlekit::TitleWriter& title, int16_t id, int16_t pageType,
                                                  int16_t width, int16_t height, int16_t captionHeight = 0,
                                                  titlekit::PageRecord page = {}) {
    titlekit::TemplateDefinition definition;
    definition.pageType = pageType;
    definition.templateId = id;
    definition.centred = 1;
    definition.pageWidth = width;
    definition.pageHeight = height;
    definition.captionHeight = captionHeight;
    titlekit::PanelDefinition panel;
    panel.width = width;
    panel.height = height;
    definition.panels.push_back(panel);
    titlekit::TemplateDefinition& added = title.AddTemplate(definition);
    page.pageType = pageType;
    page.templateId = id;
    title.SetRecord(id, titlekit::PageRecordBytes(page));
    return added;
}

// Base page 1 of 640 x 460, whose template also holds panel 2 at the rectangle.
inline titlekit::TitleWriter HostPanelTitle(int16_t x, int16_t y, int16_t width, int16_t height) {
    titlekit::TitleWriter title;
    titlekit::TemplateDefinition& base = title.AddTemplate();
    titlekit::PanelDefinition whole;
    whole.width = 640;
    whole.height = 460;
    base.panels.push_back(whole);
    titlekit::PanelDefinition host;
    host.panelId = 2;
    host.x = x;
    host.y = y;
    host.width = width;
    host.height = height;
    base.panels.push_back(host);
    title.AddStartPage(1);
    title.SetRecord(1, titlekit::PageRecordBytes({}));
    return title;
}

class PageWindowFixture : public shelltesting::TitleOpenFixture {
protected:
    // Writes the title and opens it.
    bool Open(const titlekit::TitleWriter& title) {
        if (!title.WriteFile(m_Setup->Program().HostPath("vesk2.png")))
            return false;
        if (!m_Title->Open())
            return false;
        ShowWindow(GetMainWindow(), SW_SHOW);
        UpdateWindow(GetMainWindow());
        return true;
    }
    // The screen's palette index at a client point of the main window.
    static uint8_t MainPixel(int x, int y) {
        platform::screen::PresentIfDirty();
        POINT point{x, y};
        ClientToScreen(GetMainWindow(), &point);
        return platform::screen::Pixels()[point.y * platform::screen::Stride() + point.x];
    }
    // Reads the actions into the list as page data holds them, for the owner.
    static bool ReadActions(VZCActionList& list, const std::vector<titlekit::Action>& actions, VZCComponent* owner) {
        titlekit::ByteWriter out;
        titlekit::WriteActionList(out, actions);
        const std::string bytes = out.Take();
        VZCBinaryStream stream(bytes.data(), bytes.size());
        return list.Read(stream, owner) && list.Count() == static_cast<int32_t>(actions.size());
    }
    // Reads the actions for the base window, invokes each as an event would,
    // runs the queue and then what waits, and paints.
    void RunActions(const std::vector<titlekit::Action>& actions) {
        VZCActionList list;
        ASSERT_TRUE(ReadActions(list, actions, m_Title->GetFirstWindow()));
        for (int32_t i = 0; i < list.Count(); ++i)
            ASSERT_TRUE(list.GetAt(i)->Invoke());
        m_Title->RunActionQueue();
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        UpdateWindow(GetMainWindow());
    }
    // The pointer moves to the screen point; the messages that follow are handled.
    void PointerTo(const POINT& screen) {
        platform::InputEvent move;
        move.kind = platform::InputEvent::Kind::MouseMove;
        move.x = screen.x;
        move.y = screen.y;
        Backend().QueueInput(move);
        windowtesting::Pump();
    }
    // The palette index the title draws a colour with.
    static uint8_t IndexOf(uint8_t red, uint8_t green, uint8_t blue) {
        return static_cast<uint8_t>(GetNearestPaletteIndex(GetTitlePalette(), RGB(red, green, blue)));
    }
};

} // namespace pagewindowtesting
