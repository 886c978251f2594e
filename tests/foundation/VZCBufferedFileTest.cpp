/*
 * Tests VZCBufferedFile on drives mapped onto temporary folders: C is a fixed drive and E is a
 * CD-ROM drive, so a file on E behaves as one on a read-only disc. The tests cover how an
 * extension is applied to a name, how buffer sizes are clamped, and reads and writes of items
 * (item size times count) at positions. They also cover writes going straight through while a read
 * window is buffered, falling back to read-only, and turning Windows error numbers into file error
 * codes with MapFileError. Each test resets the platform first, so drive mappings from an earlier
 * test never carry over.
 */
#include "foundation/VZCBufferedFile.h"

#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class VZCBufferedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the mappings so that only this fixture's C and E drives exist
        // during the test.
        platform::ResetForTesting();
        platform::MapDriveForTesting('C', m_Program.Path(), DRIVE_FIXED);
        // E is a CD-ROM drive, so a file opened there for update falls back to "rb", and creating
        // a file there fails.
        platform::MapDriveForTesting('E', m_Disc.Path(), DRIVE_CDROM, "VEVUDODU");
    }
    TempFolder m_Program;
    TempFolder m_Disc;
};

TEST_F(VZCBufferedFileTest, TheExtensionReplacesTheNamesOwnOrIsAdded) {
    m_Program.MakeFolder("v1.2");
    // Each case gives a name, an extension and the name expected. The extension replaces whatever
    // follows the last dot of the final path part, and a dot in a folder name does not count.
    // Forward slashes separate parts too, a trailing dot is replaced, and a null extension leaves
    // the name unchanged.
    const struct {
        const char* name;
        const char* extension;
        const char* opened;
    } cases[] = {
        {"C:\\Coverage", "DBF", "C:\\Coverage.DBF"},
        {"C:\\visits.old", "DBF", "C:\\visits.DBF"},
        {"C:\\v1.2\\visits", "DBF", "C:\\v1.2\\visits.DBF"}, // the dot is the folder's
        {"C:/v1.2/visits", "DBF", "C:/v1.2/visits.DBF"},
        {"C:\\v1.2\\visits.", "FPT", "C:\\v1.2\\visits.FPT"},
        {"C:\\plain.txt", nullptr, "C:\\plain.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VZCBufferedFile file;
        EXPECT_EQ(file.Open(c.name, c.extension, VZCBufferedFile::kCreateMode, 0), 0);
        EXPECT_TRUE(file.IsOpen());
        EXPECT_EQ(file.GetName(), c.opened);
    }
    // The backslash and slash cases both opened the same file, v1.2/visits.DBF.
    EXPECT_TRUE(m_Program.Exists("v1.2/visits.DBF"));
    EXPECT_TRUE(m_Program.Exists("Coverage.DBF"));
}

TEST_F(VZCBufferedFileTest, BufferSizesAreHeldBetween4096And32768) {
    const struct {
        int32_t asked, given;
    } cases[] = {{0, 0}, {1, 4096}, {100, 4096}, {4096, 4096}, {4097, 4097}, {32767, 32767}, {32768, 32768}, {1000000, 32768}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        VZCBufferedFile file;
        ASSERT_EQ(file.Open("C:\\b", "DAT", VZCBufferedFile::kCreateMode, c.asked), 0);
        EXPECT_EQ(file.GetBufferSize(), c.given);
    }
}

TEST_F(VZCBufferedFileTest, ReadsAndWritesWholeItemsAtPositions) {
    VZCBufferedFile file;
    ASSERT_EQ(file.Open("C:\\items", "DAT", VZCBufferedFile::kCreateMode, 4096), 0);
    EXPECT_EQ(file.Reopen(VZCBufferedFile::kUpdateMode), 0);
    EXPECT_EQ(file.GetMode(), "rb+");
    EXPECT_EQ(file.GetBufferSize(), 4096);
    // Three items of 2 bytes are 6 bytes written at offset 4, so the length becomes 4 + 6 = 10,
    // and bytes 0 to 3 are zeros.
    EXPECT_EQ(file.WriteAt(4, "abcdef", 2, 3), 0);
    EXPECT_EQ(file.Flush(), 0);
    int64_t length = 0;
    EXPECT_EQ(file.GetLength(&length), 0);
    EXPECT_EQ(length, 10);
    char got[7] = {};
    // Two items of 2 bytes from offset 6 are bytes 6 to 9, which hold "cdef", since "abcdef" sits
    // at 4 to 9.
    EXPECT_EQ(file.ReadAt(6, got, 2, 2), 0);
    EXPECT_STREQ(got, "cdef");
    // A read past the end is the end of the file's code, and stays until the next success.
    EXPECT_EQ(file.ReadAt(8, got, 2, 2), FileErrors::kPastEnd);
    EXPECT_EQ(file.GetError(), FileErrors::kPastEnd);
    // A negative position is refused with its own code rather than kPastEnd.
    EXPECT_EQ(file.Seek(-1), FileErrors::kBeforeStart);
    // Truncating to 5 keeps the four zeros and the "a" at offset 4, as the check on the file's
    // contents after Close shows.
    EXPECT_EQ(file.SetLength(5), 0);
    EXPECT_EQ(file.GetLength(&length), 0);
    EXPECT_EQ(length, 5);
    EXPECT_EQ(file.Close(0), 0);
    EXPECT_EQ(m_Program.Read("items.DAT"), std::string("\0\0\0\0a", 5));
    // Closed: nothing changes and the code stays.
    EXPECT_EQ(file.Read(got, 1, 1), 0);
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(VZCBufferedFileTest, WritesReachTheFileAtOnceAndReadsSeeThem) {
    // The file starts as 10000 'a' bytes.
    m_Program.Write("t.DAT", std::string(10000, 'a'));
    VZCBufferedFile file;
    ASSERT_EQ(file.Open("C:\\t", "DAT", VZCBufferedFile::kUpdateMode, 4096), 0);
    char got[9] = {};
    EXPECT_EQ(file.ReadAt(100, got, 1, 8), 0); // the buffer now holds 100 to 4195
    EXPECT_EQ(file.WriteAt(104, "XYZ", 1, 3), 0);
    // The disk already shows the write while the buffer still covers offsets 100 to 4195.
    EXPECT_EQ(m_Program.Read("t.DAT").substr(100, 8), "aaaaXYZa"); // without a flush
    EXPECT_EQ(file.ReadAt(100, got, 1, 8), 0);
    EXPECT_STREQ(got, "aaaaXYZa");
    // Bytes 4194 to 4197 straddle the buffer's last byte, 4195.
    EXPECT_EQ(file.WriteAt(4194, "QRST", 1, 4), 0); // across the buffer's end
    char across[7] = {};
    EXPECT_EQ(file.ReadAt(4192, across, 1, 6), 0);
    EXPECT_STREQ(across, "aaQRST");
    // Writing at 10000 extends the file to 10003 bytes.
    EXPECT_EQ(file.WriteAt(10000, "END", 1, 3), 0); // past the end of the file
    char end[4] = {};
    // Bytes 9999 to 10001 are the last 'a' followed by "EN".
    EXPECT_EQ(file.ReadAt(9999, end, 1, 3), 0);
    EXPECT_STREQ(end, "aEN");
    // Bytes 10001 to 10003 would be needed, but the last byte is 10002.
    EXPECT_EQ(file.ReadAt(10001, end, 1, 3), FileErrors::kPastEnd);
    std::string large(6000, 0);
    // 6000 bytes is more than the 4096-byte buffer, and the read still sees both earlier writes.
    EXPECT_EQ(file.ReadAt(0, large.data(), 1, large.size()), 0); // larger than the buffer
    EXPECT_EQ(large.substr(104, 3), "XYZ");
    EXPECT_EQ(large.substr(4194, 4), "QRST");
}

TEST_F(VZCBufferedFileTest, AFileThatOnlyReadsOpensReadOnlyWithoutAnError) {
    m_Disc.Write("T.DBF", "table");
    VZCBufferedFile file;
    EXPECT_EQ(file.Open("E:\\t", "DBF", VZCBufferedFile::kUpdateMode, 0), 0);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.IsReadOnly(), 1);
    EXPECT_EQ(file.GetMode(), "rb");
    // A write to the read-only file fails with the code mapped from ERROR_INVALID_HANDLE.
    EXPECT_EQ(file.Write("x", 1, 1), MapFileError(ERROR_INVALID_HANDLE));
    // Asked to write again, it stays open as it was.
    EXPECT_EQ(file.Reopen(VZCBufferedFile::kUpdateMode), 119);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetMode(), "rb");
    char got[6] = {};
    EXPECT_EQ(file.ReadAt(0, got, 1, 5), 0);
    EXPECT_STREQ(got, "table");
    file.Close(0);
    EXPECT_EQ(m_Disc.Read("T.DBF"), "table");
}

