/*
 * Checks that the headless platform's shell calls hand addresses to host programs in a form they
 * read as intended. The first test opens addresses with ShellExecuteA and reads back what the
 * backend recorded: an address that starts with a dash gets "./" in front, web addresses and bare
 * names pass through unchanged, and mapped-drive paths become host paths. The second test takes
 * GetHostAddressA through its ask-the-size-then-fill protocol with Code Page 1253 text. It covers
 * drive lookup in any case, pass-through of anything that cannot be resolved, and a file URL when
 * a host folder's name has no form in the code page.
 */
#include "platform/testing.h"
#include "platform/text/Cp1253.h"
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
        // ShellExecuteA returns an HINSTANCE that carries a status; values above 32 mean success,
        // so it is turned into an integer to compare.
        const auto started = reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, "open", "browser", c.address, nullptr,
                                                                      SW_SHOW));
        EXPECT_GT(started, 32);
        // ASSERT rather than EXPECT, because calling back() on an empty list would be undefined.
        ASSERT_FALSE(backend.OpenedAddresses().empty());
        EXPECT_EQ(backend.OpenedAddresses().back().program, "browser");
        EXPECT_EQ(backend.OpenedAddresses().back().address, c.opened);
    }
}

TEST(ShellTest, AnAddressToPasteIsWhatTheHostsProgramsOpen) {
    platform::ResetForTesting();
    TempFolder volume;
    platform::MapDriveForTesting('D', volume.Path(), DRIVE_CDROM, "VOLUME");
    volume.Write("atlas.htm", "<p>");
    volume.Write("καρδιά.htm", "<p>");
    // A folder the code page cannot name: the page goes as its file URL.
    const std::string far = volume.MakeFolder("日 x");
    // Mapping E: onto a folder whose name Code Page 1253 cannot spell forces the file URL case at
    // the end of the table.
    platform::MapDriveForTesting('E', far, DRIVE_FIXED, "FAR");
    volume.Write("日 x/lungs.htm", "<p>");
    const struct {
        const char* why;
        std::string address; // UTF-8
        std::string pasted;  // UTF-8
    } cases[] = {
        {"a page of the disc", "D:\\atlas.htm", volume.HostPath("atlas.htm")},
        {"its name in another case", "d:\\ATLAS.HTM", volume.HostPath("atlas.htm")},
        {"a Greek name", "D:\\ΚΑΡΔΙΆ.htm", volume.HostPath("καρδιά.htm")},
        {"a page that is not there", "D:\\missing.htm", "D:\\missing.htm"},
        {"a drive that is not mapped", "Q:\\atlas.htm", "Q:\\atlas.htm"},
        {"a web address", "http://example.org/a b?c=δ", "http://example.org/a b?c=δ"},
        {"a name alone", "atlas.htm", "atlas.htm"},
        {"nothing", "", ""},
        {"a path the code page cannot hold", "E:\\lungs.htm",
         "file://" + volume.Path() + "/%E6%97%A5%20x/lungs.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // GetHostAddressA is an ANSI call, so each address goes in as Code Page 1253 and the
        // result is turned back into UTF-8 to compare; "ΚΑΡΔΙΆ" finding "καρδιά" shows the name
        // match folds Greek case too.
        const std::string address = platform::Utf8ToCp1253(c.address);
        // A null buffer of size zero asks only for the size needed, the terminating null included;
        // even the empty address needs 1.
        const DWORD needed = GetHostAddressA(address.c_str(), nullptr, 0);
        ASSERT_GT(needed, 0u);
        // Filled with 'x' so that any write by the short call below would show.
        std::string buffer(needed, 'x');
        // One byte short: the size asked for again, the buffer untouched.
        EXPECT_EQ(GetHostAddressA(address.c_str(), buffer.data(), needed - 1), needed);
        EXPECT_EQ(buffer, std::string(needed, 'x'));
        // With room enough the result is the length written without its terminator: for "" that is
        // 1 - 1 = 0.
        EXPECT_EQ(GetHostAddressA(address.c_str(), buffer.data(), needed), needed - 1);
        EXPECT_EQ(platform::Cp1253ToUtf8(buffer.c_str()), c.pasted);
    }
    // A null address gives 0, which the loop's ASSERT_GT rules out for every real address,
    // including the empty one.
    EXPECT_EQ(GetHostAddressA(nullptr, nullptr, 0), 0u);
}

} // namespace
