/*
 * Drives the registry calls of platform/win.h against a store kept as registry.txt in a temporary
 * configuration folder, and also tests the Store class from RegistryStore.h directly. Before each
 * test the fixture resets the platform and points it at a fresh folder. A restart is simulated by
 * repeating that pair of calls on the same folder, after which values must be read back from the
 * file. The tests cover case-insensitive keys and names, refused paths and handles, size queries,
 * the 64-level nesting limit, corrupt files set aside as registry.txt.bad, and changes that fail
 * when no folder is set.
 */
#include "platform/kernel/RegistryStore.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes first because it clears any folder a previous test set, as the no-folder
        // test relies on; the folder is then set again.
        platform::ResetForTesting();
        platform::SetConfigFolderForTesting(m_Config.Path());
    }

    HKEY Create(HKEY root, const char* path, DWORD* disposition = nullptr) {
        HKEY key = nullptr;
        // The disposition tells whether the key was made (REG_CREATED_NEW_KEY) or already existed
        // (REG_OPENED_EXISTING_KEY).
        EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                                  disposition),
                  ERROR_SUCCESS);
        return key;
    }
    void SetText(HKEY key, const char* name, const std::string& text) {
        // The size includes the terminating NUL, so a 300-character text is stored as 301 bytes,
        // as the size queries below expect.
        EXPECT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>(text.size() + 1)),
                  ERROR_SUCCESS);
    }
    void SetNumber(HKEY key, const char* name, DWORD value) {
        EXPECT_EQ(RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), ERROR_SUCCESS);
    }
    // The text of a value, or "<error N>".
    std::string Text(HKEY root, const char* path, const char* name) {
        HKEY key = nullptr;
        // Errors come back as numbers, so a missing key reads as "<error 2>", which is
        // ERROR_FILE_NOT_FOUND.
        if (LSTATUS error = RegOpenKeyExA(root, path, 0, KEY_ALL_ACCESS, &key); error != ERROR_SUCCESS)
            return "<error " + std::to_string(error) + ">";
        char buffer[256] = {};
        // The buffer holds 256 bytes, so a stored size above 256 fails with ERROR_MORE_DATA
        // instead of being cut short.
        DWORD size = sizeof buffer, type = 0;
        const LSTATUS error = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(key);
        if (error != ERROR_SUCCESS)
            return "<error " + std::to_string(error) + ">";
        // The stored NUL is dropped: "C:\web.exe" comes back with size 11 and gives 10 characters,
        // and a size of 0 gives an empty string.
        return std::string(buffer, size > 0 ? size - 1 : 0);
    }

    TempFolder m_Config;
};

TEST_F(RegistryTest, KeysAreMadeWithTheirParentsAndFoundWithoutCase) {
    DWORD disposition = 0;
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Orvik\\Title", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    SetText(key, "Browser", "C:\\web.exe");
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // After the first close the handle is no longer known, so a second close is refused.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

    // A different case and a trailing separator still reach the key made above.
    RegCloseKey(Create(HKEY_CURRENT_USER, "SOFTWARE\\orvik\\title\\", &disposition));
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    EXPECT_EQ(Text(HKEY_CURRENT_USER, "software\\ORVIK\\Title", "BROWSER"), "C:\\web.exe");
    // The parent was created along with its child but holds no value of its own, so the lookup
    // fails.
    EXPECT_EQ(Text(HKEY_CURRENT_USER, "Software\\Orvik", "Browser"), "<error 2>");
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "Software\\Orvik\\Title", "Browser"), "<error 2>");
    EXPECT_EQ(Text(HKEY_CURRENT_USER, "Software\\Other", "Browser"), "<error 2>");

    // A sub key opened below an open key.
    HKEY software = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &software), ERROR_SUCCESS);
    EXPECT_EQ(Text(software, "Orvik\\Title", "Browser"), "C:\\web.exe");
    RegCloseKey(software);
}

