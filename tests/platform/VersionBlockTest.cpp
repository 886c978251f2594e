/*
 * Checks the version-information calls against the block the platform keeps for the running
 * program. ProgramBlock finds the program's own path, asks GetFileVersionInfoSizeA for the block's
 * size and copies the block with GetFileVersionInfoA. Query then reads string values from it
 * through VerQueryValueA. The tests cover the default block with its Greek translation, the
 * refusal of other files and short buffers, a block replaced through SetVersionBlockForTesting,
 * and malformed queries. They also treat version.dll as a built-in module whose exports are the
 * same functions.
 */
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string ProgramFile() {
    char path[MAX_PATH] = {};
    // With a null module GetModuleFileNameA gives the running program's file, the only file with a
    // block in these tests.
    GetModuleFileNameA(nullptr, path, sizeof path);
    return path;
}

std::vector<uint8_t> ProgramBlock() {
    const std::string file = ProgramFile();
    // Starts at 7, not 0, so the check below proves the call writes zero into it.
    DWORD handle = 7;
    const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &handle);
    EXPECT_EQ(handle, 0u);
    std::vector<uint8_t> block(size);
    // The size is tested first so an empty block is never requested; failures are only EXPECTs, so
    // the vector is returned either way.
    EXPECT_TRUE(size > 0 && GetFileVersionInfoA(file.c_str(), 0, size, block.data()));
    return block;
}

// The text at the path, or null when the block has none.
const char* Query(const std::vector<uint8_t>& block, const char* path) {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), path, &value, &length))
        return nullptr;
    // For a string the reported length counts the terminating null, so "2.0" must report 4.
    EXPECT_EQ(length, std::strlen(static_cast<const char*>(value)) + 1) << path;
    return static_cast<const char*>(value);
}

TEST(VersionBlockTest, TheProgramsOwnBlockIsGreekVersionTwoPointZero) {
    platform::ResetForTesting();
    const std::vector<uint8_t> block = ProgramBlock();
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    // The translation is one pair of 16-bit numbers, language then code page; 1032 and 1253 in hex
    // are 0408 and 04e5, which make the "040804e5" key used below.
    ASSERT_EQ(length, 4u);
    uint16_t translation[2];
    // memcpy avoids relying on the alignment of value for uint16_t reads.
    std::memcpy(translation, value, sizeof translation);
    EXPECT_EQ(translation[0], 1032);
    EXPECT_EQ(translation[1], 1253);
    EXPECT_STREQ(Query(block, "\\StringFileInfo\\040804e5\\FileVersion"), "2.0");
    // Paths match without regard to case.
    EXPECT_STREQ(Query(block, "\\stringfileinfo\\040804E5\\fileversion"), "2.0");
    for (const char* key : {"ProductName", "LegalCopyright", "CompanyName"})
        EXPECT_NE(Query(block, (std::string("\\StringFileInfo\\040804e5\\") + key).c_str()), nullptr) << key;
    // A key for a translation the block does not list gives null.
    EXPECT_EQ(Query(block, "\\StringFileInfo\\040904e4\\FileVersion"), nullptr);
}

TEST(VersionBlockTest, OnlyTheProgramFileHasABlockAndItIsCopiedWhole) {
    platform::ResetForTesting();
    DWORD handle = 0;
    EXPECT_EQ(GetFileVersionInfoSizeA("C:\\other.exe", &handle), 0u);
    // 1813 is ERROR_RESOURCE_TYPE_NOT_FOUND: the file exists for the call but holds no version
    // block.
    EXPECT_EQ(GetLastError(), 1813u);
    EXPECT_EQ(GetFileVersionInfoSizeA(nullptr, &handle), 0u);

    const std::string file = ProgramFile();
    // The handle pointer may be null.
    const DWORD size = GetFileVersionInfoSizeA(file.c_str(), nullptr);
    std::vector<uint8_t> block(size);
    // One byte short fails outright rather than copying part of the block.
    EXPECT_FALSE(GetFileVersionInfoA(file.c_str(), 0, size - 1, block.data()));
    EXPECT_FALSE(GetFileVersionInfoA("C:\\other.exe", 0, size, block.data()));
    EXPECT_TRUE(GetFileVersionInfoA(file.c_str(), 0, size, block.data()));

    // An empty list leaves the program with no block, so its size becomes 0.
    platform::SetVersionBlockForTesting({});
    EXPECT_EQ(GetFileVersionInfoSizeA(file.c_str(), nullptr), 0u);
}

TEST(VersionBlockTest, QueriesOutsideTheBlockFail) {
    platform::ResetForTesting();
    // Replaces the whole block with a single string; with it the default Translation entry is
    // gone, as checked below.
    platform::SetVersionBlockForTesting({{"\\StringFileInfo\\040904e4\\FileVersion", "1.5", true}});
    const std::vector<uint8_t> block = ProgramBlock();
    EXPECT_STREQ(Query(block, "\\StringFileInfo\\040904e4\\FileVersion"), "1.5");
    void* value = nullptr;
    UINT length = 0;
    EXPECT_FALSE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    // A null path, a null block and a buffer that does not hold block data each fail.
    EXPECT_FALSE(VerQueryValueA(block.data(), nullptr, &value, &length));
    EXPECT_FALSE(VerQueryValueA(nullptr, "\\", &value, &length));
    const char notABlock[16] = "not a block";
    EXPECT_FALSE(VerQueryValueA(notABlock, "\\StringFileInfo\\040904e4\\FileVersion", &value, &length));
}

TEST(VersionBlockTest, VersionDllIsABuiltInModule) {
    platform::ResetForTesting();
    HMODULE version = LoadLibraryA("version.dll");
    ASSERT_NE(version, nullptr);
    // The module name matches in any case and with or without ".dll", and a second load returns
    // the same handle; two loads and one FreeLibrary leave it loaded for the lookups below.
    EXPECT_EQ(LoadLibraryA("VERSION"), version);
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(version, "VerQueryValueA")),
              reinterpret_cast<void*>(&VerQueryValueA));
    EXPECT_NE(GetProcAddress(version, "GetFileVersionInfoSizeA"), nullptr);
    EXPECT_EQ(GetProcAddress(version, "GetDiskFreeSpaceA"), nullptr); // kernel32's, not version's
    EXPECT_TRUE(FreeLibrary(version));
    EXPECT_EQ(LoadLibraryA("launch32.dll"), nullptr);
    // 126 is ERROR_MOD_NOT_FOUND.
    EXPECT_EQ(GetLastError(), 126u);
    EXPECT_FALSE(FreeLibrary(nullptr));

    // Hiding the export makes GetProcAddress fail even on a module that is still loaded; hiding
    // the module then makes LoadLibraryA fail.
    platform::HideKernelExportForTesting("VerQueryValueA");
    EXPECT_EQ(GetProcAddress(version, "VerQueryValueA"), nullptr);
    platform::HideVersionModuleForTesting();
    EXPECT_EQ(LoadLibraryA("VERSION.DLL"), nullptr);
}

} // namespace
