/*
 * Tests the file calls against host folders mapped to drive letters. Each test resets the platform
 * and maps D: to a temporary folder holding the ten-byte Art/Pic.BMP and an empty folder. Names
 * resolve without regard to case and with either separator. Failures come back as the platform's
 * numeric codes in both OFSTRUCT and GetLastError. Further tests cover reading and seeking,
 * wildcard searches, links leading off the mapped folder, free space, drives read from a
 * configuration file, and writes redirected when the program folder is read-only. MulDiv and the
 * kernel export lookup are tested here too.
 */
#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetForTesting();
        // DRIVE_FIXED is what makes OpenFile report a fixed disk in fFixedDisk; "DATA" is the
        // volume label.
        platform::MapDriveForTesting('D', m_Data.Path(), DRIVE_FIXED, "DATA");
        // The host name has mixed case, so lookups written in other cases only succeed if case is
        // ignored.
        m_Data.Write("Art/Pic.BMP", "0123456789");
        m_Data.MakeFolder("empty");
    }

    // Opens, answering the handle and leaving the error code in m_Of.
    HFILE Open(const char* name, UINT style = OF_READ) { return OpenFile(name, &m_Of, style); }

    TempFolder m_Data;
    OFSTRUCT m_Of{};
};

TEST_F(FilesTest, OpenFileAnswersThePlatformsErrorCodes) {
    TempFolder cd;
    // Mapping a CD-ROM drive to a folder that does not exist gives error 21 on any name on that
    // drive.
    platform::MapDriveForTesting('E', cd.Path() + "/not-mounted", DRIVE_CDROM, "VEVUDODU");
    // Three characters of prefix plus 130 letters make 133, more than OFSTRUCT's 128-byte path
    // field holds, so the name fails with 206.
    const std::string tooLong = "D:\\" + std::string(130, 'a');
    const struct {
        const char* name;
        WORD code;
    } cases[] = {
        {"D:\\art\\nothing.bmp", 2},   // the folder is there, the file is not
        {"D:\\nowhere\\pic.bmp", 3},   // the folder is not
        {"D:\\art\\pic.bmp\\x", 3},    // a file used as a folder
        {"Q:\\pic.bmp", 3},            // a letter with no drive behind it
        {"E:\\pic.bmp", 21},           // a CD-ROM drive without its disc
        {"D:\\art", 5},                // a folder
        {tooLong.c_str(), 206},
        {"", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Open(c.name), HFILE_ERROR);
        EXPECT_EQ(m_Of.nErrCode, c.code);
        EXPECT_EQ(GetLastError(), c.code);
    }
}

TEST_F(FilesTest, NamesIgnoreCaseAndTakeEitherSeparator) {
    // ".." from the empty folder returns to the drive root and "." stays put, so the last name
    // reaches the same file.
    for (const char* name : {"D:\\art\\pic.bmp", "d:\\ART\\PIC.bmp", "D:/Art/Pic.BMP", "D:\\empty\\..\\art\\.\\pic.bmp"}) {
        SCOPED_TRACE(name);
        const HFILE f = Open(name);
        ASSERT_NE(f, HFILE_ERROR);
        EXPECT_EQ(m_Of.nErrCode, 0);
        // An HFILE goes through intptr_t to become the HANDLE that GetFileSize takes.
        EXPECT_EQ(GetFileSize(reinterpret_cast<HANDLE>(static_cast<intptr_t>(f)), nullptr), 10u);
        EXPECT_EQ(_lclose(f), 0);
    }
    Open("d:\\ART\\PIC.bmp");
    // szPathName keeps the case it was given and only upper-cases the drive letter:
    // "d:\ART\PIC.bmp" becomes "D:\ART\PIC.bmp".
    EXPECT_STREQ(m_Of.szPathName, "D:\\ART\\PIC.bmp");
    EXPECT_EQ(m_Of.fFixedDisk, 1);
}

TEST_F(FilesTest, RelativeNamesStartAtTheProgramsFolder) {
    TempFolder program;
    program.Write("error.log", "x");
    platform::MapDriveForTesting('C', program.Path(), DRIVE_FIXED);
    // A bare name, a root-relative name, a drive-relative name and a full name all reach the same
    // file on C:, the drive holding the program.
    for (const char* name : {"error.log", "\\error.log", "C:error.log", "c:\\ERROR.LOG"}) {
        SCOPED_TRACE(name);
        // OF_EXIST answers a non-negative value on success and does not leave a handle open.
        EXPECT_GE(Open(name, OF_EXIST), 0);
    }
}

