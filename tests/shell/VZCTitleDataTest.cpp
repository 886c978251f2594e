/*
 * Tests loading of the title file. The file holds a version record, a header of three big-endian
 * 32-bit offsets, a string pool, a directory of templates, the user state record, an offset table,
 * and a data area with the page records. TitleWriter builds most files, and one test writes the
 * bytes by hand to pin the layout. The fixture installs a title with a fresh user state, writes
 * the bytes to the program folder and calls LoadTitleData. A malformed part must fail with exactly
 * one OK box and leave nothing loaded. After a good load, the tests check record seeks, pooled
 * strings and interned strings.
 */
#include "shell/VZCTitleData.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "pages/VZCTemplateSet.h"
#include "quiz/VZCQuizRecord.h"
#include "shell/Settings.h"
#include "shell/VersionInfo.h"
#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/Demo.h"
#include "tools/titlekit/TitleWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using titlekit::TitleWriter;

// Big-endian 16-bit encoding: Be16(300) gives bytes 0x01 0x2C, and negatives keep their low 16
// bits, so Be16(-1) gives 0xFF 0xFF.
std::string Be16(int v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
// Two Be16 halves, high first; Be32(-1) gives four 0xFF bytes because the shift keeps the sign
// bits and the mask keeps 0xFFFF.
std::string Be32(int64_t v) { return Be16(static_cast<int>(v >> 16)) + Be16(static_cast<int>(v & 0xFFFF)); }

// A title of one template with one panel, start page 7 in record 1, and the
// strings "Title" and "" in the pool.
TitleWriter Small() {
    TitleWriter title;
    title.Header().firstTitle = title.AddString("Title");
    title.AddString("");
    titlekit::TemplateDefinition& page = title.AddTemplate();
    page.templateId = 3;
    page.panels.push_back({});
    title.AddStartPage(7);
    titlekit::PageRecord record;
    record.templateId = 3;
    // Only record 1 is set, so the offset table has two entries, and record 0 has none; the
    // hand-written file below encodes that as -1.
    title.SetRecord(1, titlekit::PageRecordBytes(record));
    return title;
}

// Overwrites the four bytes at the given position with the big-endian value, so the file's length
// is unchanged.
std::string Patched32(std::string bytes, size_t at, int64_t value) {
    bytes.replace(at, 4, Be32(value));
    return bytes;
}

class VZCTitleDataTest : public ::testing::Test {
protected:
    // The settings text goes to the engine setup; the log fixture passes its logging and developer
    // switches through here.
    explicit VZCTitleDataTest(const std::string& settings = "") : m_Engine(settings) {
        ResetVersionInfoForTesting();
        m_Title.SetPooledStrings(1);
        // The loader fills this user state from the file, as TheUserStateRecordIsRead checks.
        m_Title.SetUserState(new VZCUserState);
        // Free helpers used below, such as ReadPooledString and GetDrawMode, take no title
        // argument, so the title is registered here and cleared again in the destructor.
        SetTitle(&m_Title);
    }
    ~VZCTitleDataTest() override { SetTitle(nullptr); }

    VZCBool Open(const std::string& bytes) {
        // The loader reads vesk2.png from the program folder, which the error text reports as
        // C:\\vesk2.png.
        m_Engine.Program().Write("vesk2.png", bytes);
        return m_Title.LoadTitleData();
    }
    VZCTitleData& Data() { return m_Title.GetTitleData(); }
    // Opening fails with message 1134 in an OK box.
    void ExpectUnableToOpen(const std::string& bytes) {
        const size_t before = m_Engine.Backend().ShownBoxes().size();
        // One OK answer is queued for the single error box a failed open must raise.
        m_Engine.Backend().QueueMessageBoxAnswer(kAnswerOk);
        EXPECT_FALSE(Open(bytes));
        ASSERT_EQ(m_Engine.Backend().ShownBoxes().size(), before + 1);
        EXPECT_EQ(m_Engine.Backend().ShownBoxes().back().text,
                  "[1134]: Unable to open C:\\vesk2.png.\n'VZ Vovurodudu' will now terminate.");
        EXPECT_FALSE(Data().IsLoaded());
        EXPECT_EQ(m_Title.GetTemplateSet(), nullptr);
        EXPECT_EQ(Data().GetPoolCount(), 0);
    }

    EngineSetup m_Engine;
    VZCTitle m_Title;
};

class VZCTitleDataLogTest : public VZCTitleDataTest {
protected:
    VZCTitleDataLogTest() : VZCTitleDataTest("LogErrors=1\r\nDeveloper=1\r\n") {}
    std::string Log() const { return m_Engine.Program().Read("error.log"); }
};

TEST_F(VZCTitleDataTest, TheDemoTitleOpens) {
    ASSERT_TRUE(Open(titlekit::OnePageTitle().Build().bytes));
    VZCTemplateSet* set = m_Title.GetTemplateSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_PageWidth, 640);
    EXPECT_EQ(set->m_PageHeight, 480);
    ASSERT_NE(set->GetStartPage(), nullptr);
    const int32_t start = *set->GetStartPage();
    VZCTemplateDefinition* page = set->FindTemplate(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_PageType.Value(), 2);
    EXPECT_EQ(page->m_Panels.Count(), 1);
    EXPECT_STREQ(VZCString(m_Title.GetPooledString(0)).Text(), "Orvik demo");

    VZCBinaryStream* record = m_Title.SeekRecord(start);
    ASSERT_NE(record, nullptr);
    int16_t pageType = 0, templateId = 0;
    // ReadInt16BE's result is passed on as the stream for the second read: page type first, then
    // template id.
    ReadInt16BE(ReadInt16BE(*record, pageType), templateId);
    EXPECT_EQ(pageType, 2);
    EXPECT_EQ(templateId, 1);
    EXPECT_TRUE(m_Engine.Backend().ShownBoxes().empty());
}

