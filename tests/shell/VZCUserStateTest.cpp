/*
 * Checks how VZCUserState reads the title's user-state record: text styles, paragraph formats,
 * navigation ids, values and lists, toggles, final values and an optional trailing sprite set. It
 * also checks how the user state behaves when new, cut short or followed by bad bytes. The fixture
 * installs Record as the option runner and makes a fresh VZCTitle with an empty user state the
 * current title. Open builds a title with titlekit, writes it as vesk2.png in the program folder
 * and has the title load it, which reads the user state. Deleting the title writes the toggles to
 * vesk2.ini and clears the title font table.
 */
#include "shell/VZCUserState.h"

#include "foundation/VZCBinaryStream.h"
#include "graphics/VZCFontTable.h"
#include "objects/VZCSpriteSet.h"
#include "pages/VZCPage.h"
#include "pages/VZCPageSetHistory.h"
#include "pages/VZCPanel.h"
#include "quiz/VZCQuizRecord.h"
#include "shell/Settings.h"
#include "shell/VZCTitle.h"
#include "shell/VZCToggleList.h"
#include "shell/VZCWindowObject.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/SpriteRecords.h"
#include "tools/titlekit/TitleWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using titlekit::TitleWriter;

// Collects applied option numbers in order, in a static that the fixture clears for each test.
std::vector<int32_t>& Applied() {
    static std::vector<int32_t> options;
    return options;
}

VZCBool Record(int32_t option) {
    Applied().push_back(option);
    return 1;
}

// A title of one template and one start page whose user state has two text
// styles, a navigation list and three toggles.
TitleWriter Written() {
    TitleWriter title;
    // The record's names are indexes into the title's string pool, so AddString returns the index
    // that the navigation entry below stores.
    title.Header().firstTitle = title.AddString("Title");
    const uint16_t heart = title.AddString("Heart");
    titlekit::TemplateDefinition& page = title.AddTemplate();
    page.panels.push_back({});
    title.AddStartPage(1);
    titlekit::UserStateRecord& state = title.UserState();
    titlekit::TextStyle heading;
    heading.id = 4;
    heading.face = "Times New Roman";
    heading.twips = 360;
    // Two styles: a default one and heading, which has id 4 and 360 twips.
    state.textStyles = {{}, heading};
    titlekit::ParagraphFormat centred;
    centred.id = 2;
    centred.textStyle = 4;
    centred.alignment = 'C';
    state.paragraphFormats = {centred};
    state.navigationIds = {21, 5, 22, 0, 0, 0, 0, 0};
    state.navigationValues = {1, -2, 3, 4};
    state.navigationCount = 6;
    // navigationLists[0] is read as navigation list 1 and [3] as list 4. The first entry's page
    // count is its own page plus the listed ones: 100, 101 and 102 give 3.
    state.navigationLists[0].push_back({heart, 3, 4, 100, {101, 102}});
    state.navigationLists[0].push_back({0, 0, 0, 200, {}});
    state.navigationLists[3].push_back({0, 1, 1, 300, {301}});
    // All three toggles are 1 by definition, so only a stored 0 applies an option.
    state.toggles = {{12, 1, 9}, {13, 1, 10}, {14, 1, 13}};
    state.finalValues = {7, 8, 9};
    return title;
}

class VZCUserStateTest : public ::testing::Test {
protected:
    VZCUserStateTest() {
        Applied().clear();
        m_Previous = SetOptionRunner(Record);
        m_Title = new VZCTitle;
        m_Title->SetPooledStrings(1);
        m_Title->SetUserState(new VZCUserState);
        // Makes this title current, which is where GetTitleFontTable and the tests look.
        SetTitle(m_Title);
    }
    ~VZCUserStateTest() override {
        // The title is deleted while it is still current, then the current title is cleared, then
        // the previous runner is restored.
        delete m_Title;
        SetTitle(nullptr);
        SetOptionRunner(m_Previous);
    }
    VZCBool Open(const TitleWriter& title) {
        m_Engine.Program().Write("vesk2.png", title.Build().bytes);
        // Returns whether the title data, including the user state, loaded.
        return m_Title->LoadTitleData();
    }
    VZCUserState* User() { return m_Title->GetUserState(); }
    std::string Ini() const { return m_Engine.Config().Read("vesk2.ini"); }

    EngineSetup m_Engine;
    VZCTitle* m_Title = nullptr;
    VZCOptionRunner m_Previous = nullptr;
};

