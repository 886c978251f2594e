/*
 * Tests the cursor table that the main window's title loads. Entries are walked in order with
 * First and Next, found by name, and chosen with Select, which matches names in any case and sets
 * both the shown cursor and the main window class's cursor. The fixture makes the main window and
 * loads the table before each test, so every test starts with Arrow current. SetWaitCursor and
 * RestoreCursor save and bring back the cursor around a wait. While the title is busy, a name
 * chosen through the title leaves the system wait cursor showing.
 */
#include "shell/VZCCursorList.h"

#include "tests/shell/ShellWindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace shelltesting;

// Reads the cursor stored in the main window's class, which a successful Select must update along
// with the shown cursor.
HCURSOR MainClassCursor() { return reinterpret_cast<HCURSOR>(GetClassLongA(GetMainWindow(), GCL_HCURSOR)); }
HCURSOR SystemWait() { return LoadCursorA(nullptr, IDC_WAIT); }

class VZCCursorListTest : public ShellWindowFixture {
protected:
    void SetUp() override {
        ShellWindowFixture::SetUp();
        // Stops the test before the table is loaded if the main window could not be made.
        ASSERT_NE(MakeMain(), nullptr);
        LoadCursorTable(Cursors());
    }
    VZCCursorList& Cursors() { return m_Title->GetCursorList(); }
    // Find's result is used without a null check, so only names in the table may be passed.
    HCURSOR Handle(const char* name) { return Cursors().Find(name)->m_Cursor; }
};

TEST_F(VZCCursorListTest, TheTableHoldsEveryNamedCursorInItsOrderAndStartsWithTheArrow) {
    std::vector<std::string> names;
    // Walks the table in load order; Next gives null after the last entry, which ends the loop.
    for (VZCCursorEntry* entry = Cursors().First(); entry != nullptr; entry = Cursors().Next(entry)) {
        names.push_back(entry->m_Name.Text());
        EXPECT_NE(entry->m_Cursor, nullptr) << entry->m_Name.Text();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Arrow", "Normal", "Wait", "Hand", "Magnifier", "IBeam", "Watch",
                                                "Left", "Right", "Up", "Down", "Cross", "Lump"}));
    EXPECT_EQ(Cursors().GetCurrent(), Cursors().Find("Arrow"));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(Handle("Watch"), SystemWait());
    // Hand is loaded from the resource module, not the system set, so its handle must differ from
    // Arrow's.
    EXPECT_EQ(Handle("Hand"), LoadCursorA(GetResourceModule(), MAKEINTRESOURCEA(107)));
    EXPECT_NE(Handle("Hand"), Handle("Arrow"));
}

TEST_F(VZCCursorListTest, ACursorIsSelectedByItsNameInAnyCaseAndBecomesTheClassCursor) {
    // Select returns true on a match; the lower-case "hand" still finds the entry named "Hand".
    EXPECT_TRUE(Cursors().Select("hand"));
    EXPECT_EQ(Cursors().GetCurrent(), Cursors().Find("Hand"));
    EXPECT_EQ(GetCursor(), Handle("Hand"));
    EXPECT_EQ(MainClassCursor(), Handle("Hand"));

    // An empty or unknown name changes nothing.
    for (const char* name : {"", "Pointer"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Cursors().Select(name));
        EXPECT_EQ(Cursors().GetCurrent(), Cursors().Find("Hand"));
        EXPECT_EQ(GetCursor(), Handle("Hand"));
    }
}

TEST_F(VZCCursorListTest, WatchShowsTheSystemWaitCursorEvenWithoutItsEntry) {
    VZCCursorList empty;
    // A list with no entries still answers "watch" by showing the system wait cursor, though no
    // entry becomes current.
    EXPECT_TRUE(empty.Select("watch"));
    EXPECT_EQ(empty.GetCurrent(), nullptr);
    EXPECT_EQ(GetCursor(), SystemWait());
    EXPECT_EQ(MainClassCursor(), SystemWait());
}

TEST_F(VZCCursorListTest, RestoringBringsBackTheCursorFromBeforeTheWait) {
    // With no wait begun there is nothing saved, so the Arrow stays current.
    Cursors().RestoreCursor();
    EXPECT_EQ(Cursors().GetCurrent(), Cursors().Find("Arrow")) << "nothing remembered yet";

    Cursors().Select("Magnifier");
    Cursors().SetWaitCursor();
    EXPECT_EQ(GetCursor(), SystemWait());
    // A second wait inside the first still restores the cursor from before both.
    Cursors().SetWaitCursor();
    Cursors().RestoreCursor();
    EXPECT_EQ(Cursors().GetCurrent(), Cursors().Find("Magnifier"));
    EXPECT_EQ(GetCursor(), Handle("Magnifier"));
    EXPECT_EQ(MainClassCursor(), Handle("Magnifier"));
}

TEST_F(VZCCursorListTest, TheTitleSelectsByNameOnlyWhileNotBusy) {
    m_Title->SetCursorByName("Cross");
    EXPECT_EQ(GetCursor(), Handle("Cross"));
    // PushBusy and PopBusy bracket a busy period. A name chosen inside it is not shown and is not
    // applied later either, so it must be chosen again after PopBusy.
    m_Title->PushBusy();
    m_Title->SetCursorByName("Hand");
    EXPECT_EQ(GetCursor(), SystemWait());
    m_Title->PopBusy();
    m_Title->SetCursorByName("Hand");
    EXPECT_EQ(GetCursor(), Handle("Hand"));
}

} // namespace