TEST_F(VZCTitleDataTest, AFileWrittenByHandOpensAsTheWritersDoes) {
    // Each version field is a Be16 length followed by its characters; an empty field is just a
    // zero length.
    const std::string version =
        Be16(2) + "VZ" + Be16(2) + "20" + Be16(0) + Be16(0) + Be16(2) + "GR" + Be16(0) + Be16(0);
    // Pool: a count of 2, then each string as a Be16 length and its bytes; the second entry is
    // empty.
    const std::string pool = Be16(2) + Be16(5) + "Title" + Be16(0);
    std::string directory;
    directory += Be16(1) + Be16(640) + Be16(480) + Be16(0) + Be16(0);     // title texts and page size
    directory += std::string(3, '\0') + Be16(0);                           // colour, close flag
    directory += Be16(0) + Be16(0) + Be16(0) + Be16(0);                    // scripts, built-ins
    directory += Be16(255) + Be32(1) + Be32(7);                            // draw mode, start page 7
    directory += Be16(1);                                                  // one template:
    directory += Be16(2) + Be16(3) + Be16(0) + Be16(0) + Be16(0) + Be16(0); // type, id, no host, not centred, 0 x 0
    directory += Be16(0) + Be16(0) + Be16(0);                              // no position, caption kind, shadow
    directory += std::string(12, '\0');                                    // window options
    directory += Be16(0) + Be16(0) + Be16(0) + Be16(0) + Be16(0) + Be16(0); // placement .. centring rect
    directory += Be16(0) + Be16(0);                                        // related pages, printed panels
    directory += Be16(1) + Be16(2) + Be16(1) + Be16(0) + "\xff\xff\xff";   // one panel: Norm, id 1, white
    directory += Be16(0) + Be16(0) + Be16(0) + Be16(0) + Be16(0);          // size, position, slate
    directory += Be16(0) + Be16(0);                                        // the two event tables
    std::string userState = Be16(0) + Be16(0) + std::string(16 + 16 + 2, '\0'); // styles, formats, navigation
    userState += Be16(300) + std::string(3000, '\0') + Be16(0);                    // quiz bank and plan
    userState += std::string(10 + 2 + 6, '\0');                                    // lists, toggles, finals
    // Offset table: a count of 2, then record 0 at -1, meaning none, and record 1 at offset 0 from
    // the data area.
    const std::string table = Be32(2) + Be32(-1) + Be32(0);
    const std::string record = Be16(2) + Be16(3) + Be16(0) + Be16(0) + Be16(0) + Be16(0) + Be16(0) + Be16(0);
    // h is the header's end: the version record plus the three 4-byte offsets.
    const int64_t h = version.size() + 12;
    // c counts the pool, directory and user state after h, so the offset table starts at c.
    const int64_t c = h + pool.size() + directory.size() + userState.size();
    // a, the data area, begins right after the 12-byte table.
    const int64_t a = c + table.size();
    const std::string file =
        version + Be32(a) + Be32(pool.size()) + Be32(c) + pool + directory + userState + table + record;

    // The writer must emit exactly these bytes for Small, which ties the writer's layout to the
    // loader's.
    EXPECT_EQ(Small().Build().bytes, file);
    ASSERT_TRUE(Open(file));
    EXPECT_EQ(Data().GetPoolCount(), 2);
    EXPECT_STREQ(VZCString(m_Title.GetPooledString(0)).Text(), "Title");
    EXPECT_EQ(m_Title.GetPooledString(1).Length(), 0); // an empty text is a string too
    EXPECT_EQ(Data().GetRecordCount(), 2);
    EXPECT_EQ(m_Title.SeekRecord(0), nullptr); // -1: no record
    VZCBinaryStream* stream = m_Title.SeekRecord(1);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Tell(), 0); // relative to A: the first byte after the table
    EXPECT_EQ(stream->Remaining(), int64_t(record.size()));
    ASSERT_NE(m_Title.GetTemplateSet()->FindTemplate(3), nullptr);
    EXPECT_EQ(*m_Title.GetTemplateSet()->GetStartPage(), 7);
}

