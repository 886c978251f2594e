/*
 * Tests a settings store that keeps named strings and numbers either in the registry, under a key
 * built from resource strings, or in an INI file, where the sub-key names the section. In registry
 * mode a write goes to the user's or the machine's hive as its last argument chooses, and a read
 * tries the user's key before the machine's. The engine setup provides the config folder where
 * saved settings live, and teardown drops the shared web-link store so each test gets a fresh one.
 */
#include "shell/VZCSettings.h"

#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The registry key the store must build from its resource strings; hive checks below read values
// from it directly.
constexpr const char* kKeyPath = "Software\\Orvik\\VZ Vovurodudu";

class VZCSettingsTest : public ::testing::Test {
protected:
    // Drops the shared store handed out by GetWebLinkSettings, so no later test reuses one bound
    // to this test's engine.
    void TearDown() override { ResetWebLinkSettingsForTesting(); }

    // A value straight from one hive, or "<none>".
    static std::string HiveText(HKEY root, const std::string& key, const char* name) {
        HKEY handle = nullptr;
        if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
            return "<none>";
        char buffer[512] = {};
        // One byte is kept back, so a value that fills the buffer still ends in the zero from
        // initialisation.
        DWORD size = sizeof buffer - 1;
        const LSTATUS result = RegQueryValueExA(handle, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(handle);
        return result == ERROR_SUCCESS ? std::string(buffer) : "<none>";
    }

    EngineSetup m_Engine;
};

TEST_F(VZCSettingsTest, TheKeyIsTheMakersAndTheTitles) {
    // A second argument of 0 gives registry mode, as IsRegistryMode confirms; 1 gives INI mode in
    // later tests.
    VZCSettings store("Internet", 0, "");
    EXPECT_TRUE(store.IsRegistryMode());
    EXPECT_STREQ(store.GetKeyPath().Text(), kKeyPath);
    ASSERT_TRUE(store.WriteString("Browser", "C:\\web.exe", nullptr, 1));
    EXPECT_EQ(HiveText(HKEY_CURRENT_USER, kKeyPath, "Browser"), "C:\\web.exe");
    // A named sub-key is appended below the store's key, after a backslash.
    ASSERT_TRUE(store.WriteString("Browser", "sub", "Links", 1));
    EXPECT_EQ(HiveText(HKEY_CURRENT_USER, std::string(kKeyPath) + "\\Links", "Browser"), "sub");
}

TEST_F(VZCSettingsTest, ATitleWithoutANameKeepsItsValuesUnderDefault) {
    // With this resource string hidden the store has no title name, and Default takes its place in
    // the key.
    platform::HideResourceStringForTesting(1200);
    VZCSettings store("Internet", 0, "");
    EXPECT_STREQ(store.GetKeyPath().Text(), "Software\\Orvik\\Default");
}

TEST_F(VZCSettingsTest, WithoutTheMakersNameEveryRegistryCallFails) {
    // Without this string the key path is empty. Every call then fails, while reads still copy out
    // their fallback.
    platform::HideResourceStringForTesting(8000);
    VZCSettings store("Internet", 0, "");
    EXPECT_TRUE(store.IsRegistryMode());
    EXPECT_STREQ(store.GetKeyPath().Text(), "");
    VZCString text;
    uint32_t number = 0;
    EXPECT_FALSE(store.WriteString("a", "b", nullptr, 1));
    EXPECT_FALSE(store.WriteNumber("a", 1, nullptr, 1));
    EXPECT_FALSE(store.ReadString("a", text, nullptr, "fallback"));
    EXPECT_STREQ(text.Text(), "fallback");
    EXPECT_FALSE(store.ReadNumber("a", number, nullptr, 9));
    EXPECT_EQ(number, 9u);
    EXPECT_FALSE(store.DeleteValue("a", nullptr, 1));
}

TEST_F(VZCSettingsTest, ReadsTryTheUserThenTheMachine) {
    VZCSettings store("Internet", 0, "");
    VZCString text;
    uint32_t number = 0;
    // Written for the machine only: found there while the user has no key.
    ASSERT_TRUE(store.WriteString("Browser", "machine", nullptr, 0));
    // A value near the top of the unsigned 32-bit range checks that numbers round-trip without
    // sign loss.
    ASSERT_TRUE(store.WriteNumber("Count", 0xFFFFFFFEu, nullptr, 0));
    EXPECT_TRUE(store.ReadString("Browser", text, nullptr, ""));
    EXPECT_STREQ(text.Text(), "machine");
    EXPECT_TRUE(store.ReadNumber("Count", number, nullptr, 0));
    EXPECT_EQ(number, 0xFFFFFFFEu);
    // Written for the user too: the user's value shadows the machine's.
    ASSERT_TRUE(store.WriteString("Browser", "user", nullptr, 1));
    EXPECT_TRUE(store.ReadString("Browser", text, nullptr, ""));
    EXPECT_STREQ(text.Text(), "user");
    EXPECT_EQ(HiveText(HKEY_LOCAL_MACHINE, kKeyPath, "Browser"), "machine");
    // Once the user's key exists, a value only the machine has is not found.
    EXPECT_FALSE(store.ReadNumber("Count", number, nullptr, 5));
    EXPECT_EQ(number, 5u);
    EXPECT_FALSE(store.ReadString("Missing", text, nullptr, "default"));
    EXPECT_STREQ(text.Text(), "default");
    // Deleting takes the value from the hive named.
    EXPECT_TRUE(store.DeleteValue("Browser", nullptr, 1));
    // A second delete of the same value fails because nothing is left to remove.
    EXPECT_FALSE(store.DeleteValue("Browser", nullptr, 1));
    EXPECT_EQ(HiveText(HKEY_CURRENT_USER, kKeyPath, "Browser"), "<none>");
    EXPECT_EQ(HiveText(HKEY_LOCAL_MACHINE, kKeyPath, "Browser"), "machine");
}

TEST_F(VZCSettingsTest, LongStringsReadInFull) {
    VZCSettings store("Internet", 0, "");
    // Lengths on both sides of 256 and well past it; each must read back whole.
    for (size_t length : {size_t{255}, size_t{256}, size_t{1000}}) {
        SCOPED_TRACE(length);
        const std::string value(length, 'x');
        ASSERT_TRUE(store.WriteString("Long", value.c_str(), nullptr, 1));
        VZCString text;
        EXPECT_TRUE(store.ReadString("Long", text, nullptr, ""));
        EXPECT_EQ(std::string(text.Text()), value);
    }
}

TEST_F(VZCSettingsTest, ValuesSurviveARestartOfTheProgram) {
    {
        // The shared store is not owned by the test; the reset at the end of the block releases
        // it.
        VZCSettings* store = GetWebLinkSettings();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->WriteString("Browser", "C:\\web.exe", nullptr, 1));
        ASSERT_TRUE(store->WriteNumber("NoAsk", 1, nullptr, 1));
    }
    // Dropping the store, resetting the platform and pointing it back at the same config folder
    // acts as a restart: only what was saved in that folder survives.
    ResetWebLinkSettingsForTesting();
    const std::string config = m_Engine.Config().Path();
    platform::ResetForTesting();
    platform::SetConfigFolderForTesting(config);

