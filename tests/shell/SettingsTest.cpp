/*
 * Checks how the shell finds and reads its settings file and the values it reads from it.
 * EngineSetup writes the given settings text as the [Directory] section and reads it, so each test
 * sees its settings straight away. The getters are checked against their defaults and against
 * explicit values. Two keys are read only together with the key they depend on. A Data value is
 * normalised into the content path by TrimPathEnd and the program's drive. FindSettingsFile is
 * checked separately; it prefers a folder that WIN.INI names through a shared file, then the file
 * beside the program, then the bare name.
 */
#include "shell/Settings.h"

#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

TEST(SettingsTest, EverySettingHasItsDefault) {
    EngineSetup engine;
    EXPECT_TRUE(AreSettingsRead());
    EXPECT_EQ(IsDeveloperMode(), 0);
    EXPECT_EQ(GetTestSwitch(), 0);
    EXPECT_EQ(GetUseOldCD(), 1);
    EXPECT_EQ(IsNetworkInstall(), 0);
    EXPECT_STREQ(GetCountrySetting().Text(), "");
    EXPECT_EQ(IsLoggingErrors(), 0);
    EXPECT_STREQ(GetLogFilePath().Text(), "error.log");
    EXPECT_STREQ(GetContentPath()->Text(), "");
    EXPECT_EQ(IsCoverageOn(), 0);
    EXPECT_EQ(UseStoreImages(), 0);
    EXPECT_EQ(IsMungedSprites(), 0);
    EXPECT_EQ(GetCanMunge(), 0);
    EXPECT_STREQ(GetMungeListPath().Text(), "");
    EXPECT_EQ(GetForceScreenPaint(), 0);
    EXPECT_EQ(GetMinimumKRam(), 2500);
    EXPECT_STREQ(GetVolumeLabelSetting().Text(), "");
    // No log file appears when LogErrors is off.
    EXPECT_FALSE(engine.Program().Exists("error.log")); // no log without LogErrors
}

TEST(SettingsTest, EverySettingIsReadFromSectionDirectory) {
    // Data's trailing backslash is trimmed, giving "E:\data", but MungeListPath keeps its own,
    // giving "X:\munge\". LogErrors=1 creates the named log file. Munge=1 is what UseStoreImages
    // answers. CheckRefs and DisplayPageName are read but not checked here.
    EngineSetup engine("Developer=1\r\nTestSwitch=1\r\nUseOldCD=0\r\nNetwork=1\r\nCountry=GR\r\nLogErrors=1\r\n"
                       "LogFile=run.log\r\nData=E:\\data\\\r\nCoverage=1\r\nMunge=1\r\nMungedSprites=1\r\n"
                       "CanMunge=1\r\nMungeListPath=X:\\munge\\\r\nForce Screen Paint=1\r\nMinimumkRAM=100000\r\n"
                       "VolumeLabel=MYDISC\r\nCheckRefs=1\r\nDisplayPageName=1\r\n");
    EXPECT_EQ(IsDeveloperMode(), 1);
    EXPECT_EQ(GetTestSwitch(), 1);
    EXPECT_EQ(GetUseOldCD(), 0);
    EXPECT_EQ(IsNetworkInstall(), 1);
    EXPECT_STREQ(GetCountrySetting().Text(), "GR");
    EXPECT_EQ(IsLoggingErrors(), 1);
    EXPECT_STREQ(GetLogFilePath().Text(), "run.log");
    EXPECT_TRUE(engine.Program().Exists("run.log"));
    EXPECT_STREQ(GetContentPath()->Text(), "E:\\data");
    EXPECT_EQ(IsCoverageOn(), 1);
    EXPECT_EQ(UseStoreImages(), 1);
    EXPECT_EQ(IsMungedSprites(), 1);
    EXPECT_EQ(GetCanMunge(), 1);
    EXPECT_STREQ(GetMungeListPath().Text(), "X:\\munge\\");
    EXPECT_EQ(GetForceScreenPaint(), 1);
    EXPECT_EQ(GetMinimumKRam(), 100000);
    EXPECT_STREQ(GetVolumeLabelSetting().Text(), "MYDISC");
}

// LogFile counts only with LogErrors, and MungeListPath only with CanMunge. Without them both keep
// their defaults and no log file is made.
TEST(SettingsTest, KeysThatDependOnAnotherAreReadOnlyWithIt) {
    EngineSetup engine("LogFile=run.log\r\nMungeListPath=X:\\munge\\\r\n");
    EXPECT_STREQ(GetLogFilePath().Text(), "error.log");
    EXPECT_STREQ(GetMungeListPath().Text(), "");
    EXPECT_FALSE(engine.Program().Exists("run.log"));
}

// A value without a drive is put on the program's drive C:, and one trailing backslash is dropped,
// so "E:\" becomes "E:". A leading "\\" share keeps its form.
TEST(SettingsTest, TheDataValueBecomesTheDataPath) {
    const struct {
        const char* value;
        const char* path;
    } cases[] = {
        {"\\\\server\\share\\", "\\\\server\\share"}, // a share keeps its form and loses the backslash
        {"titles\\vesk", "C:titles\\vesk"},          // no drive: the program's drive, no backslash added
        {"\\titles", "C:\\titles"},
        {"E:\\", "E:"},                               // a drive's root loses its backslash
        {"E:", "E:"},                                 // a bare drive keeps its colon
        {"E:\\data\\art\\", "E:\\data\\art"},
        {"E:\\data", "E:\\data"},
        {"", ""},                                     // no data path stays empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EngineSetup engine(std::string("Data=") + c.value + "\r\n");
        EXPECT_STREQ(GetContentPath()->Text(), c.path);
    }
}

