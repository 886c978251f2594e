/*
 * Checks how the version record is read: seven strings, each stored as a 16-bit big-endian length
 * followed by its bytes. It checks that titlekit writes the same layout, and how
 * CheckVersionRecord compares a record's country and version codes against the running program. A
 * mismatch shows one box per answer, with RetryCancel buttons, or AbortRetryIgnore when
 * Developer=1. Retry shows the box again. The engine backend records every box shown and answers
 * from a queue. Version info is reset before and after each test.
 */
#include "shell/VZCVersionRecord.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCLanguage.h"
#include "platform/testing.h"
#include "platform/text/Cp1253.h"
#include "shell/VersionInfo.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/TitleWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Buttons = platform::MessageBoxButtons;

// Sets only the product, country and version codes; the other four strings stay default.
VZCVersionFileRecord Record(const char* country, const char* version, const char* product = "VZ") {
    VZCVersionFileRecord record;
    record.m_ProductCode = product;
    record.m_CountryCode = country;
    record.m_VersionCode = version;
    return record;
}

class VZCVersionRecordTest : public ::testing::Test {
protected:
    void SetUp() override { ResetVersionInfoForTesting(); }
    void TearDown() override { ResetVersionInfoForTesting(); }
};

TEST_F(VZCVersionRecordTest, ReadsTheSevenStringsInFileOrder) {
    // Written byte by byte: a 16-bit length and the bytes of each string.
    const uint8_t bytes[] = {0, 3, 'V', 'Z', 'X', 0, 2, '2', '0', 0, 1, 'c', 0, 0, 0, 2, 'G', 'R',
                             0, 1, 'f', 0, 2, 'g', 'h', 0x12, 0x34};
    // The strings take 5 + 4 + 3 + 2 + 4 + 3 + 4 = 25 bytes, leaving 0x12 0x34 unread.
    VZCBinaryStream stream(bytes, sizeof bytes);
    VZCVersionFileRecord record;
    EXPECT_TRUE(ReadVersionRecord(stream, record));
    EXPECT_STREQ(record.m_ProductCode.Text(), "VZX");
    EXPECT_STREQ(record.GetVersionCode().Text(), "20");
    EXPECT_STREQ(record.m_ThirdString.Text(), "c");
    EXPECT_STREQ(record.m_FourthString.Text(), "");
    EXPECT_STREQ(record.GetCountryCode().Text(), "GR");
    EXPECT_STREQ(record.m_SixthString.Text(), "f");
    EXPECT_STREQ(record.m_SeventhString.Text(), "gh");
    EXPECT_EQ(stream.Tell(), 25); // the data file's header follows

    // The writer lays it out the same way.
    const titlekit::VersionRecord written{"VZX", "20", "c", "", "GR", "f", "gh"};
    titlekit::ByteWriter out;
    titlekit::WriteVersionRecord(out, written);
    // The writer's output equals the first 25 bytes, without the two trailing ones.
    EXPECT_EQ(out.Data(), std::string(reinterpret_cast<const char*>(bytes), 25));

    VZCBinaryStream cut(bytes, 10);
    // Ten bytes cover the first two strings (9 bytes) and only half of the third string's length,
    // so the read fails.
    EXPECT_FALSE(ReadVersionRecord(cut, record));
}

TEST_F(VZCVersionRecordTest, MatchingCodesOpenWithoutAQuestion) {
    EngineSetup engine;
    // Country codes compare without regard to case; the product code is not compared.
    for (const char* country : {"GR", "gr", "Gr"})
        EXPECT_TRUE(CheckVersionRecord(Record(country, "20", "other")));
    EXPECT_TRUE(engine.Backend().ShownBoxes().empty());
}

