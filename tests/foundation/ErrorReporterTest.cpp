/*
 * Tests the error reporter against the headless backend. Each test builds a fresh EngineSetup,
 * queues the answers its message boxes will get, then checks the boxes shown, the error log's text
 * or how the process ends. The boxes are expected to carry the string's id in brackets, even
 * outside developer mode. The log is expected to carry the id only in developer mode. The death
 * tests run in a child process and match its whole stderr, so any text printed after the expected
 * line fails them.
 */
#include "foundation/ErrorReporter.h"

#include "foundation/VZCErrorList.h"
#include "media/MediaServices.h"
#include "platform/testing.h"
#include "platform/text/Cp1253.h"
#include "platform/win.h"
#include "shell/LowMemory.h"
#include "shell/RunLoop.h"
#include "shell/VZCTitle.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Buttons = platform::MessageBoxButtons;
using Box = platform::HeadlessBackend::ShownBox;

// The expected text of string 1066 with the file name "a.bmp" put in, as it appears after the id
// prefix in boxes and as the whole line in the log.
const std::string k1066 = "Δεν βρέθηκε το αρχείο a.bmp.\nΜπορείτε να συνεχίσετε (επιλέγοντας Παράλειψη) αλλά η "
                          "επόμενη οθόνη μπορεί να μη φαίνεται ή να μη λειτουργεί.";
// The characters of a UTF-8 text; -1 when it is not UTF-8.
long Utf8Length(const std::string& text) {
    // Counts characters, not bytes: "Δα" is the bytes CE 94 CE B1, each lead CE masked with E0
    // gives C0, so each character takes two bytes and the count is 2.
    long count = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i]);
        // Only one-, two- and three-byte sequences are accepted; a four-byte lead or a stray
        // continuation byte gives length 0 and so -1.
        const size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
        // A sequence that would run past the end of the text also counts as not UTF-8.
        if (length == 0 || i + length > text.size())
            return -1;
        // Every byte after the lead must have the form 10xxxxxx.
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<uint8_t>(text[i + k]) & 0xC0) != 0x80)
                return -1;
        i += length;
        ++count;
    }
    return count;
}

// The caption every box is expected to show; the next test hides string 1200 and expects an empty
// caption instead.
const std::string kCaption = "VZ Vovurodudu";
const std::string kQuitQuestion = "[1064]: Θέλετε πράγματι να εγκαταλείψετε την εφαρμογή;";

// One reporting function under test, with the buttons and the default button index its box must
// use.
struct BoxOperation {
    const char* name;
    std::function<int32_t(int32_t)> ask; // with the file name "a.bmp"
    Buttons buttons;
    int defaultButton;
};

// Built once on first use and shared by the tests that loop over every operation.
const std::vector<BoxOperation>& Operations() {
    static const std::vector<BoxOperation> ops = {
        {"ReportMessage", [](int32_t id) { return ReportMessage(id, "a.bmp"); }, Buttons::Ok, 0},
        {"AskYesNo", [](int32_t id) { return AskYesNo(id, "a.bmp"); }, Buttons::YesNo, 0},
        {"AskRetryCancel", [](int32_t id) { return AskRetryCancel(id, "a.bmp"); }, Buttons::RetryCancel, 0},
        {"AskAbortRetryIgnore", [](int32_t id) { return AskAbortRetryIgnore(id, "a.bmp"); },
         Buttons::AbortRetryIgnore, 1},
    };
    return ops;
}

TEST(ErrorReporterTest, EachBoxShowsTheIdAndTheTextAndAnswersTheButton) {
    for (const BoxOperation& op : Operations()) {
        SCOPED_TRACE(op.name);
        // A new EngineSetup for each answer, so the shown-box list holds exactly this call's box
        // and the queued answer is the one returned.
        for (int32_t answer : {kAnswerOk, kAnswerNo, kAnswerRetry, kAnswerIgnore}) {
            EngineSetup engine; // developer mode off: the boxes carry the id anyway
            engine.Backend().QueueMessageBoxAnswer(answer);
            EXPECT_EQ(op.ask(1066), answer);
            ASSERT_EQ(engine.Backend().ShownBoxes().size(), 1u);
            const Box& box = engine.Backend().ShownBoxes()[0];
            EXPECT_EQ(box.text, "[1066]: " + k1066);
            EXPECT_EQ(box.caption, kCaption);
            EXPECT_EQ(box.buttons, op.buttons);
            EXPECT_EQ(box.defaultButton, op.defaultButton);
        }
    }
}

