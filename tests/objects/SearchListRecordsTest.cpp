// Panels of search lists that the fuzz target found wanting, read into a
// page of the running demo title as the target reads them, made ready and
// let go.
#include "foundation/VZCBinaryStream.h"
#include "objects/VZCGroupColl.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "tests/tools/titlekit/DemoFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using SearchListRecordsTest = demotesting::DemoFixture;

std::string Fixture(const char* name) {
    std::ifstream in(std::string(ORVIK_TEST_DATA) + "/searchlist/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A group whose list id names nothing holds the scroll bar it names, which
// went before it: the group must not have kept it without hearing of its end.
TEST_F(SearchListRecordsTest, AGroupWithABarButNoListLetsTheBarGoFirst) {
    const std::string bytes = Fixture("bar-without-list.bin");
    ASSERT_FALSE(bytes.empty());
    VZCBinaryStream stream(bytes.data(), bytes.size());
    VZCPanelTypeId type;
    ASSERT_TRUE(ReadPanelTypeId(stream, type));
    auto* page = new VZCPage;
    page->m_TemplateId = 3;
    VZCPanel* panel = GetTitle()->MakePanel(type);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->LoadFromStream(stream, page));
    ASSERT_TRUE(page->m_Panels.Add(panel));
    ASSERT_TRUE(panel->Activate());
    ASSERT_TRUE(panel->QueryObjects());
    auto* group = dynamic_cast<VZCGroupColl*>(panel->FindObject(64));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetCollage(), nullptr);
    EXPECT_EQ(group->GetScrollbar(), nullptr) << "a bar without a list to follow is not linked";
    delete page; // the panel deletes the bar before the group
}

} // namespace
