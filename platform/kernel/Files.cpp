// OpenFile and the file calls kept from 16-bit Windows, over host file
// descriptors; names go through the drive map.
#include "platform/kernel.h"
#include "platform/kernel/Drives.h"
#include "platform/kernel/Files.h"
#include "platform/text/Cp1253.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {
namespace {

struct Table {
    std::mutex mutex;
    // Handles from 3 up map to host descriptors; the mutex guards this map, next and errorMode.
    std::map<HFILE, int> open; // HFILE -> descriptor
    HFILE next = 3;
    // Only stored and returned by SetErrorMode.
    UINT errorMode = 0;
};

Table& T() {
    // Never destroyed: files closed by the program's statics after main
    // returns must still find their table.
    static Table& t = *new Table;
    return t;
}

int Descriptor(HFILE file) {
    Table& t = T();
    std::lock_guard<std::mutex> lock(t.mutex);
    const auto it = t.open.find(file);
    return it == t.open.end() ? -1 : it->second;
}

HFILE Adopt(int fd) {
    Table& t = T();
    std::lock_guard<std::mutex> lock(t.mutex);
    const HFILE handle = t.next;
    // After INT_MAX the numbering wraps back to 3.
    t.next = t.next == INT_MAX ? 3 : t.next + 1;
    t.open[handle] = fd;
    return handle;
}

// nErrCode is a WORD, so the code is truncated to 16 bits there. SetLastError gets the full value.
HFILE Fail(LPOFSTRUCT of, DWORD code) {
    if (of != nullptr)
        of->nErrCode = static_cast<WORD>(code);
    SetLastError(code);
    return HFILE_ERROR;
}

// Reads until count bytes or the end; -1 on failure.
int64_t ReadAll(int fd, void* buffer, uint64_t count) {
    auto* out = static_cast<uint8_t*>(buffer);
    uint64_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, out + done, static_cast<size_t>(std::min<uint64_t>(count - done, 1u << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<uint64_t>(n);
    }
    return static_cast<int64_t>(done);
}

} // namespace

void ResetForTesting() {
    Table& t = T();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (const auto& [handle, fd] : t.open)
        ::close(fd);
    t.open.clear();
    t.next = 3;
    t.errorMode = 0;
}

} // namespace platform::files

using namespace platform;

// of is zeroed first so its fields are defined on every return. The low two bits give the mode,
// and OF_CREATE or any write mode resolves with Write access, so a disc refuses it and the program
// drive may use its mirror.
HFILE OpenFile(LPCSTR fileName, LPOFSTRUCT of, UINT style) {
    if (of == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HFILE_ERROR;
    }
    std::memset(of, 0, sizeof *of);
    of->cBytes = sizeof *of;
    if (fileName == nullptr || *fileName == 0)
        return files::Fail(of, ERROR_FILE_NOT_FOUND);
    // Paths of OFS_MAXPATHNAME bytes or more are refused with 206 before any lookup.
    if (std::strlen(fileName) >= OFS_MAXPATHNAME)
        return files::Fail(of, 206);
    const UINT mode = style & 3;
    const bool create = (style & OF_CREATE) != 0;
    const drives::HostPath p =
        drives::Resolve(fileName, create || mode != OF_READ ? drives::Access::Write : drives::Access::Read);
    if (p.error != 0)
        return files::Fail(of, p.error);
    // The memset above leaves the last byte zero, so szPathName stays terminated.
    std::strncpy(of->szPathName, p.windows.c_str(), OFS_MAXPATHNAME - 1);
    if (const drives::Drive* d = drives::Find(p.letter))
        of->fFixedDisk = d->type == DRIVE_FIXED || d->type == DRIVE_RAMDISK;
    if (p.isFolder)
        return files::Fail(of, ERROR_ACCESS_DENIED);
    if (!create && !p.exists)
        return files::Fail(of, ERROR_FILE_NOT_FOUND);
    // OF_EXIST without OF_CREATE only checks read access and opens nothing.
    if ((style & OF_EXIST) && !create) {
        if (::access(p.path.c_str(), R_OK) != 0)
            return files::Fail(of, drives::ErrorFromErrno(errno));
        SetLastError(ERROR_SUCCESS);
        // Handles start at 3, so 1 has no table entry and later file calls with it fail as an
        // invalid handle.
        return 1; // the platform answers the handle it opened and closed again
    }
    int flags = O_CLOEXEC;
    if (create)
        flags |= O_RDWR | O_CREAT | O_TRUNC;
    else
        flags |= mode == OF_WRITE ? O_WRONLY : mode == OF_READWRITE ? O_RDWR : O_RDONLY;
    const int fd = ::open(p.path.c_str(), flags, 0666);
    if (fd < 0)
        return files::Fail(of, drives::ErrorFromErrno(errno));
    // OF_EXIST with OF_CREATE still creates or empties the file before closing it.
    if (style & OF_EXIST) {
        ::close(fd);
        SetLastError(ERROR_SUCCESS);
        return 1;
    }
    SetLastError(ERROR_SUCCESS);
    return files::Adopt(fd);
}

