/*
 * Tests the engine's file-access layer over the headless platform: existence checks, opening with
 * retry prompts, and the size, seek and read helpers. Each test calls Start for a fresh engine
 * whose D: is a CD-ROM drive over a temp folder holding the 10-byte art/pic.bmp. Failures show
 * message boxes. The fixture answers them in order through Answer, optionally running an action
 * while a box is up so a retry meets changed conditions. ShownIds then reads back which boxes
 * appeared, by the numeric id prefixed to their text, and Script and queued input drive the
 * dialogs that some answers open.
 */
#include "foundation/FileAccess.h"

#include "foundation/ErrorReporter.h"
#include "platform/headless/InputScript.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "shell/DataVolume.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/Sanitizers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using Box = platform::HeadlessBackend::ShownBox;

class FileAccessTest : public ::testing::Test {
protected:
    // The data path is the title's disc in D:, so a missing file is asked about.
    void Start(const std::string& settings = "") {
        // Setting lines end in CRLF; extra settings such as Developer=1 come after the data path
        // line.
        m_Engine = std::make_unique<EngineSetup>("Data=D:\\\r\n" + settings);
        platform::MapDriveForTesting('D', m_Data.Path(), DRIVE_CDROM, "VEVUDODU");
        m_Data.Write("art/pic.bmp", "0123456789");
        ResetDataVolumeForTesting();
    }
    platform::HeadlessBackend& Backend() { return m_Engine->Backend(); }
    // The message ids of the boxes shown, from their "[id]: " prefix.
    std::vector<int> ShownIds() {
        std::vector<int> ids;
        for (const Box& box : Backend().ShownBoxes())
            ids.push_back(box.text.rfind("[", 0) == 0 ? std::stoi(box.text.substr(1)) : 0);
        return ids;
    }
    // Answers the boxes in turn, running the action (if any) as each is shown.
    void Answer(std::vector<std::pair<int, std::function<void()>>> answers) {
        m_Answers = std::move(answers);
        m_Next = 0;
        // Boxes beyond the list are answered Ignore, so an empty list ignores every box. The
        // action runs before the answer is returned, so whatever it changes is in place when the
        // code under test acts on that answer.
        Backend().SetUnexpectedBoxHandler([this](const Box&) {
            if (m_Next >= m_Answers.size())
                return kAnswerIgnore;
            auto& [answer, action] = m_Answers[m_Next++];
            if (action)
                action();
            return answer;
        });
    }

    // Input for the dialogs to come, as a script of the headless backend.
    void Script(const std::string& text) {
        std::string error;
        // ASSERT_TRUE in a void helper returns only from Script, not from the test that called it.
        ASSERT_TRUE(platform::LoadInputScript(Backend(), text, error)) << error;
    }

    // Declared before m_Engine, so the engine is destroyed before the folder it reads from is
    // removed.
    TempFolder m_Data;
    std::unique_ptr<EngineSetup> m_Engine;
    std::vector<std::pair<int, std::function<void()>>> m_Answers;
    // Index of the next answer; each call to Answer resets it.
    size_t m_Next = 0;
};

TEST_F(FileAccessTest, FileExistsTellsFilesFromTheRest) {
    Start();
    // A null name, a missing file and a folder all give 0; the upper-case name still finds
    // pic.bmp.
    EXPECT_EQ(FileExists(nullptr), 0);
    EXPECT_EQ(FileExists("D:\\ART\\PIC.BMP"), 1);
    EXPECT_EQ(FileExists("D:\\art\\none.bmp"), 0);
    EXPECT_EQ(FileExists("D:\\art"), 0);
    EXPECT_TRUE(Backend().ShownBoxes().empty());
}

TEST_F(FileAccessTest, AnExistTestAsksNothing) {
    Start();
    const struct {
        const char* name;
        int32_t code;
    } cases[] = {{"D:\\art\\none.bmp", 2}, {"D:\\none\\none.bmp", 3}};
    for (const auto& c : cases) {
        int32_t error = -1;
        // OF_EXIST only tests. On failure it sets the code, 2 for a missing file and 3 for a
        // missing folder, and shows no box.
        EXPECT_EQ(OpenFileWithRetry(c.name, OF_EXIST, &error), HFILE_ERROR);
        EXPECT_EQ(error, c.code);
    }
    EXPECT_TRUE(Backend().ShownBoxes().empty());
}

TEST_F(FileAccessTest, AnOpenFileAnswersItsHandle) {
    Start();
    int32_t error = -1;
    const HFILE file = OpenFileWithRetry("d:\\art\\pic.bmp", OF_READ, &error);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(FileSizeOf(file), 10);
    // Origin 2 counts from the end: 10 - 3 = 7, so the read of 8 that follows gets only the last 3
    // bytes.
    EXPECT_EQ(SeekFile(file, -3, 2), 7);
    // Zeroed so the 3 bytes read form a terminated string.
    char buffer[8] = {};
    int32_t readError = -1;
    EXPECT_EQ(ReadFileHuge(file, buffer, 8, &readError), 3);
    EXPECT_EQ(std::string(buffer), "789");
    EXPECT_EQ(readError, 0);
    EXPECT_EQ(CloseFile(file), 0);
}

