#include "shell/DataVolume.h"

#include "foundation/ErrorReporter.h"
#include "foundation/FileAccess.h"
#include "pages/VZCPage.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "shell/Settings.h"
#include "shell/VZCTitle.h"
#include "shell/VZCWindowObject.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Box = platform::HeadlessBackend::ShownBox;

class DataVolumeTest : public ::testing::Test {
protected:
    void Start(const std::string& settings = "") {
        m_Engine = std::make_unique<EngineSetup>(settings);
        ResetDataVolumeForTesting();
    }
    platform::HeadlessBackend& Backend() { return m_Engine->Backend(); }
    // A folder of its own as a drive of the type and label.
    const TempFolder& Drive(char letter, UINT type, const std::string& label = "", const std::string& share = "") {
        m_Drives.push_back(std::make_unique<TempFolder>());
        platform::MapDriveForTesting(letter, m_Drives.back()->Path(), type, label, share);
        return *m_Drives.back();
    }
    // Answers the boxes in turn, running the action (if any) as each is shown;
    // a box beyond the list fails the test and answers Abort.
    void Answer(std::vector<std::pair<int, std::function<void()>>> answers) {
        m_Answers = std::move(answers);
        m_Next = 0;
        Backend().SetUnexpectedBoxHandler([this](const Box& box) {
            if (m_Next >= m_Answers.size()) {
                ADD_FAILURE() << "unexpected box: " << box.text;
                return kAnswerIgnore;
            }
            auto& [answer, action] = m_Answers[m_Next++];
            if (action)
                action();
            return answer;
        });
    }
    // A key pressed and released, as the next input.
    void Key(int vk) {
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::KeyDown;
        e.vk = vk;
        Backend().QueueInput(e);
        e.kind = platform::InputEvent::Kind::KeyUp;
        Backend().QueueInput(e);
    }
    // The texts of the boxes shown.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const Box& box : Backend().ShownBoxes())
            texts.push_back(box.text);
        return texts;
    }

    std::unique_ptr<EngineSetup> m_Engine;
    std::vector<std::unique_ptr<TempFolder>> m_Drives;
    std::vector<std::pair<int, std::function<void()>>> m_Answers;
    size_t m_Next = 0;
};

const char kInsertDisc[] = "Παρακαλώ βάλτε το σωστό CD στον οδηγό";

TEST_F(DataVolumeTest, TheScanWritesTheFirstDriveWithTheLabel) {
    const struct {
        const char* name;
        const char* label;
        const char* volumeSetting;
        const char* expected;
    } cases[] = {
        {"the built-in label", "VEVUDODU", "", "E:\\"},
        {"case does not matter", "vevudodu", "", "E:\\"},
        {"the setting's label", "OTHERDISC", "OtherDisc", "E:\\"},
    };
    for (const auto& c : cases) {
        Start(std::string("VolumeLabel=") + c.volumeSetting + "\r\n");
        Drive('D', DRIVE_FIXED, c.label);     // not a CD-ROM: never looked at
        Drive('E', DRIVE_CDROM, c.label);
        Drive('G', DRIVE_CDROM, "VEVUDODU");  // a later letter loses
        EXPECT_EQ(LocateDataVolume(), 1) << c.name;
        EXPECT_STREQ(GetContentPath()->Text(), c.expected) << c.name;
        EXPECT_TRUE(Backend().ShownBoxes().empty()) << c.name;
        // Written to the settings file, for the next start.
        char written[64] = {};
        GetPrivateProfileStringA("Directory", "Data", "", written, sizeof written, FindSettingsFile().Text());
        EXPECT_STREQ(written, c.expected) << c.name;
    }
}

TEST_F(DataVolumeTest, AWholeLabelIsNeededInTheScanButEightCharactersWhenPresent) {
    Start("Data=E:\\atlas\r\n");
    Drive('E', DRIVE_CDROM, "VEVUDODU9");
    EXPECT_EQ(DataVolumePresent(), 1);
    Answer({{IDABORT, nullptr}});
    EXPECT_EQ(LocateDataVolume(), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{kInsertDisc});
    EXPECT_STREQ(GetContentPath()->Text(), "E:\\atlas");
}

TEST_F(DataVolumeTest, TheDataPathOnTheVolumeIsKept) {
    Start("Data=F:\\atlas\r\n");
    Drive('E', DRIVE_CDROM, "VEVUDODU");
    Drive('F', DRIVE_REMOTE, "VEVUDODU");
    EXPECT_EQ(LocateDataVolume(), 1);
    EXPECT_STREQ(GetContentPath()->Text(), "F:\\atlas");
}

