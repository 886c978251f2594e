// One-call wrappers through which the engine reaches the platform's profile
// files, message boxes, window texts, resources, program start, printing and
// files, each answering what the call answers; the platform query; the
// title's display name; and the path splitter.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/kernel.h"
#include "platform/types.h"

#include <cstddef>
#include <cstdint>

BOOL SysWritePrivateProfileString(const char* section, const char* key, const char* text, const char* file);
UINT SysGetPrivateProfileInt(const char* section, const char* key, int32_t defaultValue, const char* file);
DWORD SysGetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* out,
                                 uint32_t size, const char* file);
BOOL SysWriteProfileString(const char* section, const char* key, const char* text);
int32_t SysMessageBox(HWND owner, const char* text, const char* caption, uint32_t style);
BOOL SysTextOut(HDC dc, int32_t x, int32_t y, const char* text, int32_t length);
BOOL SysExtTextOut(HDC dc, int32_t x, int32_t y, uint32_t options, const RECT* rect, const char* text,
                   int32_t length, const int32_t* spacing);
// The width of the text in the DC's font; 0 when it cannot be measured.
int32_t SysGetTextWidth(HDC dc, const char* text, int32_t length);
HRSRC SysFindResource(HMODULE module, const char* name, const char* type);
BOOL SysSetWindowText(HWND window, const char* text);
HFILE SysOpenFile(const char* name, OFSTRUCT* info, uint32_t style);
UINT SysWinExec(const char* commandLine, UINT show);

// Printing a packed DIB belongs to the application shell, which installs its
// printer at start-up. The answer is a set of error bits (nonzero: not all
// of it printed).
using VZCPrintDibFunction = uint32_t (*)(HGLOBAL dib, const RECT* rect, int16_t rule, int32_t reserved,
                                         int16_t banding, int16_t newCalls, const char* documentName);
void InstallPrintDib(VZCPrintDibFunction function);
// Nothing is printed before a printer is installed.
uint32_t SysPrintDib(HGLOBAL dib, const RECT* rect, int16_t rule, int32_t reserved, int16_t banding, int16_t newCalls,
                     const char* documentName);
// The volume label of the drive named by the path's first character.
VZCBool SysGetVolumeLabel(const char* path, VZCString& label);
// GlobalUnlock of a handle that is not null, else 0.
BOOL UnlockGlobal(HGLOBAL handle);
// GlobalFree of a handle that is not null, else null.
HGLOBAL FreeGlobal(HGLOBAL handle);
// Unlocks and frees the global block behind its locked pointer; null does nothing.
void FreeGlobalPointer(const void* pointer);

// The platform id of the system, asked once (3000 when the system does not say).
int32_t GetPlatformId();
// 1 on Win32s, where the settings store keeps to INI files.
VZCBool IsWin32s();
// The title's display name (string 1200), loaded once; empty when missing.
VZCString GetTitleName();
// Forgets the printer, the platform id and the title's name, as before the
// program's first call (tests).
void ResetPlatformWrappersForTesting();

// Splits "D:\DIR\SUB\NAME.EXT" into the drive "D:", the folder "\DIR\SUB\",
// the name "NAME" and the extension ".EXT" (from the first dot of the last
// component). Each output is a buffer of the given size, or null when not
// wanted; every wanted output is emptied first, and a path without a drive
// colon (or, with the folder wanted, without a backslash after it) leaves them
// empty. Outputs are cut to their buffers.
void SplitPath(const char* path, char* drive, size_t driveSize, char* directory, size_t directorySize,
               char* name, size_t nameSize, char* extension, size_t extensionSize);
