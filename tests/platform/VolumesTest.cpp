// Drives and volumes, the memory status, the runtime's file handles and
// resource libraries.
#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Resets the platform and maps C: to a fresh temporary folder, so each test starts with C: as a
// fixed drive and as the current drive.
class VolumesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetForTesting();
        platform::MapDriveForTesting('C', m_Program.Path(), DRIVE_FIXED);
    }
    // The folder behind C:; the resource-library tests write their library here, beside the
    // program.
    TempFolder m_Program;
};

TEST_F(VolumesTest, DrivesAnswerTheirTypesAndLabels) {
    TempFolder cd, share;
    platform::MapDriveForTesting('D', cd.Path(), DRIVE_CDROM, "VEVUDODU");
    platform::MapDriveForTesting('N', share.Path(), DRIVE_REMOTE, "SHARED", "\\\\server\\anatomy");
    platform::MapDriveForTesting('E', "/nonexistent/orvik-disc", DRIVE_CDROM, "EMPTY");
    // GetLogicalDrives sets bit n for letter 'A'+n, so C, D, E and N give bits 2, 3, 4 and 13; E:
    // counts although its host folder does not exist.
    EXPECT_EQ(GetLogicalDrives(), (1u << 2) | (1u << 3) | (1u << 4) | (1u << 13));

    // Roots match in any case and with or without the backslash; a path below the root gives its
    // drive's type, a share name gives the type of the drive mapped to it, and "" means the
    // current drive, C:.
    const struct {
        const char* root;
        UINT type;
    } types[] = {{"C:\\", DRIVE_FIXED},  {"d:\\", DRIVE_CDROM},          {"D:", DRIVE_CDROM},
                 {"N:\\x\\", DRIVE_REMOTE}, {"E:\\", DRIVE_CDROM},      {"Q:\\", DRIVE_NO_ROOT_DIR},
                 {"\\\\server\\anatomy\\", DRIVE_REMOTE}, {"?:\\", DRIVE_NO_ROOT_DIR}, {"", DRIVE_FIXED}};
    for (const auto& t : types)
        EXPECT_EQ(GetDriveTypeA(t.root), t.type) << t.root;
    // A null root gives DRIVE_UNKNOWN, not the current drive's type.
    EXPECT_EQ(GetDriveTypeA(nullptr), static_cast<UINT>(DRIVE_UNKNOWN));

    // C: was mapped without a label and so reads as ""; a missing host folder is ERROR_NOT_READY,
    // an unmapped letter ERROR_PATH_NOT_FOUND, and a string that is no root 123,
    // ERROR_INVALID_NAME.
    const struct {
        const char* root;
        BOOL ok;
        const char* label;
        DWORD error;
    } labels[] = {{"D:\\", TRUE, "VEVUDODU", 0},  {"N:\\", TRUE, "SHARED", 0}, {"C:\\", TRUE, "", 0},
                  {"E:\\", FALSE, "", ERROR_NOT_READY}, {"Q:\\", FALSE, "", ERROR_PATH_NOT_FOUND},
                  {"nonsense", FALSE, "", 123}};
    for (const auto& l : labels) {
        // The buffer starts filled and the error is cleared, so each row sees only this call's
        // results.
        char name[256] = "untouched";
        SetLastError(0);
        EXPECT_EQ(GetVolumeInformationA(l.root, name, sizeof name, nullptr, nullptr, nullptr, nullptr, 0), l.ok)
            << l.root;
        if (l.ok)
            EXPECT_STREQ(name, l.label) << l.root;
        else
            EXPECT_EQ(GetLastError(), l.error) << l.root;
    }
    // A label that does not fit the buffer.
    char small[4];
    // "VEVUDODU" needs 9 bytes with its null, more than the 4 given.
    EXPECT_FALSE(GetVolumeInformationA("D:\\", small, sizeof small, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MORE_DATA));
}