// Id 9999 has no string, so each operation falls back to an Ok box whatever buttons it would have
// asked for.
TEST(ErrorReporterTest, AnIdWithoutAStringShowsTheFallbackInAnOkBox) {
    for (const BoxOperation& op : Operations()) {
        SCOPED_TRACE(op.name);
        EngineSetup engine;
        engine.Backend().QueueMessageBoxAnswer(kAnswerOk);
        EXPECT_EQ(op.ask(9999), kAnswerOk);
        ASSERT_EQ(engine.Backend().ShownBoxes().size(), 1u);
        EXPECT_EQ(engine.Backend().ShownBoxes()[0].text, "Unable to load error message. (id = 9999)\n");
        EXPECT_EQ(engine.Backend().ShownBoxes()[0].buttons, Buttons::Ok);
    }
}

TEST(ErrorReporterTest, WithoutTheTitlesNameTheCaptionIsEmpty) {
    EngineSetup engine;
    platform::HideResourceStringForTesting(1200);
    engine.Backend().QueueMessageBoxAnswer(kAnswerOk);
    ReportMessage(1066, "a.bmp");
    EXPECT_EQ(engine.Backend().ShownBoxes()[0].caption, "");
}

// Abort first asks the quit question; answering No repeats the original box, and Retry on it
// becomes the call's result, so three boxes are shown.
TEST(ErrorReporterTest, AbortDeclinedShowsTheSameBoxAgain) {
    EngineSetup engine;
    for (int answer : {kAnswerAbort, kAnswerNo, kAnswerRetry})
        engine.Backend().QueueMessageBoxAnswer(answer);
    EXPECT_EQ(AskAbortRetryIgnore(1066, "a.bmp"), kAnswerRetry);
    const auto& boxes = engine.Backend().ShownBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].text, kQuitQuestion);
    EXPECT_EQ(boxes[1].buttons, Buttons::YesNo);
    EXPECT_EQ(boxes[1].caption, kCaption);
    EXPECT_EQ(boxes[2].text, boxes[0].text);
}

// With string 1064 hidden, the quit question is shown as plain English without an id prefix.
TEST(ErrorReporterTest, WithoutItsStringTheQuitQuestionHasNoId) {
    EngineSetup engine;
    platform::HideResourceStringForTesting(1064);
    for (int answer : {kAnswerAbort, kAnswerNo, kAnswerIgnore})
        engine.Backend().QueueMessageBoxAnswer(answer);
    EXPECT_EQ(AskAbortRetryIgnore(1066, "a.bmp"), kAnswerIgnore);
    EXPECT_EQ(engine.Backend().ShownBoxes()[1].text, "Are you sure you want to quit?");
}

// Stands in for the main window: it prints when asked to close, so the death test can see that the
// close happened and happened once.
LRESULT CALLBACK ReportsClose(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE) {
        std::fprintf(stderr, "main window closed\n");
        QuitProgram(); // a second quit while the first closes the window
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Registers a plain test class and hands the window to SetMainWindow, so the abort path has a main
// window to close.
void MakeMainWindow() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ReportsClose;
    wc.lpszClassName = "QuitTest";
    RegisterClassA(&wc);
    SetMainWindow(CreateWindowExA(0, "QuitTest", "main", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr));
}

// Abort then Yes must close the main window and end the process with code 0 before
// AskAbortRetryIgnore returns, so "went on" never reaches stderr.
TEST(ErrorReporterDeathTest, AbortConfirmedClosesTheMainWindowAndEndsWithZero) {
    EXPECT_EXIT(
        {
            EngineSetup engine;
            MakeMainWindow();
            engine.Backend().QueueMessageBoxAnswer(kAnswerAbort);
            engine.Backend().QueueMessageBoxAnswer(kAnswerYes);
            AskAbortRetryIgnore(1066, "a.bmp");
            std::fprintf(stderr, "went on\n");
        },
        ::testing::ExitedWithCode(0), "^main window closed\n$");
}