TEST_F(VZCTitleDataTest, TheTransparentIndexComesFromTheTemplates) {
    // Before any templates are loaded the draw mode reads 255, the same value Small writes unless
    // changed.
    EXPECT_EQ(GetDrawMode(), 255); // until templates are loaded
    TitleWriter title = Small();
    title.Header().drawMode = 7;
    ASSERT_TRUE(Open(title.Build().bytes));
    EXPECT_EQ(GetDrawMode(), 7);
}

TEST_F(VZCTitleDataTest, TheTemplateSetTakesTheDataPathAsItsRoot) {
    // The stored path ends in a backslash; the template set's root drops it.
    WriteDataPath("D:\\data\\");
    ASSERT_TRUE(Open(Small().Build().bytes));
    EXPECT_STREQ(m_Title.GetTemplateSet()->DataRoot().Text(), "D:\\data");
    WriteDataPath("E:\\");
    EXPECT_STREQ(m_Title.GetTemplateSet()->DataRoot().Text(), "E:");
    EXPECT_STREQ(GetContentPath()->Text(), "E:\\");
}

TEST_F(VZCTitleDataTest, PooledStringsCountFromOne) {
    ASSERT_TRUE(Open(Small().Build().bytes));
    // The indices are 1, 0, 2 and 3. With two pool entries, 1 and 2 are valid, 0 means no string,
    // and 3 is past the end.
    const std::string bytes = Be16(1) + Be16(0) + Be16(2) + Be16(3);
    VZCBinaryStream stream(bytes.data(), bytes.size());
    VZCString value = "stale";
    EXPECT_TRUE(ReadPooledString(stream, value));
    EXPECT_STREQ(value.Text(), "Title");
    EXPECT_TRUE(ReadPooledString(stream, value));
    EXPECT_STREQ(value.Text(), ""); // 0 is no string
    EXPECT_TRUE(ReadPooledString(stream, value));
    EXPECT_STREQ(value.Text(), ""); // the empty pool entry
    EXPECT_FALSE(ReadPooledString(stream, value)); // beyond the pool: the record fails
    EXPECT_STREQ(value.Text(), "");
}

