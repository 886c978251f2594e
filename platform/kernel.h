// Files, memory, modules, semaphores, ticks and errors.
#pragma once

#include "platform/types.h"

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

// ---- arithmetic ---------------------------------------------------------------
// number * numerator / denominator with a 64-bit product, rounded to the nearest
// (halves away from zero); -1 for a zero denominator or a result beyond 32 bits.
int MulDiv(int number, int numerator, int denominator);