TEST_F(VZCVersionRecordTest, AMismatchAsksTheUserOnce) {
    const struct {
        const char* country;
        const char* version;
        int32_t id;
        std::string text;
    } cases[] = {
        {"FR", "20", 1251, "Ο Κωδικός Χώρας για το πρόγραμμα είναι GR.\\ nΤο CD στον οδηγό είναι για FR."},
        {"GR", "21", 1266, "Ο αριθμός έκδοσης του προϊόντος είναι 2.0.\nΤο CD στον οδηγό είναι για 2.1."},
        // Three characters differ from two even when the first two agree.
        {"GR", "201", 1266, "Ο αριθμός έκδοσης του προϊόντος είναι 2.0.\nΤο CD στον οδηγό είναι για 2.0."},
        {"GR", "2", 1266, "Ο αριθμός έκδοσης του προϊόντος είναι 2.0.\nΤο CD στον οδηγό είναι για 2.."},
        // Only one mismatch per comparison: the country's.
        {"FR", "21", 1251, "Ο Κωδικός Χώρας για το πρόγραμμα είναι GR.\\ nΤο CD στον οδηγό είναι για FR."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " " + c.version);
        EngineSetup engine;
        // A single Cancel answer ends the check after one box.
        engine.Backend().QueueMessageBoxAnswer(kAnswerCancel);
        EXPECT_FALSE(CheckVersionRecord(Record(c.country, c.version)));
        ASSERT_EQ(engine.Backend().ShownBoxes().size(), 1u);
        const auto& box = engine.Backend().ShownBoxes()[0];
        EXPECT_EQ(box.buttons, Buttons::RetryCancel);
        std::string expected = "[";
        expected += std::to_string(c.id);
        expected += "]: ";
        expected += c.text;
        // The rfind at position 0 tests for a prefix, so text after the expected message is
        // allowed.
        EXPECT_EQ(box.text.rfind(expected, 0), 0u) << box.text;
    }
}

TEST_F(VZCVersionRecordTest, RetryAsksAgainAndDevelopersMayIgnore) {
    {
        EngineSetup engine;
        // Two Retry answers redisplay the same box, and the third answer, Cancel, ends the check
        // after three boxes.
        engine.Backend().QueueMessageBoxAnswer(kAnswerRetry);
        engine.Backend().QueueMessageBoxAnswer(kAnswerRetry);
        engine.Backend().QueueMessageBoxAnswer(kAnswerCancel);
        EXPECT_FALSE(CheckVersionRecord(Record("GR", "21")));
        ASSERT_EQ(engine.Backend().ShownBoxes().size(), 3u);
        EXPECT_EQ(engine.Backend().ShownBoxes()[2].text, engine.Backend().ShownBoxes()[0].text);
    }
    {
        // The extra settings line turns on the developer box, in which Ignore accepts the mismatch
        // and the check returns true.
        EngineSetup engine("Developer=1\r\n");
        engine.Backend().QueueMessageBoxAnswer(kAnswerIgnore);
        EXPECT_TRUE(CheckVersionRecord(Record("GR", "21")));
        ASSERT_EQ(engine.Backend().ShownBoxes().size(), 1u);
        EXPECT_EQ(engine.Backend().ShownBoxes()[0].buttons, Buttons::AbortRetryIgnore);
        EXPECT_EQ(engine.Backend().ShownBoxes()[0].text.rfind("[1267]: The version number of this product is 2.0.", 0),
                  0u);
    }
}

TEST_F(VZCVersionRecordTest, ALanguageWithoutCountryCodeMatchesNoFile) {
    EngineSetup engine;
    // The language has an empty country code, so the message names an empty code and even GR does
    // not match.
    SetUpLanguage(1234, "");
    engine.Backend().QueueMessageBoxAnswer(kAnswerCancel);
    EXPECT_FALSE(CheckVersionRecord(Record("GR", "20")));
    ASSERT_EQ(engine.Backend().ShownBoxes().size(), 1u);
    EXPECT_EQ(engine.Backend().ShownBoxes()[0].text.rfind("[1251]: Ο Κωδικός Χώρας για το πρόγραμμα είναι .", 0), 0u);
    SetUpLanguage(1032, "");
}

} // namespace
