// Writing a whole file so that a crash, a kill or a full disk never leaves it
// half written: the bytes go to a temporary file beside it ("NAME.tmpPID",
// made afresh and never through a link), which is flushed to the disk and
// renamed over the file; then the folder is flushed, so that the rename
// itself survives a power cut. Internal to platform/.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// 0, or the errno of the step that failed (the file is then as it was, and
// no temporary is left). A file that is a link is written where it leads; a
// new file is readable by its owner alone, a rewritten one keeps its mode,
// and one that this process may not write stays as it is (EACCES).
int WriteFileSafely(const std::string& hostPath, std::string_view bytes);

// Removes the temporaries that writers of the file left when their process
// died; those of a process still running stay.
void RemoveStaleTemporaries(const std::string& hostPath);

// The steps of a write, in order, at which a test may have the process killed.
enum class WriteStep {
    TemporaryMade = 1,
    HalfWritten,
    Written,
    Flushed,
    Closed,
    Renamed,
    FolderFlushed,
};
constexpr int kWriteStepCount = 7;

// The process is killed (SIGKILL) when a write reaches the step; 0 for never.
// For a child process of a test alone.
void KillAtWriteStepForTesting(int step);

} // namespace platform
