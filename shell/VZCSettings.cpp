/*
 * Stores named strings and numbers either in the registry or through the INI profile functions,
 * chosen once at construction. In registry mode each call builds its key from m_KeyPath (composed
 * in Init, or later by KeyFor) plus the optional sub key, opens it, makes one registry call and
 * closes the handle. In INI mode each call finds its section and file through IniTarget and hands
 * them to the profile functions. A process-wide web-link store is made on its first request.
 */
#include "shell/VZCSettings.h"

#include "foundation/PlatformWrappers.h"
#include "platform/win.h"
#include "shell/Settings.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr uint32_t kMakerNameId = 8000;
constexpr int32_t kWebLinkSectionId = 2700;
// Bytes read at first for a registry or INI string; a longer registry value gets a second read.
constexpr DWORD kReadBufferSize = 256;

// Null and empty both count as not given.
bool IsGiven(const char* text) { return text != nullptr && text[0] != 0; }

} // namespace

VZCSettings::VZCSettings(const char* section, VZCBool iniFlag, const char* fileName) {
    m_Section = section != nullptr ? section : "";
    Init(iniFlag, fileName);
}

VZCSettings::VZCSettings(int32_t sectionId, VZCBool iniFlag, const char* fileName) {
    m_SectionId = sectionId;
    m_Section.LoadResource(static_cast<uint32_t>(sectionId));
    Init(iniFlag, fileName);
}

void VZCSettings::Init(VZCBool iniFlag, const char* fileName) {
    m_IniFile = fileName != nullptr ? fileName : "";
    // An empty name falls back to the file WIN.INI names, else the program's settings file.
    if (m_IniFile.IsEmpty())
        GetIniFile(m_IniFile);
    // Registry mode is off when INI was asked for or IsWin32s answers true. The key is composed at
    // once, and KeyFor tries again on first use if that failed.
    m_Registry = iniFlag || IsWin32s() ? 0 : 1;
    if (m_Registry)
        ComposeRegistryKey();
}

VZCBool VZCSettings::ComposeRegistryKey() {
    VZCString maker;
    if (!maker.LoadResource(kMakerNameId))
        return 0;
    VZCString title = GetTitleName();
    if (title.IsEmpty())
        title = "Default";
    // With the title Demo the path becomes Software\<maker>\Demo.
    VZCString path("Software\\");
    if (!path.Append(maker) || !path.Append("\\") || !path.Append(title))
        return 0;
    m_KeyPath = path;
    return m_KeyPath.IsEmpty() ? 0 : 1;
}

VZCBool VZCSettings::KeyFor(const char* subKey, VZCString& out) {
    // Composes the key lazily when the constructor could not.
    if (m_KeyPath.IsEmpty() && !ComposeRegistryKey())
        return 0;
    out = m_KeyPath;
    // With the sub key Internet, the key is the key path followed by \Internet.
    if (IsGiven(subKey) && (!out.Append("\\") || !out.Append(subKey)))
        return 0;
    return out.IsEmpty() ? 0 : 1;
}

void VZCSettings::GetIniFile(VZCString& out) const {
    out = m_IniFile;
    if (!out.IsEmpty())
        return;
    if (ReadWinIniPath(out))
        return;
    out = FindSettingsFile();
}

void VZCSettings::GetSection(VZCString& out) {
    // Only a store built from a resource id reloads; -1 marks one named by text.
    if (m_Section.IsEmpty() && m_SectionId != -1)
        m_Section.LoadResource(static_cast<uint32_t>(m_SectionId));
    out = m_Section;
}

VZCBool VZCSettings::IniTarget(const char* subKey, VZCString& section, VZCString& file) {
    // A given sub key replaces the store's section for this call only.
    if (IsGiven(subKey))
        section = subKey;
    else
        GetSection(section);
    if (section.IsEmpty())
        return 0;
    GetIniFile(file);
    return file.IsEmpty() ? 0 : 1;
}

VZCBool VZCSettings::WriteValue(const char* name, DWORD type, const BYTE* data, DWORD size, const char* subKey,
                                VZCBool perUser) {
    HKEY handle = OpenForWriting(subKey, perUser);
    if (handle == nullptr)
        return 0;
    const LSTATUS result = RegSetValueExA(handle, name, 0, type, data, size);
    // The handle is closed whether the write succeeded or not.
    RegCloseKey(handle);
    return result == ERROR_SUCCESS ? 1 : 0;
}

HKEY VZCSettings::OpenForWriting(const char* subKey, VZCBool perUser) {
    VZCString key;
    if (!KeyFor(subKey, key))
        return nullptr;
    HKEY handle = nullptr;
    // Creates the key when it is missing, else opens it.
    if (RegCreateKeyExA(perUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, key.Text(), 0, const_cast<char*>(""),
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return handle;
}

HKEY VZCSettings::OpenForReading(const char* subKey) {
    VZCString key;
    if (!KeyFor(subKey, key))
        return nullptr;
    HKEY handle = nullptr;
    // The user's hive wins; the machine's is the fallback.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.Text(), 0, KEY_ALL_ACCESS, &handle) == ERROR_SUCCESS)
        return handle;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.Text(), 0, KEY_ALL_ACCESS, &handle) == ERROR_SUCCESS)
        return handle;
    return nullptr;
}

