// Files, memory, modules, semaphores, ticks and errors.
#pragma once

#include "platform/types.h"

#include <cstdio>

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_WRITE_PROTECT 19L
#define ERROR_NOT_READY 21L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_DISK_FULL 112L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_MORE_DATA 234L

DWORD GetLastError();
void SetLastError(DWORD code);

DWORD GetTickCount();
void Sleep(DWORD milliseconds);

HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES attributes, LONG initialCount, LONG maximumCount, LPCSTR name);
BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LPLONG previousCount);
BOOL CloseHandle(HANDLE handle);

HMODULE GetModuleHandleA(LPCSTR name);

// ---- files ------------------------------------------------------------------
// Names are Windows paths resolved through the drive map (platform.md): drive
// letters, backslashes, components matched without regard to case.
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_DENY_NONE 0x0040
#define OF_CREATE 0x1000
#define OF_EXIST 0x4000
#define HFILE_ERROR ((HFILE)-1)
#define OFS_MAXPATHNAME 128
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
#define SEM_FAILCRITICALERRORS 0x0001
#define SEM_NOOPENFILEERRORBOX 0x8000
#define MAX_PATH 260

struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    WORD nErrCode;
    WORD Reserved1;
    WORD Reserved2;
    CHAR szPathName[OFS_MAXPATHNAME];
};
typedef OFSTRUCT* LPOFSTRUCT;

// OF_READ, OF_WRITE, OF_READWRITE, OF_CREATE (create or truncate) and
// OF_EXIST (test and close: a nonnegative answer when the file exists).
// Failure answers HFILE_ERROR with nErrCode 2 (file), 3 (path or drive),
// 4 (too many open files), 5 (access, a folder, or a write on a CD-ROM
// drive), 21 (a mapped CD-ROM drive without its medium) or 206 (a name
// longer than 127 bytes).
HFILE OpenFile(LPCSTR fileName, LPOFSTRUCT openBuffer, UINT style);
// Bytes read, 0 at the end, HFILE_ERROR on failure (GetLastError is set).
UINT _lread(HFILE file, LPVOID buffer, UINT count);
LONG _hread(HFILE file, LPVOID buffer, LONG count);
// Origins 0 (start), 1 (current), 2 (end); the new position or -1.
LONG _llseek(HFILE file, LONG offset, int origin);
HFILE _lclose(HFILE file);
// The file takes the HFILE of OpenFile (cast to a handle); the low part of
// the size, with the high part through `high` when given.
DWORD GetFileSize(HANDLE file, LPDWORD high);
// Keeps the mode and answers the previous one; nothing else changes.
UINT SetErrorMode(UINT mode);
// The program file: "C:\" and its name (the program's folder is C:'s root).
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);

// ---- C runtime files ----------------------------------------------------------
// The C runtime's files opened by name go through the drive map like OpenFile:
// the engine opens them with these in place of fopen and _findfirst. A file
// of the program's folder opened for update when that folder cannot be
// written is updated as a copy in the configuration folder.
FILE* OpenRuntimeFile(LPCSTR fileName, LPCSTR mode);
// Writes the engine's text (code page 1253) into a file that people read on
// the host, in the host's encoding (UTF-8); like fputs, EOF on failure.
int WriteRuntimeText(FILE* stream, LPCSTR text);
// The runtime's remove over the drive map: 0, or -1 with GetLastError set.
int RemoveRuntimeFile(LPCSTR fileName);
// The Windows error that a C runtime error number (errno) stands for; 0 for 0.
DWORD RuntimeErrorToWindows(int error);
// The runtime's file number of a stream, and the change of a file's size
// (0, or -1 with errno set).
int _fileno(FILE* stream);
int _chsize(int handle, long size);

#define _A_NORMAL 0x00
#define _A_RDONLY 0x01
#define _A_HIDDEN 0x02
#define _A_SYSTEM 0x04
#define _A_SUBDIR 0x10
#define _A_ARCH 0x20
struct _finddata_t {
    unsigned attrib;
    int64_t time_create; // seconds since 1970, UTC
    int64_t time_access;
    int64_t time_write;
    uint32_t size;
    char name[MAX_PATH];
};
// The pattern's last component may hold * and ?; a non-root folder lists "."
// and ".." first. -1 when nothing matches (GetLastError 2, or 3 for a bad folder).
intptr_t _findfirst(const char* pattern, _finddata_t* data);
// 0 with the next match, -1 at the end.
int _findnext(intptr_t search, _finddata_t* data);
int _findclose(intptr_t search);

