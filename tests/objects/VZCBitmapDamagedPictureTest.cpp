// A picture file damaged in any way the readers find out keeps a bitmap's
// page from opening. The user is told which page did not open, by its id;
// the picture is logged by its name as a file that cannot be read, and
// nothing speaks of memory. On the start page the start fails with that
// message alone; a later page leaves the title on the page it was on. A
// button goes on without its picture and names the file.
#include "objects/VZCBitmap.h"

#include "graphics/readers/VZCBitmapReader.h"
#include "pages/KeywordRegistry.h"
#include "script/actions/VZCChangePageAction.h"
#include "script/actions/VZCChangeScrollPageAction.h"
#include "script/actions/VZCOpenPageAction.h"
#include "tests/objects/ButtonFixture.h"
#include "tests/support/DamagedPictures.h"
#include "tools/titlekit/BitmapRecords.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace buttontesting;

constexpr int16_t kGoodId = 8;
constexpr int16_t kBrokenId = 9;
constexpr int32_t kLaterPage = 2;
constexpr int32_t kPopupPage = 3;

class DamagedPictureFixture : public ButtonFixture {
protected:
    void SetUp() override {
        ButtonFixture::SetUp();
        // The error log names what the boxes do not.
        m_Setup->Config().Write("vesk2.ini", "[Directory]\r\nLogErrors=1\r\n");
        ReadSettings();
        *GetContentPath() = "C:\\art";
    }

    // The broken picture's file, "art/broken.dib"; answers its name's pool index.
    uint16_t BrokenFile(const imagewriters::Bytes& bytes) {
        m_Setup->Program().Write("art/broken.dib", std::string(bytes.begin(), bytes.end()));
        return m_Writer.AddString("broken");
    }
    static titlekit::PanelObject Bitmap(int16_t id, uint16_t name) {
        return titlekit::BitmapObject(id, {10, 10, 0, 0}, name);
    }
    // Page 2 of the start page's template, and pop-up page 3: each shows
    // the picture of the name in a bitmap.
    void AddPagesShowing(uint16_t name) {
        titlekit::PanelStream stream;
        stream.panelId = 1;
        stream.objects = {Bitmap(kBrokenId, name)};
        titlekit::PageRecord later;
        later.templateId = 1;
        later.panels.push_back({2, titlekit::PanelStreamBytes(stream)});
        m_Writer.SetRecord(kLaterPage, titlekit::PageRecordBytes(later));
        titlekit::PageRecord popup;
        popup.panels.push_back({2, titlekit::PanelStreamBytes(stream)});
        pagewindowtesting::AddSizedPage(m_Writer, kPopupPage, 1, 100, 50, 12, popup);
    }
    static VZCBool ChangeTo(int32_t pageId) {
        VZCChangePageAction action;
        action.SetTypeId(ActionIds::CHANGEPAGE);
        action.SetPage(pageId, 0);
        return action.Perform();
    }
    // CHANGESCROLLPAGE keeps the window's page object and gives it the new
    // page's id: a failure must give it back its own.
    static VZCBool ScrollChangeTo(int32_t pageId) {
        VZCChangeScrollPageAction action;
        action.SetTypeId(ActionIds::CHANGESCROLLPAGE);
        action.SetPage(pageId, 1, 0);
        return action.Perform();
    }
    // A failed OPENPAGE still answers true: the queue goes on.
    static void OpenPopup(int32_t pageId) {
        VZCOpenPageAction action;
        action.SetTypeId(ActionIds::OPENPAGE);
        action.SetPage(pageId, 0);
        action.Perform();
    }
    static void Pump() {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        UpdateWindow(GetMainWindow());
    }
    static std::string NoPage(int32_t pageId) {
        return "[1039]: No data is available for change page " + std::to_string(pageId);
    }
    std::string Log() const { return m_Setup->Program().Read("error.log"); }
    // The read error of the broken picture is in the log.
    bool LoggedAsUnreadable() const {
        return Log().find("ανάγνωσης του  αρχείου 'C:\\art\\broken.dib'") != std::string::npos;
    }
};

class VZCBitmapDamagedPictureTest : public DamagedPictureFixture,
                                   public ::testing::WithParamInterface<imagewriters::DamagedPicture> {};

