// Free disk space of a mapped drive or share, from its host file system.
#include "platform/kernel.h"
#include "platform/kernel/Drives.h"
#include "platform/kernel/Limits.h"

#include <algorithm>
#include <sys/statvfs.h>

namespace {

// Resolves the Windows path through the drive map and needs it to be an existing folder. Every
// path sets the last error, ERROR_SUCCESS on success.
bool Query(LPCSTR directory, struct statvfs& out) {
    if (directory == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const platform::drives::HostPath p = platform::drives::Resolve(directory);
    if (p.error != 0 || !p.isFolder) {
        // A path that resolves without error but is not a folder is reported as error 3.
        SetLastError(p.error != 0 ? p.error : ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (::statvfs(p.path.c_str(), &out) != 0) {
        SetLastError(platform::drives::ErrorFromErrno(errno));
        return false;
    }
    if (const auto free = platform::limits::FreeDiskSpaceOverride()) {
        // A test's small disk: every block size 512, the free blocks its figure.
        out.f_frsize = 512;
        out.f_bsize = 512;
        out.f_bavail = *free / 512;
        out.f_bfree = *free / 512;
        // Total is raised to at least the override so that free never exceeds total.
        out.f_blocks = std::max<uint64_t>(out.f_blocks, *free / 512);
    }
    SetLastError(ERROR_SUCCESS);
    return true;
}

} // namespace

BOOL GetDiskFreeSpaceExA(LPCSTR directory, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER total,
                         PULARGE_INTEGER totalFree) {
    struct statvfs st {};
    if (!Query(directory, st))
        return FALSE;
    // The block counts of statvfs are in units of f_frsize; f_bsize is used when that is 0.
    // Products are taken in 64 bits, unclamped.
    const uint64_t unit = st.f_frsize != 0 ? st.f_frsize : st.f_bsize;
    if (freeToCaller != nullptr)
        freeToCaller->QuadPart = static_cast<uint64_t>(st.f_bavail) * unit;
    if (total != nullptr)
        total->QuadPart = static_cast<uint64_t>(st.f_blocks) * unit;
    if (totalFree != nullptr)
        totalFree->QuadPart = static_cast<uint64_t>(st.f_bfree) * unit;
    return TRUE;
}

BOOL GetDiskFreeSpaceA(LPCSTR root, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector, LPDWORD freeClusters,
                       LPDWORD totalClusters) {
    struct statvfs st {};
    if (!Query(root, st))
        return FALSE;
    constexpr uint64_t kSector = 512;
    const uint64_t unit = st.f_frsize != 0 ? st.f_frsize : st.f_bsize;
    // A 4096-byte unit gives 8 sectors and a 4096-byte cluster; a unit below 512 gives 1 sector
    // and a 512-byte cluster.
    const uint64_t sectors = unit >= kSector ? unit / kSector : 1;
    const uint64_t cluster = sectors * kSector;
    const auto clusters = [&](uint64_t blocks) {
        // Clamped to fit a DWORD: 20 TB free in 4096-byte clusters is about 4.9 billion, answered
        // as UINT32_MAX.
        const uint64_t n = static_cast<uint64_t>(blocks) * unit / cluster;
        return static_cast<DWORD>(n > UINT32_MAX ? UINT32_MAX : n);
    };
    if (sectorsPerCluster != nullptr)
        *sectorsPerCluster = static_cast<DWORD>(sectors);
    if (bytesPerSector != nullptr)
        *bytesPerSector = static_cast<DWORD>(kSector);
    if (freeClusters != nullptr)
        *freeClusters = clusters(st.f_bavail);
    if (totalClusters != nullptr)
        *totalClusters = clusters(st.f_blocks);
    return TRUE;
}
