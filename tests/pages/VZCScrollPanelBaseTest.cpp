#include "pages/VZCScrollPanelBase.h"

#include "pages/KeywordRegistry.h"
#include "pages/VZCGenericPanel.h"
#include "script/VZCSubscription.h"
#include "tests/pages/windows/PageWindowFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace pagewindowtesting;

using VZCScrollPanelBaseTest = PageWindowFixture;

// Notes who raised the events it hears, in order.
class Listener : public VZCEntity {
public:
    void OnNotify(VZCSubscription*, intptr_t sender) override { m_Senders.push_back(sender); }
    std::vector<intptr_t> m_Senders;
};

// The start page's panel binds the opening of pop-up page 2 to its own on_open.
TEST_F(VZCScrollPanelBaseTest, APanelRaisesOnOpenAfterItsWindowWhenItIsShownAndItsBindingsRun) {
    titlekit::TitleWriter title = titlekit::OnePageTitle();
    titlekit::PanelStream stream;
    stream.events.push_back({static_cast<int16_t>(EventIds::on_open.Value()), {titlekit::OpenPageAction(2)}});
    titlekit::PageRecord start;
    start.panels.push_back({2, titlekit::PanelStreamBytes(stream)});
    title.SetRecord(1, titlekit::PageRecordBytes(start));
    AddSizedPage(title, 2, 1, 100, 50, 12); // POPUP_PAGE

    Listener listener;
    ASSERT_NE(SubscribeToEvent1(&listener, EventIds::on_open, 0, nullptr), nullptr);
    ASSERT_TRUE(Open(title));
    VZCWindowObject* base = m_Title->GetFirstWindow();
    ASSERT_NE(base, nullptr);
    VZCPanel* shown = base->FindPanel(1);
    ASSERT_NE(dynamic_cast<VZCScrollPanelBase*>(shown), nullptr);
    // The window first, then its panel.
    ASSERT_GE(listener.m_Senders.size(), 2u);
    EXPECT_EQ(listener.m_Senders[0], reinterpret_cast<intptr_t>(base));
    EXPECT_EQ(listener.m_Senders[1], reinterpret_cast<intptr_t>(shown));

    // The binding queued the opening; the queue runs it.
    m_Title->RunActionQueue();
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_NE(m_Title->FindWindowByPageId(2), nullptr);
    RemoveSubscriber(&listener);
}

} // namespace
