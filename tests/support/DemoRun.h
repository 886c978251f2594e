// The demo title, started as the program starts it on the headless screen,
// for tests that act on its pages: the program runs for a while of virtual
// time after each thing done, and clicks land on the main window's client
// area. Boxes nobody expects are noted and cancelled.
#pragma once

#include "platform/headless/InputScript.h"
#include "platform/win.h"
#include "shell/VZCApp.h"
#include "shell/VZCTitle.h"
#include "shell/VersionInfo.h"
#include "shell/WindowClasses.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/Demo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class DemoRun : public ::testing::Test {
protected:
    void SetUp() override {
        m_Engine = std::make_unique<EngineSetup>("", false);
        ResetVersionInfoForTesting();
        ResetWindowProcStateForTesting();
        ASSERT_TRUE(m_Engine->InstallDemo(ORVIK_GFXLIB));
        Backend().SetUnexpectedBoxHandler([this](const platform::HeadlessBackend::ShownBox& box) {
            m_Boxes.push_back(box.text);
            return IDCANCEL;
        });
        char commandLine[] = "";
        const VZCStartupArgs args{GetModuleHandleA(nullptr), nullptr, commandLine};
        ASSERT_EQ(GetApp()->Init(args), 1);
        RunFor(2000);
    }
    void TearDown() override { GetApp()->Exit(); }

    platform::HeadlessBackend& Backend() { return m_Engine->Backend(); }

    // Runs the program's messages until the virtual clock has moved on by the
    // time given; false when the program ended meanwhile.
    bool RunFor(uint32_t milliseconds) {
        const uint32_t until = Backend().Now() + milliseconds;
        auto due = std::make_shared<bool>(false);
        Backend().QueueCallAt(until, [due] {
            *due = true;
            PostMessageA(GetMainWindow(), WM_NULL, 0, 0);
        });
        while (!*due)
            if (!GetApp()->Run())
                return false;
        return true;
    }
    // Clicks the middle of a rectangle of the main window's client area.
    void ClickMain(const titlekit::DemoRect& r) {
        POINT p{(r[0] + r[2]) / 2, (r[1] + r[3]) / 2};
        ClientToScreen(GetMainWindow(), &p);
        std::string error;
        ASSERT_TRUE(platform::LoadInputScript(
            Backend(), "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n", error))
            << error;
        ASSERT_TRUE(RunFor(2000));
    }
    // From the cover through the contents to the first topic page.
    void ShowFirstTopic() {
        ClickMain(titlekit::DemoLayout::EnterButton());
        ClickMain(titlekit::DemoLayout::TopicButton(0));
        ASSERT_EQ(GetTitle()->GetFirstWindow()->GetPageId(), titlekit::DemoPages::Topic(0));
    }

    std::unique_ptr<EngineSetup> m_Engine;
    std::vector<std::string> m_Boxes;
};
