/*
 * Tests the version info getters: language, code page, file version, version code, product,
 * notice, company and the about text. Each test builds its own version block through the
 * platform's testing hooks. Every string key sits under a table named from the language and code
 * page. The getters read the block once and keep it, and VersionInfoScope makes them read it
 * again. The fixture clears what they hold before and after each test.
 */
#include "shell/VersionInfo.h"

#include "platform/testing.h"
#include "platform/text/Cp1253.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::version::Value;

// The third field is false for this value and true for the string values that Text makes.
Value Translation(uint16_t language, uint16_t codePage) {
    return {"\\VarFileInfo\\Translation", platform::VersionTranslationBytes(language, codePage), false};
}

Value Text(const std::string& table, const std::string& key, const std::string& text) {
    return {"\\StringFileInfo\\" + table + "\\" + key, text, true};
}

// A block of one string table with the four values.
std::vector<Value> Block(uint16_t language, uint16_t codePage, const std::string& version,
                         const std::string& notice = "Notice") {
    char table[9];
    // The name is the language and the code page as four hex digits each, so 1032 and 1253 give
    // "040804e5"; nine chars hold the eight digits and the terminator.
    std::snprintf(table, sizeof table, "%04x%04x", language, codePage);
    return {Translation(language, codePage), Text(table, "ProductName", "Product"),
            Text(table, "FileVersion", version), Text(table, "LegalCopyright", notice),
            Text(table, "CompanyName", "Company")};
}

class VersionInfoTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps values read by one test out of the next.
    void SetUp() override { ResetVersionInfoForTesting(); }
    void TearDown() override { ResetVersionInfoForTesting(); }
};

// No block is set here, so the values come from the program's own block.
TEST_F(VersionInfoTest, TheProgramsOwnBlockGivesGreekAndVersionCodeTwenty) {
    EngineSetup engine;
    EXPECT_EQ(GetVersionLanguage(), 1032);
    EXPECT_EQ(GetVersionCodePage(), 1253);
    EXPECT_STREQ(GetVersionFileVersion().Text(), "2.0");
    EXPECT_STREQ(GetVersionCode(), "20");
    EXPECT_STREQ(GetVersionProductName().Text(), "VZ Vovurodudu");
    EXPECT_FALSE(GetVersionLegalNotice().IsEmpty());
    EXPECT_FALSE(GetVersionCompanyName().IsEmpty());
}

TEST_F(VersionInfoTest, ValuesMissingFromTheTranslationsTableComeFromTheUsEnglishOne) {
    EngineSetup engine;
    // The translation selects table "040804e5", which has no ProductName, so the name comes from
    // the "040904e4" table.
    platform::SetVersionBlockForTesting({Translation(1032, 1253), Text("040904e4", "ProductName", "English"),
                                         Text("040804e5", "FileVersion", "3.1")});
    VersionInfoScope scope;
    EXPECT_STREQ(GetVersionProductName().Text(), "English");
    EXPECT_STREQ(GetVersionFileVersion().Text(), "3.1");
    EXPECT_TRUE(GetVersionLegalNotice().IsEmpty()); // in neither table
}

TEST_F(VersionInfoTest, VersionCodeIsTheFirstAndThirdCharacter) {
    EngineSetup engine;
    const struct {
        const char* fileVersion;
        const char* code;
    } cases[] = {{"2.0.2", "20"}, {"2.0", "20"}, {"3.1", "31"}, {"21", "2"}, {"2", "2"}, {"", ""}};
    for (const auto& c : cases) {
        platform::SetVersionBlockForTesting(Block(1032, 1253, c.fileVersion));
        VersionInfoScope scope;
        EXPECT_STREQ(GetVersionCode(), c.code) << c.fileVersion;
    }
}

TEST_F(VersionInfoTest, TheBlockIsReadOncePerScope) {
    EngineSetup engine;
    platform::SetVersionBlockForTesting(Block(1032, 1253, "1.0"));
    EXPECT_STREQ(GetVersionFileVersion().Text(), "1.0");
    platform::SetVersionBlockForTesting(Block(1032, 1253, "2.0"));
    // The new block stays unseen until a scope forces a fresh read.
    EXPECT_STREQ(GetVersionFileVersion().Text(), "1.0"); // read once
    {
        VersionInfoScope scope;
        EXPECT_STREQ(GetVersionFileVersion().Text(), "2.0");
    }
    // Without a block or a translation the values keep what they held.
    platform::SetVersionBlockForTesting({Text("040804e5", "FileVersion", "4.0")});
    {
        VersionInfoScope scope;
        // This block has no translation, so the language of 1032 is kept and the file version is
        // still found in table "040804e5".
        EXPECT_EQ(GetVersionLanguage(), 1032);
        EXPECT_STREQ(GetVersionFileVersion().Text(), "4.0");
    }
    platform::SetVersionBlockForTesting({});
    VersionInfoScope scope;
    EXPECT_STREQ(GetVersionFileVersion().Text(), "4.0");
}

TEST_F(VersionInfoTest, WithoutVersionDllNothingIsRead) {
    EngineSetup engine;
    platform::HideVersionModuleForTesting();
    EXPECT_EQ(GetVersionLanguage(), 0);
    EXPECT_TRUE(GetVersionFileVersion().IsEmpty());
    EXPECT_STREQ(GetVersionCode(), "");

    // The platform is reset so that only the one missing export hides the version data.
    platform::ResetForTesting();
    platform::HideKernelExportForTesting("GetFileVersionInfoA");
    VersionInfoScope scope;
    EXPECT_TRUE(GetVersionFileVersion().IsEmpty());
}

TEST_F(VersionInfoTest, PortugueseAndItalianBlocksEndTheNoticeWithALineBreak) {
    EngineSetup engine;
    for (uint16_t language : {1046, 1040, 1032}) {
        platform::SetVersionBlockForTesting(Block(language, 1252, "2.0", "N"));
        VersionInfoScope scope;
        // The Portuguese and Italian blocks (1046, 1040) gain a trailing "\n"; the Greek one does
        // not.
        EXPECT_STREQ(GetVersionLegalNotice().Text(), language == 1032 ? "N" : "N\n") << language;
    }
}

TEST_F(VersionInfoTest, AboutTextForUsersAndDevelopers) {
    {
        EngineSetup engine;
        platform::SetVersionBlockForTesting(Block(1032, 1253, "2.0", "Orvik & friends"));
        VersionInfoScope scope;
        // The ampersand in the notice is doubled and preceded by a line break.
        EXPECT_STREQ(BuildAboutText().Text(), "Product\nVersion  2.0\n(32 bit)\n\nOrvik \n&& friends");
    }
    {
        EngineSetup engine;
        platform::SetVersionBlockForTesting(Block(1045, 1250, "2.0", "N"));
        VersionInfoScope scope;
        // A Polish block (1045) changes the word "Version" to "Wersja".
        EXPECT_STREQ(BuildAboutText().Text(), "Product\nWersja  2.0\n(32 bit)\n\nN");
    }
    {
        // With Developer=1 the version and the bit width share one line, and developer lines
        // follow before the notice.
        EngineSetup engine("Developer=1\r\n");
        platform::SetVersionBlockForTesting(Block(1032, 1253, "2.0", "N"));
        VersionInfoScope scope;
        EXPECT_STREQ(BuildAboutText().Text(), "Product\nVersion  2.0 (32 bit)\nMobrel 41  (MB)\nCompiled on: Jul 23 "
                                              "2002 at 10:38:16\nMobrel41\n(32 bit)\n\nN");
    }
}

} // namespace
