// The online service's link files: the address after the first "URL=", cut
// at its end marks and at its cap, and the file read only up to its buffer.
#include "script/actions/OnlineLinkFile.h"

#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OnlineLinkFileTest, TheAddressFollowsTheFirstUrlKeyUpToItsEnd) {
    const std::string longest(kOnlineLinkMaxAddress, 'a');
    const struct {
        const char* why;
        std::string bytes;
        std::string address;
    } cases[] = {
        {"a shortcut file", "[InternetShortcut]\r\nURL=http://x.org/a\r\nModified=0\r\n", "http://x.org/a"},
        {"the key in any case", "url=http://x.org/b", "http://x.org/b"},
        {"the first key wins", "URL=one\nURL=two\n", "one"},
        {"a quotation mark ends it", "URL=\"http://q\"", ""},
        {"a blank ends it", "URL=http://a b", "http://a"},
        {"a semicolon ends it", "URL=http://a;b", "http://a"},
        {"a zero byte ends it", std::string("URL=ab\0cd", 9), "ab"},
        {"no key", "[InternetShortcut]\r\nAddress=x\r\n", ""},
        {"the key at the very end", "URL=", ""},
        {"the key cut", "UR", ""},
        {"an address at the cap", "URL=" + longest, longest},
        {"a longer address is capped", "URL=" + longest + "bcd", longest},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseOnlineLink(c.bytes), c.address) << c.why;
}

TEST(OnlineLinkFileTest, OnlyTheFilesFirstBufferIsRead) {
    EngineSetup engine;
    // A key beyond the buffer is not seen; one inside it is.
    engine.Program().Write("far.url", std::string(kOnlineLinkMaxFile, ' ') + "URL=http://far\r\n");
    engine.Program().Write("near.url", std::string(kOnlineLinkMaxFile - 20, ' ') + "URL=http://near/and/more\r\n");
    VZCString address = "before";
    EXPECT_EQ(ReadOnlineLinkFile("C:\\far.url", address), 1);
    EXPECT_STREQ(address.Text(), "");
    EXPECT_EQ(ReadOnlineLinkFile("C:\\near.url", address), 1);
    EXPECT_STREQ(address.Text(), "http://near/and/"); // cut where the buffer ends
    EXPECT_EQ(ReadOnlineLinkFile("C:\\none.url", address), 0);
    EXPECT_STREQ(address.Text(), "");
    EXPECT_EQ(ReadOnlineLinkFile(nullptr, address), 0);
}

} // namespace
