/*
 * Tests VZCGroupColl, which links an edit box, a list collage, a scroll bar and optional member
 * buttons, each named by id. The fixture writes these objects as titlekit records, opens a panel
 * with them and looks the group up by its id. The tests then drive keys, typing and the mouse, and
 * read back the list's current entry, the edit box text and the bar. Later tests cover ids that
 * name the wrong kind of object, and objects deleted in either order. They also cover two groups
 * claiming the same objects, where only the first keeps its links.
 */
#include "objects/VZCGroupColl.h"

#include "objects/VZCBasicListBox.h"
#include "objects/VZCCollButton.h"
#include "objects/VZCListStyle.h"
#include "objects/VZCScrollbar.h"
#include "tests/objects/TextFixture.h"
#include "tools/titlekit/ButtonRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace texttesting;

// kGroup's rect spans the other three objects, and kMember's button is placed inside the edit box.
constexpr int16_t kEdit = 5, kList = 7, kBar = 9, kGroup = 20, kMember = 12;

// "item 00" to "item NN": in order in any language.
std::vector<std::string> Items(int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i)
        items.push_back("item " + std::string(i < 10 ? "0" : "") + std::to_string(i));
    return items;
}

class VZCGroupCollTest : public TextFixture {
protected:
    // An edit box, a list box of the entries and a scroll bar beside it,
    // tied by a group over all three; with a member button when asked.
    VZCGroupColl* OpenGroup(int entries, bool member = false, titlekit::GroupCollFields fields = {}) {
        Entries(1, Items(entries));
        std::vector<titlekit::PanelObject> objects;
        objects.push_back(EditBox(kEdit, {10, 10, 210, 40}));
        titlekit::CollageFields list;
        list.styleId = kStyle;
        list.background = {200, 200, 200};
        objects.push_back(titlekit::CollageObject(Common(kList, {10, 50, 190, 250}), list));
        titlekit::RangeRecord range;
        range.id = kBar;
        range.rect = {190, 50, 210, 250};
        objects.push_back(titlekit::ScrollbarObject(range, {}));
        if (member) {
            titlekit::ButtonPictures pictures;
            pictures.normal = Plain("m", 40, 20, 90);
            pictures.pressed = Plain("mp", 40, 20, 60);
            // The member's rect lies inside the edit box's rect, so a point such as (30, 30) is
            // over both.
            objects.push_back(titlekit::CollButtonObject(Common(kMember, {10, 20, 50, 40}), pictures));
        }
        // The defaults are filled only when the caller named none of the three ids. Fields given
        // by a test, even wrong ones, reach the group untouched.
        if (!fields.collage && !fields.editBox && !fields.scrollbar) {
            fields.collage = kList;
            fields.editBox = kEdit;
            fields.scrollbar = kBar;
            if (member)
                fields.members = {kMember};
        }
        objects.push_back(titlekit::GroupCollObject(Common(kGroup, {10, 10, 210, 250}), fields));
        // A panel that fails to open gives nullptr, which each test checks with ASSERT_NE before
        // going on.
        if (!OpenWith(objects))
            return nullptr;
        Pump();
        return Find<VZCGroupColl>(kGroup);
    }
    // Takes the object off the panel and deletes it, as a page would let it go.
    void Drop(VZCDisplayObject* object) {
        // Ownership is switched off around Remove so the list does not delete the object itself.
        // The delete that follows runs the object's destructor, which must unlink it from the
        // group.
        VZCDisplayObjectList& objects = m_Panel->Objects();
        objects.SetOwnsElements(0);
        objects.Remove(object);
        objects.SetOwnsElements(1);
        delete object;
    }
    VZCCollage* List() { return Find<VZCCollage>(kList); }
    VZCScrollbar* Bar() { return Find<VZCScrollbar>(kBar); }
    // Answers "(none)" when the list has no item text for its current index.
    std::string Current() {
        VZCCollage* list = List();
        const char* text = list->GetListData()->ItemText(list->GetCurrent());
        return text != nullptr ? text : "(none)";
    }
};

TEST_F(VZCGroupCollTest, OpensOnTheFirstEntryWithItsTextInTheEditBox) {
    VZCGroupColl* group = OpenGroup(40);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetCollage(), List());
    EXPECT_EQ(group->GetEditBox(), Box(kEdit));
    EXPECT_EQ(group->GetScrollbar(), Bar());
    EXPECT_EQ(List()->GetCurrent(), 0);
    EXPECT_EQ(Text(Box(kEdit)), "item 00");
    EXPECT_TRUE(Box(kEdit)->HasFocus());
    EXPECT_EQ(Box(kEdit)->Buffer().GetAnchor(), 0);
    // "item 00" has seven characters, so anchor 0 and cursor 7 cover it all.
    EXPECT_EQ(Box(kEdit)->Buffer().GetCursor(), 7) << "all of it selected";
    // The bar spans what the list scrolls, a page 90 % of its rows.
    const int32_t rows = List()->GetVisibleRows();
    int32_t minimum = 0, maximum = 0;
    Bar()->GetRange(minimum, maximum);
    // With, say, 10 visible rows the bar runs to 30, the top index that shows entries 30 to 39,
    // and its page step is 10 * 9 / 10 = 9. For 7 rows, integer division gives 6.
    EXPECT_EQ(maximum, 40 - rows);
    EXPECT_EQ(Bar()->GetPageStep(), rows * 9 / 10);
    EXPECT_TRUE(Bar()->IsEnabled());
}

