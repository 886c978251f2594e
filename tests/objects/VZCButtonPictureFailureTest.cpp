// A button whose picture cannot be read while the pointer rests over it as
// its page opens: the load reports its error, the report ends the busy state
// and the cursor refresh moves the mouse over the same button. The button
// must not load again from there: the error is shown once, the button draws
// without its picture and the title goes on.
#include "objects/VZCButton.h"

#include "pages/KeywordRegistry.h"
#include "script/actions/VZCChangePageAction.h"
#include "tests/objects/ButtonFixture.h"
#include "tests/support/DamagedPictures.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace buttontesting;

// One way a picture fails: no file, or a file of these bytes.
struct BrokenPicture {
    const char* why;
    bool present;
    std::string bytes;
};

// No file, and each damage the readers find.
std::vector<BrokenPicture> BrokenPictures() {
    std::vector<BrokenPicture> pictures = {{"missing", false, ""}};
    for (const imagewriters::DamagedPicture& damaged : imagewriters::DamagedPictures())
        pictures.push_back({damaged.why, true, std::string(damaged.bytes.begin(), damaged.bytes.end())});
    return pictures;
}

void PrintTo(const BrokenPicture& picture, std::ostream* out) { *out << picture.why; }

class VZCButtonPictureFailureTest : public ButtonFixture, public ::testing::WithParamInterface<BrokenPicture> {
protected:
    // Page 2 holds a BUTTON at (10, 10) whose normal picture is the broken one.
    void AddPageWithButton(const BrokenPicture& picture) {
        if (picture.present)
            m_Setup->Program().Write("art/broken.dib", picture.bytes);
        const uint16_t normal = m_Writer.AddString("broken");
        titlekit::PanelStream stream;
        stream.panelId = 1;
        stream.objects = {Object(ObjectTypeIds::Button, 7, {10, 10, 30, 20},
                                 NormalBytes(normal, m_PressedName) + CollBytes(1, 0) + ButtonBytes({}))};
        titlekit::PageRecord page;
        page.templateId = 1;
        page.panels.push_back({2, titlekit::PanelStreamBytes(stream)});
        m_Writer.SetRecord(2, titlekit::PageRecordBytes(page));
    }
    // The pointer moves to a client point of the main window.
    void PointAt(int x, int y) {
        POINT point{x, y};
        ClientToScreen(GetMainWindow(), &point);
        platform::InputEvent move;
        move.kind = platform::InputEvent::Kind::MouseMove;
        move.x = point.x;
        move.y = point.y;
        Backend().QueueInput(move);
        Pump();
    }
    static VZCBool ChangeTo(int32_t pageId) {
        VZCChangePageAction action;
        action.SetTypeId(ActionIds::CHANGEPAGE);
        action.SetPage(pageId, 0);
        return action.Perform();
    }
    static void Pump() {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        UpdateWindow(GetMainWindow());
    }
};

TEST_P(VZCButtonPictureFailureTest, IsReportedOnceUnderThePointerAndTheTitleGoesOn) {
    AddPageWithButton(GetParam());
    ASSERT_TRUE(OpenWith({}));
    PointAt(15, 15);
    const size_t before = m_Boxes.size();

    ChangeTo(2);
    m_Title->RunActionQueue();
    Pump();
    const size_t reported = m_Boxes.size() - before;
    EXPECT_GE(reported, 1u);
    // Each message of the load once (the disc, the file, the picture):
    // nothing loads again under them.
    for (size_t i = before; i < m_Boxes.size(); ++i)
        for (size_t j = i + 1; j < m_Boxes.size(); ++j)
            EXPECT_NE(m_Boxes[i], m_Boxes[j]);
    EXPECT_FALSE(m_Title->IsBusy());

    // The page is shown with the button, which draws nothing of its own.
    m_Window = m_Title->GetFirstWindow();
    ASSERT_NE(m_Window, nullptr);
    m_Panel = m_Window->FindPanel(1);
    ASSERT_NE(m_Panel, nullptr);
    auto* button = Find<VZCButton>(7);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(IsEmptyHandle(button->m_NormalImage));
    EXPECT_EQ(MainPixel(15, 15), MainPixel(200, 200));

    // Moves, presses and redraws over it do not try again.
    Move(15, 15);
    Down(15, 15);
    Up(15, 15);
    InvalidateRect(GetMainWindow(), nullptr, FALSE);
    Pump();
    EXPECT_EQ(m_Boxes.size(), before + reported);
}

INSTANTIATE_TEST_SUITE_P(Pictures, VZCButtonPictureFailureTest, ::testing::ValuesIn(BrokenPictures()),
                         [](const ::testing::TestParamInfo<BrokenPicture>& info) {
                             std::string name;
                             for (const char* p = info.param.why; *p != 0; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

} // namespace