TEST_F(FilesTest, ExistTestsWithoutKeepingAFileOpen) {
    EXPECT_GE(Open("D:\\art\\pic.bmp", OF_EXIST), 0);
    EXPECT_EQ(Open("D:\\art\\none.bmp", OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(m_Of.nErrCode, 2);
    EXPECT_EQ(Open("D:\\art", OF_EXIST), HFILE_ERROR); // a folder is not a file
}

TEST_F(FilesTest, CreateMakesAnEmptyFileOrEmptiesOne) {
    const HFILE made = Open("D:\\art\\new.txt", OF_CREATE);
    ASSERT_NE(made, HFILE_ERROR);
    _lclose(made);
    EXPECT_TRUE(m_Data.Exists("Art/new.txt"));
    // OF_CREATE on an existing file cuts it to zero bytes.
    const HFILE emptied = Open("D:\\art\\pic.bmp", OF_CREATE);
    ASSERT_NE(emptied, HFILE_ERROR);
    _lclose(emptied);
    EXPECT_EQ(m_Data.Read("Art/Pic.BMP"), "");
}

TEST_F(FilesTest, ReadsStopAtTheEndAndSeeksFromEachOrigin) {
    const HFILE f = Open("D:\\art\\pic.bmp");
    ASSERT_NE(f, HFILE_ERROR);
    char buffer[16] = {};
    EXPECT_EQ(_lread(f, buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // A request for 16 bytes gets only the 6 left after the first 4.
    EXPECT_EQ(_hread(f, buffer, 16), 6);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(_lread(f, buffer, 4), 0u); // at the end
    // Origins 0, 1 and 2 count from the start, the current position and the end: 2, then 2 + 3 =
    // 5, then 10 - 1 = 9.
    EXPECT_EQ(_llseek(f, 2, 0), 2);
    EXPECT_EQ(_llseek(f, 3, 1), 5);
    EXPECT_EQ(_llseek(f, -1, 2), 9);
    EXPECT_EQ(_hread(f, buffer, 1), 1);
    EXPECT_EQ(buffer[0], '9');
    // From 10, moving by -20 would land at -10, before the start, so the seek fails.
    EXPECT_EQ(_llseek(f, -20, 1), HFILE_ERROR);
    EXPECT_EQ(_llseek(f, 0, 1), 10); // a failed seek leaves the position
    // Origin 7 is none of the three, so the seek fails.
    EXPECT_EQ(_llseek(f, 0, 7), HFILE_ERROR);
    EXPECT_EQ(_lclose(f), 0);
}

TEST_F(FilesTest, AClosedOrUnknownHandleFails) {
    const HFILE f = Open("D:\\art\\pic.bmp");
    _lclose(f);
    char buffer[4];
    // A closed handle, one never given out and HFILE_ERROR itself all fail the same way with
    // ERROR_INVALID_HANDLE.
    for (HFILE bad : {f, HFILE(12345), HFILE_ERROR}) {
        EXPECT_EQ(_lread(bad, buffer, 4), static_cast<UINT>(HFILE_ERROR));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(_llseek(bad, 0, 0), HFILE_ERROR);
        EXPECT_EQ(_lclose(bad), HFILE_ERROR);
        EXPECT_EQ(GetFileSize(reinterpret_cast<HANDLE>(static_cast<intptr_t>(bad)), nullptr), INVALID_FILE_SIZE);
    }
}

TEST_F(FilesTest, ErrorModeAnswersThePreviousMode) {
    // After the reset the mode is 0; each call answers the mode it replaces.
    EXPECT_EQ(SetErrorMode(SEM_FAILCRITICALERRORS), 0u);
    EXPECT_EQ(SetErrorMode(0), static_cast<UINT>(SEM_FAILCRITICALERRORS));
}

TEST_F(FilesTest, TheProgramFileIsOnC) {
    char name[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, name, sizeof name);
    ASSERT_GT(n, 3u);
    EXPECT_EQ(std::string(name, 3), "C:\\");
    // The program file lies directly in the root of C:, with no folder between.
    EXPECT_EQ(std::strchr(name + 3, '\\'), nullptr);
    char small[4];
    // A 4-byte buffer gets three characters plus the terminator, and the answer equals the buffer
    // size, 4, which marks the name as cut.
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 4u); // cut, and says so
    EXPECT_STREQ(small, "C:\\");
}

TEST_F(FilesTest, RuntimeFilesGoThroughTheDriveMap) {
    // OpenRuntimeFile resolves a drive path through the map and opens a host FILE* with a C mode
    // string; "at" appends in text mode.
    FILE* out = OpenRuntimeFile("d:\\ART\\log.txt", "at");
    ASSERT_NE(out, nullptr);
    std::fputs("one\n", out);
    std::fclose(out);
    EXPECT_EQ(m_Data.Read("Art/log.txt"), "one\n");
    FILE* in = OpenRuntimeFile("D:\\Art\\PIC.bmp", "rb");
    ASSERT_NE(in, nullptr);
    char buffer[4] = {};
    EXPECT_EQ(std::fread(buffer, 1, 3, in), 3u);
    std::fclose(in);
    // It fails when the folder is missing or the drive letter has nothing mapped.
    EXPECT_EQ(OpenRuntimeFile("D:\\nowhere\\log.txt", "a"), nullptr);
    EXPECT_EQ(OpenRuntimeFile("Q:\\log.txt", "r"), nullptr);
}

// Collects every name a search finds, in the order found. When _findfirst answers -1 nothing
// matched and there is no handle to close.
std::vector<std::string> FindAll(const char* pattern) {
    std::vector<std::string> names;
    _finddata_t data{};
    const intptr_t search = _findfirst(pattern, &data);
    if (search == -1)
        return names;
    do
        names.push_back(data.name);
    while (_findnext(search, &data) == 0);
    // Closing a live search handle must answer 0.
    EXPECT_EQ(_findclose(search), 0);
    return names;
}

TEST_F(FilesTest, FolderSearchesMatchWildcardsWithoutCase) {
    m_Data.Write("Art/b.bmp", "");
    m_Data.Write("Art/a.txt", "");
    using Names = std::vector<std::string>;
    // Results come back sorted without regard to case, which is why "b.bmp" comes before
    // "Pic.BMP".
    EXPECT_EQ(FindAll("D:\\art\\*.bmp"), (Names{"b.bmp", "Pic.BMP"}));
    EXPECT_EQ(FindAll("D:\\ART\\*"), (Names{".", "..", "a.txt", "b.bmp", "Pic.BMP"}));
    // "?" stands for exactly one character, so the three-letter "Pic" does not match.
    EXPECT_EQ(FindAll("D:\\art\\?.BMP"), (Names{"b.bmp"}));
    EXPECT_EQ(FindAll("D:\\*"), (Names{"Art", "empty"})); // a root has no "." or ".."
    EXPECT_EQ(FindAll("D:\\art\\*.gif"), Names{});
    EXPECT_EQ(FindAll("D:\\none\\*"), Names{});
    _finddata_t data{};
    ASSERT_NE(_findfirst("D:\\art\\pic.bmp", &data), -1);
    EXPECT_EQ(data.size, 10u);
    EXPECT_EQ(data.attrib & _A_SUBDIR, 0u);
    // A pattern naming the folder itself finds that folder, with _A_SUBDIR set.
    ASSERT_NE(_findfirst("D:\\art", &data), -1);
    EXPECT_NE(data.attrib & _A_SUBDIR, 0u);
}

TEST_F(FilesTest, LinksThatLeaveTheDriveAreNotFollowed) {
    TempFolder outside;
    outside.Write("passwd", "secret");
    // A relative target of the form "../name" climbs above the mapped folder to reach the outside
    // folder.
    const std::string up = "../" + std::filesystem::path(outside.Path()).filename().string();
    const struct {
        const char* name;
        std::string target;
    } links[] = {
        {"away", outside.Path()},               // a folder outside
        {"awayRelative", up},                   // the same, by a relative link
        {"secret.txt", outside.HostPath("passwd")},
        {"dangling", outside.HostPath("nothing/yet")},
        {"loop", "loop"},
        {"Art/climb", "../.."},
        {"inside", "Art"},                      // links that stay are followed
        {"pic.lnk", "Art/Pic.BMP"},
        {"Art/root", ".."},
    };
    for (const auto& l : links)
        ASSERT_EQ(::symlink(l.target.c_str(), m_Data.HostPath(l.name).c_str()), 0) << l.name;

    const struct {
        const char* name;
        WORD code; // 0: opened
    } opens[] = {
        {"D:\\away\\passwd", 3},      {"D:\\AWAYRELATIVE\\passwd", 3}, {"D:\\secret.txt", 2},
        {"D:\\dangling", 2},          {"D:\\loop", 2},                 {"D:\\art\\climb\\tmp", 3},
        {"D:\\inside\\pic.bmp", 0},   {"D:\\pic.lnk", 0},              {"D:\\art\\root\\art\\pic.bmp", 0},
    };
    for (const auto& o : opens) {
        SCOPED_TRACE(o.name);
        const HFILE f = Open(o.name);
        // A leaving link used as a folder gives 3, and one used as the file itself gives 2. The
        // three links that stay inside the mapped folder open.
        EXPECT_EQ(f == HFILE_ERROR ? m_Of.nErrCode : 0, o.code);
        if (f != HFILE_ERROR)
            _lclose(f);
    }
    // Nothing is written through them either.
    EXPECT_EQ(Open("D:\\secret.txt", OF_CREATE), HFILE_ERROR);
    EXPECT_EQ(OpenRuntimeFile("D:\\dangling", "w"), nullptr);
    EXPECT_FALSE(WritePrivateProfileStringA("A", "b", "c", "D:\\secret.txt"));
    EXPECT_EQ(outside.Read("passwd"), "secret");
    EXPECT_FALSE(outside.Exists("nothing"));
    // Nor listed, nor entered.
    using Names = std::vector<std::string>;
    // Links that leave the drive are left out of listings, while links that stay show up as
    // ordinary entries.
    EXPECT_EQ(FindAll("D:\\*"), (Names{"Art", "empty", "inside", "pic.lnk"}));
    EXPECT_EQ(FindAll("D:\\away\\*"), Names{});
    EXPECT_EQ(FindAll("D:\\art\\*"), (Names{".", "..", "Pic.BMP", "root"}));
    // A leaving link cannot become the current folder either.
    EXPECT_EQ(SetCurrentDirectoryA("D:\\away"), FALSE);
}

TEST_F(FilesTest, FreeSpaceComesFromTheMappedFolder) {
    struct statvfs st {};
    // statvfs on the host folder gives the expected total, the block count times the fragment
    // size.
    ASSERT_EQ(::statvfs(m_Data.Path().c_str(), &st), 0);
    ULARGE_INTEGER free{}, total{}, totalFree{};
    ASSERT_TRUE(GetDiskFreeSpaceExA("D:\\", &free, &total, &totalFree));
    EXPECT_EQ(total.QuadPart, static_cast<uint64_t>(st.f_blocks) * st.f_frsize);
    EXPECT_GT(free.QuadPart, 0u);
    DWORD sectors = 0, bytes = 0, freeClusters = 0, clusters = 0;
    ASSERT_TRUE(GetDiskFreeSpaceA("d:\\", &sectors, &bytes, &freeClusters, &clusters));
    // The reported sector size is 512 bytes.
    EXPECT_EQ(bytes, 512u);
    EXPECT_GT(sectors, 0u);
    EXPECT_GT(clusters, 0u);

    // N: also gets the UNC name \\server\share, so free space can be asked by that name; the
    // server part matches without regard to case.
    platform::MapDriveForTesting('N', m_Data.Path(), DRIVE_REMOTE, "", "\\\\server\\share");
    EXPECT_TRUE(GetDiskFreeSpaceExA("\\\\SERVER\\share\\", &free, nullptr, nullptr));
    EXPECT_FALSE(GetDiskFreeSpaceExA("\\\\other\\share\\", &free, nullptr, nullptr));
    EXPECT_FALSE(GetDiskFreeSpaceExA("Q:\\", &free, nullptr, nullptr));
    // An unmapped drive letter fails with ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(KernelTest, MulDivRoundsAWideProduct) {
    const struct {
        int a, b, c, expected;
    } cases[] = {
        {240, 72, 1440, 12}, {10, 3, 4, 8}, {-10, 3, 4, -8}, {10, -3, -4, 8}, {7, 1, 2, 4}, {-7, 1, 2, -4},
        {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF}, {0x40000000, 4, 1, -1}, {1, 1, 0, -1},
        {INT32_MIN, 1, 1, INT32_MIN},
    };
    // MulDiv keeps the product at 64 bits and rounds halves away from zero: 10*3/4 = 7.5 gives 8,
    // -7.5 gives -8, and 7/2 = 3.5 gives 4. The square of 0x7FFFFFFF overflows 32 bits, yet
    // divides back exactly. A result too big for an int, such as 0x40000000*4, answers -1, as does
    // division by zero.
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

TEST_F(FilesTest, Kernel32ExportsTheFreeSpaceCalls) {
    const HMODULE kernel = GetModuleHandleA("KERNEL32.DLL");
    ASSERT_NE(kernel, nullptr);
    // The address found at run time is the platform's own function, so a call through it runs the
    // same code.
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(kernel, "GetDiskFreeSpaceExA")),
              reinterpret_cast<void*>(&GetDiskFreeSpaceExA));
    EXPECT_EQ(GetProcAddress(kernel, "getdiskfreespaceexa"), nullptr); // entry names keep their case
    EXPECT_EQ(GetProcAddress(kernel, "NoSuchEntry"), nullptr);
    // The program's own module exports no entries.
    EXPECT_EQ(GetProcAddress(GetModuleHandleA(nullptr), "GetDiskFreeSpaceExA"), nullptr);
    // After hiding, lookups of that one name fail while other kernel entries still resolve.
    platform::HideKernelExportForTesting("GetDiskFreeSpaceExA");
    EXPECT_EQ(GetProcAddress(kernel, "GetDiskFreeSpaceExA"), nullptr);
    EXPECT_NE(GetProcAddress(kernel, "GetDiskFreeSpaceA"), nullptr);
}

TEST_F(FilesTest, DrivesComeFromTheConfigurationFile) {
    TempFolder config;
    TempFolder disc;
    disc.Write("MAIN.DAT", "x");
    // The file has a comment line and a section [F] whose type is given by name. Section [G:] has
    // a trailing colon, the numeric type 5 (DRIVE_CDROM) and a folder that does not exist. A [bad
    // name] section names no drive letter and maps nothing.
    config.Write("drives.ini", "; drives of this machine\n[F]\nFolder=" + disc.Path() +
                                   "/\nType=cdrom\nLabel=VEVUDODU\n[G:]\nFolder=" + disc.Path() +
                                   "/gone\nType=5\n[bad name]\nFolder=/tmp\n");
    // Setting the configuration folder rebuilds the drive map from its drives.ini, dropping drives
    // mapped before.
    platform::SetConfigFolderForTesting(config.Path());
    EXPECT_GE(Open("f:\\main.dat", OF_EXIST), 0);
    // A CD-ROM drive reports 0 for fFixedDisk.
    EXPECT_EQ(m_Of.fFixedDisk, 0);
    EXPECT_EQ(Open("G:\\main.dat", OF_EXIST), HFILE_ERROR);
    // The missing folder behind a CD-ROM drive gives 21, as for E: above.
    EXPECT_EQ(m_Of.nErrCode, 21);
    EXPECT_EQ(Open("D:\\art\\pic.bmp", OF_EXIST), HFILE_ERROR); // the test's own drive went with the rebuild
}

TEST_F(FilesTest, WritesOnAReadOnlyProgramFolderGoToTheConfigurationFolder) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "every folder is writable for root";
    TempFolder config;
    TempFolder program;
    program.Write("Coverage", "old");
    platform::SetConfigFolderForTesting(config.Path());
    platform::MapDriveForTesting('C', program.Path(), DRIVE_FIXED);
    // Taking away owner write makes the program folder read-only for a non-root user.
    std::filesystem::permissions(program.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_GE(Open("C:\\coverage", OF_EXIST), 0); // reads the program's copy
    const HFILE f = Open("C:\\coverage", OF_CREATE);
    ASSERT_NE(f, HFILE_ERROR);
    _lclose(f);
    // The created file lands under drive-c in the configuration folder, named as given, and the
    // program's own copy keeps its content.
    EXPECT_TRUE(config.Exists("drive-c/coverage"));
    EXPECT_EQ(program.Read("Coverage"), "old");
}

TEST_F(FilesTest, AnUpdateOnAReadOnlyProgramFolderChangesACopyInTheConfigurationFolder) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "every folder is writable for root";
    TempFolder config;
    TempFolder program;
    program.Write("Coverage.DBF", "counts");
    platform::SetConfigFolderForTesting(config.Path());
    platform::MapDriveForTesting('C', program.Path(), DRIVE_FIXED);
    std::filesystem::permissions(program.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    // Opening with "rb+" on the read-only folder first copies the file into the configuration
    // folder, so the rest of the content survives. Writing "C" over the first byte turns "counts"
    // into "Counts".
    FILE* f = OpenRuntimeFile("C:\\Coverage.DBF", "rb+");
    ASSERT_NE(f, nullptr);
    std::fputs("C", f);
    std::fclose(f);
    EXPECT_EQ(config.Read("drive-c/Coverage.DBF"), "Counts");
    EXPECT_EQ(program.Read("Coverage.DBF"), "counts");
}

} // namespace