TEST_F(VZCBufferedFileTest, FailuresAreMappedCodes) {
    VZCBufferedFile file;
    // By the mapping table, Windows error 2 gives 5 and error 3 gives 2.
    EXPECT_EQ(file.Open("C:\\missing", "DBF", VZCBufferedFile::kReadMode, 0), 5); // Windows error 2
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Open("Q:\\nowhere", "DBF", VZCBufferedFile::kUpdateMode, 0), 2); // no path: 3
    // 3 is not a mode, so the arguments are rejected before any file is touched.
    EXPECT_EQ(file.Open("C:\\x", "DBF", 3, 0), FileErrors::kBadArgument);
    EXPECT_EQ(file.Open("E:\\new", "DBF", VZCBufferedFile::kCreateMode, 0), 5); // a disc, and nothing to read
    // TryOpenFile answers 0 when the file is absent and 1 when it exists. The "HERE" and "dbf"
    // case shows that case in the name and extension does not matter.
    EXPECT_EQ(TryOpenFile("C:\\missing", "DBF"), 0);
    m_Program.Write("here.DBF", "x");
    EXPECT_EQ(TryOpenFile("C:\\HERE", "dbf"), 1);
    EXPECT_EQ(file.Open("C:\\here", "DBF", VZCBufferedFile::kUpdateMode, 0), 0);
    // Close(1) deletes the file as well as closing it.
    EXPECT_EQ(file.Close(1), 0);
    EXPECT_FALSE(m_Program.Exists("here.DBF"));
}

// Numbers outside the table, such as 0 and 9999, both map to 126.
TEST(MapFileErrorTest, WindowsErrorsMapToTheirCodes) {
    const struct {
        DWORD windows;
        FileErrorCode code;
    } cases[] = {{2, 5}, {5, 119}, {3, 2}, {21, 1}, {112, 41}, {32, 10}, {6, 33}, {38, 101}, {131, 102},
                 {1001, 127}, {0, 126}, {9999, 126}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows);
        EXPECT_EQ(MapFileError(c.windows), c.code);
    }
}

} // namespace