// Only one backslash is removed, so "E:\a\\" keeps one. A lone "\" becomes empty. The char buffer
// and VZCString overloads must agree, and 16 bytes hold the longest case with its terminator.
TEST(SettingsTest, TrimPathEndTakesOneBackslash) {
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {{"E:\\a\\", "E:\\a"}, {"E:\\a\\\\", "E:\\a\\"}, {"E:", "E:"}, {"\\", ""}, {"", ""}, {"abc", "abc"}};
    for (const auto& c : cases) {
        char buffer[16];
        std::strcpy(buffer, c.text);
        TrimPathEnd(buffer);
        EXPECT_STREQ(buffer, c.trimmed) << c.text;
        VZCString s = c.text;
        TrimPathEnd(s);
        EXPECT_STREQ(s.Text(), c.trimmed) << c.text;
    }
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Engine = std::make_unique<EngineSetup>("", false);
        // Drive D: is the shared temp folder, seen as a fixed drive.
        platform::MapDriveForTesting('D', m_Shared.Path(), DRIVE_FIXED);
    }
    std::string Found() { return FindSettingsFile().Text(); }

    TempFolder m_Shared;
    std::unique_ptr<EngineSetup> m_Engine;
};

TEST_F(SettingsFileTest, WithoutWinIniOrAFileBesideTheProgramItIsTheBareName) {
    // A vesk2.ini in the config folder does not count as beside the program.
    m_Engine->Config().Write("vesk2.ini", "");
    EXPECT_EQ(Found(), "vesk2.ini");
    VZCString shared;
    EXPECT_EQ(ReadWinIniPath(shared), 0);
}

TEST_F(SettingsFileTest, AFileBesideTheProgramIsTaken) {
    // The upper-case name is still found, and it is reported in lower case.
    m_Engine->Program().Write("VESK2.INI", "[Directory]\r\nCountry=GR\r\n");
    EXPECT_EQ(Found(), "C:\\vesk2.ini");
    ReadSettings();
    EXPECT_STREQ(GetCountrySetting().Text(), "GR");
}

// WIN.INI's [dizad] Path names the shared file, whose [VZ Vovurodudu] Path names the folder. The
// file in that folder wins over the program's own, so the country read is CY, not GR.
TEST_F(SettingsFileTest, WinIniNamesASharedFileThatNamesTheFolder) {
    m_Engine->Config().Write("WIN.INI", "[dizad]\r\nPath=D:\\shared.ini\r\n");
    m_Shared.Write("shared.ini", "[VZ Vovurodudu]\r\nPath=D:\\conf\r\n");
    m_Shared.Write("conf/vesk2.ini", "[Directory]\r\nCountry=CY\r\n");
    m_Engine->Program().Write("vesk2.ini", "[Directory]\r\nCountry=GR\r\n");
    VZCString shared;
    EXPECT_EQ(ReadWinIniPath(shared), 1);
    EXPECT_STREQ(shared.Text(), "D:\\shared.ini");
    EXPECT_EQ(Found(), "D:\\conf\\vesk2.ini");
    ReadSettings();
    EXPECT_STREQ(GetCountrySetting().Text(), "CY");
}

TEST_F(SettingsFileTest, AnInstalledDeveloperCopyKeepsTheProgramsFile) {
    m_Engine->Config().Write("WIN.INI", "[dizad]\r\nPath=D:\\shared.ini\r\n");
    // Developer=1 under [InstalledApp] in the shared file makes the program's own file win over
    // the shared folder.
    m_Shared.Write("shared.ini", "[InstalledApp]\r\nDeveloper=1\r\n[VZ Vovurodudu]\r\nPath=D:\\conf\r\n");
    m_Shared.Write("conf/vesk2.ini", "");
    m_Engine->Program().Write("vesk2.ini", "");
    EXPECT_EQ(Found(), "C:\\vesk2.ini");
}

TEST_F(SettingsFileTest, AMissingSharedCandidateFallsBackToTheProgramThenTheBareName) {
    m_Engine->Config().Write("WIN.INI", "[dizad]\r\nPath=D:\\shared.ini\r\n");
    m_Shared.Write("shared.ini", "[VZ Vovurodudu]\r\nPath=D:\\nowhere\r\n");
    EXPECT_EQ(Found(), "vesk2.ini");
    m_Engine->Program().Write("vesk2.ini", "");
    EXPECT_EQ(Found(), "C:\\vesk2.ini");
}

TEST_F(SettingsFileTest, WithoutItsNameThereIsNoSettingsFile) {
    // When the resource string that holds the file name is hidden, no name can be built and the
    // result is empty.
    platform::HideResourceStringForTesting(5405);
    EXPECT_EQ(Found(), "");
}

TEST_F(SettingsFileTest, ANewDataPathIsWrittenAsItIs) {
    m_Engine->Program().Write("vesk2.ini", "[Directory]\r\nData=E:\\old\r\nDeveloper=1\r\n");
    ReadSettings();
    // Only the Data line changes; the other keys stay in place and in order. The value is stored
    // untrimmed in the file and in memory until the next ReadSettings trims it.
    WriteDataPath("F:\\");
    EXPECT_STREQ(GetContentPath()->Text(), "F:\\");
    EXPECT_EQ(m_Engine->Program().Read("vesk2.ini"), "[Directory]\r\nData=F:\\\r\nDeveloper=1\r\n");
    ReadSettings();
    EXPECT_STREQ(GetContentPath()->Text(), "F:"); // the next start trims it
}

} // namespace
