/*
 * Tests small wrappers over the platform. They cover SplitPath's cut of a path into drive, folder,
 * name and extension, the platform id, the title name, resource lookup and freeing global blocks
 * from a pointer. ObjectRegistry's keyed entries and IntEquals are tested too. Split runs
 * SplitPath with each buffer preset and reports the folder as "-" when none was asked for, so a
 * part left unwritten shows up in a failed comparison.
 */
#include "foundation/PlatformWrappers.h"

#include "foundation/ObjectRegistry.h"
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The four parts SplitPath gives, compared whole; operator<< makes a failure print them.
struct Parts {
    std::string drive, directory, name, extension;
    bool operator==(const Parts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Parts& p) {
    return out << "{" << p.drive << "|" << p.directory << "|" << p.name << "|" << p.extension << "}";
}

Parts Split(const char* path, bool wantDirectory = true) {
    // Preset to "x" so a part SplitPath did not write cannot pass for an empty string.
    char drive[8] = "x", directory[64] = "x", name[64] = "x", extension[16] = "x";
    SplitPath(path, drive, sizeof drive, wantDirectory ? directory : nullptr, sizeof directory, name, sizeof name,
              extension, sizeof extension);
    return {drive, wantDirectory ? directory : "-", name, extension};
}

TEST(PlatformWrappersTest, SplitPathCutsAtTheColonTheLastBackslashAndTheFirstDot) {
    // A path without a drive colon, or a folder wanted where no backslash follows the colon,
    // leaves every part empty. Only with no folder wanted does C:file.txt yield its drive, with
    // name and extension empty.
    const struct {
        const char* path;
        bool wantDirectory;
        Parts expected;
    } cases[] = {
        {"C:\\DIR\\SUB\\FILE.EXT", true, {"C:", "\\DIR\\SUB\\", "FILE", ".EXT"}},
        {"C:\\FILE", true, {"C:", "\\", "FILE", ""}},
        {"C:\\dir\\a.b.c", true, {"C:", "\\dir\\", "a", ".b.c"}},
        {"\\\\server\\share\\f.txt", true, {"", "", "", ""}}, // no drive colon: nothing
        {"dir\\file.txt", true, {"", "", "", ""}},
        {"C:file.txt", true, {"", "", "", ""}},       // no backslash, and the folder is wanted
        {"C:file.txt", false, {"C:", "-", "", ""}},  // without it the name starts at the end
        {"", true, {"", "", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Split(c.path, c.wantDirectory), c.expected) << c.path;
}

TEST(PlatformWrappersTest, SplitPathKeepsToItsBuffers) {
    char drive[2], directory[4], name[3], extension[2];
    SplitPath("C:\\LONGDIR\\LONGNAME.EXT", drive, sizeof drive, directory, sizeof directory, name, sizeof name,
              extension, sizeof extension);
    // Each part is cut to its buffer less one byte for the terminator: two bytes keep C, four keep
    // \LO, three keep LO.
    EXPECT_STREQ(drive, "C");
    EXPECT_STREQ(directory, "\\LO");
    EXPECT_STREQ(name, "LO");
    EXPECT_STREQ(extension, ".");
    // A null path empties the drive buffer; the parts passed as null are skipped.
    SplitPath(nullptr, drive, sizeof drive, nullptr, 0, nullptr, 0, nullptr, 0);
    EXPECT_STREQ(drive, "");
}

TEST(PlatformWrappersTest, ThePlatformIsNotWin32s) {
    platform::ResetForTesting();
    // The headless platform reports NT, so IsWin32s answers 0.
    EXPECT_EQ(GetPlatformId(), VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(IsWin32s(), 0);
}

TEST(PlatformWrappersTest, TheTitlesNameComesFromItsString) {
    platform::ResetForTesting();
    EXPECT_STREQ(GetTitleName().Text(), "VZ Vovurodudu");
    platform::HideResourceStringForTesting(1200);
    EXPECT_STREQ(GetTitleName().Text(), "VZ Vovurodudu"); // loaded once, kept
}

TEST(PlatformWrappersTest, SysFindResourceFindsTheProgramsBitmapsPaletteAndSounds) {
    platform::ResetForTesting();
    HMODULE program = GetModuleHandleA(nullptr);
    // Types match in any case, and sounds are found only by name. A failure leaves 1813 for a
    // numbered type it lacks and 1814 for a name or number the type lacks.
    const struct {
        const char* why;
        const char* name;
        const char* type;
        DWORD error; // 0: found
    } cases[] = {
        {"the splash bitmap", MAKEINTRESOURCEA(1908), RT_BITMAP, 0},
        {"the palette", MAKEINTRESOURCEA(1907), "PALETTE", 0},
        {"the palette, its type in small letters", MAKEINTRESOURCEA(1907), "palette", 0},
        {"no palette of that number", MAKEINTRESOURCEA(1908), "PALETTE", 1814},
        {"a sound, by name", "ID_NAVCLICK", "WAVE", 0},
        {"a sound, its name and type in small letters", "id_navclick", "wave", 0},
        {"a sound it does not have", "ID_NOSUCH", "WAVE", 1814},
        {"a number where the sounds have names", MAKEINTRESOURCEA(1907), "WAVE", 1814},
        {"a bitmap's name as a sound", MAKEINTRESOURCEA(1908), "WAVE", 1814},
        {"a numbered type other than bitmaps", MAKEINTRESOURCEA(1907), MAKEINTRESOURCEA(3), 1813},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Cleared first so each error checked belongs to this lookup.
        SetLastError(0);
        HRSRC found = SysFindResource(program, c.name, c.type);
        EXPECT_EQ(found != nullptr, c.error == 0);
        if (c.error != 0) {
            EXPECT_EQ(GetLastError(), c.error);
        }
    }
    // The palette resource is a LOGPALETTE of 256 entries.
    HRSRC palette = SysFindResource(program, MAKEINTRESOURCEA(1907), "PALETTE");
    ASSERT_NE(palette, nullptr);
    // A 4-byte header followed by 256 four-byte entries.
    EXPECT_EQ(SizeofResource(program, palette), 4u + 256u * 4u);
    const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(program, palette)));
    ASSERT_NE(bytes, nullptr);
    // Both header words are little-endian: the version, 0x300, then the entry count.
    EXPECT_EQ(bytes[1] << 8 | bytes[0], 0x300);
    EXPECT_EQ(bytes[3] << 8 | bytes[2], 256);
}

TEST(PlatformWrappersTest, GlobalBlocksAreFreedFromTheirPointer) {
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
    void* p = GlobalLock(h);
    // Freed through the pointer GlobalLock returned, which leaves the handle with size 0.
    FreeGlobalPointer(p);
    EXPECT_EQ(GlobalSize(h), 0u);
    FreeGlobalPointer(nullptr);
    int local = 0;
    FreeGlobalPointer(&local); // not a block: nothing
    EXPECT_EQ(UnlockGlobal(nullptr), 0);
    EXPECT_EQ(FreeGlobal(nullptr), nullptr);
}

TEST(ObjectRegistryTest, TheNewestEntryOfAKeyIsFound) {
    ObjectRegistry::ResetForTesting();
    VZCObject a, b, c;
    const int32_t key1 = 7, key2 = 8, none = 9;
    // Each Add returns 1, and a key may be added more than once.
    EXPECT_EQ(ObjectRegistry::Add(&a, &key1), 1);
    EXPECT_EQ(ObjectRegistry::Add(&b, &key2), 1);
    EXPECT_EQ(ObjectRegistry::Add(&c, &key1), 1);
    // Key 7 has two entries, and the one added last is found.
    EXPECT_EQ(ObjectRegistry::Find(&key1), &c);
    EXPECT_EQ(ObjectRegistry::Find(&key2), &b);
    EXPECT_EQ(ObjectRegistry::Find(&none), nullptr);
    EXPECT_EQ(ObjectRegistry::Remove(&c), 1);
    // Removing c uncovers the older entry, a, for the same key.
    EXPECT_EQ(ObjectRegistry::Find(&key1), &a);
    VZCObject stranger;
    // An object never added, or one already removed, gives 0.
    EXPECT_EQ(ObjectRegistry::Remove(&stranger), 0);
    EXPECT_EQ(ObjectRegistry::Remove(&a), 1);
    EXPECT_EQ(ObjectRegistry::Remove(&b), 1);
    EXPECT_EQ(ObjectRegistry::Find(&key2), nullptr);
    EXPECT_EQ(ObjectRegistry::Remove(&b), 0);
}

TEST(ObjectRegistryTest, IntEqualsComparesTheValues) {
    const int32_t a = 5, b = 5, c = 6;
    EXPECT_EQ(IntEquals(&a, &b), 1);
    EXPECT_EQ(IntEquals(&a, &c), 0);
    // A null pointer compares unequal.
    EXPECT_EQ(IntEquals(&a, nullptr), 0);
}

} // namespace