TEST_F(VZCUserStateTest, ANewUserStateHoldsNothingYet) {
    VZCUserState user;
    EXPECT_EQ(user.m_PageSetPosition, -2);
    EXPECT_EQ(user.GetScrollPanelId(), -1);
    EXPECT_EQ(user.GetMagnifier(), nullptr);
    EXPECT_EQ(user.GetSystemView(), nullptr);
    EXPECT_EQ(user.GetTextStyles(), nullptr);
    EXPECT_EQ(user.GetQuizRecord(), nullptr);
    // The new page-set history does not own its elements.
    EXPECT_FALSE(user.GetPageSetHistory().OwnsElements());
    // Prepare succeeds even with nothing read.
    EXPECT_TRUE(user.Prepare());
    // Navigation lists exist only for numbers 1 through 5; 0, 6 and -1 give null.
    for (int32_t n : {0, 6, -1})
        EXPECT_EQ(user.GetNavigationList(n), nullptr) << n;
    for (int32_t n = 1; n <= 5; ++n)
        EXPECT_NE(user.GetNavigationList(n), nullptr) << n;
}

TEST_F(VZCUserStateTest, TheRecordWrittenByTitlekitIsReadWhole) {
    // Written before Open, so the toggles take 13=0 while the record is being read.
    m_Engine.Config().Write("vesk2.ini", "[Directory]\r\n[Toggles]\r\n13=0\r\n");
    ASSERT_TRUE(Open(Written()));
    VZCUserState* user = User();

    // The text styles become the title's font table.
    VZCFontTable* styles = user->GetTextStyles();
    ASSERT_NE(styles, nullptr);
    EXPECT_EQ(GetTitleFontTable(), styles);
    ASSERT_EQ(styles->Styles().Count(), 2);
    const VZCTextStyle* heading = VZCFontTable::Find(4);
    ASSERT_NE(heading, nullptr);
    EXPECT_STREQ(heading->m_FaceName.Text(), "Times New Roman");
    // The size holds the twips value exactly as written.
    EXPECT_EQ(heading->m_Size, 360);
    ASSERT_EQ(styles->Formats().Count(), 1);
    EXPECT_EQ(styles->Formats().First()->m_StyleId, 4);

    EXPECT_EQ(user->m_NavigationIds[0], 21);
    EXPECT_EQ(user->m_NavigationIds[1], 5);
    EXPECT_EQ(user->m_NavigationIds[2], 22);
    EXPECT_EQ(user->m_NavigationValues[1], -2);
    EXPECT_EQ(user->m_NavigationCount, 6);
    ASSERT_NE(user->GetQuizRecord(), nullptr);

    VZCOwnedArray* first = user->GetNavigationList(1);
    ASSERT_EQ(first->Count(), 2);
    EXPECT_STREQ(first->At(0)->m_Name.Text(), "Heart");
    EXPECT_EQ(first->At(0)->m_First, 3);
    EXPECT_EQ(first->At(0)->m_Second, 4);
    ASSERT_EQ(first->At(0)->GetPageCount(), 3);
    EXPECT_EQ(first->At(0)->GetPage(0), 100);
    EXPECT_EQ(first->At(0)->GetPage(2), 102);
    // GetPage past the last page gives 0, and At past the last entry gives null.
    EXPECT_EQ(first->At(0)->GetPage(3), 0);
    // The second entry lists no extra pages, so it holds only page 200.
    EXPECT_EQ(first->At(1)->GetPageCount(), 1);
    EXPECT_EQ(first->At(2), nullptr);
    EXPECT_EQ(user->GetNavigationList(2)->Count(), 0);
    EXPECT_EQ(user->GetNavigationList(4)->At(0)->GetPage(1), 301);

    // The toggles took their values from the settings file at once.
    VZCToggleHolder& toggles = user->GetToggles();
    EXPECT_EQ(toggles.GetList().Count(), 3);
    EXPECT_EQ(toggles.GetValueByNumber(9), 1);
    EXPECT_EQ(toggles.GetValueByNumber(10), 0);
    // Only object 13 moves to 0, so only its option 10 runs. Objects 12 and 14 are absent from the
    // file and keep 1.
    EXPECT_EQ(Applied(), (std::vector<int32_t>{10}));
    EXPECT_EQ(user->m_FinalValues[0], 7);
    EXPECT_EQ(user->m_FinalValues[2], 9);
}