UINT _lread(HFILE file, LPVOID buffer, UINT count) {
    // Counts above INT32_MAX are clamped. A failure's HFILE_ERROR is cast to UINT as it stands.
    const LONG n = _hread(file, buffer, count > static_cast<UINT>(INT32_MAX) ? INT32_MAX : static_cast<LONG>(count));
    return static_cast<UINT>(n);
}

LONG _hread(HFILE file, LPVOID buffer, LONG count) {
    const int fd = files::Descriptor(file);
    if (fd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return HFILE_ERROR;
    }
    // A null buffer is accepted only for a count of 0.
    if (count < 0 || (buffer == nullptr && count > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HFILE_ERROR;
    }
    const int64_t n = files::ReadAll(fd, buffer, static_cast<uint64_t>(count));
    if (n < 0) {
        SetLastError(drives::ErrorFromErrno(errno));
        return HFILE_ERROR;
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<LONG>(n);
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    const int fd = files::Descriptor(file);
    if (fd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return HFILE_ERROR;
    }
    const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
    if (whence < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HFILE_ERROR;
    }
    const off_t here = ::lseek(fd, 0, SEEK_CUR);
    const off_t at = ::lseek(fd, offset, whence);
    if (at < 0) {
        // Any lseek failure is reported as 131, whatever errno says.
        SetLastError(131); // a seek before the start of the file
        return HFILE_ERROR;
    }
    if (at > INT32_MAX) {
        ::lseek(fd, here, SEEK_SET);
        SetLastError(ERROR_INVALID_PARAMETER);
        return HFILE_ERROR;
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<LONG>(at);
}

// The handle is removed under the lock and its descriptor closed after the lock is released; the
// result of close is not checked.
HFILE _lclose(HFILE file) {
    int fd = -1;
    {
        files::Table& t = files::T();
        std::lock_guard<std::mutex> lock(t.mutex);
        const auto it = t.open.find(file);
        if (it != t.open.end()) {
            fd = it->second;
            t.open.erase(it);
        }
    }
    if (fd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return HFILE_ERROR;
    }
    ::close(fd);
    return 0;
}

DWORD GetFileSize(HANDLE file, LPDWORD high) {
    // The HANDLE's value is taken as an HFILE number from the table.
    const int fd = files::Descriptor(static_cast<HFILE>(reinterpret_cast<intptr_t>(file)));
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_FILE_SIZE;
    }
    // For example, a 5 GiB file writes 1 to *high and returns 1 GiB in the low 32 bits.
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    if (high != nullptr)
        *high = static_cast<DWORD>(size >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size);
}

// The mode is only stored; the previous value is returned.
UINT SetErrorMode(UINT mode) {
    files::Table& t = files::T();
    std::lock_guard<std::mutex> lock(t.mutex);
    const UINT previous = t.errorMode;
    t.errorMode = mode;
    return previous;
}

// Answers only for the program's own module, as "C:\" plus the file name of the executable,
// because C: maps to the program's folder.
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
    if (module != nullptr && module != GetModuleHandleA(nullptr)) {
        SetLastError(126); // the module was not found
        return 0;
    }
    if (fileName == nullptr || size == 0) {
        SetLastError(122); // the buffer is too small
        return 0;
    }
    const std::string file = drives::ProgramFile();
    const std::string name = "C:\\" + Utf8ToCp1253(file.substr(file.find_last_of('/') + 1));
    // On truncation the buffer stays terminated and size is returned with 122; for example, size 5
    // and "C:\app.exe" give "C:\a".
    const DWORD n = std::min<DWORD>(size - 1, static_cast<DWORD>(name.size()));
    std::memcpy(fileName, name.data(), n);
    fileName[n] = 0;
    if (n < name.size()) {
        SetLastError(122);
        return size;
    }
    SetLastError(ERROR_SUCCESS);
    return n;
}
