// The program's version block, served by the built-in module "VERSION.DLL"
// (LoadLibraryA, then GetProcAddress by name). The block is made by the build
// from resources/version: its translation (language 1032, code page 1253)
// and its string values.
#pragma once

#include "platform/types.h"

typedef UINT* PUINT;

// The size of the block of the program's own file (GetModuleFileNameA of the
// program); 0 for any other file, and for a program without a block
// (GetLastError 1813). The handle, when asked for, is set to 0.
DWORD GetFileVersionInfoSizeA(LPCSTR fileName, LPDWORD handle);
// Copies the block; FALSE for another file or a buffer smaller than the block.
BOOL GetFileVersionInfoA(LPCSTR fileName, DWORD handle, DWORD size, LPVOID data);
// A value of a block that GetFileVersionInfoA filled: "\VarFileInfo\Translation"
// gives WORD pairs (language, code page) and their size in bytes;
// "\StringFileInfo\040804e5\ProductName" and the like give the zero-ended text
// and its length in characters, the terminator counted. The path matches
// without regard to case. *buffer points into the block. FALSE when absent.
BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, PUINT length);
