// The host's memory, open-file and disk-space figures, which tests may replace
// to play a small machine. Internal to platform/.
#pragma once

#include <cstdint>
#include <optional>

namespace platform::limits {

// Physical memory in bytes: the host's, or the test's figure.
uint64_t TotalPhysicalMemory();
uint64_t AvailablePhysicalMemory();
// The process's open-file limit.
uint64_t FileLimit();
// The free bytes that every drive reports instead of its own, when set.
std::optional<uint64_t> FreeDiskSpaceOverride();

void SetPhysicalMemory(uint64_t bytes);
void SetFileLimit(uint64_t files);
void SetFreeDiskSpace(uint64_t bytes);
void ResetForTesting();

} // namespace platform::limits
