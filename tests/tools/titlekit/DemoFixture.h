// The demo title, started as the program starts it, with the means to walk
// it by mouse: clicks through input scripts, the page shown and the pop-up
// page open above it, and the screen as a checksum.
#pragma once

#include "tools/titlekit/Demo.h"

#include "platform/Screen.h"
#include "platform/headless/InputScript.h"
#include "platform/win.h"
#include "shell/VZCApp.h"
#include "shell/VZCTitle.h"
#include "shell/VZCWindowObject.h"
#include "shell/WindowClasses.h"
#include "shell/VersionInfo.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/Picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace demotesting {

using titlekit::DemoRect;
namespace Pages = titlekit::DemoPages;
namespace Layout = titlekit::DemoLayout;

class DemoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_Engine = std::make_unique<EngineSetup>("", false);
        ResetVersionInfoForTesting();
        ResetWindowProcStateForTesting(); // input state an earlier test of the process left
        ASSERT_TRUE(m_Engine->InstallDemo(ORVIK_GFXLIB));
        Backend().SetUnexpectedBoxHandler([this](const platform::HeadlessBackend::ShownBox& box) {
            m_Boxes.push_back(box.text);
            return IDCANCEL;
        });
        char commandLine[] = "";
        const VZCStartupArgs args{GetModuleHandleA(nullptr), nullptr, commandLine};
        ASSERT_EQ(GetApp()->Init(args), 1);
        Settle();
    }
    void TearDown() override {
        GetApp()->Exit();
        EXPECT_TRUE(m_Boxes.empty()) << m_Boxes.front();
    }

    platform::HeadlessBackend& Backend() { return m_Engine->Backend(); }

    // Runs the program for a while of virtual time (long enough for any
    // transition), then shows the screen as it is.
    void Settle(uint32_t milliseconds = 2000) {
        auto done = std::make_shared<bool>(false);
        Backend().QueueCallAt(Backend().Now() + milliseconds, [done] {
            *done = true;
            PostMessageA(GetMainWindow(), WM_NULL, 0, 0);
        });
        while (!*done)
            ASSERT_TRUE(GetApp()->Run()) << "the program ended";
        platform::screen::PresentIfDirty();
    }
    // A click at a screen point, through an input script as a person's run gets it.
    void ClickScreen(int x, int y) {
        std::string error;
        ASSERT_TRUE(platform::LoadInputScript(Backend(), "click " + std::to_string(x) + " " + std::to_string(y) + "\n",
                                              error))
            << error;
        Settle();
    }
    // A click in the middle of a rectangle of the main window's client area.
    void Click(const DemoRect& r) {
        POINT point{(r[0] + r[2]) / 2, (r[1] + r[3]) / 2};
        ClientToScreen(GetMainWindow(), &point);
        ClickScreen(point.x, point.y);
    }
    // A click on a pop-up page: a rectangle of its page, below the caption,
    // or (null) the caption's close box.
    void ClickPopup(const DemoRect* r) {
        VZCWindowObject* popup = GetTitle()->GetActiveWindow();
        ASSERT_NE(popup, nullptr);
        RECT frame{};
        GetWindowRect(popup->GetHwnd(), &frame);
        if (r == nullptr)
            ClickScreen(frame.left + 8, frame.top + 8);
        else
            ClickScreen(frame.left + (r->at(0) + r->at(2)) / 2,
                        frame.top + Layout::PopupCaption + (r->at(1) + r->at(3)) / 2);
    }
    // The base page shown and the pop-up page open above it (0 for none),
    // which is then the active window.
    void ExpectShown(int32_t page, int32_t popup) {
        VZCTitle* title = GetTitle();
        ASSERT_NE(title, nullptr);
        ASSERT_NE(title->GetFirstWindow(), nullptr);
        EXPECT_EQ(title->GetFirstWindow()->GetPageId(), page);
        EXPECT_EQ(title->GetFirstWindow()->GetHwnd(), GetMainWindow());
        EXPECT_EQ(title->GetWindowCount(), popup != 0 ? 2 : 1);
        if (popup != 0) {
            VZCWindowObject* window = title->FindWindowByPageId(popup);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(title->GetActiveWindow(), window);
            EXPECT_TRUE(IsWindowVisible(window->GetHwnd()));
        } else {
            EXPECT_EQ(title->GetActiveWindow(), title->GetFirstWindow());
        }
    }
    // FNV-1a of the palette indices the screen shows in the main window's
    // client area (the caption's text is left out: it comes in the host's font).
    uint32_t Screen() {
        RECT client{};
        GetClientRect(GetMainWindow(), &client);
        POINT origin{0, 0};
        ClientToScreen(GetMainWindow(), &origin);
        const std::vector<uint8_t>& pixels = Backend().FramePixels();
        uint32_t hash = 2166136261u;
        for (int y = origin.y; y < origin.y + client.bottom; ++y)
            for (int x = origin.x; x < origin.x + client.right; ++x)
                hash = (hash ^ pixels[static_cast<size_t>(y * Backend().FrameWidth() + x)]) * 16777619u;
        return hash;
    }
    // The colour the screen shows at a client point of the main window.
    titlekit::Rgb ColourAt(int x, int y) {
        POINT point{x, y};
        ClientToScreen(GetMainWindow(), &point);
        const uint8_t index = Backend().FramePixels()[static_cast<size_t>(point.y * Backend().FrameWidth() + point.x)];
        const auto& palette = Backend().FramePalette();
        return {palette[3u * index], palette[3u * index + 1], palette[3u * index + 2]};
    }
    void Input(const std::string& script) {
        std::string error;
        ASSERT_TRUE(platform::LoadInputScript(Backend(), script, error)) << error;
        Settle();
    }

    std::unique_ptr<EngineSetup> m_Engine;
    std::vector<std::string> m_Boxes;
};

} // namespace demotesting
