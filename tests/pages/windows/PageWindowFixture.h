// A title opened from a title data file that titlekit writes, on the headless
// screen, with a grey palette: page windows are opened through the title.
#pragma once

#include "pages/KeywordRegistry.h"
#include "platform/Screen.h"
#include "platform/win.h"
#include "shell/Settings.h"
#include "shell/VZCUserState.h"
#include "tests/shell/TitleOpenFixture.h"
#include "tools/titlekit/Demo.h"
#include "tools/titlekit/TitleWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pagewindowtesting {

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
    // The palette index the title draws a colour with.
    static uint8_t IndexOf(uint8_t red, uint8_t green, uint8_t blue) {
        return static_cast<uint8_t>(GetNearestPaletteIndex(GetTitlePalette(), RGB(red, green, blue)));
    }
};

} // namespace pagewindowtesting
