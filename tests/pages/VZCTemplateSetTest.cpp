#include "pages/VZCTemplateSet.h"

#include <gtest/gtest.h>

namespace {

TEST(VZCTemplateSetTest, StartIndexOutsideTheListMeansTheFirstPage) {
    VZCTemplateSet set;
    EXPECT_EQ(set.GetStartPage(), nullptr);
    for (int32_t id : {101, 102, 103})
        set.m_StartPages.Append(new int32_t(id));
    const struct {
        int32_t index;
        int32_t page;
    } cases[] = {{5, 101}, {0, 101}, {-1, 101}, {2, 102}, {3, 103}};
    for (const auto& c : cases) {
        set.m_StartIndex = c.index;
        ASSERT_NE(set.GetStartPage(), nullptr);
        EXPECT_EQ(*set.GetStartPage(), c.page) << c.index;
    }
}

TEST(VZCTemplateSetTest, PanelDefinitionsMatchWithoutRecordFlagOrSlateOption) {
    VZCPanelDefinition a, b;
    a.m_PanelId = b.m_PanelId = 4;
    a.m_Position = b.m_Position = VZCPoint(10, 20);
    a.m_SeparateRecord = 1;
    b.m_SlateOption = 1;
    EXPECT_TRUE(a.Equals(b));
    b.m_Size = VZCPoint(1, 1);
    EXPECT_FALSE(a.Equals(b));

    VZCTemplateDefinition t;
    auto* d = new VZCPanelDefinition;
    d->m_PanelId = 7;
    t.m_Panels.Append(d);
    EXPECT_EQ(t.FindPanel(7), d);
    EXPECT_EQ(t.FindPanel(8), nullptr);

    VZCTemplateSet set;
    auto* owned = new VZCTemplateDefinition;
    owned->m_TemplateId = 12;
    set.m_Templates.Append(owned);
    EXPECT_EQ(set.FindTemplate(12), owned);
    EXPECT_EQ(set.FindTemplate(13), nullptr);
}

} // namespace
