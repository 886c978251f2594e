// The demo title's data file cut short at each of its parts, started as the
// program starts: the title does not open, the user is told why by a message
// with its id, and the program ends with a status that is not 0.
#include "platform/win.h"
#include "shell/RunLoop.h"
#include "shell/VersionInfo.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/Demo.h"
#include "tools/titlekit/TitleWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Box = platform::HeadlessBackend::ShownBox;

int32_t Be32(const std::string& bytes, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 |
                                static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
                                static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 |
                                static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])));
}

struct Cut {
    std::string why;
    size_t length;
};

// Where the file is cut: inside each part, and the start page's record.
std::vector<Cut> Cuts(const titlekit::TitleFile& file) {
    const std::string& bytes = file.bytes;
    const size_t size = bytes.size();
    // The start page's record: its offset in the record table (relative to
    // the data area) up to the next record's, or the end of the file.
    const int32_t startPage = titlekit::DemoPages::Cover;
    const int32_t count = Be32(bytes, static_cast<size_t>(file.directoryEnd));
    const int32_t startAt = Be32(bytes, static_cast<size_t>(file.directoryEnd) + 4 + 4 * static_cast<size_t>(startPage));
    size_t startEnd = size;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t at = Be32(bytes, static_cast<size_t>(file.directoryEnd) + 4 + 4 * static_cast<size_t>(i));
        if (at > startAt && static_cast<size_t>(file.dataArea + at) < startEnd)
            startEnd = static_cast<size_t>(file.dataArea + at);
    }
    const size_t start = static_cast<size_t>(file.dataArea + startAt);
    return {
        {"empty", 0},
        {"inside the version record", static_cast<size_t>(file.headerAt) - 2},
        {"inside the three offsets", static_cast<size_t>(file.headerAt) + 6},
        {"inside the string pool", static_cast<size_t>(file.headerEnd + file.poolSize / 2)},
        {"inside the template set", static_cast<size_t>(file.headerEnd + file.poolSize) + 10},
        {"inside the user state", static_cast<size_t>(file.userStateAt) + 3},
        {"inside the record table", static_cast<size_t>(file.directoryEnd) + 6},
        {"at the data area", static_cast<size_t>(file.dataArea)},
        {"inside the start page's record", start + 5},
        {"the start page's record one byte short", startEnd - 1},
        {"one byte short", size - 1},
    };
}


// Starts the program on the title data file of these bytes and ends the
// process: 0 when the start failed with a status that is not 0 after a
// message by id, else 1. Boxes are printed on standard error.
[[noreturn]] void StartAndEnd(const std::string& bytes) {
    EngineSetup engine("", false);
    ResetVersionInfoForTesting();
    if (!engine.InstallDemo(ORVIK_GFXLIB))
        _exit(101);
    engine.Program().Write("vesk2.png", bytes);
    const std::string runtime = engine.Config().HostPath("run");
    std::filesystem::create_directories(runtime);
    setenv("ORVIK_RUNTIME_DIR", runtime.c_str(), 1);
    bool told = false;
    engine.Backend().SetUnexpectedBoxHandler([&](const Box& box) {
        // A message by id begins with its id in brackets.
        told = told || box.text.rfind("[", 0) == 0;
        std::fprintf(stderr, "box: %s\n", box.text.c_str());
        switch (box.buttons) {
        case platform::MessageBoxButtons::RetryCancel: return IDCANCEL;
        case platform::MessageBoxButtons::AbortRetryIgnore: return IDIGNORE;
        case platform::MessageBoxButtons::YesNo: return IDNO;
        case platform::MessageBoxButtons::Ok: break;
        }
        return IDOK;
    });
    char commandLine[] = "";
    const int status = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, 1);
    std::fprintf(stderr, "status %d, %s\n", status, told ? "told" : "not told");
    _exit(status != 0 && told ? 0 : 1);
}

TEST(CutTitleFileTest, EveryCutEndsTheStartWithAMessageAndAStatus) {
    const titlekit::TitleFile whole = titlekit::DemoTitle().Build();
    for (const Cut& cut : Cuts(whole)) {
        SCOPED_TRACE(cut.why);
        ASSERT_LT(cut.length, whole.bytes.size());
        EXPECT_EXIT(StartAndEnd(whole.bytes.substr(0, cut.length)), ::testing::ExitedWithCode(0),
                    "status [1-9][0-9]*, told");
    }
}

} // namespace