// ---- drives and disk space ----------------------------------------------------
#define DRIVE_UNKNOWN 0
#define DRIVE_NO_ROOT_DIR 1
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
#define DRIVE_CDROM 5
#define DRIVE_RAMDISK 6

union ULARGE_INTEGER {
    struct {
        DWORD LowPart;
        DWORD HighPart;
    } u;
    uint64_t QuadPart;
};
typedef ULARGE_INTEGER* PULARGE_INTEGER;

// Free space from the mapped folder's file system; the root is "X:\" or a
// mapped share "\\server\share\".
BOOL GetDiskFreeSpaceExA(LPCSTR directory, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER total,
                         PULARGE_INTEGER totalFree);
BOOL GetDiskFreeSpaceA(LPCSTR root, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector, LPDWORD freeClusters,
                       LPDWORD totalClusters);

// A bit for each mapped drive letter: bit 0 is A:.
DWORD GetLogicalDrives();
// The type of the drive whose root ("X:\\", also "X:" or "X:\\dir\\") is
// given: DRIVE_NO_ROOT_DIR for a letter that is not mapped or a bad name,
// DRIVE_UNKNOWN for a null name (the current drive's type is asked with "").
UINT GetDriveTypeA(LPCSTR root);
// The volume label of the drive "X:\\" (or a mapped share "\\server\\share\\").
// Fails with 21 for a CD-ROM or removable drive without its medium, 3 for a
// drive that is not mapped or has lost its folder, 123 for a bad root name.
// Only the name buffer is filled; the other outputs are cleared when given.
BOOL GetVolumeInformationA(LPCSTR root, LPSTR volumeName, DWORD volumeNameSize, LPDWORD serialNumber,
                           LPDWORD maximumComponentLength, LPDWORD fileSystemFlags, LPSTR fileSystemName,
                           DWORD fileSystemNameSize);
// The current folder: the current drive's "X:\\" and its current folder
// there; the length written (without the terminating zero), or the size
// needed when the buffer is too small.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
// Makes the folder its drive's current folder and that drive the current one;
// FALSE with GetLastError 2 or 3 when it is no folder, 21 when the drive is not ready.
BOOL SetCurrentDirectoryA(LPCSTR path);
// The folder for temporary files: the program's drive's root, "C:\\" (whose
// writes go to the configuration folder when the program's folder cannot
// be written). The length written, or the size needed.
DWORD GetTempPathA(DWORD size, LPSTR buffer);
// The C runtime's forms: the current drive (1 is A:); making a drive current
// (0, or -1 when it is not mapped or not ready: its current folder is kept);
// the current folder into a buffer (null when it does not fit); changing the
// folder (0 or -1, as SetCurrentDirectoryA).
int _getdrive();
int _chdrive(int drive);
char* _getcwd(char* buffer, int size);
int _chdir(const char* path);
// The share name ("\\server\\share") of a remote drive "X:". 0 (NO_ERROR),
// 2250 (ERROR_NOT_CONNECTED) for a drive that is not remote, 234 with the
// size needed when the buffer is too small, 87 for a bad name.
#define ERROR_NOT_CONNECTED 2250L
DWORD WNetGetConnectionA(LPCSTR localName, LPSTR remoteName, LPDWORD length);

// ---- memory and handle limits ------------------------------------------------------
struct MEMORYSTATUS {
    DWORD dwLength; // 32
    DWORD dwMemoryLoad;
    DWORD dwTotalPhys;
    DWORD dwAvailPhys;
    DWORD dwTotalPageFile;
    DWORD dwAvailPageFile;
    DWORD dwTotalVirtual;
    DWORD dwAvailVirtual;
};
typedef MEMORYSTATUS* LPMEMORYSTATUS;
// The host's memory figures; each above 4 GB is given as 0xFFFFFFFF, as a
// 32-bit process sees a large machine.
void GlobalMemoryStatus(LPMEMORYSTATUS status);
// The C runtime's file handles: asks for the number and answers how many the
// process may have, at most the number asked for (the process's open-file limit).
UINT SetHandleCount(UINT count);