TEST_F(DataVolumeTest, ANetworkDataPathCountsOnlyOnANetworkInstall) {
    for (int network : {0, 1}) {
        Start("Data=N:\\anatomy\r\nNetwork=" + std::to_string(network) + "\r\n");
        Drive('N', DRIVE_REMOTE, "SERVER").Write("anatomy/vesk2.mng", "x");
        Drive('E', DRIVE_CDROM, "VEVUDODU");
        EXPECT_EQ(LocateDataVolume(), 1);
        EXPECT_STREQ(GetContentPath()->Text(), network ? "N:\\anatomy" : "E:\\") << network;
    }
}

TEST_F(DataVolumeTest, TheInsertDiscBoxScansAgainUntilAbort) {
    Start();
    // Ignore and Retry both look again; the disc comes in during the third box.
    Answer({{IDIGNORE, nullptr},
            {IDRETRY, nullptr},
            {IDRETRY, [this] { Drive('H', DRIVE_CDROM, "VEVUDODU"); }}});
    EXPECT_EQ(LocateDataVolume(), 1);
    EXPECT_STREQ(GetContentPath()->Text(), "H:\\");
    ASSERT_EQ(Backend().ShownBoxes().size(), 3u);
    EXPECT_EQ(Backend().ShownBoxes()[0].caption, "VZ Vovurodudu");
    // The critical-error mode is back as it was.
    EXPECT_EQ(SetErrorMode(0), 0u);
}

TEST_F(DataVolumeTest, AnInsertDiscBoxThatCannotBeShownEndsTheSearch) {
    Start();
    Answer({{0, nullptr}});
    EXPECT_EQ(LocateDataVolume(), 0);
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(DataVolumeTest, TheVolumeIsPresentWithTheLabelTheSearchUses) {
    const struct {
        const char* settings;
        const char* label;
        VZCBool present;
    } cases[] = {
        {"Data=D:\\\r\n", "VEVUDODU", 1},
        {"Data=D:\\\r\n", "vevudodu", 1},
        {"Data=D:\\\r\n", "VEVUDOD", 0},
        {"Data=D:\\\r\n", "OTHER", 0},
        {"Data=D:\\\r\nVolumeLabel=MYVOLUMELONG\r\n", "MYVOLUMELONG", 1}, // a setting longer than 8
        {"Data=D:\\\r\nVolumeLabel=MYVOLUMELONG\r\n", "MYVOLUMEXXXX", 0},
        {"Data=D:\\\r\nVolumeLabel=MYVOLUMELONG\r\n", "VEVUDODU", 0},
        {"", "VEVUDODU", 0}, // no data path: no label
    };
    for (const auto& c : cases) {
        Start(c.settings);
        Drive('D', DRIVE_CDROM, c.label);
        EXPECT_EQ(DataVolumePresent(), c.present) << c.settings << c.label;
        // The search agrees.
        if (c.present) {
            EXPECT_EQ(IsDataPathOnVolume(), 1) << c.settings << c.label;
        }
    }
}

TEST_F(DataVolumeTest, ANetworkInstallIsPresentAsTheSearchAcceptsIt) {
    Start("Data=\\\\server\\anatomy\r\nNetwork=1\r\n");
    Drive('N', DRIVE_REMOTE, "", "\\\\server\\anatomy").Write("vesk2.mng", "x");
    EXPECT_EQ(DataVolumePresent(), 1);
    EXPECT_EQ(LocateDataVolume(), 1);
    EXPECT_TRUE(Backend().ShownBoxes().empty());
}

TEST_F(DataVolumeTest, AMissingFileSearchesSilentlyOnceThenAsks) {
    // The data path's disc is the wrong one; the right one (by the setting's
    // label) is in E:, where the file is missing too.
    Start("Data=D:\\\r\nVolumeLabel=ATLAS2\r\n");
    Drive('D', DRIVE_CDROM, "VEVUDODU");
    Drive('E', DRIVE_CDROM, "atlas2");
    Answer({{IDIGNORE, nullptr}});
    int32_t error = 0;
    EXPECT_EQ(OpenFileWithRetry("D:\\art\\a.bmp", OF_READ, &error), HFILE_ERROR);
    EXPECT_EQ(error, 3); // E: has no folder "art"
    EXPECT_STREQ(GetContentPath()->Text(), "E:\\");
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NE(Texts()[0].find("'E:\\art\\a.bmp'"), std::string::npos) << Texts()[0];

    // With no disc anywhere the user is asked for it, not retried in silence.
    Start("Data=D:\\\r\n");
    Drive('D', DRIVE_CDROM, "OTHER");
    Answer({{IDABORT, nullptr}, {IDIGNORE, nullptr}});
    EXPECT_EQ(OpenFileWithRetry("D:\\art\\a.bmp", OF_READ, &error), HFILE_ERROR);
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[0], kInsertDisc);
    EXPECT_EQ(Texts()[1].rfind("[1001]: ", 0), 0u) << Texts()[1];
}