LRESULT CALLBACK ReportsDestroy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY)
        std::fprintf(stderr, "splash destroyed\n");
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// With only a splash window set, confirming abort must destroy the splash before the process ends
// with 0.
TEST(ErrorReporterDeathTest, AbortConfirmedWhileTheTitleOpensTakesTheSplashAlong) {
    EXPECT_EXIT(
        {
            EngineSetup engine;
            WNDCLASSA wc{};
            wc.lpfnWndProc = ReportsDestroy;
            wc.lpszClassName = "SplashTest";
            RegisterClassA(&wc);
            SetSplashWindow(CreateWindowExA(0, "SplashTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                            nullptr, nullptr, nullptr));
            engine.Backend().QueueMessageBoxAnswer(kAnswerAbort);
            engine.Backend().QueueMessageBoxAnswer(kAnswerYes);
            AskAbortRetryIgnore(1066, "a.bmp");
            std::fprintf(stderr, "went on\n");
        },
        ::testing::ExitedWithCode(0), "^splash destroyed\n$");
}

// No answer is queued, so the unexpected-box handler answers; it prints the text and the numeric
// buttons value, which must be an empty text and 0.
TEST(ErrorReporterDeathTest, FatalMessageShowsItsTextAndEnds) {
    EXPECT_EXIT(
        {
            EngineSetup engine;
            engine.Backend().SetUnexpectedBoxHandler([](const Box& box) {
                std::fprintf(stderr, "box [%s] %d\n", box.text.c_str(), static_cast<int>(box.buttons));
                return kAnswerOk;
            });
            FatalMessage(2898, 0x20); // no string: an empty text
        },
        ::testing::ExitedWithCode(0), "^box \\[\\] 0\n$");
}

// While the main-started flag is 0, OhNoItsAnError returns 0 and neither shows a box nor writes
// the log, not even for an id without a string.
TEST(ErrorReporterTest, NothingIsRecordedBeforeWinMain) {
    EngineSetup engine("LogErrors=1\r\n");
    SetMainStartedForTesting(0);
    EXPECT_EQ(OhNoItsAnError(9999), 0);
    EXPECT_EQ(OhNoItsAnError(1066, "a.bmp"), 0);
    EXPECT_TRUE(engine.Backend().ShownBoxes().empty());
    EXPECT_EQ(engine.Program().Read("error.log"), "");
}

// The old log is written before ReadSettings runs, so the emptying at start can be seen. After
// that each message is one line without an id, even when its own text holds blank lines, as 1060's
// does.
TEST(ErrorReporterTest, TheLogStartsEmptyAtEveryStartAndTakesOneLineAMessage) {
    EngineSetup engine("LogErrors=1\r\nLogFile=logs\\run.log\r\n", false);
    engine.Program().Write("logs/run.log", "from the last run\n");
    ReadSettings();
    EXPECT_EQ(engine.Program().Read("logs/run.log"), "");
    OhNoItsAnError(1066, "a.bmp");
    OhNoItsAnError(1060, "b.bmp");
    EXPECT_EQ(engine.Program().Read("logs/run.log"),
              k1066 + "\nΔεν υπάρχουν αρκετές δυνατότητες να ανοίξει το αρχείο b.bmp\n\nΚλείστε κάποιες άλλες "
                      "εφαρμογές και ξαναδοκιμάστε.\n");
    EXPECT_TRUE(engine.Backend().ShownBoxes().empty());
}

// The messages are kept in code page 1253, and the log is expected to turn them back into UTF-8.
TEST(ErrorReporterTest, TheLogIsWrittenInUtf8ForTheHostToRead) {
    EngineSetup engine("LogErrors=1\r\n");
    // Every Greek letter of the code page, the accented and the final sigma
    // among them, and the bytes of the code page's punctuation.
    const std::string greek = "ΆΈΉΊΌΎΏΐΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΪΫάέήίΰαβγδεζηθικλμνξοπρςστυφχψωϊϋόύώ «€»…";
    const std::string bytes = platform::Utf8ToCp1253(greek);
    // A '?' would mean some character had no code-page byte, and the round trip would prove
    // nothing.
    ASSERT_EQ(bytes.find('?'), std::string::npos);
    EXPECT_EQ(LogErrorText(bytes.c_str()), 1);
    EXPECT_EQ(LogErrorText("plain ASCII stays as it is"), 1);
    EXPECT_EQ(engine.Program().Read("error.log"), greek + "\nplain ASCII stays as it is\n");
}

// In developer mode the log line carries the same "[id]: " prefix the boxes do.
TEST(ErrorReporterTest, DeveloperModeLogsTheId) {
    EngineSetup engine("LogErrors=1\r\nDeveloper=1\r\n");
    EXPECT_EQ(OhNoItsAnError(1066, "a.bmp"), 0);
    EXPECT_EQ(engine.Program().Read("error.log"), "[1066]: " + k1066 + "\n");
}

// With logging off and the main started, an id that has a string is neither shown nor written, and
// no log file is created.
TEST(ErrorReporterTest, WithoutLoggingAMessageIsDropped) {
    EngineSetup engine;
    EXPECT_EQ(OhNoItsAnError(1066, "a.bmp"), 0);
    EXPECT_TRUE(engine.Backend().ShownBoxes().empty());
    EXPECT_FALSE(engine.Program().Exists("error.log"));
}

// A missing string is always shown, and nothing is written to the log for it.
TEST(ErrorReporterTest, AnIdWithoutAStringIsShownEvenWithLoggingOn) {
    EngineSetup engine("LogErrors=1\r\n");
    engine.Backend().QueueMessageBoxAnswer(kAnswerOk);
    EXPECT_EQ(OhNoItsAnError(9999, "x"), kAnswerOk);
    EXPECT_EQ(engine.Backend().ShownBoxes().at(0).text, "Unable to load error message. (id = 9999)\n");
    EXPECT_EQ(engine.Program().Read("error.log"), ""); // shown, not logged
}

// Without logging, running out of memory frees the emergency reserve and shows message 1063.
TEST(ErrorReporterTest, OutOfMemoryFreesTheReserveAndTellsTheUserOnlyWithoutLogging) {
    {
        EngineSetup engine;
        ReserveEmergencyMemory();
        engine.Backend().QueueMessageBoxAnswer(kAnswerOk);
        EXPECT_EQ(OhNoItsAnError(1002), kAnswerOk);
        EXPECT_FALSE(HasEmergencyMemory());
        ASSERT_EQ(engine.Backend().ShownBoxes().size(), 1u);
        EXPECT_EQ(engine.Backend().ShownBoxes()[0].text.rfind("[1063]: Αυτή η λειτουργία απέτυχε", 0), 0u);
    }
    // With logging on, the same report keeps the reserve, shows nothing and only writes the log,
    // so the reserve is freed by hand at the end.
    EngineSetup engine("LogErrors=1\r\n");
    ReserveEmergencyMemory();
    EXPECT_EQ(OhNoItsAnError(1002), 0);
    EXPECT_TRUE(HasEmergencyMemory());
    EXPECT_TRUE(engine.Backend().ShownBoxes().empty());
    EXPECT_NE(engine.Program().Read("error.log").find("ανεπαρκή μνήμη"), std::string::npos);
    FreeEmergencyMemory();
}

// The handler runs while the first low-memory box is up; the nested OnLowMemory must return 0
// without a second box.
TEST(ErrorReporterTest, TheLowMemoryReportNeverStacks) {
    EngineSetup engine;
    int32_t inner = -1;
    engine.Backend().SetUnexpectedBoxHandler([&](const Box&) {
        inner = OnLowMemory(); // while the first box is up
        return kAnswerOk;
    });
    EXPECT_EQ(OnLowMemory(), kAnswerOk);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(engine.Backend().ShownBoxes().size(), 1u);
}

// A 3000-character file name overflows the message buffer, so the logged line is cut to
// kMessageBufferSize - 1 characters before its line break.
TEST(ErrorReporterTest, MessagesAreCutAtTheBuffer) {
    EngineSetup engine("LogErrors=1\r\n");
    const std::string longName(3000, 'n');
    OhNoItsAnError(1066, longName.c_str());
    const std::string log = engine.Program().Read("error.log");
    // 511 characters and the line break; the Greek ones take two bytes each
    EXPECT_EQ(Utf8Length(log), static_cast<long>(kMessageBufferSize - 1 + 1));
    EXPECT_EQ(log.back(), '\n');
    engine.Backend().QueueMessageBoxAnswer(kAnswerOk);
    // Without a file name the placeholder is filled with nothing, leaving "αρχείο ." in the text.
    ReportMessage(1066); // called without its file name
    EXPECT_EQ(engine.Backend().ShownBoxes()[0].text.rfind("[1066]: Δεν βρέθηκε το αρχείο .\n", 0), 0u);
}

// A box shown with logging on is written to the log too, with its id prefix.
TEST(ErrorReporterTest, AMessageShownIsAlsoLogged) {
    EngineSetup engine("LogErrors=1\r\n");
    engine.Backend().QueueMessageBoxAnswer(kAnswerYes);
    AskYesNo(1066, "a.bmp");
    EXPECT_EQ(engine.Program().Read("error.log"), "[1066]: " + k1066 + "\n");
}

// The log path is on a volume that cannot be opened, so emptying the log in ReadSettings shows one
// box, answered Ignore. After that, writes return 0 and show no further boxes.
TEST(ErrorReporterTest, ALogThatCannotBeOpenedLosesTheLineQuietly) {
    EngineSetup engine(std::string(EngineSetup::kDataPathLine) + "LogErrors=1\r\nLogFile=Q:\\nowhere\\error.log\r\n",
                       false);
    engine.MapDataVolume();
    engine.Backend().QueueMessageBoxAnswer(kAnswerIgnore); // emptying it at start asks about the path
    ReadSettings();
    EXPECT_EQ(engine.Backend().ShownBoxes().size(), 1u);
    EXPECT_EQ(LogErrorText("line"), 0);
    EXPECT_EQ(OhNoItsAnError(1066, "a.bmp"), 0);
    EXPECT_EQ(engine.Backend().ShownBoxes().size(), 1u);
}

// Code 0 in the id column means the file error code has no message, as for 100, 5, 0 and -1.
TEST(ErrorReporterTest, FileErrorCodesMapToMessages) {
    const struct {
        int32_t code;
        int32_t id;
    } cases[] = {{2, 1066}, {3, 1066}, {21, 1075}, {101, 1075}, {102, 1078}, {103, 1077},
                 {104, 1076}, {100, 0},    {5, 0},      {0, 0},      {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FileErrorMessageId(c.code), c.id) << c.code;
}

// Only 1087 asks Abort/Retry/Ignore; the others show an Ok box, and 2000 shows message 1090.
TEST(ErrorReporterTest, WaveProblemsChooseTheirMessage) {
    const struct {
        int32_t given;
        const char* prefix;
        Buttons buttons;
    } cases[] = {
        {1087, "[1087]: ", Buttons::AbortRetryIgnore},
        {1058, "[1058]: ", Buttons::Ok},
        {1088, "[1088]: ", Buttons::Ok},
        {1089, "[1089]: ", Buttons::Ok},
        {2000, "[1090]: ", Buttons::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EngineSetup engine;
        engine.Backend().QueueMessageBoxAnswer(kAnswerIgnore);
        EXPECT_EQ(ReportWaveProblem(c.given), kAnswerIgnore);
        const Box& box = engine.Backend().ShownBoxes().at(0);
        EXPECT_EQ(box.text.rfind(c.prefix, 0), 0u) << box.text;
        EXPECT_EQ(box.buttons, c.buttons);
    }
}

// String 2897 is absent, so nothing is shown; a present string is shown just as ReportMessage
// would show it.
TEST(ErrorReporterTest, ReportMessageIfPresentIsSilentWithoutItsString) {
    EngineSetup engine;
    ReportMessageIfPresent(2897, "sound", 3);
    EXPECT_TRUE(engine.Backend().ShownBoxes().empty());
    engine.Backend().QueueMessageBoxAnswer(kAnswerOk);
    ReportMessageIfPresent(1066, "a.bmp", 3);
    EXPECT_EQ(engine.Backend().ShownBoxes().at(0).text, "[1066]: " + k1066);
}

// This test uses the process-wide list without an EngineSetup. A 300-character text is kept as its
// first 255 characters, and clearing returns 1 and leaves no records.
TEST(ErrorReporterTest, TheErrorListEmpties) {
    GetErrorList().Append(new VZCErrorRecord(5, std::string(300, 'x').c_str()));
    EXPECT_EQ(std::string(GetErrorList().First()->Text()).size(), 255u);
    EXPECT_EQ(ClearErrorList(), 1);
    EXPECT_EQ(GetErrorList().Count(), 0);
}

} // namespace
