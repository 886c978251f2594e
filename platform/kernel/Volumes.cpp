// Drives and volumes as the engine asks about them: which letters exist, their
// types and labels, the current folder and the shares behind remote drives.
#include "platform/kernel.h"
#include "platform/kernel/Drives.h"

#include <cstring>
#include <string>

namespace {

namespace drives = platform::drives;

// The letter of a root "X:", "X:\" or "X:\dir\", or 0.
char RootLetter(LPCSTR root) {
    if (root == nullptr)
        return 0;
    // An empty string names the current drive.
    if (root[0] == 0)
        return drives::CurrentDrive();
    // Clearing bit 0x20 makes a lower-case letter upper case. Only the colon is checked after it,
    // so "X:dir" also gives X.
    const char c = static_cast<char>(root[0] & ~0x20);
    if (c < 'A' || c > 'Z' || root[1] != ':')
        return 0;
    return c;
}

// The letter of a root, or of the drive whose network name the share
// "\\server\share" is; 0 for neither.
char DriveLetterOf(LPCSTR root) {
    const char letter = RootLetter(root);
    if (letter == 0 && root != nullptr && root[0] == '\\' && root[1] == '\\')
        return drives::FindShare(root);
    return letter;
}

// Copies text with its terminating zero; false when it does not fit.
bool CopyOut(const std::string& text, LPSTR buffer, DWORD size) {
    // Fails when the text plus its terminating zero does not fit, writing nothing to the buffer.
    if (buffer == nullptr || text.size() + 1 > size)
        return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

} // namespace

DWORD GetLogicalDrives() {
    DWORD mask = 0;
    // Bit i stands for letter 'A' + i, so drives C and D give 0x0C.
    for (int i = 0; i < 26; ++i)
        if (drives::Find(static_cast<char>('A' + i)) != nullptr)
            mask |= DWORD(1) << i;
    return mask;
}

UINT GetDriveTypeA(LPCSTR root) {
    if (root == nullptr)
        return DRIVE_UNKNOWN;
    const char letter = DriveLetterOf(root);
    const drives::Drive* drive = letter != 0 ? drives::Find(letter) : nullptr;
    // A root that names no known drive, or no root at all, gives DRIVE_NO_ROOT_DIR; only a null
    // root gives DRIVE_UNKNOWN.
    return drive != nullptr ? drive->type : DRIVE_NO_ROOT_DIR;
}

BOOL GetVolumeInformationA(LPCSTR root, LPSTR volumeName, DWORD volumeNameSize, LPDWORD serialNumber,
                           LPDWORD maximumComponentLength, LPDWORD fileSystemFlags, LPSTR fileSystemName,
                           DWORD fileSystemNameSize) {
    const char letter = DriveLetterOf(root);
    if (letter == 0) {
        SetLastError(123); // the name is not a root
        return FALSE;
    }
    const drives::Drive* drive = drives::Find(letter);
    if (drive == nullptr) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // A drive that is not ready fails before any output is written.
    if (const DWORD error = drives::CheckReady(*drive)) {
        SetLastError(error);
        return FALSE;
    }
    if (volumeName != nullptr && !CopyOut(drive->label, volumeName, volumeNameSize)) {
        SetLastError(ERROR_MORE_DATA);
        return FALSE;
    }
    if (serialNumber != nullptr)
        *serialNumber = 0;
    if (maximumComponentLength != nullptr)
        *maximumComponentLength = 255;
    if (fileSystemFlags != nullptr)
        *fileSystemFlags = 0;
    // No file system name is reported, only an empty string.
    if (fileSystemName != nullptr && fileSystemNameSize > 0)
        fileSystemName[0] = 0;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

namespace {

std::string CurrentPath() {
    const char letter = drives::CurrentDrive();
    const std::string folder = drives::CurrentFolder(letter);
    // With no folder recorded for the drive, the path is its root, as in "C:\".
    return std::string(1, letter) + ":" + (folder.empty() ? std::string("\\") : folder);
}

} // namespace

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    const std::string current = CurrentPath();
    // When the buffer is too small, the size needed with the zero is returned, otherwise the
    // length without it. For "C:\" a size of 3 gives 4 and a size of 4 gives 3.
    if (!CopyOut(current, buffer, size))
        return static_cast<DWORD>(current.size() + 1);
    return static_cast<DWORD>(current.size());
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
    if (path == nullptr || path[0] == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD error = drives::SetCurrentFolder(path);
    SetLastError(error);
    return error == 0 ? TRUE : FALSE;
}

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
    // The temporary folder is always the root of drive C.
    const std::string folder = "C:\\";
    if (!CopyOut(folder, buffer, size))
        return static_cast<DWORD>(folder.size() + 1);
    return static_cast<DWORD>(folder.size());
}

// Drive A is 1, so C gives 3.
int _getdrive() { return drives::CurrentDrive() - 'A' + 1; }

int _chdrive(int drive) {
    if (drive < 1 || drive > 26)
        return -1;
    // Drive 1 is A and 26 is Z; any other number fails without a change.
    return drives::SetCurrentDrive(static_cast<char>('A' + drive - 1)) == 0 ? 0 : -1;
}

char* _getcwd(char* buffer, int size) {
    if (size <= 0 || !CopyOut(CurrentPath(), buffer, static_cast<DWORD>(size)))
        return nullptr;
    return buffer;
}

int _chdir(const char* path) { return SetCurrentDirectoryA(path) ? 0 : -1; }

DWORD WNetGetConnectionA(LPCSTR localName, LPSTR remoteName, LPDWORD length) {
    const char letter = RootLetter(localName);
    // An empty name is refused here, although RootLetter would take it as the current drive.
    if (letter == 0 || localName[0] == 0 || length == nullptr)
        return ERROR_INVALID_PARAMETER;
    const drives::Drive* drive = drives::Find(letter);
    if (drive == nullptr || drive->type != DRIVE_REMOTE || drive->network.empty())
        return ERROR_NOT_CONNECTED;
    if (!CopyOut(drive->network, remoteName, *length)) {
        *length = static_cast<DWORD>(drive->network.size() + 1);
        return ERROR_MORE_DATA;
    }
    return ERROR_SUCCESS;
}