TEST_F(DataVolumeTest, DataPathsAreValidWhenTheirFolderCanBeSearched) {
    Start();
    Drive('D', DRIVE_FIXED).Write("data/a.bmp", "x");
    Drive('N', DRIVE_REMOTE, "", "\\\\server\\share").Write("a.bmp", "x");
    const struct {
        const char* path;
        VZCBool valid;
    } cases[] = {
        {"", 0},
        {"D:\\data", 1},
        {"D:\\data\\", 1},
        {"D:\\none", 0},
        {"Q:\\data", 0},                  // no such drive
        {"\\\\server\\share", 1},         // a UNC folder with entries
        {"\\\\server\\share\\none", 0},   // a folder that is not there
        {"\\\\nobody\\share", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDataPathValid(c.path), c.valid) << c.path;
    EXPECT_TRUE(Backend().ShownBoxes().empty());
}

TEST_F(DataVolumeTest, ACdRomThatIsNotReadyIsAskedAbout) {
    Start();
    platform::MapDriveForTesting('E', "/nonexistent/orvik-disc", DRIVE_CDROM, "VEVUDODU");
    // The label read asks first (1075, Ignore), then the path's own question
    // (1075, Retry, then Ignore).
    Answer({{IDIGNORE, nullptr}, {IDRETRY, nullptr}, {IDIGNORE, nullptr}, {IDIGNORE, nullptr}});
    EXPECT_EQ(IsDataPathValid("E:\\data"), 0);
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    for (const std::string& text : texts)
        EXPECT_EQ(text.rfind("[1075]: Το CD-ROM δεν είναι έτοιμο.", 0), 0u) << text;
}

TEST_F(DataVolumeTest, LabelErrorsAskWithTheirMessage) {
    Start();
    platform::MapDriveForTesting('F', "/nonexistent/orvik-folder", DRIVE_FIXED, "FIXED");
    VZCString label = "old";
    // A drive whose folder is gone: message 1066 names the drive's root.
    Answer({{IDRETRY, nullptr}, {IDIGNORE, nullptr}});
    EXPECT_EQ(GetDriveVolumeLabel('F', label), 0);
    EXPECT_STREQ(label.Text(), "");
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_NE(Texts()[0].find("F:\\"), std::string::npos) << Texts()[0];
    EXPECT_EQ(Texts()[0].find("%s"), std::string::npos);
    // A drive that is not there is asked about the same way.
    Answer({{IDIGNORE, nullptr}});
    EXPECT_EQ(GetDriveVolumeLabel('Q', label), 0);
    ASSERT_EQ(Texts().size(), 3u);
    EXPECT_NE(Texts()[2].find("Q:\\."), std::string::npos) << Texts()[2];
    // An error without a message (a name that is no drive) asks nothing.
    EXPECT_EQ(GetDriveVolumeLabel('?', label), 0);
    // The quiet read asks nothing.
    EXPECT_EQ(ReadVolumeLabel('F', label, 1), 0);
    EXPECT_EQ(Texts().size(), 3u);
}

TEST_F(DataVolumeTest, DrivesAreCountedByKind) {
    Start();
    Drive('D', DRIVE_CDROM, "ONE");
    Drive('F', DRIVE_CDROM, "TWO");
    Drive('N', DRIVE_REMOTE, "NET");
    platform::MapDriveForTesting('M', "/nonexistent/orvik-share", DRIVE_REMOTE, "GONE");
    const struct {
        int32_t kind;
        int32_t count;
        char first;
    } cases[] = {{kCdRomDrives, 2, 'D'}, {kDataDrives, 3, 'D'}, {kRemoteDrives, 1, 'N'}, {kAnyDrive, 26, 'A'},
                 {kDrivesAndFolders, 26, 'A'}};
    // The unreadable share asks (1066) in the kinds that read remote labels.
    Backend().SetUnexpectedBoxHandler([](const Box&) { return IDIGNORE; });
    for (const auto& c : cases) {
        char first = '?';
        EXPECT_EQ(CountDrives(first, c.kind), c.count) << c.kind;
        EXPECT_EQ(first, c.first) << c.kind;
    }
    char first = '?';
    platform::ResetForTesting();
    platform::UnmapDriveForTesting('C');
    EXPECT_EQ(CountDrives(first, kCdRomDrives), 0);
    EXPECT_EQ(first, '?'); // left alone
    EXPECT_EQ(DriveTypeByIndex(26), 0xFFFFu);
    EXPECT_EQ(DriveTypeByIndex(-1), 0xFFFFu);
}

TEST_F(DataVolumeTest, DeveloperModeChecksTheDataPathAndOtherwiseAsks) {
    Start("Developer=1\r\nData=D:\\data\r\n");
    Drive('D', DRIVE_FIXED).Write("data/a.bmp", "x");
    EXPECT_EQ(VerifyDataPath(), 1);
    EXPECT_TRUE(Backend().ShownBoxes().empty());

    // An empty data path: message 1086. No ends the start; Yes opens the
    // chooser, and leaving it with Escape asks again.
    Start("Developer=1\r\n");
    Answer({{IDNO, nullptr}});
    EXPECT_EQ(VerifyDataPath(), 0);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].rfind("[1086]: Η Διαδρομή Δεδομένων δεν έχει οριστεί.", 0), 0u) << Texts()[0];
    Start("Developer=1\r\n");
    Answer({{IDYES, [this] { Key(VK_ESCAPE); }}, {IDNO, nullptr}});
    EXPECT_EQ(VerifyDataPath(), 0);
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[1].rfind("[1086]: ", 0), 0u) << Texts()[1];
    // A data path that cannot be searched: message 1069 with the path.
    Start("Developer=1\r\nData=D:\\none\r\n");
    Drive('D', DRIVE_FIXED);
    Answer({{IDNO, nullptr}});
    EXPECT_EQ(VerifyDataPath(), 0);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NE(Texts()[0].find("(D:\\none)"), std::string::npos);
}

