/*
 * Tests page-set snapshots (capture, read from a stream, equality, restore) and the history that
 * stacks them: dropping duplicates, the size cap, and going back. SetUp opens the title and
 * empties the history, so every test's counts start at zero, even though opening and closing
 * pop-ups pushes sets by itself. The Snapshot helper builds a valid set by hand, and tests Append
 * it as an older entry than whatever PushOpenPages adds after it. Going back either reopens and
 * closes pop-ups in place or changes the base page, which needs Pump before it completes.
 */
#include "pages/VZCPageSetHistory.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCNavigationPanel.h"
#include "pages/VZCPageSet.h"
#include "tests/pages/NavigationFixture.h"
#include "tools/titlekit/ByteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace navigationtesting;

// Copies only the first m_Count ids, so slots past the count never take part in a comparison.
std::vector<int32_t> PagesOf(const VZCPageSet& set) { return {set.m_PageIds, set.m_PageIds + set.m_Count}; }

class VZCPageSetHistoryTest : public NavigationFixture {
protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        OpenTitle();
        History().DeleteAll();
    }
    // A snapshot of the base page with the other pages, as the history keeps them.
    static VZCPageSet* Snapshot(int32_t base, std::vector<int32_t> pages) {
        // AddPage's result is ignored here, so ids past the set's limit of five would be dropped
        // without notice.
        auto* set = new VZCPageSet;
        set->m_Valid = 1;
        set->m_BasePageId = base;
        for (int32_t page : pages)
            set->AddPage(page);
        return set;
    }
};

TEST_F(VZCPageSetHistoryTest, ASnapshotKeepsTheFirstFivePopupsOverTheBasePage) {
    // Six pop-ups are opened (2 to 7), but a snapshot keeps only the first five, so page 7 is left
    // out.
    for (int32_t page = 2; page <= 7; ++page)
        OpenPopup(page);
    VZCPageSet set;
    ASSERT_TRUE(set.Capture());
    EXPECT_EQ(set.m_BasePageId, 1);
    EXPECT_EQ(PagesOf(set), (std::vector<int32_t>{2, 3, 4, 5, 6}));
    EXPECT_EQ(set.m_NavigationValue, -1);

    // Without the navigation panel the snapshot is not valid.
    m_Title->GetUserState()->m_NavigationIds[1] = 77;
    // A failed Capture also clears m_Valid, not only its return value.
    EXPECT_FALSE(set.Capture());
    EXPECT_FALSE(set.m_Valid);
}

TEST_F(VZCPageSetHistoryTest, TheSameSetTwiceInARowIsStoredOnce) {
    EXPECT_TRUE(History().PushOpenPages());
    // The second push finds the same set as the newest one, returns false and leaves the count at
    // 1.
    EXPECT_FALSE(History().PushOpenPages());
    ASSERT_EQ(History().Count(), 1);
    // The pop-up's opening pushes its set; pushing it again stores nothing.
    OpenPopup(2);
    EXPECT_EQ(History().Count(), 2);
    EXPECT_FALSE(History().PushOpenPages());
    EXPECT_EQ(History().Count(), 2);
}

TEST_F(VZCPageSetHistoryTest, The33rdPushDropsTheOldest) {
    // Sets alternate, so that each push is new: the base alone, then with
    // page 2. (The navigation panel itself pushes the set after a close.)
    for (int i = 0; i < 33; ++i) {
        // Each pass adds exactly one set. The opening of pop-up 2 and the panel's push after a
        // close each store the new set, so the explicit push is a duplicate from the second pass
        // on. After 33 sets the first one (the base alone) is gone. First is pass 1's {2} and Last
        // is pass 32's empty set.
        if (i % 2 == 1)
            OpenPopup(2);
        else if (i > 0)
            ClosePopup(2);
        History().PushOpenPages();
        ASSERT_EQ(History().Count(), std::min(i + 1, VZCPageSetHistory::kMaxSnapshots));
    }
    ASSERT_EQ(History().Count(), VZCPageSetHistory::kMaxSnapshots);
    EXPECT_EQ(PagesOf(*History().First()), std::vector<int32_t>{2});
    EXPECT_EQ(PagesOf(*History().Last()), std::vector<int32_t>{});
}

TEST_F(VZCPageSetHistoryTest, GoingBackFurtherThanTheHistoryEndsTheBusyState) {
    ASSERT_TRUE(History().PushOpenPages());
    // With one set stored there is nothing older to reach, so 1, 0, -1 and 5 all fail. Each
    // failure still ends the busy state begun just before and removes no set.
    for (int32_t count : {1, 0, -1, 5}) {
        SCOPED_TRACE(count);
        m_Title->BeginBusy();
        EXPECT_FALSE(History().GoBack(count));
        EXPECT_FALSE(m_Title->IsBusy());
        EXPECT_EQ(History().Count(), 1);
    }
}