TEST_F(VZCTitleDataTest, InternedStringsFollowThePool) {
    ASSERT_TRUE(Open(Small().Build().bytes));
    int32_t index = -1;
    // InternString returns a view of the stored text and writes its index through the pointer.
    const VZCStringView first = Data().InternString("Knee", &index);
    EXPECT_EQ(index, 2); // after the pool's two entries
    EXPECT_STREQ(VZCString(first).Text(), "Knee");
    EXPECT_STREQ(VZCString(m_Title.InternString("elbow")).Text(), "elbow");
    // Lookup ignores case, so "KNEE" finds the "Knee" added above.
    Data().InternString("KNEE", &index);
    EXPECT_EQ(index, 2); // found again, not added
    EXPECT_STREQ(VZCString(m_Title.GetPooledString(2)).Text(), "Knee");
    EXPECT_STREQ(VZCString(m_Title.GetPooledString(3)).Text(), "elbow");
    // Index 4 lies past the two pool strings and the two interned ones, so an empty string comes
    // back.
    EXPECT_EQ(m_Title.GetPooledString(4).Length(), 0);
}

TEST_F(VZCTitleDataTest, ABadHeaderOrPoolIsUnableToOpen) {
    const titlekit::TitleFile good = Small().Build();
    const size_t at = good.headerAt;
    // The header's three offsets sit at headerAt +0 for the data area, +4 for the pool size and +8
    // for the directory end; each case below moves one of them just past its limit.
    const int64_t a = good.dataArea, b = good.poolSize, c = good.directoryEnd, h = good.headerEnd;
    const int64_t size = good.bytes.size();
    std::string poolCount = good.bytes, poolEntry = good.bytes, negativeEntry = good.bytes;
    // The pool's first two bytes hold its count.
    poolCount.replace(h, 2, Be16(-1));
    poolEntry.replace(h + 2, 2, Be16(b)); // the first string runs past the pool
    negativeEntry.replace(h + 2, 2, Be16(-5));
    const struct {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"version record cut", good.bytes.substr(0, 5)},
        {"header cut", good.bytes.substr(0, at + 6)},
        {"data area beyond the file", Patched32(good.bytes, at, size + 1)},
        {"data area before the directory's end", Patched32(good.bytes, at, c - 1)},
        {"negative data area", Patched32(good.bytes, at, -1)},
        {"pool beyond the directory's end", Patched32(good.bytes, at + 4, c - h + 1)},
        {"pool without its count", Patched32(good.bytes, at + 4, 1)},
        {"negative pool", Patched32(good.bytes, at + 4, -2)},
        {"directory end before the pool's", Patched32(good.bytes, at + 8, h + b - 1)},
        {"directory end beyond the file", Patched32(good.bytes, at + 8, size + 1)},
        {"negative pool count", poolCount},
        {"string beyond the pool", poolEntry},
        {"negative string length", negativeEntry},
        {"file cut before the data area", good.bytes.substr(0, a - 1)},
        {"offset table count beyond its block", Patched32(good.bytes, c, 3)},
        {"offset table count negative", Patched32(good.bytes, c, -1)},
        {"offset block shorter than its count", Patched32(Patched32(good.bytes, at, c + 2), at + 8, c)},
    };
    // Each case is a good file with one field changed or the file cut. In the last case, moving
    // the data area to c + 2 leaves a 2-byte block, too short for a table whose count of 2 needs
    // 12 bytes.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.why);
        ExpectUnableToOpen(test.bytes);
    }
}

