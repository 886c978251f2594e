/*
 * Tests the list data of a collage bound to one of the title's entry lists: how many entries it
 * reads and their text, and which row a typed text leads to. In the default language the match
 * ignores accents and case and lands on the first entry not before the text; in language 1041 it
 * goes by the longest common prefix. A list id that names no entry list leaves the list empty, and
 * then finding, reading and selecting all fail.
 */
#include "objects/VZCBasicListBox.h"

#include "foundation/VZCLanguage.h"
#include "objects/VZCListStyle.h"
#include "tests/objects/TextFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace texttesting;

class VZCBasicListBoxTest : public TextFixture {
protected:
    // Opens the page with a single collage, id 7, whose list id chooses the entry list; it answers
    // the collage's list data, or null when the page fails or the collage is missing, and keeps
    // the collage in m_List.
    VZCBasicListBox* OpenList(int16_t listId = 1) {
        titlekit::CollageFields fields;
        fields.styleId = kStyle;
        fields.listId = listId;
        if (!OpenWith({titlekit::CollageObject(Common(7, {10, 10, 210, 310}), fields)}))
            return nullptr;
        m_List = Find<VZCCollage>(7);
        return m_List != nullptr ? dynamic_cast<VZCBasicListBox*>(m_List->GetListData()) : nullptr;
    }
    VZCCollage* m_List = nullptr;
};

// Greek entries in the title's order (code page 1253).
const std::vector<std::string> kGreek = {
    "\xC1\xEF\xF1\xF4\xDE",                 // Αορτή
    "\xCA\xE1\xF1\xE4\xE9\xDC",             // Καρδιά
    "\xCA\xEB\xE5\xDF\xE4\xE1",             // Κλείδα
    "\xCA\xF1\xE1\xED\xDF\xEF",             // Κρανίο
    "\xD0\xED\xE5\xFD\xEC\xEF\xED\xE5\xF2", // Πνεύμονες
};

TEST_F(VZCBasicListBoxTest, ATypedTextFindsItsEntryWhateverItsAccentsAndCase) {
    Entries(1, kGreek);
    VZCBasicListBox* data = OpenList();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->ItemCount(), 5);
    EXPECT_STREQ(data->ItemText(1), kGreek[1].c_str());
    // FindItem answers the first entry that is not before the typed text, and the last entry when
    // every entry is before it: "between two entries" lands on index 3, the entry after the gap,
    // and "before every entry" on index 0.
    const struct {
        const char* why;
        std::string typed;
        int32_t found;
    } cases[] = {
        {"an empty text", "", 0},
        {"a first letter", "\xEA", 1},                           // κ
        {"a word without its accent", "\xEA\xE1\xF1\xE4\xE9\xE1", 1}, // καρδια
        {"in capitals", "\xCA\xC1\xD1\xC4\xC9\xC1", 1},          // ΚΑΡΔΙΑ
        {"between two entries", "\xEA\xEB\xE5\xE9\xF3", 3},      // κλεισ
        {"after every entry", "\xF9", 4},                        // ω
        {"before every entry", "\xC1\xE1", 0},                   // Αα
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(data->FindItem(c.typed.c_str()), c.found);
    }
    // The style's rows are a text line high.
    EXPECT_GT(m_List->GetListStyle()->GetItemExtent(), 1);
}

TEST_F(VZCBasicListBoxTest, SomeLanguagesFindByTheLongestCommonPrefix) {
    Entries(1, {"apple", "banana", "bandana", "cherry"});
    VZCBasicListBox* data = OpenList();
    ASSERT_NE(data, nullptr);
    // The language changes how FindItem matches and is set back to 1032 at the end; "bax" shares
    // "ba" with both banana and bandana, and the tie goes to index 1.
    SetUpLanguage(1041, "");
    EXPECT_EQ(data->FindItem(""), 0);
    EXPECT_EQ(data->FindItem("band"), 2);
    EXPECT_EQ(data->FindItem("bax"), 1) << "the longest common prefix, the first on a tie";
    EXPECT_EQ(data->FindItem("bandz"), 2);
    EXPECT_EQ(data->FindItem("zebra"), 0) << "no entry begins with its letter";
    SetUpLanguage(1032, "");
}

TEST_F(VZCBasicListBoxTest, AMissingListLeavesTheListBoxEmpty) {
    Entries(1, kGreek);
    // List id 7 lies outside the entry lists 1 to 5, so the collage is made with no entries.
    VZCBasicListBox* data = OpenList(7);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->ItemCount(), 0);
    EXPECT_EQ(data->FindItem("\xEA"), -1) << "an empty list finds nothing";
    EXPECT_EQ(data->ItemText(0), nullptr);
    EXPECT_FALSE(data->ActivateItem(0, 0));
    // Selecting in an empty list leaves no current row.
    m_List->SelectItem(0, 0, VZCCollage::kScrollIntoView);
    EXPECT_EQ(m_List->GetCurrent(), -1);
}

} // namespace