TEST_F(VZCPageSetHistoryTest, GoingBackReopensThePopupsOverTheBasePage) {
    // The appended set {base 1: 2, 3} is older, and the push adds the current base-only set as the
    // newest, so GoBack(1) has to reopen 2 and 3.
    History().Append(Snapshot(1, {2, 3}));
    ASSERT_TRUE(History().PushOpenPages());
    EXPECT_TRUE(History().GoBack(1));
    EXPECT_TRUE(IsOpen(2));
    EXPECT_TRUE(IsOpen(3));
    // The last pop-up reopened, page 3, becomes the active window.
    EXPECT_EQ(m_Title->GetActiveWindow(), m_Title->FindWindowByPageId(3));
    // The set shown is the newest again, and nothing waits any more.
    ASSERT_EQ(History().Count(), 1);
    EXPECT_EQ(PagesOf(*History().Last()), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(History().Pending(), nullptr);
    EXPECT_EQ(m_Navigation->GetCurrentPage(), -1);
    EXPECT_EQ(m_Title->GetPageSetCount(), 0);
    EXPECT_FALSE(IsActionTypeDisabled(ActionIds::PLAYWAVE));
    EXPECT_FALSE(m_Back->TestState(kStateDisabled));
    EXPECT_TRUE(m_Boxes.empty());
}

TEST_F(VZCPageSetHistoryTest, GoingBackClosesThePopupsBeyondTheCommonOnes) {
    // Each pop-up's opening pushes the set it makes.
    OpenPopup(2);
    OpenPopup(3);
    OpenPopup(4);
    // The three openings stored {2}, {2, 3} and {2, 3, 4}, so two steps back lands on {2}: page 2
    // is common and stays, while 3 and 4 are closed.
    ASSERT_EQ(History().Count(), 3);

    EXPECT_TRUE(History().GoBack(2));
    EXPECT_TRUE(IsOpen(2));
    EXPECT_FALSE(IsOpen(3));
    EXPECT_FALSE(IsOpen(4));
    EXPECT_EQ(m_Title->GetActiveWindow(), m_Title->FindWindowByPageId(2));
    EXPECT_EQ(History().Count(), 1);
}

TEST_F(VZCPageSetHistoryTest, AFailedRestoreLeavesNothingWaiting) {
    // The older set names a page that does not load, or a base page that
    // does not load.
    const struct {
        const char* why;
        int32_t base;
        std::vector<int32_t> pages;
    } cases[] = {{"page that does not open", 1, {2, 99}}, {"base page that does not load", 98, {2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        History().DeleteAll();
        History().Append(Snapshot(c.base, c.pages));
        ASSERT_TRUE(History().PushOpenPages());
        // Busy state and wait cursor are set beforehand so that the failure path is seen ending
        // them.
        m_Title->BeginBusy();
        m_Title->GetCursorList().SetWaitCursor();

        EXPECT_FALSE(History().GoBack(1));
        EXPECT_EQ(History().Pending(), nullptr);
        EXPECT_FALSE(m_Title->IsBusy());
        EXPECT_FALSE(m_Back->TestState(kStateDisabled));
        EXPECT_FALSE(IsActionTypeDisabled(ActionIds::PLAYWAVE));
        EXPECT_EQ(m_Title->GetPageSetCount(), 0);
        EXPECT_EQ(m_Navigation->GetCurrentPage(), -1);
        // What opened before the stop stays open.
        EXPECT_EQ(IsOpen(2), c.base == 1);
        if (IsOpen(2))
            ClosePopup(2);
    }
    m_Boxes.clear();
}

TEST_F(VZCPageSetHistoryTest, GoingBackToAnotherBasePageChangesItAndReopensThePopups) {
    // The older set has another base page. OpenPopup(4) pushes {1: 4} as the newest, so going back
    // must change the base page and then reopen 2 and 3 over it.
    History().Append(Snapshot(kHiddenPage, {2, 3}));
    // The pop-up's opening pushes the set it makes.
    OpenPopup(4);
    ASSERT_EQ(History().Count(), 2);

    EXPECT_TRUE(History().GoBack(1));
    // The base-page change only completes once the pending work is pumped.
    Pump();
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPage()->m_PageId, kHiddenPage);
    EXPECT_FALSE(IsOpen(4));
    EXPECT_TRUE(IsOpen(2));
    EXPECT_TRUE(IsOpen(3));
    EXPECT_EQ(m_Title->GetActiveWindow(), m_Title->FindWindowByPageId(3));
    ASSERT_EQ(History().Count(), 1);
    EXPECT_EQ(History().Last()->m_BasePageId, kHiddenPage);
    EXPECT_EQ(History().Pending(), nullptr);
    EXPECT_FALSE(m_Title->IsBusy());
    EXPECT_FALSE(m_Title->IsPageChanging());
    EXPECT_TRUE(m_Boxes.empty());
}

// The newest set had a pop-up that has gone without a set of its own being
// pushed (the back button's press closes the pop-ups): the set below it is
// the one shown, and the step goes past it.
TEST_F(VZCPageSetHistoryTest, GoingBackPassesOverSetsEqualToTheOneShown) {
    const struct {
        const char* why;
        int32_t oldestBase;
        VZCBool answer;
        int32_t baseAfter;
        int32_t countAfter;
    } cases[] = {
        {"only the set shown below: nowhere to go, and the history says so", 1, 0, 1, 1},
        {"another page below: it is reached", kHiddenPage, 1, kHiddenPage, 1},
    };
    // In this order: the second leaves another base page shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        History().DeleteAll();
        History().Append(Snapshot(c.oldestBase, {}));
        History().Append(Snapshot(1, {}));
        History().Append(Snapshot(1, {2}));
        m_Title->BeginBusy();
        // The history holds [oldest, {1}, {1: 2}], and {1} equals what is shown, so the step
        // passes over it. In the first case the oldest is {1} too, so GoBack answers 0 and base 1
        // stays. In the second it reaches kHiddenPage. Either way one set remains.
        EXPECT_EQ(History().GoBack(1), c.answer);
        Pump();
        EXPECT_EQ(m_Title->GetFirstWindow()->GetPage()->m_PageId, c.baseAfter);
        EXPECT_FALSE(IsOpen(2)) << "the pop-up of the newest set came back";
        EXPECT_EQ(History().Count(), c.countAfter);
        EXPECT_EQ(History().Pending(), nullptr);
        EXPECT_FALSE(m_Title->IsBusy());
    }
    EXPECT_TRUE(m_Boxes.empty());
}

TEST_F(VZCPageSetHistoryTest, RestoringAnInvalidSetDoesNothing) {
    // Never marked valid, so Restore reports success yet opens none of its pages.
    VZCPageSet invalid;
    invalid.m_BasePageId = 1;
    invalid.AddPage(2);
    EXPECT_TRUE(invalid.Restore());
    EXPECT_FALSE(IsOpen(2));
}

TEST(VZCPageSetTest, TheRecordKeepsFiveIdsAndReadsEveryCountedOne) {
    // The record is a 16-bit valid flag. Only when it is nonzero does it carry a 32-bit 1, a
    // 16-bit 42 and a 16-bit count, followed by `written` 32-bit ids 100, 101 and so on. The
    // trailing 0x7E7E marker shows where reading stopped.
    const auto record = [](int16_t valid, int16_t count, int16_t written) {
        titlekit::ByteWriter out;
        out.S16(valid);
        if (valid != 0) {
            out.S32(1).S16(42).S16(count);
            for (int16_t i = 0; i < written; ++i)
                out.S32(100 + i);
        }
        out.S16(0x7E7E); // what follows the record
        return out.Take();
    };
    const struct {
        const char* why;
        std::string bytes;
        bool read;
        bool valid;
        std::vector<int32_t> pages;
    } cases[] = {
        {"not valid", record(0, 0, 0), true, false, {}},
        {"two pages", record(1, 2, 2), true, true, {100, 101}},
        {"seven pages", record(1, 7, 7), true, true, {100, 101, 102, 103, 104}},
        {"count beyond the record", record(1, 9, 2), false, false, {}},
        {"negative count", record(1, -1, 0), false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCBinaryStream stream(c.bytes.data(), c.bytes.size());
        VZCPageSet set;
        EXPECT_EQ(set.Read(stream) != 0, c.read);
        EXPECT_EQ(set.m_Valid != 0, c.valid);
        EXPECT_EQ(PagesOf(set), c.pages);
        // Only after a successful read must the marker come next, which proves that every counted
        // id was read and no byte more.
        if (c.read) {
            int16_t next = 0;
            EXPECT_TRUE(ReadInt16BE(stream, next));
            EXPECT_EQ(next, 0x7E7E);
        }
    }
}

TEST(VZCPageSetTest, SetsAreEqualOnlyWhenBothAreValidWithTheSamePagesInOrder) {
    VZCPageSet a, b;
    a.m_Valid = b.m_Valid = 1;
    a.m_BasePageId = b.m_BasePageId = 1;
    a.AddPage(2);
    a.AddPage(3);
    b.AddPage(2);
    b.AddPage(3);
    b.m_NavigationValue = 4;
    // m_NavigationValue differs (4 against the default), yet the sets are equal, so equality
    // ignores it. Reversing the page order does make them differ.
    EXPECT_TRUE(a.Equals(b));
    b.m_PageIds[0] = 3;
    b.m_PageIds[1] = 2;
    EXPECT_FALSE(a.Equals(b));
    b = a;
    b.m_Valid = 0;
    EXPECT_FALSE(a.Equals(b));
    for (int32_t page = 4; page <= 6; ++page)
        a.AddPage(page);
    // Pages 2 and 3, then 4 to 6, fill the five slots, so the sixth AddPage is refused.
    EXPECT_EQ(a.m_Count, VZCPageSet::kMaxPages);
    EXPECT_FALSE(a.AddPage(7));
}

} // namespace