TEST_F(VZCUserStateTest, ClosingTheTitleWritesEveryToggleBackEvenUnchanged) {
    ASSERT_TRUE(Open(Written()));
    // Deleting the title triggers the toggle write and the font-table clear checked below.
    delete m_Title;
    m_Title = nullptr;
    SetTitle(nullptr);
    const std::string ini = Ini();
    // With no settings file present beforehand, all three toggles are written with their defined
    // value of 1.
    for (const char* line : {"[Toggles]", "12=1", "13=1", "14=1"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
    EXPECT_EQ(GetTitleFontTable(), nullptr);
}

TEST_F(VZCUserStateTest, ACutOrBadRecordFailsTheRead) {
    // Opening the title first lets the names in the separately written record resolve against the
    // pool.
    ASSERT_TRUE(Open(Written())); // the pool that the record's names index
    const std::string whole = [] {
        titlekit::ByteWriter out;
        titlekit::WriteUserStateRecord(out, Written().UserState());
        return out.Take();
    }();
    // Every cut fails without a crash; the record read whole succeeds.
    for (size_t size : {size_t(0), size_t(1), size_t(40), whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(size);
        VZCUserState user;
        // The stream sees only the first size bytes of the whole record.
        VZCBinaryStream stream(whole.data(), size);
        EXPECT_FALSE(user.Read(stream));
    }
    VZCUserState user;
    VZCBinaryStream stream(whole.data(), whole.size());
    EXPECT_TRUE(user.Read(stream));
}

// The directory block may go on after the record with the title's sprite
// set; bytes there that are not one leave the set empty, the rest of the
// title whole, and a line in the log.
TEST_F(VZCUserStateTest, BytesAfterTheRecordThatAreNoSpriteSetLeaveOnlyTheSpritesOut) {
    // Settings are reset and read again, so LogErrors=1 and Developer=1 are in force for the cases
    // below.
    m_Engine.Config().Write("vesk2.ini", "[Directory]\r\nLogErrors=1\r\nDeveloper=1\r\n");
    ResetSettingsForTesting();
    ReadSettings();
    // Writes 16 bits with the high byte first. The cases give the folder as a pool index, then a
    // 16-bit count.
    const auto be16 = [](int v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v)}; };
    titlekit::SpriteSetRecord two;
    two.sprites = {{titlekit::DisplayObjectRecord{}, titlekit::SpriteFields{}},
                   {titlekit::DisplayObjectRecord{}, titlekit::SpriteFields{}}};
    const std::string set = titlekit::SpriteSetBytes(two);
    const struct {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"one stray byte", "\x01"},
        {"a folder outside the pool", be16(999) + be16(0)},
        {"a negative count", be16(0) + be16(-1)},
        {"a count beyond the bytes", be16(0) + be16(3) + std::string(10, '\0')},
        {"the second Sprite cut", set.substr(0, set.size() - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Emptied for each case, so the search below finds only this case's line.
        m_Engine.Program().Write("error.log", "");
        TitleWriter title = Written();
        title.UserState().spriteSet = c.bytes;
        ASSERT_TRUE(Open(title));
        EXPECT_TRUE(User()->GetSpriteSet().Sprites().IsEmpty());
        EXPECT_STREQ(User()->GetSpriteSet().m_Folder.Text(), "");
        // The final values still read as written, which shows that the record before the trailing
        // bytes was taken whole.
        EXPECT_EQ(User()->m_FinalValues[2], 9);
        EXPECT_NE(m_Engine.Program().Read("error.log").find("[1098]: The bytes after the user state are not a sprite set"),
                  std::string::npos);
    }
    // The same set whole: two Sprites.
    TitleWriter title = Written();
    title.UserState().spriteSet = set;
    ASSERT_TRUE(Open(title));
    EXPECT_EQ(User()->GetSpriteSet().Sprites().Count(), 2);
}

// Only the first window's page is searched. A panel with id 4 is not found, while id 5, the second
// of the navigation ids written above, is found.
TEST_F(VZCUserStateTest, RefreshFindsTheNavigationPanelInTheFirstWindow) {
    ASSERT_TRUE(Open(Written()));
    auto* window = new VZCWindowObject;
    auto* page = new VZCPage;
    auto* panel = new VZCPanel;
    panel->m_PanelId = 4;
    page->m_Panels.Add(panel);
    // AttachPage returns a pointer that the caller deletes.
    delete window->AttachPage(page);
    m_Title->GetWindowList().Append(window);
    EXPECT_FALSE(User()->Refresh());
    panel->m_PanelId = 5;
    EXPECT_TRUE(User()->Refresh());
}

} // namespace
