/*
 * Checks how the foundation layer behaves with the shell, data-volume and script services all
 * unset: failures are not reported, no volume label is read and no script scope is made. The
 * fixture's members capture whatever services are installed when it is constructed. SetUp then
 * clears all three, and TearDown puts the captured ones back for later tests.
 */
#include "foundation/DataVolumeServices.h"
#include "foundation/ErrorReporter.h"
#include "foundation/PlatformWrappers.h"
#include "foundation/ScriptServices.h"
#include "foundation/ShellServices.h"
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCComponent.h"
#include "script/VZCScopeList.h"

#include <gtest/gtest.h>

namespace {

// The foundation with none of the later subsystems' services installed: it
// answers as before start-up instead of reaching for what is not there.
class FoundationStandInsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetShellServices(nullptr);
        SetDataVolumeServices(nullptr);
        SetScriptServices(nullptr);
    }
    void TearDown() override {
        SetShellServices(m_Shell);
        SetDataVolumeServices(m_Volume);
        SetScriptServices(m_Scripts);
    }

private:
    // Member initialisers run when the fixture is constructed, before SetUp clears the services,
    // so these hold the ones to restore.
    ShellServices* m_Shell = GetShellServices();
    DataVolumeServices* m_Volume = GetDataVolumeServices();
    ScriptServices* m_Scripts = GetScriptServices();
};

TEST_F(FoundationStandInsTest, AFailureBeforeStartUpIsNotReported) {
    // Every id tried, 99999 included, returns 0 while nothing is installed.
    for (int32_t id : {1002, 1003, 99999})
        EXPECT_EQ(OhNoItsAnError(id, "name"), 0) << id;
    EXPECT_EQ(LogErrorText("text"), 0);
}

TEST_F(FoundationStandInsTest, NoVolumeLabelIsRead) {
    VZCString label("before");
    EXPECT_EQ(SysGetVolumeLabel("D:\\PAGES", label), 0);
    // The data-volume services can still be asked after nullptr was set, and give an empty content
    // path.
    EXPECT_STREQ(GetDataVolumeServices()->GetContentPath()->Text(), "");
}

TEST_F(FoundationStandInsTest, AScriptScopeIsNotMadeAndNothingEntersTheList) {
    const uint8_t data[] = {0x00, 0x01, 0x00, 0x00, 0x00, 0x00}; // flag, no sets, no procedures
    const int32_t before = VZCScopeList::List().Count();
    VZCBinaryStream stream(data, sizeof data);
    VZCComponent component;
    // The component reads the block without error but makes no scope, so the global scope list
    // keeps its count.
    EXPECT_EQ(component.ReadHandler(stream), 0);
    EXPECT_EQ(component.GetScope(), nullptr);
    EXPECT_EQ(VZCScopeList::List().Count(), before);
}

} // namespace
