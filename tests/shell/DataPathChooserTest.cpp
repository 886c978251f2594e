// The drive and folder chooser, driven by scripted clicks and keys while its
// dialog is up: the drives it lists, the folders, and what OK writes.
#include "shell/DataPathChooser.h"

#include "platform/headless/InputScript.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "foundation/TitleGlobals.h"
#include "shell/DataVolume.h"
#include "shell/Settings.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDriveCombo = 1100;
constexpr int kFolderList = 1101;

class DataPathChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Engine = std::make_unique<EngineSetup>("");
        m_Data.Write("data/title/art/pic.bmp", "x");
        m_Data.Write("data/title/sounds/a.wav", "x");
        m_Data.Write("data/x/data/deep/keep", "x");
        platform::MapDriveForTesting('A', "/nonexistent/orvik-floppy", DRIVE_REMOVABLE);
        platform::MapDriveForTesting('C', m_Data.Path(), DRIVE_FIXED, "SYSTEM_DISK");
        platform::MapDriveForTesting('D', m_Disc.Path(), DRIVE_CDROM, "VEVUDODU");
        platform::MapDriveForTesting('E', "/nonexistent/orvik-disc", DRIVE_CDROM, "OTHER");
        platform::MapDriveForTesting('F', m_Share.Path(), DRIVE_REMOTE, "SHARED", "\\\\Server\\Anatomy");
    }
    platform::HeadlessBackend& Backend() { return m_Engine->Backend(); }
    // The steps run one after the other while the chooser is up, each with
    // the dialog, a while apart so that the input of one is handled first.
    INT_PTR Choose(int32_t kind, std::vector<std::function<void(HWND)>> steps) {
        uint32_t when = Backend().Now();
        for (auto& step : steps) {
            when += 100;
            Backend().QueueCallAt(when, [step] { step(GetActiveWindow()); });
        }
        return DialogBoxParamA(GetResourceModule(), MAKEINTRESOURCEA(kind == kDrivesAndFolders ? 1010 : 1107), nullptr,
                               PathDialogProc, kind);
    }
    static void Script(const std::string& text) {
        std::string error;
        EXPECT_TRUE(platform::LoadInputScript(*static_cast<platform::HeadlessBackend*>(&platform::CurrentBackend()), text,
                                              error))
            << error;
    }
    static std::string ClickAt(POINT p) { return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n"; }
    static POINT Centre(HWND control) {
        RECT r{};
        GetWindowRect(control, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Clicks the folder item with the text (the last one of that text when asked).
    static void ClickFolder(HWND dialog, const std::string& name, bool last = false) {
        HWND list = GetDlgItem(dialog, kFolderList);
        const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int n = 0; n < count; ++n) {
            const int i = last ? count - 1 - n : n;
            char text[MAX_PATH] = {};
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            if (name != text)
                continue;
            RECT r{};
            SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
            POINT p{r.left + 30, (r.top + r.bottom) / 2};
            ClientToScreen(list, &p);
            Script(ClickAt(p));
            return;
        }
        ADD_FAILURE() << "no folder " << name;
    }
    static void ClickOk(HWND dialog) { Script(ClickAt(Centre(GetDlgItem(dialog, IDOK)))); }
    // The items of a list or combo box: text and data.
    static std::vector<std::pair<std::string, LRESULT>> ItemsOf(HWND dialog, int id) {
        HWND control = GetDlgItem(dialog, id);
        const bool combo = id == kDriveCombo;
        std::vector<std::pair<std::string, LRESULT>> items;
        const int count = static_cast<int>(SendMessageA(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[MAX_PATH] = {};
            SendMessageA(control, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(text));
            items.emplace_back(text, SendMessageA(control, combo ? CB_GETITEMDATA : LB_GETITEMDATA,
                                                  static_cast<WPARAM>(i), 0));
        }
        return items;
    }

    std::unique_ptr<EngineSetup> m_Engine;
    TempFolder m_Data, m_Disc, m_Share;
};

using Items = std::vector<std::pair<std::string, LRESULT>>;

TEST_F(DataPathChooserTest, TheDrivesShowTheirLabelOrNetworkName) {
    Items drives;
    std::string caption;
    EXPECT_EQ(Choose(kDataDrives, {[&](HWND dialog) {
                  drives = ItemsOf(dialog, kDriveCombo);
                  char text[64] = {};
                  GetWindowTextA(dialog, text, sizeof text);
                  caption = text;
                  Script("key ESCAPE\n");
              }}),
              -1);
    // The label's first eight characters; a network name instead of a label;
    // nothing for removable and CD-ROM drives. Data: type and index.
    EXPECT_EQ(drives, (Items{{"a:  ", (2 << 16) | 0},
                             {"c:  system_d", (3 << 16) | 2},
                             {"d:  ", (5 << 16) | 3},
                             {"e:  ", (5 << 16) | 4},
                             {"f:  \\\\server\\anatomy", (4 << 16) | 5}}));
    VZCString name;
    ASSERT_TRUE(name.LoadResource(1200));
    EXPECT_EQ(caption, name.Text());
    EXPECT_EQ(_getdrive(), 3);
}

TEST_F(DataPathChooserTest, TheDriveFormWritesTheDriveChosen) {
    // The drive list is dropped by a click, and d: chosen by its letter.
    INT_PTR chosen = Choose(kDataDrives, {[](HWND dialog) {
                                              Script(ClickAt(Centre(GetDlgItem(dialog, kDriveCombo))) +
                                                     "type d\nkey RETURN\n");
                                          },
                                          [](HWND dialog) { ClickOk(dialog); }});
    EXPECT_EQ(chosen, 4);
    EXPECT_STREQ(GetContentPath()->Text(), "d:");
    EXPECT_EQ(_getdrive(), 3); // the drive current before
}

TEST_F(DataPathChooserTest, ADriveThatIsNotReadyLeavesTheChoiceAsItWas) {
    LRESULT selected = -1;
    Choose(kDataDrives, {[](HWND dialog) {
                             SetFocus(GetDlgItem(dialog, kDriveCombo));
                             Script("type e\n");
                         },
                         [&](HWND dialog) {
                             selected = SendDlgItemMessageA(dialog, kDriveCombo, CB_GETCURSEL, 0, 0);
                             Script("key ESCAPE\n");
                         }});
    EXPECT_EQ(selected, 1); // c:, the drive current when the chooser opened
}

TEST_F(DataPathChooserTest, TheFolderFormWalksTheFoldersAndWritesThePath) {
    ASSERT_EQ(_chdir("C:\\data\\title"), 0);
    Items first, inside;
    const INT_PTR chosen = Choose(kDrivesAndFolders,
                                  {[&](HWND dialog) {
                                       first = ItemsOf(dialog, kFolderList);
                                       ClickFolder(dialog, "art");
                                   },
                                   [&](HWND dialog) {
                                       inside = ItemsOf(dialog, kFolderList);
                                       ClickFolder(dialog, "data"); // up to c:\data
                                   },
                                   [](HWND dialog) { ClickFolder(dialog, "x"); },
                                   [](HWND dialog) { ClickFolder(dialog, "data", true); },
                                   [](HWND dialog) { ClickFolder(dialog, "deep"); },
                                   // c:\data\x\data\deep repeats a name: the second
                                   // "data" on the path is the folder of its place.
                                   [](HWND dialog) { ClickFolder(dialog, "data", true); },
                                   [](HWND dialog) { ClickOk(dialog); }});
    // The path's folders (kind 1011, the last 1012 and selected), then its
    // subfolders (1010) one level deeper.
    EXPECT_EQ(first, (Items{{"c:\\", (1011 << 16) | 0},
                            {"data", (1011 << 16) | 1},
                            {"title", (1012 << 16) | 2},
                            {"art", (1010 << 16) | 3},
                            {"sounds", (1010 << 16) | 3}}));
    EXPECT_EQ(inside.size(), 4u);
    EXPECT_EQ(inside.back(), (std::pair<std::string, LRESULT>{"art", (1012 << 16) | 3}));
    EXPECT_EQ(chosen, 3);
    EXPECT_STREQ(GetContentPath()->Text(), "C:\\data\\x\\data");
}

TEST_F(DataPathChooserTest, TheChooserIsAskedForUntilADriveIsChosen) {
    // The locator asks (1086), the chooser is left once and asked for again.
    std::vector<std::string> boxes;
    Backend().SetUnexpectedBoxHandler([&](const platform::HeadlessBackend::ShownBox& box) {
        boxes.push_back(box.text);
        if (boxes.size() == 1)
            Script("key ESCAPE\n");
        else
            Backend().QueueCallAt(Backend().Now() + 100, [] { ClickOk(GetActiveWindow()); });
        return IDYES;
    });
    EXPECT_EQ(AskForDataPath(kDrivesAndFolders), 1);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].rfind("[1086]: ", 0), 0u) << boxes[1];
    EXPECT_STREQ(GetContentPath()->Text(), "C:\\");
}

} // namespace