TEST_F(VolumesTest, RemoteDrivesNameTheirShare) {
    TempFolder share;
    platform::MapDriveForTesting('N', share.Path(), DRIVE_REMOTE, "SHARED", "\\\\server\\anatomy");
    char name[64] = {};
    DWORD length = sizeof name;
    // The share name is the one passed to MapDriveForTesting.
    EXPECT_EQ(WNetGetConnectionA("N:", name, &length), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_STREQ(name, "\\\\server\\anatomy");
    length = 4;
    // "\\\\server\\anatomy" is 16 characters, so a 4-byte buffer is answered with 17, the size
    // with the null; "n:" matches N: as well.
    EXPECT_EQ(WNetGetConnectionA("n:", name, &length), static_cast<DWORD>(ERROR_MORE_DATA));
    EXPECT_EQ(length, 17u);
    length = sizeof name;
    // A local drive and an unmapped letter both have no connection; only an empty name is an
    // invalid parameter.
    EXPECT_EQ(WNetGetConnectionA("C:", name, &length), static_cast<DWORD>(ERROR_NOT_CONNECTED));
    EXPECT_EQ(WNetGetConnectionA("Q:", name, &length), static_cast<DWORD>(ERROR_NOT_CONNECTED));
    EXPECT_EQ(WNetGetConnectionA("", name, &length), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(VolumesTest, TheCurrentFolderStartsAtTheRootOfTheCurrentDrive) {
    char buffer[MAX_PATH] = {};
    // "C:\\" is 3 characters, counted without the null; with a 2-byte buffer the call returns 4,
    // the size it needs including the null.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), 3u);
    EXPECT_STREQ(buffer, "C:\\");
    EXPECT_EQ(GetCurrentDirectoryA(2, buffer), 4u); // the size it needs
    // _getdrive counts from 1 for A:, so C: is 3.
    EXPECT_EQ(_getdrive(), 3);
}

TEST_F(VolumesTest, EachDriveKeepsItsCurrentFolder) {
    TempFolder data;
    data.Write("Atlas/Heart/valve.bmp", "v");
    data.Write("Atlas/lungs.bmp", "l");
    platform::MapDriveForTesting('D', data.Path(), DRIVE_FIXED);
    platform::MapDriveForTesting('E', "/nonexistent/orvik-disc", DRIVE_CDROM);
    char buffer[MAX_PATH] = {};

    // A folder of another drive makes that drive current too.
    EXPECT_EQ(_chdir("d:\\atlas\\heart"), 0);
    EXPECT_EQ(_getdrive(), 4);
    // The drive letter comes back upper-cased, while the folder names keep the case given to
    // _chdir, not that of the host folders.
    EXPECT_STREQ(_getcwd(buffer, sizeof buffer), "D:\\atlas\\heart");
    // Relative names start there; "D:name" from D:'s own folder.
    OFSTRUCT info{};
    HFILE file = OpenFile("valve.bmp", &info, OF_READ);
    EXPECT_NE(file, HFILE_ERROR);
    _lclose(file);
    EXPECT_NE(OpenFile("..\\..\\atlas\\lungs.bmp", &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(_chdrive(3), 0);
    // After C: becomes current, "D:valve.bmp" resolves against D:'s remembered folder, not against
    // D:'s root.
    EXPECT_NE(OpenFile("D:valve.bmp", &info, OF_EXIST), HFILE_ERROR);
    EXPECT_STREQ(_getcwd(buffer, sizeof buffer), "C:\\");
    // Coming back to D: finds its folder as it was left.
    EXPECT_EQ(_chdrive(4), 0);
    // 14 is the length of "D:\\atlas\\heart" without its null.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), 14u);
    EXPECT_STREQ(buffer, "D:\\atlas\\heart");

    // What cannot be made current leaves everything as it was.
    const struct {
        const char* path;
        DWORD error;
    } bad[] = {{"D:\\atlas\\lungs.bmp", ERROR_PATH_NOT_FOUND},
               {"D:\\none", ERROR_FILE_NOT_FOUND},
               {"Q:\\", ERROR_PATH_NOT_FOUND},
               {"E:\\", ERROR_NOT_READY}};
    // A file, a missing name, an unmapped letter and a drive whose host folder is missing each
    // fail with their own error.
    for (const auto& b : bad) {
        EXPECT_FALSE(SetCurrentDirectoryA(b.path)) << b.path;
        EXPECT_EQ(GetLastError(), b.error) << b.path;
    }
    // _chdrive takes 1 to 26 for A: to Z:; 5 is E: and 17 is Q:, while 0 and 27 are out of range;
    // every failure leaves D: and its folder current.
    EXPECT_EQ(_chdrive(5), -1); // not ready
    EXPECT_EQ(_chdrive(17), -1); // not mapped
    EXPECT_EQ(_chdrive(0), -1);
    EXPECT_EQ(_chdrive(27), -1);
    EXPECT_STREQ(_getcwd(buffer, sizeof buffer), "D:\\atlas\\heart");
    // Five bytes cannot hold the 14-character folder, so _getcwd returns null.
    EXPECT_EQ(_getcwd(buffer, 5), nullptr);

    // The root again, and a folder that went away: the drive starts at its root.
    EXPECT_EQ(_chdir("\\"), 0);
    // "\\" alone goes to the root of the current drive.
    EXPECT_STREQ(_getcwd(buffer, sizeof buffer), "D:\\");
    EXPECT_EQ(_chdir("atlas\\heart"), 0);
    EXPECT_EQ(_chdrive(3), 0);
    // The folder is removed while C: is current; when D: is made current again, its remembered
    // folder no longer exists and it starts at its root.
    std::filesystem::remove_all(data.HostPath("Atlas/Heart"));
    EXPECT_EQ(_chdrive(4), 0);
    EXPECT_STREQ(_getcwd(buffer, sizeof buffer), "D:\\");
}

TEST_F(VolumesTest, MountedCdRomsBecomeDrivesWithTheirLabels) {
    TempFolder host;
    // A fake host is built with two mount points, two device files and a label folder whose only
    // link leads to sr0, so only the disc at "cd rom" gets a label.
    const std::string disc = host.MakeFolder("media/cd rom");
    const std::string other = host.MakeFolder("media/other");
    const std::string device = host.Write("dev/sr0", "");
    host.Write("dev/sr1", "");
    host.MakeFolder("by-label");
    std::filesystem::create_symlink(device, host.HostPath("by-label/VEVUDODU"));
    // The mount table escapes the blank in the folder's name.
    const std::string mounts = host.Write(
        "mounts", "/dev/sda1 / ext4 rw 0 0\n" + device + " " + host.Path() + "/media/cd\\040rom iso9660 ro 0 0\n" +
                      host.HostPath("dev/sr1") + " " + other + " udf ro 0 0\nproc /proc proc rw 0 0\n");
    // A configured drive keeps its letter; the CD-ROMs take the free ones from D:.
    TempFolder config;
    // The [D] section keeps D: for the configured folder, so the two disc mounts take E: and F: in
    // table order; the root and proc entries make no drives, as G: shows.
    config.Write("drives.ini", "[D]\r\nFolder=" + m_Program.Path() + "\r\nType=fixed\r\n");
    platform::SetConfigFolderForTesting(config.Path());
    platform::SetMountSourcesForTesting(mounts, host.HostPath("by-label"));

    EXPECT_EQ(GetDriveTypeA("D:\\"), static_cast<UINT>(DRIVE_FIXED));
    EXPECT_EQ(GetDriveTypeA("E:\\"), static_cast<UINT>(DRIVE_CDROM));
    EXPECT_EQ(GetDriveTypeA("F:\\"), static_cast<UINT>(DRIVE_CDROM));
    EXPECT_EQ(GetDriveTypeA("G:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
    char name[64] = {};
    ASSERT_TRUE(GetVolumeInformationA("E:\\", name, sizeof name, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_STREQ(name, "VEVUDODU");
    ASSERT_TRUE(GetVolumeInformationA("F:\\", name, sizeof name, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_STREQ(name, ""); // no label leads to its device
    // Written after the drives were found, the file is still seen, and "VESK2.MNG" finds
    // "vesk2.mng" because names match in any case.
    host.Write("media/cd rom/vesk2.mng", "x");
    OFSTRUCT info{};
    const HFILE file = OpenFile("E:\\VESK2.MNG", &info, OF_READ);
    EXPECT_NE(file, HFILE_ERROR);
    _lclose(file);

    // Without mount sources only the configured drives stay.
    platform::SetMountSourcesForTesting("", "");
    // Empty sources remove the mounted drives, while the configured D: remains.
    EXPECT_EQ(GetDriveTypeA("E:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
}

TEST_F(VolumesTest, TheMemoryStatusGivesTheMachinesMemory) {
    MEMORYSTATUS status{};
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    // MEMORYSTATUS is eight 32-bit fields, 32 bytes in all.
    EXPECT_EQ(sizeof(MEMORYSTATUS), 32u);
    EXPECT_GT(status.dwTotalPhys, 0u);
    EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);

    // 4096 * 1024 bytes is 4 MiB, which fits in the 32-bit field as given.
    platform::SetPhysicalMemoryForTesting(4096u * 1024u);
    GlobalMemoryStatus(&status);
    EXPECT_EQ(status.dwTotalPhys, 4096u * 1024u);
    EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
    // More than a 32-bit figure holds is given as the largest.
    platform::SetPhysicalMemoryForTesting(uint64_t(16) << 30);
    GlobalMemoryStatus(&status);
    EXPECT_EQ(status.dwTotalPhys, 0xFFFFFFFFu);
    // A null status is accepted and nothing is written.
    GlobalMemoryStatus(nullptr); // nothing to fill
}

TEST_F(VolumesTest, HandleCountIsBoundByTheFileLimit) {
    EXPECT_EQ(SetHandleCount(50), 50u); // any test machine allows 50 open files
    platform::SetFileLimitForTesting(5);
    // The count granted is the lesser of the request and the limit: 50 against 5 gives 5, and 3
    // gives 3.
    EXPECT_EQ(SetHandleCount(50), 5u);
    EXPECT_EQ(SetHandleCount(3), 3u);
}

std::string ReadAll(const std::string& path) {
    // Binary mode keeps the library's bytes exact; a file that cannot be opened gives an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(VolumesTest, TheResourceLibraryLoadsBesideTheProgram) {
    // Before the copy below, nothing of that name lies beside the program, so the load fails with
    // ERROR_MOD_NOT_FOUND.
    EXPECT_EQ(LoadLibraryA("gfxlib32.dll"), nullptr);
    EXPECT_EQ(GetLastError(), 126u);

    const std::string library = ReadAll(ORVIK_GFXLIB);
    ASSERT_FALSE(library.empty());
    // Written as "GFXLIB32.DLL" and loaded as "gfxlib32.dll", so the lookup in the program's
    // folder ignores case.
    m_Program.Write("GFXLIB32.DLL", library);
    HMODULE module = LoadLibraryA("gfxlib32.dll");
    ASSERT_NE(module, nullptr);
    // The full path finds the module already loaded; its count goes to two, though only one
    // library is loaded.
    EXPECT_EQ(LoadLibraryA("C:\\gfxlib32.dll"), module); // the same module, counted twice
    EXPECT_EQ(platform::LoadedLibraryCountForTesting(), 1);

    HRSRC found = FindResourceA(module, "checks", RT_BITMAP);
    ASSERT_NE(found, nullptr);
    const auto* header = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
    ASSERT_NE(header, nullptr);
    // The resource is the 40-byte header followed by 8 and then 32 more bytes.
    EXPECT_EQ(SizeofResource(module, found), 40u + 8u + 32u);
    EXPECT_EQ(header[0], 40); // the bitmap's info header, without the file header
    EXPECT_EQ(FindResourceA(module, "NONE", RT_BITMAP), nullptr);
    // 1814 is ERROR_RESOURCE_NAME_NOT_FOUND; with the wrong type it is 1813,
    // ERROR_RESOURCE_TYPE_NOT_FOUND, even for a name that exists.
    EXPECT_EQ(GetLastError(), 1814u);
    EXPECT_EQ(FindResourceA(module, "CHECKS", MAKEINTRESOURCEA(3)), nullptr);
    EXPECT_EQ(GetLastError(), 1813u);

    // Two loads need two frees before the library is unloaded; a third free fails, and the freed
    // handle finds nothing.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(platform::LoadedLibraryCountForTesting(), 1);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(platform::LoadedLibraryCountForTesting(), 0);
    EXPECT_FALSE(FreeLibrary(module));
    EXPECT_EQ(FindResourceA(module, "CHECKS", RT_BITMAP), nullptr);
}

TEST_F(VolumesTest, ABrokenResourceLibraryDoesNotLoad) {
    const std::string library = ReadAll(ORVIK_GFXLIB);
    // More than 20 bytes keeps every slice below, up to offset 12, inside the file.
    ASSERT_GT(library.size(), 20u);
    // The count case overwrites bytes 8 to 11 and keeps the file's length, so only that field is
    // wrong.
    const std::string cases[] = {
        "",                                            // empty
        "MZ" + library.substr(2),                      // not our format
        library.substr(0, library.size() - 1),         // cut short
        library + "x",                                 // bytes after the last resource
        library.substr(0, 8) + std::string("\xFF\xFF\xFF\xFF", 4) + library.substr(12), // a count beyond the file
    };
    for (const std::string& bytes : cases) {
        m_Program.Write("gfxlib32.dll", bytes);
        EXPECT_EQ(LoadLibraryA("gfxlib32.dll"), nullptr) << bytes.size();
        // Every broken form fails with 193, ERROR_BAD_EXE_FORMAT, and none stays loaded.
        EXPECT_EQ(GetLastError(), 193u);
    }
    EXPECT_EQ(platform::LoadedLibraryCountForTesting(), 0);
}

} // namespace
