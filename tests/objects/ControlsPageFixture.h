// The demo title with its Controls page open: the panel that the media
// controls' tests make their objects on, with the demo's media at hand.
#pragma once

#include "pages/VZCPanel.h"
#include "tests/tools/titlekit/DemoFixture.h"
#include "tools/titlekit/DemoControls.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace controlstesting {

class ControlsPageFixture : public demotesting::DemoFixture {
protected:
    void SetUp() override {
        DemoFixture::SetUp();
        ASSERT_TRUE(GetTitle()->OpenPage(titlekit::DemoControls::ControlsPage, 0, 0));
        Settle(500);
        m_Panel = GetTitle()->GetActiveWindow()->FindPanel(1);
        ASSERT_NE(m_Panel, nullptr);
    }
    // The demo's pool index of a name its pages use.
    static uint16_t FindPooled(const char* name) {
        static const titlekit::TitleWriter demo = titlekit::DemoTitle();
        return demo.FindString(name);
    }

    VZCPanel* m_Panel = nullptr;
};

} // namespace controlstesting
