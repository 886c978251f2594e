// Profile strings: INI files of the engine (a bare name lives in the user's
// configuration folder, as it lived in the Windows folder) and WIN.INI.
#include "platform/kernel.h"
#include "platform/kernel/Drives.h"
#include "platform/kernel/IniFile.h"
#include "platform/text/Cp1253.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <optional>
#include <string>

namespace {

using platform::IniFile;
namespace drives = platform::drives;

// The host file of a name in the configuration folder, matched without case.
std::optional<std::string> ConfigFile(const std::string& name) {
    // Without a configuration folder there is no file at all, so reads fall back to their defaults
    // and writes fail with ERROR_INVALID_PARAMETER.
    const std::string folder = drives::ConfigFolder();
    if (folder.empty())
        return std::nullopt;
    if (DIR* dir = ::opendir(folder.c_str())) {
        std::optional<std::string> found;
        while (const dirent* e = ::readdir(dir)) {
            const std::string host = e->d_name;
            // When several host names match without case, the smallest in byte order wins, so the
            // choice does not depend on readdir order; with both "win.ini" and "WIN.INI" present,
            // "WIN.INI" is used because upper case sorts first.
            if (drives::NamesEqual(platform::Utf8ToCp1253(host), name) && (!found || host < *found))
                found = host;
        }
        ::closedir(dir);
        if (found)
            return folder + "/" + *found;
    }
    // No match, or a folder that cannot be listed: the caller's spelling, converted to UTF-8,
    // names the file, so a write creates it under that name.
    return folder + "/" + platform::Cp1253ToUtf8(name);
}

std::optional<std::string> ProfileFile(LPCSTR fileName, bool write) {
    if (fileName == nullptr || *fileName == 0)
        return std::nullopt;
    const std::string name(fileName);
    // A name with no backslash, slash or colon is bare and lives in the configuration folder; any
    // other name goes through drive resolution.
    if (name.find_first_of("\\/:") == std::string::npos)
        return ConfigFile(name);
    const drives::HostPath p = drives::Resolve(name, write ? drives::Access::Write : drives::Access::Read);
    // A resolution error or a folder gives no file, which reads treat as an empty profile and
    // writes report as ERROR_INVALID_PARAMETER.
    if (p.error != 0 || p.isFolder)
        return std::nullopt;
    return p.path;
}

std::optional<std::string> WinIni() { return ConfigFile("WIN.INI"); }

// Copies a list of names, each ended by a zero and the list by another.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
    std::string all;
    for (const std::string& n : names) {
        all += n;
        all += '\0';
    }
    // A one-byte buffer holds only a single zero, and nothing of the list is counted.
    if (size == 1) {
        buffer[0] = 0;
        return 0;
    }
    // The list fits with its final zero. For names {"A","BC"} the text is "A\0BC\0", 5 bytes
    // needing 6, and 5 is returned. An empty list writes two zeros, which size is at least 2 here
    // to hold.
    if (all.size() + 1 <= size) {
        std::memcpy(buffer, all.data(), all.size());
        buffer[all.size()] = 0;
        if (all.empty())
            buffer[1] = 0;
        return static_cast<DWORD>(all.size());
    }
    // Truncated lists keep size-2 bytes and end with two zeros: with size 4 the example above
    // becomes "A\0\0\0" and 2 is returned.
    std::memcpy(buffer, all.data(), size - 2);
    buffer[size - 2] = 0;
    buffer[size - 1] = 0;
    return size - 2;
}

DWORD CopyText(std::string_view text, LPSTR buffer, DWORD size) {
    // Copies at most size-1 bytes and always ends with a zero; size is never 0 here because
    // ReadString returns before.
    const DWORD n = std::min<DWORD>(size - 1, static_cast<DWORD>(text.size()));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return n;
}

DWORD ReadString(const std::optional<std::string>& file, LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                 LPSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0)
        return 0;
    IniFile ini;
    if (file)
        ini.Load(*file);
    // A null section lists the section names, a null key lists the keys of the section.
    if (section == nullptr)
        return CopyList(ini.Sections(), buffer, size);
    if (key == nullptr)
        return CopyList(ini.Keys(section), buffer, size);
    if (const auto value = ini.Get(section, key)) {
        std::string_view v = *value;
        // One pair of matching outer quotes is removed: 'abc' gives abc, while "abc' is kept as it
        // is.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        return CopyText(v, buffer, size);
    }
    std::string_view fallback = defaultValue != nullptr ? defaultValue : "";
    // Trailing spaces are trimmed from the default only, not from a value that was found.
    while (!fallback.empty() && fallback.back() == ' ')
        fallback.remove_suffix(1);
    return CopyText(fallback, buffer, size);
}

UINT ReadInt(const std::optional<std::string>& file, LPCSTR section, LPCSTR key, INT defaultValue) {
    char text[64];
    // A missing or empty value gives the default; the text is read into 64 bytes, so at most 63
    // characters are parsed.
    if (section == nullptr || key == nullptr || ReadString(file, section, key, "", text, sizeof text) == 0)
        return static_cast<UINT>(defaultValue);
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    int64_t value = 0;
    // Digits stop being read once the value exceeds INT32_MAX, so the int64_t cannot overflow; any
    // text after the digits is ignored, so "12abc" gives 12 and "abc" gives 0, not the default.
    while (*p >= '0' && *p <= '9' && value <= INT32_MAX)
        value = value * 10 + (*p++ - '0');
    // Positive values clamp to 2147483647 and negative ones to 2147483648, so "-99999999999"
    // becomes INT32_MIN, returned as 0x80000000.
    value = std::min<int64_t>(value, negative ? int64_t(INT32_MAX) + 1 : INT32_MAX);
    return static_cast<UINT>(static_cast<int32_t>(negative ? -value : value));
}

BOOL Write(const std::optional<std::string>& file, LPCSTR section, LPCSTR key, LPCSTR value) {
    if (!file || section == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A file inside the configuration folder has the folder made first so that saving can succeed.
    if (file->rfind(drives::ConfigFolder() + "/", 0) == 0)
        drives::EnsureConfigFolder();
    IniFile ini;
    ini.Load(*file);
    // A null key deletes the whole section and a null value deletes the key; every write loads,
    // changes and saves the whole file.
    if (key == nullptr)
        ini.DeleteSection(section);
    else if (value == nullptr)
        ini.DeleteKey(section, key);
    else
        ini.Set(section, key, value);
    // A failed save reports the errno it left, mapped to a Windows error code.
    if (!ini.Save(*file)) {
        SetLastError(platform::drives::ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

} // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR fileName) {
    return ReadString(ProfileFile(fileName, false), section, key, defaultValue, buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
    return ReadInt(ProfileFile(fileName, false), section, key, defaultValue);
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    return Write(ProfileFile(fileName, true), section, key, value);
}

DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size) {
    return ReadString(WinIni(), section, key, defaultValue, buffer, size);
}

UINT GetProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue) {
    return ReadInt(WinIni(), section, key, defaultValue);
}

BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value) { return Write(WinIni(), section, key, value); }