TEST_F(VZCTitleDataTest, ACutDirectoryOrUserStateIsUnableToOpen) {
    const struct {
        const char* why;
        std::string userState;
    } cases[] = {
        {"no user state", ""},
        {"cut in the quiz bank", Be16(0) + Be16(0) + std::string(34, '\0') + Be16(300) + std::string(100, '\0')},
        {"negative plan count",
         Be16(0) + Be16(0) + std::string(34, '\0') + Be16(0) + Be16(-1) + std::string(18, '\0')},
        {"style count beyond the record", Be16(40) + std::string(60, '\0')},
        {"navigation list naming a string beyond the pool",
         Be16(0) + Be16(0) + std::string(34, '\0') + Be16(0) + Be16(0) + Be16(1) + Be16(9) + std::string(10, '\0') +
             std::string(8 + 2 + 6, '\0')},
    };
    // The first two Be16 values are the style and format counts and the 34 zero bytes cover the
    // rest of that part; after them come the quiz bank size and the plan count, each of which can
    // overrun the record.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.why);
        TitleWriter title = Small();
        title.SetUserStateBytes(test.userState);
        ExpectUnableToOpen(title.Build().bytes);
    }
    // The whole record written by the writer, one byte short.
    TitleWriter title = Small();
    titlekit::ByteWriter record;
    // Serialising the writer's own record gives its full bytes; the record with its last byte
    // dropped must still fail.
    titlekit::WriteUserStateRecord(record, title.UserState());
    title.SetUserStateBytes(record.Data().substr(0, record.Size() - 1));
    ExpectUnableToOpen(title.Build().bytes);

    // A template whose ambient sound names a string the pool does not hold.
    TitleWriter badString = Small();
    // Index 40 is far past the two strings Small pools.
    badString.AddTemplate().ambientSound = 40;
    ExpectUnableToOpen(badString.Build().bytes);
}

TEST_F(VZCTitleDataTest, TheUserStateRecordIsRead) {
    TitleWriter title = Small();
    titlekit::UserStateRecord& state = title.UserState();
    state.navigationIds = {11, 12, 13, 14, 15, 16, 17, 18};
    state.navigationValues = {-1, 2, 3, 4};
    state.questions = {{1, 100, 200}, {0, 101, 201}};
    state.plan = {{1, 10, 20}};
    state.textStyles.push_back({});
    state.paragraphFormats.push_back({});
    state.navigationLists[4].push_back({1, 0, 0, 5, {6, 7}});
    state.toggles.push_back({3, 0, 9});
    state.finalValues = {7, 8, 9};
    ASSERT_TRUE(Open(title.Build().bytes));
    const VZCUserState* user = m_Title.GetUserState();
    EXPECT_EQ(user->m_NavigationIds[1], 12);
    EXPECT_EQ(user->m_NavigationValues[0], -1);
    EXPECT_EQ(user->m_FinalValues[2], 9);
    ASSERT_NE(user->GetQuizRecord(), nullptr);
    // The slot count is 300 with only two questions set, the same bank size the hand-written file
    // encodes as Be16(300).
    EXPECT_EQ(user->GetQuizRecord()->SlotCount(), 300);
    EXPECT_EQ(user->GetQuizRecord()->m_Slots[1].m_PageId, 101);
    EXPECT_EQ(user->GetQuizRecord()->PlanCount(), 1);
    EXPECT_EQ(user->GetQuizRecord()->m_Plan[0].m_Y, 20);
}

TEST_F(VZCTitleDataTest, ARefusedVersionShowsNoFurtherMessage) {
    TitleWriter title = Small();
    // Changing the country code from the one Small writes raises message 1251, and answering
    // Cancel refuses the file.
    title.Version().countryCode = "FR";
    m_Engine.Backend().QueueMessageBoxAnswer(kAnswerCancel);
    EXPECT_FALSE(Open(title.Build().bytes));
    ASSERT_EQ(m_Engine.Backend().ShownBoxes().size(), 1u);
    // rfind at position 0 checks that the text starts with the message number.
    EXPECT_EQ(m_Engine.Backend().ShownBoxes()[0].text.rfind("[1251]", 0), 0u);
    EXPECT_FALSE(Data().IsLoaded());
}

TEST_F(VZCTitleDataTest, AMissingFileIsUnableToOpen) {
    WriteDataPath("D:\\");
    m_Engine.MapDataVolume();
    // Any box raised along the way is answered Ignore, so the test checks only that the last one
    // reports the open failure.
    m_Engine.Backend().SetUnexpectedBoxHandler([](const auto&) { return kAnswerIgnore; });
    EXPECT_FALSE(m_Title.LoadTitleData());
    ASSERT_FALSE(m_Engine.Backend().ShownBoxes().empty());
    EXPECT_EQ(m_Engine.Backend().ShownBoxes().back().text.rfind("[1134]: Unable to open C:\\vesk2.png.", 0), 0u);
}

