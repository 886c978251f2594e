// A clean platform and engine for one test: a configuration folder and a
// program folder (C:) of the test's own, settings read from a settings file
// written into the configuration folder, and WinMain counted as begun.
#pragma once

#include "platform/testing.h"
#include "platform/win.h"
#include "shell/RunLoop.h"
#include "shell/Settings.h"
#include "tests/support/TempFolder.h"
#include "tools/titlekit/Demo.h"

#include <fstream>
#include <iterator>
#include <string>

class EngineSetup {
public:
    // Reads the settings from section "Directory" with these lines ("Key=value\r\n..."),
    // unless told to leave that to the test.
    explicit EngineSetup(const std::string& directoryLines = "", bool readNow = true) {
        m_Backend = &platform::ResetForTesting();
        platform::SetConfigFolderForTesting(m_Config.Path());
        platform::MapDriveForTesting('C', m_Program.Path(), DRIVE_FIXED);
        ResetSettingsForTesting();
        ResetRunLoopForTesting();
        m_Config.Write("vesk2.ini", "[Directory]\r\n" + directoryLines);
        if (readNow)
            ReadSettings();
        SetMainStartedForTesting(1);
    }

    // The settings line that makes D:\ the data path.
    static constexpr const char* kDataPathLine = "Data=D:\\\r\n";
    // Puts the title's disc (a CD-ROM with the expected label) into D:, so
    // that with kDataPathLine a missing file is simply asked about.
    void MapDataVolume() { platform::MapDriveForTesting('D', m_Volume.Path(), DRIVE_CDROM, "VEVUDODU"); }

    // The program's resource library (from the file the build wrote) and the
    // demo title in C:, the demo's pictures on its disc in D:; false when a
    // file cannot be read or written.
    bool InstallDemo(const std::string& libraryFile) {
        std::ifstream in(libraryFile, std::ios::binary);
        const std::string library((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (library.empty())
            return false;
        m_Program.Write("gfxlib32.dll", library);
        MapDataVolume();
        return titlekit::WriteDemoTitle(m_Program.Path(), m_Volume.Path());
    }

    platform::HeadlessBackend& Backend() { return *m_Backend; }
    const TempFolder& Config() const { return m_Config; }
    const TempFolder& Program() const { return m_Program; }
    // The folder of the title's disc (D: once MapDataVolume put it in).
    const TempFolder& Volume() const { return m_Volume; }

private:
    TempFolder m_Config;
    TempFolder m_Program;
    TempFolder m_Volume;
    platform::HeadlessBackend* m_Backend = nullptr;
};
