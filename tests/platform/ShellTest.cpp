#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShellTest, AnAddressNeverReachesTheBrowserAsAnOption) {
    platform::HeadlessBackend& backend = platform::ResetForTesting();
    TempFolder volume;
    platform::MapDriveForTesting('D', volume.Path(), DRIVE_CDROM, "VOLUME");
    volume.Write("-page.htm", "<p>");
    const struct {
        const char* address;
        std::string opened;
    } cases[] = {
        {"-P", "./-P"},
        {"--new-window=file:///etc/passwd", "./--new-window=file:///etc/passwd"},
        {"-", "./-"},
        {"http://example.org/-x", "http://example.org/-x"},
        {"atlas.htm", "atlas.htm"},
        {"D:\\-page.htm", volume.HostPath("-page.htm")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const auto started = reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, "open", "browser", c.address, nullptr,
                                                                      SW_SHOW));
        EXPECT_GT(started, 32);
        ASSERT_FALSE(backend.OpenedAddresses().empty());
        EXPECT_EQ(backend.OpenedAddresses().back().program, "browser");
        EXPECT_EQ(backend.OpenedAddresses().back().address, c.opened);
    }
}

} // namespace