VZCBool VZCSettings::WriteString(const char* name, const char* value, const char* subKey, VZCBool perUser) {
    const char* text = value != nullptr ? value : "";
    if (m_Registry)
        return WriteValue(name, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(std::strlen(text) + 1),
                          subKey, perUser);
    VZCString section, file;
    if (!IniTarget(subKey, section, file))
        return 0;
    return WritePrivateProfileStringA(section.Text(), name, text, file.Text()) ? 1 : 0;
}

VZCBool VZCSettings::WriteNumber(const char* name, uint32_t value, const char* subKey, VZCBool perUser) {
    if (m_Registry)
        return WriteValue(name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value, subKey, perUser);
    VZCString section, file;
    if (!IniTarget(subKey, section, file))
        return 0;
    char text[16];
    // The largest value, 4294967295, takes 10 digits and fits the 16-byte buffer.
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(value));
    return WritePrivateProfileStringA(section.Text(), name, text, file.Text()) ? 1 : 0;
}

VZCBool VZCSettings::ReadString(const char* name, VZCString& out, const char* subKey, const char* defaultText) {
    out = defaultText != nullptr ? defaultText : "";
    if (!m_Registry) {
        VZCString section, file;
        if (!IniTarget(subKey, section, file))
            return 0;
        char buffer[kReadBufferSize];
        // When nothing was copied (a missing name with no default, or an empty value), the call
        // answers 0 and out stays at the default.
        if (GetPrivateProfileStringA(section.Text(), name, defaultText, buffer, sizeof buffer, file.Text()) == 0)
            return 0;
        out = buffer;
        return 1;
    }
    HKEY handle = OpenForReading(subKey);
    if (handle == nullptr)
        return 0;
    // Room for a terminator the stored text may lack.
    char buffer[kReadBufferSize + 1] = {};
    // Asks for at most 256 bytes, so the zeroed extra byte always ends the text.
    DWORD size = kReadBufferSize;
    LSTATUS result = RegQueryValueExA(handle, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    if (result == ERROR_SUCCESS) {
        out = buffer;
    } else if (result == ERROR_MORE_DATA) {
        std::unique_ptr<char[]> block(new (std::nothrow) char[size + 1]);
        if (block == nullptr) {
            result = ERROR_NOT_ENOUGH_MEMORY;
        } else {
            std::memset(block.get(), 0, size + 1);
            result = RegQueryValueExA(handle, name, nullptr, nullptr, reinterpret_cast<BYTE*>(block.get()), &size);
            if (result == ERROR_SUCCESS)
                out = block.get();
        }
    }
    RegCloseKey(handle);
    return result == ERROR_SUCCESS ? 1 : 0;
}

VZCBool VZCSettings::ReadNumber(const char* name, uint32_t& out, const char* subKey, uint32_t defaultValue) {
    out = defaultValue;
    if (!m_Registry) {
        VZCString section, file;
        if (!IniTarget(subKey, section, file))
            return 0;
        // The profile call gives the default when the name is missing, so INI mode answers 1 once
        // a target exists.
        out = GetPrivateProfileIntA(section.Text(), name, static_cast<INT>(defaultValue), file.Text());
        return 1;
    }
    HKEY handle = OpenForReading(subKey);
    if (handle == nullptr)
        return 0;
    uint32_t value = 0;
    DWORD size = sizeof value;
    const LSTATUS result = RegQueryValueExA(handle, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(handle);
    // A value longer than 4 bytes fails here, and out keeps the default.
    if (result != ERROR_SUCCESS)
        return 0;
    out = value;
    return 1;
}

VZCBool VZCSettings::DeleteValue(const char* name, const char* subKey, VZCBool perUser) {
    if (!m_Registry) {
        VZCString section, file;
        if (!IniTarget(subKey, section, file))
            return 0;
        // A null value makes the profile call delete the entry.
        return WritePrivateProfileStringA(section.Text(), name, nullptr, file.Text()) ? 1 : 0;
    }
    HKEY handle = OpenForWriting(subKey, perUser);
    if (handle == nullptr)
        return 0;
    const LSTATUS result = RegDeleteValueA(handle, name);
    RegCloseKey(handle);
    return result == ERROR_SUCCESS ? 1 : 0;
}

namespace {

std::unique_ptr<VZCSettings>& WebLinkSettings() {
    static std::unique_ptr<VZCSettings> settings;
    return settings;
}

} // namespace

VZCSettings* GetWebLinkSettings() {
    std::unique_ptr<VZCSettings>& settings = WebLinkSettings();
    // Built on first use with the web-link section id, the registry allowed and the default file;
    // after a failed allocation the next call tries again.
    if (settings == nullptr)
        settings.reset(new (std::nothrow) VZCSettings(kWebLinkSectionId, 0, ""));
    return settings.get();
}

void ResetWebLinkSettingsForTesting() { WebLinkSettings().reset(); }