TEST_F(VZCTitleDataLogTest, RecordsOutsideTheTableOrTheDataAreaAreNone) {
    TitleWriter title = Small();
    // Record 3 holds two bytes, too short for the 32-bit read below, and setting it makes the
    // table four entries long.
    title.SetRecord(3, "xy");
    titlekit::TitleFile file = title.Build();
    // Record 2 has no record; point it past the data area's end.
    file.bytes = Patched32(file.bytes, file.directoryEnd + 4 + 2 * 4, 1000);
    ASSERT_TRUE(Open(file.bytes));
    EXPECT_EQ(Data().GetRecordCount(), 4);
    // -1 and 4 lie outside the four-entry table, and 1000 lies far outside it.
    for (int32_t n : {-1, 4, 1000})
        EXPECT_EQ(m_Title.SeekRecord(n), nullptr) << n;
    EXPECT_EQ(m_Title.SeekRecord(2), nullptr);
    // With logging on in this fixture, these seeks leave message 1003 in error.log.
    EXPECT_NE(Log().find("[1003]"), std::string::npos);

    // A record read past its end does not spoil the next seek.
    VZCBinaryStream* stream = m_Title.SeekRecord(3);
    ASSERT_NE(stream, nullptr);
    int32_t value = 0;
    // Reading four bytes from the two-byte record fails.
    EXPECT_FALSE(ReadInt32BE(*stream, value));
    // A fresh seek hands back a stream placed at the new record, even after the failed read.
    stream = m_Title.SeekRecord(1);
    ASSERT_NE(stream, nullptr);
    int16_t type = 0;
    EXPECT_TRUE(ReadInt16BE(*stream, type));
    EXPECT_EQ(type, 2);
}

TEST_F(VZCTitleDataTest, AFileCutInsideTheDataAreaOpensAndItsRecordsFailToRead) {
    const titlekit::TitleFile file = Small().Build();
    // Record 1 is the last thing in the file, so cutting 3 bytes shortens only it; the header
    // offsets still pass, and loading succeeds.
    ASSERT_TRUE(Open(file.bytes.substr(0, file.bytes.size() - 3)));
    VZCBinaryStream* stream = m_Title.SeekRecord(1);
    ASSERT_NE(stream, nullptr);
    char record[16];
    // 16 bytes exceed what is left of the record, so the read fails.
    EXPECT_FALSE(stream->ReadBytes(record, sizeof record));
}

TEST_F(VZCTitleDataTest, AnEmptyPoolNamesNoStrings) {
    TitleWriter title;
    // No AddString call and no SetRecord call, so both the pool and the offset table are empty.
    title.AddTemplate();
    title.AddStartPage(1);
    ASSERT_TRUE(Open(title.Build().bytes));
    EXPECT_EQ(Data().GetPoolCount(), 0);
    EXPECT_EQ(Data().GetRecordCount(), 0);
    EXPECT_EQ(m_Title.GetPooledString(0).Length(), 0);
    // Index 1 needs at least one pool entry, so reading it fails.
    const std::string index = Be16(1);
    VZCBinaryStream stream(index.data(), index.size());
    VZCString value;
    EXPECT_FALSE(ReadPooledString(stream, value));
}

} // namespace

namespace {

// The log fixture's switches make interning past the pool write message 1068 to error.log; the
// string is still stored, at index 2.
TEST_F(VZCTitleDataLogTest, InterningBesideThePoolIsNotedForDevelopers) {
    ASSERT_TRUE(Open(Small().Build().bytes));
    m_Title.InternString("Knee");
    EXPECT_NE(Log().find("[1068]: Temporary Error VZCTableString::add"), std::string::npos);
    EXPECT_STREQ(VZCString(m_Title.GetPooledString(2)).Text(), "Knee");
}

} // namespace