TEST_F(FileAccessTest, AMissingFileIsAskedAboutUntilIgnored) {
    Start();
    // The Retry fails again and brings a second box; the Ignore ends the open with HFILE_ERROR.
    Answer({{kAnswerRetry, nullptr}, {kAnswerIgnore, nullptr}});
    int32_t error = -1;
    EXPECT_EQ(OpenFileWithRetry("D:\\art\\none.bmp", OF_READ, &error), HFILE_ERROR);
    EXPECT_EQ(error, 2);
    EXPECT_EQ(ShownIds(), (std::vector<int>{1001, 1001}));
    // The box names the file in quotes, as it was passed in.
    EXPECT_NE(Backend().ShownBoxes()[0].text.find("'D:\\art\\none.bmp'"), std::string::npos);
}

TEST_F(FileAccessTest, RetryOpensAFileThatHasComeMeanwhile) {
    Start();
    // The file is written while the first box is up, so the retry finds it and no second box
    // appears.
    Answer({{kAnswerRetry, [this] { m_Data.Write("art/late.bmp", "x"); }}});
    int32_t error = -1;
    const HFILE file = OpenFileWithRetry("D:\\art\\late.bmp", OF_READ, &error);
    EXPECT_NE(file, HFILE_ERROR);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(ShownIds(), std::vector<int>{1001});
    CloseFile(file);
}

TEST_F(FileAccessTest, DeveloperModeAsksWithTheLocatingQuestion) {
    Start("Developer=1\r\n");
    // Retry with nothing located (the file dialog left with Escape) offers a
    // new data path (once a run: 1081, answered No) and asks again.
    Answer({{kAnswerRetry, [this] { Script("key ESCAPE\n"); }}, {kAnswerNo, nullptr}, {kAnswerIgnore, nullptr}});
    int32_t error = -1;
    EXPECT_EQ(OpenFileWithRetry("D:\\art\\none.bmp", OF_READ, &error), HFILE_ERROR);
    EXPECT_EQ(error, 2);
    EXPECT_EQ(ShownIds(), (std::vector<int>{1066, 1081, 1066}));
    // In this mode the name is followed by a full stop rather than set in quotes.
    EXPECT_NE(Backend().ShownBoxes()[0].text.find("D:\\art\\none.bmp."), std::string::npos);
}

TEST_F(FileAccessTest, DeveloperModeFindsAMissingFileThroughTheFileDialog) {
    Start("Developer=1\r\n");
    TempFolder other;
    // Written as Other but typed as other below; the typed path still reaches it through F:.
    other.Write("Other/PIC.BMP", "found");
    platform::MapDriveForTesting('F', other.Path(), DRIVE_FIXED);
    // Retry opens the file dialog, where the file is named; then the new data
    // path is offered (No), and the open goes on with the file found.
    Answer({{kAnswerRetry, [this] { Script("type F:\\other\\PIC.BMP\nkey RETURN\n"); }}, {kAnswerNo, nullptr}});
    int32_t error = -1;
    const HFILE file = OpenFileWithRetry("D:\\lost\\pic.bmp", OF_READ, &error);
    ASSERT_NE(file, HFILE_ERROR);
    char bytes[8] = {};
    // Five bytes of "found" show the handle is the file picked in the dialog, not anything under
    // D:\lost.
    EXPECT_EQ(_lread(file, bytes, sizeof bytes), 5u);
    EXPECT_STREQ(bytes, "found");
    CloseFile(file);
    EXPECT_EQ(ShownIds(), (std::vector<int>{1066, 1081}));
}

TEST_F(FileAccessTest, OtherFailuresAskTheirOwnQuestion) {
    TempFolder empty;
    const struct {
        const char* name;
        int32_t code;
        std::vector<int> ids;
    } cases[] = {
        {"D:\\art", 5, {1018}},                 // a folder: access denied
        {"E:\\pic.bmp", 21, {1075, 1001}},      // Ignore lets the user choose a drive; Escape chooses none
        {"Q:\\pic.bmp", 3, {1001}},             // an unknown drive: the path is not there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Start runs again for each case, so every case gets a fresh engine and box list;
        // assigning m_Engine destroys the previous one.
        Start();
        // E: points at a folder that does not exist, so it acts as a CD-ROM drive with no disc and
        // gives code 21.
        platform::MapDriveForTesting('E', empty.Path() + "/no-disc", DRIVE_CDROM, "VEVUDODU");
        // An empty list answers every box Ignore.
        Answer({});
        // The chooser of a new drive, when it comes, is left with Escape.
        platform::InputEvent escape;
        // A key-down and key-up pair make one Escape press for the drive chooser; cases that show
        // no chooser do not need it.
        escape.kind = platform::InputEvent::Kind::KeyDown;
        escape.vk = VK_ESCAPE;
        Backend().QueueInput(escape);
        escape.kind = platform::InputEvent::Kind::KeyUp;
        Backend().QueueInput(escape);
        int32_t error = -1;
        EXPECT_EQ(OpenFileWithRetry(c.name, OF_READ, &error), HFILE_ERROR);
        EXPECT_EQ(error, c.code);
        EXPECT_EQ(ShownIds(), c.ids);
    }
}