TEST_F(RegistryTest, BadPathsAndHandlesAreRefused) {
    // The handle is preset to a non-null value so the check below proves that a failed create
    // writes nullptr back.
    HKEY key = reinterpret_cast<HKEY>(1);
    // The paths are a leading separator, an empty middle part, and nothing but separators.
    for (const char* path : {"\\Software", "Software\\\\Orvik", "\\\\"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_BAD_PATHNAME);
        EXPECT_EQ(key, nullptr);
    }
    HKEY bogus = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x12345));
    EXPECT_EQ(RegOpenKeyExA(bogus, "x", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegSetValueExA(bogus, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExA(bogus, "x", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(bogus), ERROR_INVALID_HANDLE);
    // A predefined hive can be closed without error.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(RegistryTest, QueriesAnswerTheSizeAndAskForMoreRoom) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Orvik");
    const std::string text(300, 'a');
    SetText(key, "Long", text);
    SetNumber(key, "Count", 0x01020304);
    SetText(key, nullptr, "default");

    DWORD type = 0, size = 0;
    // A null data pointer asks only for the type and the size: 300 characters plus the NUL give
    // 301.
    EXPECT_EQ(RegQueryValueExA(key, "Long", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, 301u);
    char small[256];
    size = sizeof small;
    // A 256-byte buffer is too small; the call reports the 301 bytes it needs so the caller can
    // retry with more room.
    EXPECT_EQ(RegQueryValueExA(key, "Long", nullptr, &type, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 301u);
    std::string big(size, '#');
    EXPECT_EQ(RegQueryValueExA(key, "Long", nullptr, &type, reinterpret_cast<BYTE*>(big.data()), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(big, text + '\0');

    DWORD number = 0;
    size = 4;
    EXPECT_EQ(RegQueryValueExA(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(number, 0x01020304u);
    // An empty name and a null name both reach the default value set with a null name above.
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "Software\\Orvik", ""), "default");
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "Software\\Orvik", nullptr), "default");

    // Deletion ignores case, and a second delete of the same value finds nothing.
    EXPECT_EQ(RegDeleteValueA(key, "count"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(key, "Count"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueExA(key, "Count", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, ValuesSurviveARestart) {
    // Greek names in the code page: "Ελληνικά", "Ονομα".
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Orvik\\\xc5\xeb\xeb\xe7\xed\xe9\xea\xdc");
    // Every byte, the code page's gaps and control characters among them.
    std::string odd;
    // Bytes 1 to 255 give 255 characters; with the NUL that is 256, exactly the buffer that Text
    // reads into.
    for (int c = 1; c < 256; ++c)
        odd += static_cast<char>(c);
    SetText(key, "\xcf\xed\xef\xec\xe1 \"quoted\"", odd);
    SetNumber(key, "Count", 7);
    const BYTE raw[] = {0, 1, 2, 0xFF};
    EXPECT_EQ(RegSetValueExA(key, "Raw", 0, REG_BINARY, raw, sizeof raw), ERROR_SUCCESS);
    // A string stored without its NUL keeps its 2 bytes as given and reads back as "ab".
    EXPECT_EQ(RegSetValueExA(key, "No end", 0, REG_SZ, reinterpret_cast<const BYTE*>("ab"), 2), ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_TRUE(m_Config.Exists("registry.txt"));

    platform::ResetForTesting();
    platform::SetConfigFolderForTesting(m_Config.Path());
    // The lookup uses a different case, with "QUOTED" in capitals, and must still find the value
    // after the reload.
    EXPECT_EQ(Text(HKEY_CURRENT_USER, "Software\\Orvik\\\xe5\xeb\xeb\xe7\xed\xe9\xea\xdc", "\xef\xed\xef\xec\xe1 \"QUOTED\""), odd);
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Orvik\\\xc5\xeb\xeb\xe7\xed\xe9\xea\xdc", 0, KEY_READ, &key), ERROR_SUCCESS);
    BYTE back[8] = {};
    DWORD size = sizeof back, type = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Raw", nullptr, &type, back, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back), size), std::string(reinterpret_cast<const char*>(raw), 4));
    size = sizeof back;
    EXPECT_EQ(RegQueryValueExA(key, "No end", nullptr, &type, back, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back), size), "ab");
    DWORD number = 0;
    size = 4;
    EXPECT_EQ(RegQueryValueExA(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size), ERROR_SUCCESS);
    EXPECT_EQ(number, 7u);
    RegCloseKey(key);
    // The file is written whole, through a temporary file that does not stay.
    EXPECT_EQ(m_Config.Read("registry.txt").rfind("ORVIK REGISTRY 1\n", 0), 0u);
    int files = 0;
    // Only registry.txt may remain, so no temporary file is left behind.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_Config.Path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(RegistryTest, ACorruptFileIsReportedSetAsideAndReplaced) {
    // Each text must be refused. They include an empty file, a missing header, a value before any
    // key, a hive that the file does not accept, an empty path part, an unclosed bracket, a string
    // that is unended or badly escaped, bad or trailing hex, an overflowing type number, two names
    // equal but for case, an unquoted name, an unknown type and a bad percent escape.
    const char* cases[] = {
        "",
        "not a registry\n",
        "ORVIK REGISTRY 1\n\"x\"=sz:\"value before a key\"\n",
        "ORVIK REGISTRY 1\n[HKEY_CLASSES_ROOT\\x]\n",
        "ORVIK REGISTRY 1\n[HKEY_CURRENT_USER\\a\\\\b]\n",
        "ORVIK REGISTRY 1\n[HKEY_CURRENT_USER\\a\n",
        "ORVIK REGISTRY 1\n[HKEY_CURRENT_USER\\a]\n\"x\"=dword:123\n",
        "ORVIK REGISTRY 1\n[HKEY_CURRENT_USER\\a]\n\"x\"=sz:\"unended\n",
        "ORVIK REGISTRY 1\n[HKEY_CURRENT_USER\\a]\n\"x\"=sz:\"bad \\q escape\"\n",
        "ORVIK REGISTRY 1\n[HKEY_CURRENT_USER\\a]\n\"x\"=hex(3):0g\n",
        "ORVIK REGISTRY 1\n[HKEY_CURRENT_USER\\a]\n\"x\"=hex(3):01,\n",
        "ORVIK REGISTRY 1\n[HKEY_CURRENT_USER\\a]\n\"x\"=hex(99999999999):01\n",
        "ORVIK REGISTRY 1\n[HKEY_CURRENT_USER\\a]\n\"x\"=hex(3):01\n\"X\"=hex(3):02\n",
        "ORVIK REGISTRY 1\n[HKEY_CURRENT_USER\\a]\nx=sz:\"unquoted name\"\n",
        "ORVIK REGISTRY 1\n[HKEY_CURRENT_USER\\a]\n\"x\"=float:1.0\n",
        "ORVIK REGISTRY 1\n[HKEY_CURRENT_USER\\%zz]\n",
        "ORVIK REGISTRY 1\n[HKEY_CURRENT_USER\\a]\n\"x\"=sz:\"\xff\xfe\"\n",
    };
    for (const char* bytes : cases) {
        SCOPED_TRACE(bytes);
        platform::ResetForTesting();
        platform::SetConfigFolderForTesting(m_Config.Path());
        m_Config.Write("registry.txt", bytes);
        testing::internal::CaptureStderr();
        // The read after the reset is what loads the file, so stderr is captured around it; the
        // value is absent because the bad file is dropped.
        EXPECT_EQ(Text(HKEY_CURRENT_USER, "a", "x"), "<error 2>");
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find("registry.txt cannot be read"), std::string::npos) << report;
        // The refused bytes are kept word for word beside the file, and registry.txt becomes a
        // header-only file.
        EXPECT_EQ(m_Config.Read("registry.txt.bad"), bytes);
        EXPECT_EQ(m_Config.Read("registry.txt"), "ORVIK REGISTRY 1\n");
        // The registry goes on from empty.
        HKEY key = Create(HKEY_CURRENT_USER, "a");
        SetText(key, "x", "new");
        RegCloseKey(key);
        EXPECT_EQ(Text(HKEY_CURRENT_USER, "a", "x"), "new");
    }
}

TEST_F(RegistryTest, KeysNestAtMost64Deep) {
    // For example, path(3) is "k0\k1\k2"; the depth is the number of parts.
    const auto path = [](size_t depth) {
        std::string out;
        for (size_t i = 0; i < depth; ++i)
            out += (i == 0 ? "k" : "\\k") + std::to_string(i);
        return out;
    };
    // 64 levels are accepted and can hold a value.
    HKEY deepest = Create(HKEY_CURRENT_USER, path(64).c_str());
    SetText(deepest, "x", "deep");
    HKEY key = nullptr;
    // One more, from the hive or below an open key.
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path(65).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_BAD_PATHNAME);
    // Depth is counted from the hive, so one level below the 64-deep key is refused like a 65-part
    // path.
    EXPECT_EQ(RegCreateKeyExA(deepest, "more", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_BAD_PATHNAME);
    EXPECT_EQ(key, nullptr);
    RegCloseKey(deepest);
    // After a restart, the 64-deep key loads from the file.
    platform::ResetForTesting();
    platform::SetConfigFolderForTesting(m_Config.Path());
    EXPECT_EQ(Text(HKEY_CURRENT_USER, path(64).c_str(), "x"), "deep");

    // A file holding a deeper key is damaged, however deep it goes.
    for (size_t depth : {size_t(65), size_t(20000)}) {
        // At 65 levels and at 20000 levels alike, the load reports the depth, sets the file aside
        // and starts from empty.
        SCOPED_TRACE(depth);
        platform::ResetForTesting();
        platform::SetConfigFolderForTesting(m_Config.Path());
        const std::string bytes = "ORVIK REGISTRY 1\n[HKEY_CURRENT_USER\\" + path(depth) + "]\n\"x\"=sz:\"y\"\n";
        m_Config.Write("registry.txt", bytes);
        testing::internal::CaptureStderr();
        // 161 is ERROR_BAD_PATHNAME: the path of the read is itself too deep, so it is refused
        // without a lookup.
        EXPECT_EQ(Text(HKEY_CURRENT_USER, path(depth).c_str(), "x"), "<error 161>");
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find("deeper than 64 levels"), std::string::npos) << report;
        EXPECT_EQ(m_Config.Read("registry.txt.bad"), bytes);
        EXPECT_EQ(m_Config.Read("registry.txt"), "ORVIK REGISTRY 1\n");
    }
}

TEST_F(RegistryTest, WithoutAPlaceToWriteChangesFailAndAreUndone) {
    // With no folder, the store has nowhere to save, so every change must fail and leave nothing
    // behind in memory.
    platform::ResetForTesting(); // no configuration folder
    HKEY key = nullptr;
    EXPECT_NE(RegCreateKeyExA(HKEY_CURRENT_USER, "Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(key, nullptr);
    // The failed create left no key that a later open could find.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // The hive itself is always there; a value set on it fails and stays unset.
    const BYTE one[4] = {1};
    // The hive always opens, but a value set on it fails and cannot be queried afterwards.
    EXPECT_NE(RegSetValueExA(HKEY_CURRENT_USER, "x", 0, REG_DWORD, one, 4), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExA(HKEY_CURRENT_USER, "x", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
}

TEST(RegistryStoreTest, TheTextFormRoundTrips) {
    using namespace platform::registry;
    Store store;
    bool created = false;
    // Types 1, 4 and 7 are the Win32 numbers for REG_SZ, REG_DWORD and REG_MULTI_SZ; the data
    // holds embedded NULs and a high byte.
    Key& key = store.Create(Hive::LocalMachine, "Software\\a%b]c\\\x01", created);
    key.values.push_back(Value{"", 1, std::string("x\0y\0", 4)});
    key.values.push_back(Value{"n", 4, std::string("\x01\x00\x00\x80", 4)});
    key.values.push_back(Value{"e", 7, ""});
    key.values.push_back(Value{"d", 4, "12"}); // a dword of the wrong size keeps its bytes
    // An empty path finds the hive's own key, which can hold values too.
    store.Find(Hive::CurrentUser, "")->values.push_back(Value{"root", 1, std::string("r\0", 2)});
    const std::string text = store.Serialize();
    Store back;
    int line = 0;
    std::string why;
    // On failure, Parse gives the line number and a reason, which are printed here with the text.
    ASSERT_TRUE(back.Parse(text, line, why)) << line << ": " << why << "\n" << text;
    EXPECT_TRUE(back == store) << text << "\n" << back.Serialize();
    // Find ignores case in key paths, including the characters that need escaping.
    const Key* key2 = back.Find(Hive::LocalMachine, "SOFTWARE\\A%B]C\\\x01");
    ASSERT_NE(key2, nullptr);
    ASSERT_EQ(key2->values.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(key2->values[i].name, key.values[i].name);
        EXPECT_EQ(key2->values[i].type, key.values[i].type);
        EXPECT_EQ(key2->values[i].data, key.values[i].data);
    }
    // Key paths escape special bytes in the file: '%' becomes %25, ']' becomes %5D and byte 1
    // becomes %01, while the separator stays as it is.
    EXPECT_NE(text.find("a%25b%5Dc\\%01"), std::string::npos) << text;
}

} // namespace