// ---- modules: entry points ------------------------------------------------------
// Cast to the entry point's own type before calling.
typedef void(WINAPI* FARPROC)();
// "kernel32.dll" is a built-in module whose entry points the engine may look
// up by name; null for a name the module does not export.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// Loading modules by name, without regard to case: "kernel32.dll" and
// "VERSION.DLL" (GetFileVersionInfoSizeA, GetFileVersionInfoA, VerQueryValueA)
// are built in and always there. Any other name is a resource module file in
// the program's folder (C:\) or at the path given, loaded once and counted;
// null with GetLastError 126 when there is no such file, 193 when it is not a
// whole module.
HMODULE LoadLibraryA(LPCSTR name);
// TRUE for a module that LoadLibraryA answered; built-in modules stay loaded,
// a resource module goes with its last FreeLibrary.
BOOL FreeLibrary(HMODULE module);

// ---- resources ------------------------------------------------------------------
// Bitmaps of the program (module null or the program's handle) and of
// resource libraries that LoadLibraryA loaded from a module file beside the
// program, by number (MAKEINTRESOURCEA) or by name without regard to case;
// and the program's resources of types it names itself ("PALETTE", "WAVE"; the type
// name without regard to case). A resource needs no freeing: its bytes stay
// while its module does.
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_RCDATA MAKEINTRESOURCEA(10)
// Null when the module has no such resource (GetLastError 1813 for a numbered
// type other than bitmaps, 1814 for a name or number it does not have).
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL resource);
BOOL FreeResource(HGLOBAL resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);

// ---- global memory ------------------------------------------------------------
// Blocks never move: a handle is its block's address, for every flag.
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// Null for a bad handle or a moveable block of size 0.
LPVOID GlobalLock(HGLOBAL memory);
// Nonzero while the block stays locked.
BOOL GlobalUnlock(HGLOBAL memory);
// Null on success, else the handle.
HGLOBAL GlobalFree(HGLOBAL memory);
// The handle of a block from its locked pointer; null for any other pointer.
HGLOBAL GlobalHandle(LPCVOID memory);
// The size asked for at allocation; 0 for a bad handle.
size_t GlobalSize(HGLOBAL memory);

// ---- profile strings ------------------------------------------------------------
// INI files of bytes (code page 1253, as the engine writes them). Sections and
// keys match without regard to case. A bare file name means the user's
// configuration folder, as does WIN.INI of the Get/WriteProfile calls.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR fileName);
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size);
UINT GetProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue);
BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value);

// ---- version ----------------------------------------------------------------------
#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize; // 148
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
};
typedef OSVERSIONINFOA* LPOSVERSIONINFOA;

// Succeeds for a record whose size field is 148, as a Windows NT 4.0.
BOOL GetVersionExA(LPOSVERSIONINFOA info);
// The same system packed: major version 4 in the low byte, minor 0 in the
// next, the high bit clear.
DWORD GetVersion();

// ---- programs ----------------------------------------------------------------------
// Starts a program and does not wait for it. The line splits at blanks
// outside double quotes into the arguments (no shell reads it); the first is
// the program: a Windows path through the drive map, or a bare name looked
// up on the host's PATH. Answers 33 when it started, 2 when the program is
// not there, 3 when its path is not, 11 when it cannot run, 0 for an empty line.
UINT WinExec(LPCSTR commandLine, UINT show);
// Finds a file: a Windows path through the drive map (in the folder path
// when given), or, with no folder, a program name: the host's opener of
// addresses or a program on the host's PATH, answered by its name. The
// length written, the size needed when the buffer is too small, or 0
// (GetLastError 2) when there is none.
DWORD SearchPathA(LPCSTR path, LPCSTR fileName, LPCSTR extension, DWORD size, LPSTR buffer, LPSTR* filePart);

// ---- threads ----------------------------------------------------------------------
// Each thread's own nonzero id; the user-interface thread is the one that makes windows.
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();

// ---- arithmetic -------------------------------------------------------------------
// a * b / c with a 64-bit product, rounded half away from zero; -1 when c is 0
// or the quotient does not fit 32 bits.
int MulDiv(int a, int b, int c);
