/*
 * Checks the profile calls against vesk2.ini on drive D and against files in a configuration
 * folder. SetUp resets the platform, points the configuration folder at one temporary folder, maps
 * drive D to another, and writes vesk2.ini there with padded, quoted, signed, empty and missing
 * values in two sections. Get fills its buffer with '#' first, so the check on buffer[n] proves
 * the call wrote its own ending zero.
 */
#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetForTesting();
        platform::SetConfigFolderForTesting(m_Config.Path());
        platform::MapDriveForTesting('D', m_Data.Path(), DRIVE_FIXED);
        m_Data.Write("vesk2.ini", "; settings\r\n[Directory]\r\nData = E:\\data\\  \r\nDeveloper=1\r\n"
                                  "Quoted=\"a b \"\r\nNegative=-12abc\r\nWord=abc\r\nEmpty=\r\n\r\n[Other]\r\nk=v\r\n");
    }

    std::string Get(const char* section, const char* key, const char* fallback, DWORD size = 512,
                    const char* file = "D:\\vesk2.ini") {
        std::string buffer(size, '#');
        // n counts the characters copied, not the zero after them, so substr(0, n) is the value.
        const DWORD n = GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, file);
        EXPECT_EQ(buffer[n], 0);
        return buffer.substr(0, n);
    }

    TempFolder m_Config;
    TempFolder m_Data;
};

TEST_F(ProfileTest, StringsComeTrimmedWithTheirDefaults) {
    const struct {
        const char* section;
        const char* key;
        const char* fallback;
        DWORD size;
        std::string expected;
    } cases[] = {
        {"Directory", "Data", "", 512, "E:\\data\\"},
        {"DIRECTORY", "data", "", 512, "E:\\data\\"},   // sections and keys without case
        {"Directory", "Data", "", 4, "E:\\"},           // cut to the buffer
        {"Directory", "Quoted", "", 512, "a b "},       // quotes go, what they hold stays
        {"Directory", "Empty", "x", 512, ""},          // present, and empty
        {"Directory", "Missing", "error.log", 512, "error.log"},
        {"Directory", "Missing", "padded  ", 512, "padded"},
        {"Directory", "Missing", nullptr, 512, ""},
        {"Nowhere", "Data", "def", 512, "def"},
        {"Directory", "Missing", "long default", 5, "long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(Get(c.section, c.key, c.fallback, c.size), c.expected);
    }
    EXPECT_EQ(Get("Directory", "Data", "def", 512, "D:\\missing.ini"), "def");
}

TEST_F(ProfileTest, IntegersTakeASignAndLeadingDigits) {
    const struct {
        const char* key;
        INT fallback;
        INT expected;
    } cases[] = {
        {"Developer", 7, 1}, {"Negative", 7, -12}, {"Word", 7, 0}, {"Empty", 7, 7}, {"Missing", 2500, 2500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A present but empty key gives the default, while "abc" gives 0; "-12abc" stops at its
        // first non-digit.
        EXPECT_EQ(static_cast<INT>(GetPrivateProfileIntA("Directory", c.key, c.fallback, "D:\\vesk2.ini")),
                  c.expected);
    }
}

TEST_F(ProfileTest, ListsOfSectionsAndKeys) {
    std::string buffer(64, '#');
    // With no section, the section names are listed, each ended by a zero, and one more zero ends
    // the list; n leaves out that last zero, hence n + 1.
    DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", buffer.data(), 64, "D:\\vesk2.ini");
    EXPECT_EQ(buffer.substr(0, n + 1), std::string("Directory\0Other\0\0", 17));
    n = GetPrivateProfileStringA("other", nullptr, "", buffer.data(), 64, "D:\\vesk2.ini");
    EXPECT_EQ(buffer.substr(0, n + 1), std::string("k\0\0", 3));
    n = GetPrivateProfileStringA(nullptr, nullptr, "", buffer.data(), 8, "D:\\vesk2.ini");
    // "Directory" is cut to 6 characters, so the two zeros still fit in 8.
    EXPECT_EQ(n, 6u); // cut, still ended by two zeros
    EXPECT_EQ(buffer.substr(0, 8), std::string("Direct\0\0", 8));
}

TEST_F(ProfileTest, WritingKeepsEveryOtherLine) {
    ASSERT_TRUE(WritePrivateProfileStringA("directory", "DATA", "F:\\", "D:\\vesk2.ini"));
    ASSERT_TRUE(WritePrivateProfileStringA("Directory", "New", "1", "D:\\vesk2.ini"));
    ASSERT_TRUE(WritePrivateProfileStringA("Toggles", "3", "0", "D:\\vesk2.ini"));
    ASSERT_TRUE(WritePrivateProfileStringA("Other", "k", nullptr, "D:\\vesk2.ini"));
    // The key keeps its own spelling and the space before '=', and only the value changes. A new
    // key goes at the end of its section, before the blank line. A new section goes at the end of
    // the file. A null value removes only that key's line.
    EXPECT_EQ(m_Data.Read("vesk2.ini"), "; settings\r\n[Directory]\r\nData =F:\\\r\nDeveloper=1\r\n"
                                        "Quoted=\"a b \"\r\nNegative=-12abc\r\nWord=abc\r\nEmpty=\r\nNew=1\r\n\r\n"
                                        "[Other]\r\n\r\n[Toggles]\r\n3=0\r\n");
    // A null key removes the whole section.
    ASSERT_TRUE(WritePrivateProfileStringA("Other", nullptr, nullptr, "D:\\vesk2.ini"));
    EXPECT_EQ(Get("Other", "k", "gone"), "gone");
    EXPECT_EQ(Get("Toggles", "3", ""), "0");
}

TEST_F(ProfileTest, ABareNameLivesInTheConfigurationFolder) {
    ASSERT_TRUE(WritePrivateProfileStringA("Directory", "Data", "E:\\", "vesk2.ini"));
    EXPECT_TRUE(m_Config.Exists("vesk2.ini"));
    // The file name is matched without case.
    EXPECT_EQ(Get("Directory", "Data", "", 512, "VESK2.INI"), "E:\\");
}

TEST_F(ProfileTest, WinIniIsInTheConfigurationFolder) {
    char buffer[512];
    EXPECT_EQ(GetProfileStringA("dizad", "Path", "", buffer, sizeof buffer), 0u);
    ASSERT_TRUE(WriteProfileStringA("dizad", "Path", "D:\\shared.ini"));
    // 13 is the length of "D:\\shared.ini".
    EXPECT_EQ(GetProfileStringA("DIZAD", "path", "", buffer, sizeof buffer), 13u);
    EXPECT_STREQ(buffer, "D:\\shared.ini");
    EXPECT_EQ(m_Config.Read("WIN.INI"), "[dizad]\r\nPath=D:\\shared.ini\r\n");
}

TEST_F(ProfileTest, WithoutAConfigurationFolderReadsGiveDefaultsAndWritesFail) {
    // A second reset takes away the configuration folder that SetUp set.
    platform::ResetForTesting();
    char buffer[16];
    EXPECT_EQ(GetProfileStringA("dizad", "Path", "none", buffer, sizeof buffer), 4u);
    EXPECT_FALSE(WriteProfileStringA("dizad", "Path", "x"));
    // A bare name has no folder to live in, so the default comes back.
    EXPECT_EQ(GetPrivateProfileIntA("Directory", "Developer", 3, "vesk2.ini"), 3u);
}

} // namespace
