// Every message id the engine's sources pass to the error reporter has its
// string among the program's resources.
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace {

TEST(MessageIdsTest, EveryReportedIdHasItsString) {
    // The sources are searched from the parent of the parent of ORVIK_TEST_DATA.
    const std::filesystem::path root = std::filesystem::path(ORVIK_TEST_DATA).parent_path().parent_path();
    // Only calls whose first argument is a literal decimal number match, so ids passed as named
    // constants or expressions are not checked.
    const std::regex call(R"((OhNoItsAnError|ReportMessage|AskYesNo|AskRetryCancel|AskAbortRetryIgnore)\(\s*(\d+))");
    std::set<uint32_t> ids;
    for (const char* folder : {"foundation", "shell", "graphics", "pages", "script", "objects", "media", "quiz"}) {
        // Folders that do not exist are skipped, so a partial tree still runs.
        if (!std::filesystem::exists(root / folder))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
                continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) {
                const uint32_t id = static_cast<uint32_t>(std::stoul((*m)[2].str()));
                ids.insert(id);
                EXPECT_NE(platform::FindResourceString(platform::ProgramResources(), id), nullptr)
                    << entry.path().filename() << " reports " << id << ", which has no string";
            }
        }
    }
    // If the root were wrong the scan would find nothing and the test would pass empty; this check
    // makes that case fail instead.
    EXPECT_GT(ids.size(), 5u); // the scan found the reporter's callers
}

} // namespace
