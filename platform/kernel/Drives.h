// The drive map: drive letters that stand for host folders, each with a drive
// type and a volume label, and the resolver that turns the engine's Windows
// paths into host paths. Internal to platform/.
#pragma once

#include "platform/kernel.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::drives {

struct Drive {
    std::string folder;   // host folder, UTF-8, no trailing slash (except "/")
    UINT type = DRIVE_FIXED;
    std::string label;    // code page 1253
    std::string network;  // "\\server\share" that also leads here (remote drives), code page 1253
    bool program = false; // C:, the program's own drive
};

enum class Access { Read, Write };

// Where a Windows path leads.
struct HostPath {
    DWORD error = 0;      // 0, or the Windows error of the path (2 file, 3 path, 5 write on a disc, 21 not ready, 53 share, 206 name)
    char letter = 0;      // the drive, 0 for a share
    std::string path;     // host path, when error is 0
    std::string root;     // the host folder the path was found in: the drive's, or its mirror
    std::string windows;  // the full Windows path, with the components as given
    bool exists = false;  // the last component exists
    bool isFolder = false;
};

// Resolves a Windows path: "X:\dir\name", "\dir\name" (current drive),
// "dir\name" (current folder of the current drive), "\\server\share\name"
// (a drive whose network name it is). Components match host names without
// regard to case. On the program's drive, when its folder is not writable,
// writes go to a mirror in the configuration folder and reads look there first.
// A CD-ROM drive refuses every write (5). A symbolic link that leads out of
// the drive's folder (a disc may carry one) is never followed: a file
// through it is not found (2), a folder not either (3).
HostPath Resolve(std::string_view windowsPath, Access access = Access::Read);
// Whether the host entry is a symbolic link that leads out of the folder, or
// nowhere.
bool LeavesFolder(const std::string& root, const std::string& hostEntry);

// Null when the letter is not mapped (any case).
const Drive* Find(char letter);
void Map(char letter, const Drive& drive);
void Unmap(char letter);
// The drive whose network name the share "\\server\share" is, or 0.
char FindShare(std::string_view share);
// "X:" for a drive letter; the host folder is missing: a CD-ROM or removable
// drive is not ready (21), any other drive has no path (3); else 0.
DWORD CheckReady(const Drive& drive);

// The current drive, and each drive's current folder below its root ("" for
// the root, else "\\dir\\sub"). "X:name" and relative names start there.
char CurrentDrive();
std::string CurrentFolder(char letter);
// Makes the drive current: 0, or the error of a drive that is not mapped (3)
// or not ready (21).
DWORD SetCurrentDrive(char letter);
// Makes the folder (a Windows path) its drive's current folder, and that
// drive the current one: 0, or the error (2 missing, 3 not a folder or no drive).
DWORD SetCurrentFolder(std::string_view windowsPath);

// The user's configuration folder, "" for none; created on first write.
std::string ConfigFolder();
bool EnsureConfigFolder();
// Sets the configuration folder and rebuilds the map from it.
void SetConfigFolder(const std::string& folder);

// The running program: host path of its file and its folder.
std::string ProgramFile();
std::string ProgramFolder();

// The Windows error for an errno value.
DWORD ErrorFromErrno(int error);

// Compares two code page 1253 names as the platform's file system does:
// without regard to the case of Latin and Greek letters.
bool NamesEqual(std::string_view a, std::string_view b);
uint8_t FoldNameByte(uint8_t byte);

// The CD-ROMs (ISO 9660 and UDF) of a mount table such as /proc/self/mounts,
// each labelled by the link to its device in a folder such as
// /dev/disk/by-label (no label when none leads there).
std::vector<Drive> MountedCdRoms(const std::string& mountTable, const std::string& labelFolder);
// Where the mounted CD-ROMs are read from ("" for none); the map is rebuilt.
void SetMountSources(const std::string& mountTable, const std::string& labelFolder);

// The map as at start: C: is the program's folder, then the configured drives.
void ResetForTesting();

} // namespace platform::drives
