// The shell's programs for documents: the program that opens a kind of file,
// and opening an address with a program.
#pragma once

#include "platform/types.h"

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_NOASSOC 31

// The program that opens the file (a Windows path): for an existing web page
// (".htm", ".html") the host's own opener of addresses, whose name goes into
// result (MAX_PATH bytes), answering a value above 32. SE_ERR_NOASSOC when no
// program opens it, SE_ERR_FNF when the file is not there (result empty).
HINSTANCE FindExecutableA(LPCSTR file, LPCSTR directory, LPSTR result);
// Opens the parameters (an address) with the program: a Windows path through
// the drive map, or a program name such as FindExecutableA answers. The
// address reaches the program as one argument (an existing file of the drive
// map as its host path); no shell reads either. A value
// above 32 when the program started, SE_ERR_FNF when it is not there or did
// not start. Only the verb "open" (or none) is known.
HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT show);
// The address (a Windows path or a web address) as the user can paste it
// into a program of the host: an existing file of the drive map as its host
// path (its file URL when the code page lacks one of the path's
// characters), anything else as it stands. The length copied into buffer
// without the terminating zero, or, when size is too small, the size that
// would hold it with the zero (buffer untouched).
DWORD GetHostAddressA(LPCSTR address, LPSTR buffer, DWORD size);