TEST_F(VZCGroupCollTest, TypingNarrowsTheListAndMovesTheBar) {
    VZCGroupColl* group = OpenGroup(40);
    ASSERT_NE(group, nullptr);
    // The whole text was selected, so typing replaces it; "item 30" is the first entry that begins
    // with "item 3".
    Type("item 3");
    EXPECT_EQ(Text(Box(kEdit)), "item 3") << "typed over the selected text";
    EXPECT_EQ(Current(), "item 30");
    EXPECT_EQ(Bar()->GetValue(), List()->GetTopIndex());
    EXPECT_GT(List()->GetTopIndex(), 0);
    Type("7");
    EXPECT_EQ(Current(), "item 37");
    EXPECT_EQ(Text(Box(kEdit)), "item 37") << "the typed text stays as it was typed";
    // A text past every entry finds the last; the bar still follows the list.
    Press(VK_BACK);
    Press(VK_BACK);
    // Two backspaces leave "item ", and "item zz" sorts after every "item NN".
    Type("zz");
    EXPECT_EQ(Current(), "item 39");
    EXPECT_EQ(Bar()->GetValue(), List()->GetTopIndex());
}

TEST_F(VZCGroupCollTest, KeysMoveTheChoiceAndEnterActivatesIt) {
    VZCGroupColl* group = OpenGroup(40);
    ASSERT_NE(group, nullptr);
    const int32_t rows = List()->GetVisibleRows();
    Press(VK_DOWN);
    EXPECT_EQ(Current(), "item 01");
    EXPECT_EQ(Text(Box(kEdit)), "item 01");
    Press(VK_UP);
    Press(VK_UP);
    EXPECT_EQ(Current(), "item 00") << "nothing before the first entry";
    Press(VK_NEXT);
    // Page Down moves the choice by the full count of visible rows, not by the bar's page step.
    EXPECT_EQ(List()->GetCurrent(), rows);
    Press(VK_END);
    EXPECT_EQ(Current(), "item 39");
    Press(VK_NEXT);
    EXPECT_EQ(Current(), "item 39") << "nothing after the last entry";
    Press(VK_PRIOR);
    EXPECT_EQ(List()->GetCurrent(), 39 - rows);
    Press(VK_HOME);
    EXPECT_EQ(Current(), "item 00");
    // Left and Right stay the edit box's.
    Press(VK_RIGHT);
    // Right collapses the selection in the edit box instead of moving the list.
    EXPECT_TRUE(Box(kEdit)->Buffer().IsSelectionEmpty());
    // Enter activates the chosen entry: it becomes the title's current one.
    Press(VK_DOWN);
    Press(VK_DOWN);
    // After two Down presses the list's current index is 2, which Enter hands to the title's user
    // state.
    Type("\r");
    EXPECT_EQ(m_Title->GetUserState()->m_CurrentEntry, 2);
}

TEST_F(VZCGroupCollTest, PageDownOnTheLastPageTakesTheNextEntry) {
    VZCGroupColl* group = OpenGroup(40);
    ASSERT_NE(group, nullptr);
    const int32_t rows = List()->GetVisibleRows();
    // With, say, 10 rows this chooses 31. A page further would be 41, past the last index 39, and
    // the expected result is 32.
    List()->SelectItem(40 - rows + 1, 0, VZCCollage::kScrollIntoView);
    Press(VK_NEXT);
    EXPECT_EQ(List()->GetCurrent(), 40 - rows + 2) << "the entry a page further does not exist";
}

