// The memory status and the runtime's file handles, from the host's figures.
#include "platform/kernel.h"
#include "platform/kernel/Limits.h"

#include <algorithm>
#include <sys/resource.h>
#include <sys/sysinfo.h>

namespace platform::limits {
namespace {

// Figures set by tests that replace the host's: memory replaces both physical figures, files
// replaces the open-file limit, and disk replaces every drive's free space.
struct Overrides {
    std::optional<uint64_t> memory;
    std::optional<uint64_t> files;
    std::optional<uint64_t> disk;
};

Overrides& O() {
    static Overrides o;
    return o;
}

} // namespace

uint64_t TotalPhysicalMemory() {
    if (O().memory)
        return *O().memory;
    struct sysinfo info {};
    return ::sysinfo(&info) == 0 ? uint64_t(info.totalram) * info.mem_unit : 0;
}

uint64_t AvailablePhysicalMemory() {
    if (O().memory)
        return *O().memory / 2;
    struct sysinfo info {};
    // Free RAM plus buffer RAM, in units of mem_unit; 0 when sysinfo fails.
    return ::sysinfo(&info) == 0 ? uint64_t(info.freeram + info.bufferram) * info.mem_unit : 0;
}

uint64_t FileLimit() {
    if (O().files)
        return *O().files;
    struct rlimit limit {};
    // A limit that cannot be read, or that is unlimited, is reported as UINT32_MAX.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return UINT32_MAX;
    return limit.rlim_cur;
}

std::optional<uint64_t> FreeDiskSpaceOverride() { return O().disk; }

void SetPhysicalMemory(uint64_t bytes) { O().memory = bytes; }
void SetFileLimit(uint64_t files) { O().files = files; }
void SetFreeDiskSpace(uint64_t bytes) { O().disk = bytes; }
void ResetForTesting() { O() = Overrides{}; }

} // namespace platform::limits

namespace {

// The status fields are DWORDs, so figures above 0xFFFFFFFF are capped at that value instead of
// wrapping.
DWORD Clamp(uint64_t value) { return static_cast<DWORD>(std::min<uint64_t>(value, 0xFFFFFFFFu)); }

} // namespace

void GlobalMemoryStatus(LPMEMORYSTATUS status) {
    if (status == nullptr)
        return;
    namespace limits = platform::limits;
    const uint64_t total = limits::TotalPhysicalMemory();
    // Available memory is capped at the total so the load calculation below cannot underflow.
    const uint64_t available = std::min(limits::AvailablePhysicalMemory(), total);
    status->dwLength = sizeof(MEMORYSTATUS);
    // Percent of memory in use: a total of 1000 with 250 available gives 750 * 100 / 1000 = 75. A
    // total of 0 gives 0.
    status->dwMemoryLoad = total != 0 ? static_cast<DWORD>((total - available) * 100 / total) : 0;
    status->dwTotalPhys = Clamp(total);
    status->dwAvailPhys = Clamp(available);
    // The page file is reported with the same figures as physical memory.
    status->dwTotalPageFile = Clamp(total);
    status->dwAvailPageFile = Clamp(available);
    // A 32-bit process's user address space.
    status->dwTotalVirtual = 0x7FFE0000;
    status->dwAvailVirtual = 0x7FFE0000;
}

UINT SetHandleCount(UINT count) {
    const uint64_t limit = platform::limits::FileLimit();
    // Grants the request up to the process limit: asking for 4096 under a limit of 1024 returns
    // 1024.
    return static_cast<UINT>(std::min<uint64_t>(count, limit));
}
