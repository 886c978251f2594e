// Files through the platform's OpenFile and its 16-bit-era companions. Opening
// is where a missing disc, a drive that is not ready or a missing file is met:
// OpenFileWithRetry asks the user and opens again for as long as the answer is
// Retry. Calls that touch the disc run with critical-error boxes switched off.
#pragma once

#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

// SEM_FAILCRITICALERRORS for the life of the guard: a missing disc or a drive
// that is not ready fails the call instead of asking.
class CriticalErrorsOff {
public:
    CriticalErrorsOff();
    ~CriticalErrorsOff();
    CriticalErrorsOff(const CriticalErrorsOff&) = delete;
    CriticalErrorsOff& operator=(const CriticalErrorsOff&) = delete;

private:
    UINT m_Previous;
};

// 1 when the file exists; 0 for a null name, without touching the disc.
VZCBool FileExists(const char* name);
// Opens (OF_READ, OF_CREATE; OF_EXIST asks nothing about a missing file),
// asking the user about each failure that has a question. Answers the handle,
// or -1 with OpenFile's error code of the last attempt in *error.
HFILE OpenFileWithRetry(const char* name, uint32_t flags, int32_t* error);
// The size in bytes (the low 32 bits); -1 for a bad handle.
int32_t FileSizeOf(HFILE file);
// Origins 0 (start), 1 (current), 2 (end): the new position, or -1.
int32_t SeekFile(HFILE file, int32_t offset, int32_t origin);
// Bytes read, or -1. The read error becomes 0 and then the system's error
// after the read, also after one that succeeded.
int32_t ReadFileHuge(HFILE file, void* buffer, int32_t count, int32_t* readError = nullptr);
// As ReadFileHuge, but the read error changes from 0 only on a failed read.
int32_t ReadFileHugeChecked(HFILE file, void* buffer, int32_t count, int32_t* readError = nullptr);
int32_t ReadFileChecked(HFILE file, void* buffer, int32_t count, int32_t* readError = nullptr);
int32_t CloseFile(HFILE file);
