// The settings file: where it is, the start-up reader of section "Directory",
// the rule that makes the data path of the "Data" value, the writer of a new
// data path, and the values as the rest of the program reads them.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

// The full name of the settings file, found anew on every call: the shared
// file's folder that WIN.INI names, else the program's folder, else the bare
// name (which the profile functions look for in the configuration folder).
// Empty when the program has no name for it.
VZCString FindSettingsFile();
// Reads every setting with its default; with "LogErrors" on, empties the log.
void ReadSettings();
// The data path becomes the path, which the settings file keeps as "Data".
void WriteDataPath(const VZCString& path);
// The data path; never null.
VZCString* GetContentPath();
// Removes one trailing backslash, in place.
void TrimPathEnd(char* text);
void TrimPathEnd(VZCString& text);
// The shared settings file that WIN.INI names; 0 when there is none.
VZCBool ReadWinIniPath(VZCString& out);

// Values of the settings, as the reader left them (defaults until it runs).
VZCBool AreSettingsRead();
VZCBool IsDeveloperMode();
int16_t GetTestSwitch();
int16_t GetUseOldCD();
VZCBool IsNetworkInstall();
const VZCString& GetCountrySetting();
VZCBool IsLoggingErrors();
const VZCString& GetLogFilePath();
VZCBool IsCoverageOn();
void SetCoverage(VZCBool on);
VZCBool UseStoreImages();
VZCBool IsMungedSprites();
int16_t GetCanMunge();
const VZCString& GetMungeListPath();
int16_t GetForceScreenPaint();
int32_t GetMinimumKRam();
const VZCString& GetVolumeLabelSetting();

// Every value back to its default, and not read (tests).
void ResetSettingsForTesting();
