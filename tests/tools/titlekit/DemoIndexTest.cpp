// The demo's index page walked as a person would: reached from the cover,
// narrowed by typing Greek without accents, stepped by the arrow keys,
// and an entry opened by Enter and by a double-click; screens checked.
#include "tools/titlekit/DemoIndex.h"

#include "foundation/VZCLanguage.h"
#include "objects/VZCCollage.h"
#include "objects/VZCEditBox.h"
#include "objects/VZCListData.h"
#include "objects/VZCListStyle.h"
#include "pages/VZCPanel.h"
#include "platform/text/Cp1253.h"
#include "tests/tools/titlekit/DemoFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace demotesting;
namespace Index = titlekit::DemoIndex;

class DemoIndexTest : public DemoFixture {
protected:
    // The cover's button, in the bar below the cover's page.
    void ClickIndexButton() {
        DemoRect r = Index::Button();
        r[1] = static_cast<int16_t>(r[1] + Layout::NavigationTop);
        r[3] = static_cast<int16_t>(r[3] + Layout::NavigationTop);
        Click(r);
    }
    VZCPanel* IndexPanel() {
        VZCWindowObject* window = GetTitle()->GetFirstWindow();
        return window != nullptr && window->GetPageId() == Index::Page ? window->FindPanel(1) : nullptr;
    }
    VZCCollage* List() {
        VZCPanel* panel = IndexPanel();
        return panel != nullptr ? dynamic_cast<VZCCollage*>(panel->FindObject(Index::ListBoxId)) : nullptr;
    }
    VZCEditBox* Edit() {
        VZCPanel* panel = IndexPanel();
        return panel != nullptr ? dynamic_cast<VZCEditBox*>(panel->FindObject(Index::EditBoxId)) : nullptr;
    }
    // The chosen entry's text and the edit box's, in UTF-8.
    std::string Chosen() {
        VZCCollage* list = List();
        const char* text = list != nullptr ? list->GetListData()->ItemText(list->GetCurrent()) : nullptr;
        return text != nullptr ? platform::Cp1253ToUtf8(text) : "(none)";
    }
    std::string Typed() { return Edit() != nullptr ? platform::Cp1253ToUtf8(Edit()->GetText()) : "(none)"; }
    void ExpectScreen(const char* what, uint32_t expected) {
        const uint32_t found = Screen();
        char text[16];
        std::snprintf(text, sizeof text, "0x%08x", found);
        EXPECT_EQ(found, expected) << "the screen " << what << " is now " << text;
    }
};

TEST_F(DemoIndexTest, TypingNarrowsTheListAndTheChosenEntryOpensItsPages) {
    ClickIndexButton();
    ExpectShown(Index::Page, 0);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(Chosen(), "Αναβολέας");
    EXPECT_EQ(Typed(), "Αναβολέας");
    EXPECT_TRUE(Edit()->HasFocus());
    ExpectScreen("of the index", 0x60cd4f93);

    // A word typed without its accent finds the entry that has it.
    Input("type καρδ\n");
    EXPECT_EQ(Chosen(), "Καρδιά");
    Input("type ια\n");
    EXPECT_EQ(Typed(), "καρδια");
    EXPECT_EQ(Chosen(), "Καρδιά");
    ExpectScreen("after typing", 0xbd494b4f);

    // The arrows choose the next entry, whose text takes the edit box's place.
    Input("key DOWN\n");
    EXPECT_EQ(Chosen(), "Κλείδα");
    EXPECT_EQ(Typed(), "Κλείδα");
    // Enter opens it: the skeleton's page.
    Input("key RETURN\n");
    ExpectShown(titlekit::DemoPages::Topic(0), 0);

    // Back in the index, an entry with details opens them over its topic.
    DemoRect back = Layout::NavigationBackButton();
    back[1] = static_cast<int16_t>(back[1] + Layout::NavigationTop);
    back[3] = static_cast<int16_t>(back[3] + Layout::NavigationTop);
    Click(back);
    ExpectShown(Index::Page, 0);
    Input("type Κοιλ\n");
    EXPECT_EQ(Chosen(), "Κοιλίες");
    Input("key RETURN\n");
    ExpectShown(titlekit::DemoPages::Topic(1), titlekit::DemoPages::Details(1));
}

TEST_F(DemoIndexTest, TheListScrollsByItsBarAndAnEntryOpensOnADoubleClick) {
    ClickIndexButton();
    ExpectShown(Index::Page, 0);
    VZCCollage* list = List();
    ASSERT_NE(list, nullptr);
    const int32_t rows = list->GetVisibleRows();
    ASSERT_LT(rows, static_cast<int32_t>(Index::Entries().size())) << "the demo's list scrolls";
    // The bar's down arrow, held: the list follows it.
    const DemoRect bar = Index::Scrollbar();
    POINT arrow{(bar[0] + bar[2]) / 2, bar[3] - 5};
    ClientToScreen(GetMainWindow(), &arrow);
    Input("down " + std::to_string(arrow.x) + " " + std::to_string(arrow.y) + "\nwait 600\nup " +
          std::to_string(arrow.x) + " " + std::to_string(arrow.y) + "\n");
    EXPECT_GT(list->GetTopIndex(), 1);
    ExpectScreen("scrolled by the bar", 0xa3430212);
    // A double-click on the list's first row opens that entry's pages.
    const int32_t top = list->GetTopIndex();
    const VZCRect row = list->GetListStyle()->ItemRect(top);
    POINT at{row.m_Left + 10, row.m_Top + 3};
    ClientToScreen(GetMainWindow(), &at);
    const Index::Entry entry = Index::Entries()[static_cast<size_t>(top)];
    Input("click " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nclick " + std::to_string(at.x) + " " +
          std::to_string(at.y) + "\n");
    ExpectShown(titlekit::DemoPages::Topic(entry.topic), entry.details ? titlekit::DemoPages::Details(entry.topic) : 0);
}

TEST(DemoIndexEntriesTest, AreInTheTitlesOrder) {
    SetUpLanguage(kLanguageGreek, "");
    const auto& entries = Index::Entries();
    for (size_t i = 1; i < entries.size(); ++i) {
        const std::string a = platform::Utf8ToCp1253(entries[i - 1].name);
        const std::string b = platform::Utf8ToCp1253(entries[i].name);
        EXPECT_LT(CollateTexts(a.c_str(), b.c_str()), 0) << entries[i - 1].name << " before " << entries[i].name;
    }
}

} // namespace
