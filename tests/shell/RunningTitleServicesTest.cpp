/*
 * Checks how the running title serves its data to the readers that ask through GetTitleServices.
 * The fixture prepares a VZCTitle and an engine whose settings text a derived fixture can extend,
 * and Open writes a one-page demo title beside the program and loads it. SetTitle must run before
 * GetTitleServices answers, and the tests show what is served before and after Open: the string
 * pool, the data path, the member store and the member root that StoreMemberName strips from
 * names.
 */
#include "shell/RunningTitleServices.h"

#include "foundation/TitleServices.h"
#include "foundation/VZCDataStore.h"
#include "foundation/VZCBinaryStream.h"
#include "pages/VZCTemplateSet.h"
#include "shell/Settings.h"
#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"
#include "shell/VersionInfo.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/StubTitleServices.h"
#include "tools/titlekit/DataStoreWriter.h"
#include "tools/titlekit/Demo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The running title gives the readers of its data what they need of it.
class RunningTitleServicesTest : public ::testing::Test {
protected:
    // The default settings hold only the data path line; RunningTitleServicesMungeTest passes that
    // line with its munge keys appended.
    explicit RunningTitleServicesTest(const std::string& settings = EngineSetup::kDataPathLine) : m_Engine(settings) {
        ResetVersionInfoForTesting();
        m_Title.SetPooledStrings(1);
        m_Title.SetUserState(new VZCUserState);
    }
    // Clearing the running title here leaves nothing installed that points at m_Title once it is
    // destroyed.
    ~RunningTitleServicesTest() override { SetTitle(nullptr); }

    void Open() {
        m_Engine.Program().Write("vesk2.png", titlekit::OnePageTitle().Build().bytes);
        ASSERT_TRUE(m_Title.LoadTitleData());
    }

    EngineSetup m_Engine;
    VZCTitle m_Title;
};

TEST_F(RunningTitleServicesTest, TheRunningTitleInstallsThemAndTakesThemAway) {
    EXPECT_EQ(GetTitleServices(), nullptr);
    SetTitle(&m_Title);
    ASSERT_NE(GetTitleServices(), nullptr);
    {
        // A test's own services stand in for a while.
        StubTitleServices stub;
        EXPECT_EQ(GetTitleServices(), &stub);
    }
    EXPECT_NE(GetTitleServices(), nullptr);
    SetTitle(nullptr);
    EXPECT_EQ(GetTitleServices(), nullptr);
}

TEST_F(RunningTitleServicesTest, TheyAreTheTitleDataFilesPoolAndTheTitlesStore) {
    SetTitle(&m_Title);
    Open();
    TitleServices& services = *GetTitleServices();
    ASSERT_EQ(services.GetPoolCount(), 2); // the title's name and the start page's
    EXPECT_EQ(std::string(services.GetPoolEntry(0).Text(), services.GetPoolEntry(0).Length()), "Orvik demo");
    // Only entries 0 and 1 exist, and asking for index 2 gives an entry of length 0.
    EXPECT_EQ(services.GetPoolEntry(2).Length(), 0);
    EXPECT_STREQ(services.GetTitleDataPath().Text(), "C:\\vesk2.png");

    EXPECT_EQ(services.GetMemberStore(), nullptr);
    titlekit::DataStoreWriter writer;
    writer.AddMember("a", "b");
    ASSERT_TRUE(writer.WriteFile(m_Engine.Program().HostPath("vesk2.mng")));
    // The writer put the file in the program's folder, which the title sees as C:, the same drive
    // as its data path.
    auto* store = new VZCDataStore("C:\\vesk2.mng");
    m_Title.SetStore(store);
    EXPECT_EQ(services.GetMemberStore(), store);

    // A pooled string of page data comes from the pool through them.
    const std::string index = {0, 1};
    VZCBinaryStream stream(index.data(), index.size());
    VZCString value;
    EXPECT_TRUE(ReadPooledString(stream, value));
    EXPECT_STREQ(value.Text(), "Orvik demo");
}

TEST_F(RunningTitleServicesTest, TheMemberRootIsTheTemplateSetsDataRoot) {
    SetTitle(&m_Title);
    // The member root stays empty until Open has read the template set.
    EXPECT_STREQ(GetTitleServices()->GetMemberRoot().Text(), ""); // nothing read yet
    Open();
    EXPECT_STREQ(GetTitleServices()->GetMemberRoot().Text(), "D:");
    // The root and the backslash after it are cut off, so "D:\art\a.bmp" becomes "art\a.bmp".
    EXPECT_STREQ(StoreMemberName("D:\\art\\a.bmp").Text(), "art\\a.bmp");
}

class RunningTitleServicesMungeTest : public RunningTitleServicesTest {
protected:
    RunningTitleServicesMungeTest()
        : RunningTitleServicesTest(std::string(EngineSetup::kDataPathLine) + "CanMunge=1\r\nMungeListPath=E:\\data\r\n") {}
};

// With CanMunge set, MungeListPath replaces the data root as the member root. A name under the old
// D: root is then left whole, because it does not start with the new root.
TEST_F(RunningTitleServicesMungeTest, TheMungeListPathComesBeforeTheDataRoot) {
    SetTitle(&m_Title);
    Open();
    EXPECT_STREQ(GetTitleServices()->GetMemberRoot().Text(), "E:\\data");
    EXPECT_STREQ(StoreMemberName("E:\\data\\art\\a.bmp").Text(), "art\\a.bmp");
    EXPECT_STREQ(StoreMemberName("D:\\art\\a.bmp").Text(), "D:\\art\\a.bmp");
}

} // namespace