TEST_F(FileAccessTest, ADriveThatBecomesReadyOpensOnRetry) {
    Start();
    TempFolder disc;
    // The mounted folder does not exist yet, so E: starts out not ready.
    platform::MapDriveForTesting('E', disc.Path() + "/mounted", DRIVE_CDROM, "VEVUDODU");
    // Writing the file creates mounted, so the drive is ready when the Retry is acted on, and one
    // box is all that shows.
    Answer({{kAnswerRetry, [&] { disc.Write("mounted/pic.bmp", "x"); }}});
    int32_t error = -1;
    const HFILE file = OpenFileWithRetry("E:\\pic.bmp", OF_READ, &error);
    EXPECT_NE(file, HFILE_ERROR);
    EXPECT_EQ(ShownIds(), std::vector<int>{1075});
    CloseFile(file);
}

TEST_F(FileAccessTest, TooManyOpenFilesAsksToCloseOthers) {
    if (kUnderSanitizers)
        GTEST_SKIP() << "the sanitizers' own checks need descriptors while the box is up";
    Start();
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    // dup returns the lowest free descriptor. Closing it and setting the soft limit to that number
    // leaves no descriptor the next open may use.
    const int lowest = ::dup(0);
    ::close(lowest);
    rlimit tight = old;
    tight.rlim_cur = static_cast<rlim_t>(lowest); // the next open has no descriptor left
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    // The first Retry fails again and brings a second box. The second restores the limit before it
    // is answered, so that retry opens the file.
    Answer({{kAnswerRetry, nullptr}, {kAnswerRetry, [&] { ::setrlimit(RLIMIT_NOFILE, &old); }}});
    int32_t error = -1;
    const HFILE file = OpenFileWithRetry("D:\\art\\pic.bmp", OF_READ, &error);
    ::setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_NE(file, HFILE_ERROR);
    EXPECT_EQ(ShownIds(), (std::vector<int>{1060, 1060}));
    CloseFile(file);
}

TEST_F(FileAccessTest, CriticalErrorsAreOffWhileAskingAndRestoredAfter) {
    Start();
    // A mode other than the one set while asking, so the test can tell the two apart.
    SetErrorMode(0x8000);
    UINT during = 0;
    Answer({{kAnswerIgnore, [&] {
                 // SetErrorMode returns the previous mode, so setting 0 and putting the result
                 // back reads the current mode without changing it.
                 during = SetErrorMode(0);
                 SetErrorMode(during);
             }}});
    int32_t error = 0;
    OpenFileWithRetry("D:\\art\\none.bmp", OF_READ, &error);
    EXPECT_EQ(during, static_cast<UINT>(SEM_FAILCRITICALERRORS));
    // Read the same way after the call: the caller's mode is back.
    EXPECT_EQ(SetErrorMode(0), 0x8000u);
}

TEST_F(FileAccessTest, ReadErrorsFollowEachReader) {
    Start();
    int32_t error = 0;
    const HFILE file = OpenFileWithRetry("D:\\art\\pic.bmp", OF_READ, &error);
    ASSERT_NE(file, HFILE_ERROR);
    char buffer[16];
    using ReadFn = int32_t (*)(HFILE, void*, int32_t, int32_t*);
    for (ReadFn read : {ReadFileHuge, ReadFileHugeChecked, ReadFileChecked}) {
        // Rewound so each reader starts at byte 0.
        SeekFile(file, 0, 0);
        int32_t readError = -1;
        EXPECT_EQ(read(file, buffer, 4, &readError), 4);
        EXPECT_EQ(readError, 0);
        readError = -1;
        // A handle that was never opened gives -1 and ERROR_INVALID_HANDLE.
        EXPECT_EQ(read(HFILE(4242), buffer, 4, &readError), -1);
        EXPECT_EQ(readError, ERROR_INVALID_HANDLE);
        EXPECT_EQ(read(file, buffer, 4, nullptr), 4); // the read error is optional
    }
    // A negative offset from the start (origin 0) is refused with -1.
    EXPECT_EQ(SeekFile(file, -1, 0), -1);
    CloseFile(file);
    // Once closed, the handle no longer answers a size.
    EXPECT_EQ(FileSizeOf(file), -1);
}

} // namespace
