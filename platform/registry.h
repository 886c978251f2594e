// The registry: two hives, the current user's and the machine's, of keys that
// hold named values. Both live in one text file of the user's configuration
// folder ("registry.txt"), read at the first call and written again, through a
// temporary file and a rename, after every change. Every access is granted.
// A file that cannot be read as a registry is reported on standard error and
// set aside as "registry.txt.bad", and the registry starts empty.
#pragma once

#include "platform/types.h"

typedef LONG LSTATUS;
typedef DWORD REGSAM;
typedef HKEY* PHKEY;

#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002u)

#define REG_NONE 0
#define REG_SZ 1
#define REG_BINARY 3
#define REG_DWORD 4

#define REG_OPTION_NON_VOLATILE 0
#define REG_CREATED_NEW_KEY 1
#define REG_OPENED_EXISTING_KEY 2

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F

#define ERROR_BAD_PATHNAME 161L

// Every call answers ERROR_SUCCESS (0) or a Windows error: ERROR_INVALID_HANDLE
// for a key that is neither a hive nor open, ERROR_FILE_NOT_FOUND for a key
// or value that does not exist, ERROR_BAD_PATHNAME for a key path with an
// empty part, ERROR_MORE_DATA (the size needed in *size) for a short buffer,
// and the file's error when a change cannot be written (the change is then
// undone). Without a configuration folder nothing can be written.
LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR className, DWORD options, REGSAM access,
                        const SECURITY_ATTRIBUTES* security, PHKEY result, LPDWORD disposition);
LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
// A null or empty name is the key's default value. With null data only the
// size (and type) is answered.
LSTATUS RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LSTATUS RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LSTATUS RegDeleteValueA(HKEY key, LPCSTR name);
LSTATUS RegCloseKey(HKEY key);
