// The demo title, started as the program starts it on the headless screen and
// run by virtual time, with input from scripts as a person's run gets it.
#pragma once

#include "platform/Screen.h"
#include "platform/headless/InputScript.h"
#include "platform/win.h"
#include "shell/VZCApp.h"
#include "shell/VersionInfo.h"
#include "shell/WindowClasses.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/Demo.h"
#include "tools/titlekit/Picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace demotesting {

class DemoFixture : public ::testing::Test {
protected:
    // Installs the demo and starts the program on it. Message boxes nobody
    // expects are noted in m_Boxes (and answered OK); a test that expects
    // one takes it out of there.
    void StartDemo() {
        m_Engine = std::make_unique<EngineSetup>("", false);
        ResetVersionInfoForTesting();
        ResetWindowProcStateForTesting(); // input state an earlier test of the process left
        ASSERT_TRUE(m_Engine->InstallDemo(ORVIK_GFXLIB));
        Backend().SetUnexpectedBoxHandler([this](const platform::HeadlessBackend::ShownBox& box) {
            m_Boxes.push_back(box.text);
            return IDOK;
        });
        char commandLine[] = "";
        const VZCStartupArgs args{GetModuleHandleA(nullptr), nullptr, commandLine};
        ASSERT_EQ(GetApp()->Init(args), 1);
    }
    void TearDown() override {
        GetApp()->Exit();
        EXPECT_TRUE(m_Boxes.empty()) << m_Boxes.front();
    }

    platform::HeadlessBackend& Backend() { return m_Engine->Backend(); }

    // Runs the program for a while of virtual time, then shows the screen as it is.
    void Run(uint32_t milliseconds) {
        auto done = std::make_shared<bool>(false);
        Backend().QueueCallAt(Backend().Now() + milliseconds, [done] {
            *done = true;
            PostMessageA(GetMainWindow(), WM_NULL, 0, 0);
        });
        while (!*done)
            ASSERT_TRUE(GetApp()->Run()) << "the program ended";
        platform::screen::PresentIfDirty();
    }
    // The input of a script (see InputScript.h), then a while of running
    // (long enough for any transition).
    void Input(const std::string& script, uint32_t then = 2000) {
        std::string error;
        ASSERT_TRUE(platform::LoadInputScript(Backend(), script, error)) << error;
        Run(then);
    }
    // "COMMAND X Y" of a script, at a screen point.
    static std::string At(const char* command, POINT p) {
        return std::string(command) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }
    // The screen point of a client point of a window (the main window's by default).
    static POINT ScreenPoint(int x, int y, HWND window = GetMainWindow()) {
        POINT point{x, y};
        ClientToScreen(window, &point);
        return point;
    }
    // The middle of a rectangle of a window's client area, on the screen.
    static POINT Middle(const titlekit::DemoRect& r, HWND window = GetMainWindow()) {
        return ScreenPoint((r[0] + r[2]) / 2, (r[1] + r[3]) / 2, window);
    }
    // The colour the screen shows at a screen point.
    titlekit::Rgb ColourAt(POINT point) {
        const uint8_t index = Backend().FramePixels()[static_cast<size_t>(point.y * Backend().FrameWidth() + point.x)];
        const auto& palette = Backend().FramePalette();
        return {palette[3u * index], palette[3u * index + 1], palette[3u * index + 2]};
    }

    std::unique_ptr<EngineSetup> m_Engine;
    std::vector<std::string> m_Boxes;
};

} // namespace demotesting