    VZCSettings* store = GetWebLinkSettings();
    VZCString text;
    uint32_t number = 0;
    EXPECT_TRUE(store->ReadString("Browser", text, nullptr, ""));
    EXPECT_STREQ(text.Text(), "C:\\web.exe");
    EXPECT_TRUE(store->ReadNumber("NoAsk", number, nullptr, 0));
    EXPECT_EQ(number, 1u);
    // The user hive's contents are saved as text in registry.txt, under a bracketed line naming
    // the key.
    EXPECT_NE(m_Engine.Config().Read("registry.txt").find("[HKEY_CURRENT_USER\\Software\\Orvik\\VZ Vovurodudu]"),
              std::string::npos);
}

TEST_F(VZCSettingsTest, InIniModeTheSubKeyIsTheSection) {
    // A numeric first argument is a resource id whose string, Internet, becomes the section; an
    // empty file name selects the default file.
    VZCSettings store(2700, 1, "");
    EXPECT_FALSE(store.IsRegistryMode());
    VZCString section, file;
    store.GetSection(section);
    store.GetIniFile(file);
    EXPECT_STREQ(section.Text(), "Internet");
    EXPECT_STREQ(file.Text(), "vesk2.ini");

    ASSERT_TRUE(store.WriteString("Browser", "C:\\web.exe", nullptr, 1));
    // A named sub-key sends the value to a section of that name in the same file.
    ASSERT_TRUE(store.WriteNumber("Count", 123456789u, "Links", 0));
    const std::string ini = m_Engine.Config().Read("vesk2.ini");
    // Entries sit on CRLF lines directly under their section header.
    EXPECT_NE(ini.find("[Internet]\r\nBrowser=C:\\web.exe"), std::string::npos) << ini;
    EXPECT_NE(ini.find("[Links]\r\nCount=123456789"), std::string::npos) << ini;
    VZCString text;
    uint32_t number = 0;
    EXPECT_TRUE(store.ReadNumber("Count", number, "Links", 0));
    EXPECT_EQ(number, 123456789u);
    EXPECT_TRUE(store.ReadNumber("Count", number, nullptr, 7)); // not in section "Internet"
    EXPECT_EQ(number, 7u);
    EXPECT_TRUE(store.ReadString("Browser", text, nullptr, ""));
    EXPECT_STREQ(text.Text(), "C:\\web.exe");
    EXPECT_TRUE(store.DeleteValue("Browser", nullptr, 0));
    // After deletion the read fails and text gets the fallback, empty here.
    EXPECT_FALSE(store.ReadString("Browser", text, nullptr, ""));
    EXPECT_STREQ(text.Text(), "");

    // A section that is empty makes every call fail.
    VZCSettings nameless("", 1, "");
    EXPECT_FALSE(nameless.WriteString("a", "b", nullptr, 0));
    // A named sub-key supplies the section itself, so this write goes through.
    EXPECT_TRUE(nameless.WriteString("a", "b", "Named", 0));
}

TEST_F(VZCSettingsTest, WithoutAFileNameTheSharedSettingsFileServes) {
    // WIN.INI names the shared settings file in its Path entry.
    m_Engine.Config().Write("WIN.INI", "[dizad]\r\nPath=C:\\shared.ini\r\n");
    // A null file name, unlike the empty string used above, makes the store look up the shared
    // file in WIN.INI.
    VZCSettings store("Internet", 1, nullptr);
    VZCString file;
    store.GetIniFile(file);
    EXPECT_STREQ(file.Text(), "C:\\shared.ini");
    ASSERT_TRUE(store.WriteString("Browser", "x", nullptr, 0));
    // The C: path resolves to the engine's program folder, where the shared file is read back.
    EXPECT_NE(m_Engine.Program().Read("shared.ini").find("[Internet]\r\nBrowser=x"), std::string::npos);
    // A store with a file of its own keeps to it.
    VZCSettings own("Internet", 1, "C:\\own.ini");
    own.GetIniFile(file);
    EXPECT_STREQ(file.Text(), "C:\\own.ini");
}

} // namespace