TEST_F(DataVolumeTest, ANewDataPathIsOfferedOnceARun) {
    Start("Data=D:\\\r\n");
    VZCTitle title;
    SetTitle(&title);
    VZCPage* page = new VZCPage;
    page->m_PageName = "heart";
    VZCWindowObject* window = new VZCWindowObject;
    window->AttachPage(page);
    title.GetWindowList().Append(window);
    title.SetActiveWindow(window);

    // The file's path up to the page's name (its last occurrence) is offered.
    VZCString file = "E:\\heart\\atlas\\heart\\valve.bmp";
    Answer({{IDYES, nullptr}});
    EXPECT_EQ(OfferNewDataPath(file), 1);
    EXPECT_STREQ(file.Text(), "E:\\heart\\atlas\\");
    EXPECT_STREQ(GetContentPath()->Text(), "E:\\heart\\atlas\\");
    EXPECT_NE(Texts()[0].find("E:\\heart\\atlas\\."), std::string::npos);
    // Once a run: no box the second time.
    EXPECT_EQ(OfferNewDataPath(file), 0);
    EXPECT_EQ(Texts().size(), 1u);

    // No derivation: message 1081 with the data path; No gives up.
    ResetDataVolumeForTesting();
    VZCString other = "E:\\lungs\\a.bmp";
    Answer({{IDNO, nullptr}});
    EXPECT_EQ(OfferNewDataPath(other), 0);
    EXPECT_STREQ(other.Text(), "E:\\lungs\\a.bmp");
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_NE(Texts()[1].find("(E:\\heart\\atlas\\)"), std::string::npos);

    // A page named "\" leaves the name as it is and derives.
    page->m_PageName = "\\";
    VZCString root = "E:\\x.bmp";
    EXPECT_EQ(DeriveDataPathFromFile(root), 1);
    EXPECT_STREQ(root.Text(), "E:\\x.bmp");
    // Its data path is the file's folder, never the file.
    ResetDataVolumeForTesting();
    Answer({{IDYES, nullptr}});
    EXPECT_EQ(OfferNewDataPath(root), 1);
    EXPECT_STREQ(GetContentPath()->Text(), "E:\\");
    ASSERT_EQ(Texts().size(), 3u);
    EXPECT_NE(Texts()[2].find("E:\\."), std::string::npos) << Texts()[2];
    page->m_PageName = "";
    EXPECT_EQ(DeriveDataPathFromFile(root), 0);
    SetTitle(nullptr);
}

} // namespace