TEST_P(VZCBitmapDamagedPictureTest, TheStartPageDoesNotOpenAndIsNamed) {
    EXPECT_FALSE(OpenWith({Bitmap(kBrokenId, BrokenFile(GetParam().bytes))}));
    EXPECT_EQ(m_Boxes, std::vector<std::string>{NoPage(1)});
    EXPECT_TRUE(LoggedAsUnreadable());
}

TEST_P(VZCBitmapDamagedPictureTest, ALaterPageDoesNotOpenAndTheTitleStaysOnItsPage) {
    AddPagesShowing(BrokenFile(GetParam().bytes));
    ASSERT_TRUE(OpenWith({Bitmap(kGoodId, m_NormalName)}));
    Pump();
    ASSERT_EQ(MainPixel(12, 12), kNormal);
    VZCWindowObject* base = m_Title->GetFirstWindow();

    EXPECT_FALSE(ChangeTo(kLaterPage));
    EXPECT_FALSE(ScrollChangeTo(kLaterPage));
    OpenPopup(kPopupPage);
    m_Title->RunActionQueue();
    Pump();
    EXPECT_EQ(m_Boxes, (std::vector<std::string>{NoPage(kLaterPage), NoPage(kLaterPage), NoPage(kPopupPage)}));
    EXPECT_TRUE(LoggedAsUnreadable());
    EXPECT_FALSE(m_Title->IsBusy());
    EXPECT_FALSE(m_Title->IsPageChanging());

    // The page it was on, whole, drawn and taking input.
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
    ASSERT_EQ(m_Title->GetFirstWindow(), base);
    EXPECT_EQ(base->GetPageId(), 1);
    m_Panel = base->FindPanel(1);
    ASSERT_NE(m_Panel, nullptr);
    EXPECT_FALSE(m_Panel->IsInputStopped());
    EXPECT_NE(Find<VZCBitmap>(kGoodId), nullptr);
    EXPECT_EQ(Find<VZCBitmap>(kBrokenId), nullptr);
    InvalidateRect(GetMainWindow(), nullptr, FALSE);
    Pump();
    EXPECT_EQ(MainPixel(12, 12), kNormal);
}

TEST_P(VZCBitmapDamagedPictureTest, AButtonNamesTheFileItCannotRead) {
    const uint16_t broken = BrokenFile(GetParam().bytes);
    ASSERT_TRUE(OpenWith({Object(ObjectTypeIds::Button, 7, {10, 10, 30, 20},
                                 NormalBytes(broken, m_PressedName) + CollBytes(1, 0) + ButtonBytes({}))}));
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0].rfind("[1003]: ", 0), 0u) << m_Boxes[0];
    EXPECT_NE(m_Boxes[0].find("'C:\\art\\broken.dib'"), std::string::npos) << m_Boxes[0];
}

INSTANTIATE_TEST_SUITE_P(Damage, VZCBitmapDamagedPictureTest, ::testing::ValuesIn(imagewriters::DamagedPictures()),
                         [](const ::testing::TestParamInfo<imagewriters::DamagedPicture>& info) {
                             std::string name;
                             for (const char* p = info.param.why; *p != 0; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

using VZCBitmapPictureMemoryTest = DamagedPictureFixture;

// A picture too large for memory is a want of memory, told as such with the
// file's name, and then the page is named; the page it was on stays.
TEST_F(VZCBitmapPictureMemoryTest, APictureTooLargeForMemoryIsToldAsSuch) {
    AddPagesShowing(BrokenFile(imagewriters::Bmp8(4, 4, imagewriters::Bytes(16, kNormal))));
    std::filesystem::resize_file(m_Setup->Program().HostPath("art/broken.dib"), kMaxBitmapFileSize + 100);
    ASSERT_TRUE(OpenWith({Bitmap(kGoodId, m_NormalName)}));

    EXPECT_FALSE(ChangeTo(kLaterPage));
    ASSERT_EQ(m_Boxes.size(), 2u);
    EXPECT_EQ(m_Boxes[0].rfind("[1094]: ", 0), 0u) << m_Boxes[0];
    EXPECT_NE(m_Boxes[0].find("C:\\art\\broken.dib"), std::string::npos) << m_Boxes[0];
    EXPECT_EQ(m_Boxes[1], NoPage(kLaterPage));
    EXPECT_FALSE(LoggedAsUnreadable());
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPageId(), 1);
}

} // namespace
