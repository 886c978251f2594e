// Test support: puts the whole layer back to its start state with a fresh
// headless backend, and answers that backend.
#pragma once

#include "platform/headless/HeadlessBackend.h"
#include "platform/types.h"
#include "platform/version/VersionBlock.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

HeadlessBackend& ResetForTesting();
// How many times MessageBeep was called since the reset.
int BeepCountForTesting();

// ---- files and drives -----------------------------------------------------------
// ResetForTesting leaves no configuration folder (profile reads give their
// defaults and writes fail) and maps only C:, the program's folder. Tests that
// write point these at folders of their own.

// The user's configuration folder (WIN.INI, drives.ini, ...); the drive map is
// rebuilt from it.
void SetConfigFolderForTesting(const std::string& hostFolder);
// The letter stands for the host folder, with a drive type (DRIVE_FIXED,
// DRIVE_CDROM, ...), a volume label and a network name "\\server\share".
void MapDriveForTesting(char letter, const std::string& hostFolder, UINT type, const std::string& label = "",
                        const std::string& network = "");
void UnmapDriveForTesting(char letter);
// Mounted CD-ROMs are read from this mount table, labelled by the links of
// the label folder (ResetForTesting reads none); the drive map is rebuilt.
void SetMountSourcesForTesting(const std::string& mountTable, const std::string& labelFolder);
// A small machine: its physical memory, its open-file limit and the free
// space that every drive reports (ResetForTesting gives the host's again).
void SetPhysicalMemoryForTesting(uint64_t bytes);
void SetFileLimitForTesting(uint64_t files);
void SetFreeDiskSpaceForTesting(uint64_t bytes);
// Resource libraries (LoadLibraryA of a module file) still loaded.
int LoadedLibraryCountForTesting();
// A built-in module ("kernel32.dll", "VERSION.DLL") no longer exports the entry point.
void HideKernelExportForTesting(const char* name);

// ---- resources ------------------------------------------------------------------
// LoadStringA finds no string with the id, as if the program had none.
void HideResourceStringForTesting(uint32_t id);
// The program has a bitmap resource (a packed DIB) with the id or, with id 0,
// the name, in place of a compiled one of that id or name; ResetForTesting
// forgets it.
void AddResourceBitmapForTesting(uint32_t id, const std::string& name, const std::vector<uint8_t>& dib);
// The program has no bitmap with the id (its palette 1907, for one) until ResetForTesting.
void HideResourceBitmapForTesting(uint32_t id);
// The same for a resource of a type of the program's own ("PALETTE"); type ""
// stands for bitmaps. A resource added again replaces the one added before.
void AddResourceForTesting(const std::string& type, uint32_t id, const std::string& name,
                           const std::vector<uint8_t>& bytes);
void HideResourceForTesting(const std::string& type, uint32_t id);
// LoadMenuA finds no menu template with the id until ResetForTesting.
void HideResourceMenuForTesting(uint32_t id);

// ---- version block ----------------------------------------------------------------
// The program file's version block holds these values in place of its own
// (none: the program has no block). ResetForTesting gives it its own again.
void SetVersionBlockForTesting(const std::vector<version::Value>& values);
// The two WORDs of a "\VarFileInfo\Translation" value.
std::string VersionTranslationBytes(uint16_t language, uint16_t codePage);
// LoadLibraryA("VERSION.DLL") fails.
void HideVersionModuleForTesting();

// ---- printing ------------------------------------------------------------------
// ResetForTesting leaves no printer. With a folder, there is one printer,
// "PDF", whose jobs land in the folder as "job-0001.pdf", "job-0002.pdf"...:
// an A4 sheet of 1240 by 1754 pixels (150 an inch) whose printable area
// leaves 30 pixels on every side. An empty folder takes the printer away.
void UsePrintFolderForTesting(const std::string& hostFolder);
// The host's CUPS printers, as the program uses them.
void UseHostPrintersForTesting();

} // namespace platform
