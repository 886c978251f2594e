/*
 * Tests action subscriptions: start-table records hear OnNotify and end-table records
 * OnNotifyLate, each filtered by action, player kind and sender, where kind 0 and a null sender
 * match any. A record with no entity calls its m_Callback instead and hears every sender. Counter
 * keeps the senders each hook received, and CountCallback counts callback calls in a global;
 * invalid action ids and a null record to remove are refused.
 */
#include "script/VZCSubscription.h"

#include "foundation/VZCEntity.h"
#include "foundation/VZCList.h"
#include "tests/script/ScriptFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Counter : public VZCEntity {
public:
    void OnNotify(VZCSubscription*, intptr_t sender) override { m_First.push_back(sender); }
    void OnNotifyLate(VZCSubscription*, intptr_t sender) override { m_Second.push_back(sender); }
    std::vector<intptr_t> m_First, m_Second;
};

int g_Callbacks = 0;
void CountCallback(VZCSubscription*, intptr_t) { ++g_Callbacks; }

using VZCSubscriptionTest = ScriptFixture;

TEST_F(VZCSubscriptionTest, FiltersChooseWhoHears) {
    // Reset so that the count belongs to this test alone.
    g_Callbacks = 0;
    Counter any, wave, onlyFromA;
    int a = 0, b = 0;
    ASSERT_NE(SubscribeToActionStart(&any, ActionIds::PLAYWAVE, 0, nullptr), nullptr);
    ASSERT_NE(SubscribeToActionStart(&wave, ActionIds::PLAYWAVE, PlayerKinds::PLAYER_WAVE.Value(), nullptr), nullptr);
    ASSERT_NE(SubscribeToActionEnd(&onlyFromA, ActionIds::PLAYWAVE, 0, &a), nullptr);
    VZCSubscription* callback = SubscribeToActionEnd(nullptr, ActionIds::PLAYWAVE, 0, &a);
    ASSERT_NE(callback, nullptr);
    callback->m_Callback = &CountCallback;

    // A pictures player reaches the any-kind record but not the one filtered to wave players.
    DeliverToActionSubscribers1(ActionIds::PLAYWAVE, PlayerKinds::PLAYER_PICS, &b);
    EXPECT_EQ(any.m_First.size(), 1u);
    EXPECT_TRUE(wave.m_First.empty());
    DeliverToActionSubscribers1(ActionIds::PLAYWAVE, PlayerKinds::PLAYER_WAVE, &b);
    EXPECT_EQ(wave.m_First.size(), 1u);

    DeliverToActionSubscribers2(ActionIds::PLAYWAVE, PlayerKinds::PLAYER_NONE, &b);
    EXPECT_TRUE(onlyFromA.m_Second.empty());
    EXPECT_EQ(g_Callbacks, 1); // a callback hears every sender
    DeliverToActionSubscribers2(ActionIds::PLAYWAVE, PlayerKinds::PLAYER_NONE, &a);
    EXPECT_EQ(onlyFromA.m_Second, std::vector<intptr_t>{reinterpret_cast<intptr_t>(&a)});
    EXPECT_TRUE(any.m_Second.empty()); // the start table's records hear no completion

    // LAST_ACT and -1 lie outside the action ids, so subscribing answers null.
    EXPECT_EQ(SubscribeToActionEnd(&any, ActionIds::LAST_ACT, 0, nullptr), nullptr);
    EXPECT_EQ(SubscribeToActionStart(&any, VZCActionTypeId(-1), 0, nullptr), nullptr);
    EXPECT_TRUE(UnsubscribeRecord(callback));
    // After the callback record is removed, one PLAYWAVE record remains in table 1.
    EXPECT_EQ(ActionSubscriptions(1, ActionIds::PLAYWAVE)->Count(), 1);
    EXPECT_FALSE(UnsubscribeRecord(nullptr));
}

} // namespace