TEST_F(VZCGroupCollTest, AShortListDisablesTheBar) {
    VZCGroupColl* group = OpenGroup(3);
    ASSERT_NE(group, nullptr);
    int32_t minimum = 0, maximum = 0;
    Bar()->GetRange(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    // Three entries fit within the visible rows, so there is nothing to scroll.
    EXPECT_LE(maximum, 0);
    EXPECT_FALSE(Bar()->IsEnabled());
    EXPECT_EQ(Bar()->GetValue(), List()->GetTopIndex());
}

TEST_F(VZCGroupCollTest, TheBarScrollsTheList) {
    VZCGroupColl* group = OpenGroup(40);
    ASSERT_NE(group, nullptr);
    Bar()->SetValue(12);
    EXPECT_EQ(List()->GetTopIndex(), 12);
    List()->SetTopIndex(5, 1);
    EXPECT_EQ(Bar()->GetValue(), 5);
    // Moving the bar or the list leaves the focus on the edit box.
    EXPECT_TRUE(Box(kEdit)->HasFocus());
}

TEST_F(VZCGroupCollTest, TheMouseGoesToTheObjectsUnderIt) {
    VZCGroupColl* group = OpenGroup(40, true);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetMembers().size(), 1u);
    auto* member = Find<VZCCollButton>(kMember);
    EXPECT_EQ(member->m_CollageLink, group);
    // A click in the list chooses the entry under it.
    const VZCRect row = List()->GetListStyle()->ItemRect(2);
    Down(50, row.m_Top + 2);
    Up(50, row.m_Top + 2);
    EXPECT_EQ(Current(), "item 02");
    EXPECT_EQ(Text(Box(kEdit)), "item 02");
    EXPECT_STREQ(member->m_ItemText, "item 02") << "the members take the chosen text";
    // A release over both the edit box and the member goes to the edit box alone.
    Box(kEdit)->LoseFocus();
    group->OnMouseUp(VZCPoint(30, 30));
    EXPECT_TRUE(Box(kEdit)->HasFocus());
    EXPECT_TRUE(m_Listener.From(member).empty()) << "the member saw no release";
}

TEST_F(VZCGroupCollTest, IdsOfTheWrongKindLinkNothing) {
    titlekit::GroupCollFields fields;
    // Each id names an object of another kind, and 99 names none; the member list keeps one null
    // slot per id.
    fields.collage = kEdit;
    fields.editBox = kBar;
    fields.scrollbar = kList;
    fields.members = {kList, 99};
    VZCGroupColl* group = OpenGroup(10, false, fields);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetCollage(), nullptr);
    EXPECT_EQ(group->GetEditBox(), nullptr);
    EXPECT_EQ(group->GetScrollbar(), nullptr);
    EXPECT_EQ(group->GetMembers(), (std::vector<VZCCollButton*>{nullptr, nullptr}));
    Press(VK_DOWN);
    // With nothing linked the key does not reach the list, whose current index stays -1.
    EXPECT_EQ(List()->GetCurrent(), -1);
}

TEST_F(VZCGroupCollTest, LinkedObjectsThatGoAreForgotten) {
    VZCGroupColl* group = OpenGroup(40, true);
    ASSERT_NE(group, nullptr);
    Drop(Find<VZCCollButton>(kMember));
    // A dropped member is taken out of the list rather than left as a null slot.
    EXPECT_TRUE(group->GetMembers().empty());
    Drop(Bar());
    EXPECT_EQ(group->GetScrollbar(), nullptr);
    Drop(List());
    EXPECT_EQ(group->GetCollage(), nullptr);
    Drop(Box(kEdit));
    EXPECT_EQ(group->GetEditBox(), nullptr);
    // No link remains. These calls carry no expectations and must complete without reaching the
    // deleted objects.
    Press(VK_DOWN);
    Type("x");
    group->Notify(VZCGroupColl::kBarMoved, "", 0, 0);
}

TEST_F(VZCGroupCollTest, AGroupThatGoesFirstUnlinksTheRest) {
    VZCGroupColl* group = OpenGroup(40, true);
    ASSERT_NE(group, nullptr);
    Drop(group);
    // Deleting the group clears the listener or link it had set on each object.
    EXPECT_EQ(List()->m_Listener, nullptr);
    EXPECT_EQ(Box(kEdit)->m_KeyListener, nullptr);
    EXPECT_EQ(Bar()->GetListener(), nullptr);
    EXPECT_EQ(Find<VZCCollButton>(kMember)->m_CollageLink, nullptr);
    Type("item 1");
    EXPECT_EQ(Text(Box(kEdit)), "item 1") << "the box goes on alone";
}

TEST_F(VZCGroupCollTest, TwoGroupsDoNotShareAnObject) {
    VZCGroupColl* first = OpenGroup(20, true);
    ASSERT_NE(first, nullptr);
    // A second group of the same objects, made ready after the first.
    VZCGroupCollObject second;
    second.m_Owner = m_Panel;
    second.m_CollageId = kList;
    second.m_EditBoxId = kEdit;
    second.m_ScrollbarId = kBar;
    second.m_MemberIds = {kMember};
    // Acquiring succeeds even though each object is already held by the first group, so every link
    // of the second stays null.
    ASSERT_TRUE(second.AcquireResources());
    EXPECT_EQ(second.GetCollage(), nullptr);
    EXPECT_EQ(second.GetEditBox(), nullptr);
    EXPECT_EQ(second.GetScrollbar(), nullptr);
    EXPECT_EQ(second.GetMembers(), (std::vector<VZCCollButton*>{nullptr}));
    EXPECT_EQ(first->GetCollage(), List()) << "the first keeps its links";
    // Cleared before the local group is destroyed at the end of the test.
    second.m_Owner = nullptr;
    // The objects going tell the group that holds them.
    Drop(Bar());
    EXPECT_EQ(first->GetScrollbar(), nullptr);
}

} // namespace
