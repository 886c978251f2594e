// The shell's answers to what the foundation asks of it (ShellServices and
// DataVolumeServices): its settings, run state, title, low-memory handling,
// data volume and file finder.
#pragma once

#include "foundation/DataVolumeServices.h"
#include "foundation/ShellServices.h"

class ShellServicesForFoundation final : public ShellServices {
public:
    VZCBool HasMainStarted() override;
    VZCBool IsDeveloperMode() override;
    VZCBool IsLoggingErrors() override;
    const VZCString& GetLogFilePath() override;
    VZCBool HasTitle() override;
    void EndTitleBusy() override;
    VZCBool GetMessageCaption(VZCString& caption) override;
    HWND GetMessageOwner() override;
    int32_t OnLowMemory() override;
    void DestroySplashWindow() override;
    HWND GetMainWindow() override;
    HPALETTE GetTitlePalette() override;
};

class DataVolumeServicesForFoundation final : public DataVolumeServices {
public:
    VZCBool DataVolumePresent() override;
    VZCBool LocateDataVolume() override;
    VZCBool ChooseDataDrive(int32_t kind) override;
    VZCBool OfferNewDataPath(VZCString& fileName) override;
    VZCString* GetContentPath() override;
    VZCBool FindMissingFile(VZCString& fileName) override;
    VZCBool GetDriveVolumeLabel(char letter, VZCString& label) override;
};
