// The start of the demo title in developer mode when its disc is not where
// the settings say: the user is asked for the data path and chooses it with
// the drive and folder chooser, driven by scripted input.
#include "shell/Startup.h"

#include "foundation/TitleGlobals.h"
#include "platform/headless/InputScript.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "shell/Settings.h"
#include "shell/VZCApp.h"
#include "shell/VZCTitle.h"
#include "shell/VersionInfo.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Box = platform::HeadlessBackend::ShownBox;

constexpr int kDriveCombo = 1100;

class StartupChooserTest : public ::testing::Test {
protected:
    // The program and the demo title in C:; the title's disc is no CD-ROM
    // in D: but a fixed drive E:.
    void SetUp() override {
        m_Engine = std::make_unique<EngineSetup>("Developer=1\r\n", false);
        ResetVersionInfoForTesting();
        ASSERT_TRUE(m_Engine->InstallDemo(ORVIK_GFXLIB));
        platform::UnmapDriveForTesting('D');
        platform::MapDriveForTesting('E', m_Engine->Volume().Path(), DRIVE_FIXED, "DEMO");
    }
    void TearDown() override { GetApp()->Exit(); }

    platform::HeadlessBackend& Backend() { return m_Engine->Backend(); }
    static void Script(const std::string& text) {
        std::string error;
        EXPECT_TRUE(platform::LoadInputScript(*static_cast<platform::HeadlessBackend*>(&platform::CurrentBackend()), text,
                                              error))
            << error;
    }
    // While the chooser is up: the drive of the letter is chosen from its
    // list, the drives listed are kept, and OK is pressed.
    void ChooseDrive(char letter) {
        const uint32_t when = Backend().Now();
        Backend().QueueCallAt(when + 100, [this, letter] {
            HWND dialog = GetActiveWindow();
            HWND combo = GetDlgItem(dialog, kDriveCombo);
            m_Drives.clear();
            const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                char text[MAX_PATH] = {};
                SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                m_Drives.emplace_back(text);
            }
            SetFocus(combo);
            Script(std::string("type ") + letter + "\n");
        });
        Backend().QueueCallAt(when + 200, [] { Script("key RETURN\n"); });
    }
    VZCBool Start() {
        const VZCStartupArgs args{GetModuleHandleA(nullptr), nullptr, const_cast<char*>("")};
        return GetApp()->Init(args);
    }

    std::unique_ptr<EngineSetup> m_Engine;
    std::vector<std::string> m_Boxes;
    std::vector<std::string> m_Drives;
    int m_MissingAsked = 0;
};

TEST_F(StartupChooserTest, ChoosingTheDiscsDriveStartsTheTitle) {
    Backend().SetUnexpectedBoxHandler([this](const Box& box) {
        m_Boxes.push_back(box.text);
        ChooseDrive('e');
        return IDYES;
    });
    ASSERT_EQ(Start(), 1);
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0].rfind("[1086]: ", 0), 0u) << m_Boxes[0];
    EXPECT_EQ(m_Drives, (std::vector<std::string>{"c:  ", "e:  demo"}));
    EXPECT_STREQ(GetContentPath()->Text(), "E:\\");
    ASSERT_NE(GetTitle(), nullptr);
    EXPECT_TRUE(IsWindowVisible(GetMainWindow()));
}

TEST_F(StartupChooserTest, AFileMissingFromTheFolderChosenIsFoundThroughTheFileDialog) {
    // The program's drive is chosen; the first picture is missing there,
    // is looked for again (Retry) and found on E: in the file dialog, and
    // its folder becomes the data path.
    Backend().SetUnexpectedBoxHandler([this](const Box& box) {
        m_Boxes.push_back(box.text);
        if (box.text.rfind("[1086]: ", 0) == 0) {
            ChooseDrive('c');
            return IDYES;
        }
        if (box.text.rfind("[1066]: ", 0) == 0) {
            // Asked again, the scripted dialog did not find the file: going
            // on without it ends the run instead of retrying for ever.
            if (++m_MissingAsked > 1) {
                ADD_FAILURE() << "the file dialog did not find the file";
                return IDIGNORE;
            }
            Script("key BACK\ntype E:\\banner.dib\nkey RETURN\n");
            return IDRETRY;
        }
        return IDYES;
    });
    ASSERT_EQ(Start(), 1);
    ASSERT_EQ(m_Boxes.size(), 3u);
    EXPECT_EQ(m_Boxes[0].rfind("[1086]: ", 0), 0u) << m_Boxes[0];
    EXPECT_EQ(m_Boxes[1].rfind("[1066]: ", 0), 0u) << m_Boxes[1];
    EXPECT_NE(m_Boxes[1].find("C:\\banner.dib"), std::string::npos) << m_Boxes[1];
    EXPECT_EQ(m_Boxes[2].rfind("[1113]: ", 0), 0u) << m_Boxes[2];
    EXPECT_NE(m_Boxes[2].find("E:\\."), std::string::npos) << m_Boxes[2];
    EXPECT_STREQ(GetContentPath()->Text(), "E:\\");
    ASSERT_NE(GetTitle(), nullptr);
    EXPECT_TRUE(IsWindowVisible(GetMainWindow()));
}

} // namespace
