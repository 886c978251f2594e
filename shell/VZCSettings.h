// A settings store for one feature: named strings and numbers kept under the
// program's registry key ("Software\<maker>\<title>"), or, on a platform
// without a registry or when asked, in a section of an INI file. Callers may
// name a sub key (in INI mode: the section) per call; writes go to the
// current user's hive or the machine's, and reads look at the user's first.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

class VZCSettings : public VZCObject {
public:
    // The section is named by its text, or by a resource string loaded at
    // once. An empty file name stands for the program's settings file.
    VZCSettings(const char* section, VZCBool iniFlag, const char* fileName);
    VZCSettings(int32_t sectionId, VZCBool iniFlag, const char* fileName);

    // Each answers 1 on success. A read leaves the default in its out value
    // when it fails. subKey may be null; perUser chooses the current user's
    // hive over the machine's (registry mode only).
    VZCBool WriteString(const char* name, const char* value, const char* subKey, VZCBool perUser);
    VZCBool WriteNumber(const char* name, uint32_t value, const char* subKey, VZCBool perUser);
    VZCBool ReadString(const char* name, VZCString& out, const char* subKey, const char* defaultText);
    VZCBool ReadNumber(const char* name, uint32_t& out, const char* subKey, uint32_t defaultValue);
    VZCBool DeleteValue(const char* name, const char* subKey, VZCBool perUser);

    // The INI file: the store's own, else the shared settings file that
    // WIN.INI names, else the program's settings file.
    void GetIniFile(VZCString& out) const;
    // The section text, loaded from its resource string when still empty.
    void GetSection(VZCString& out);

    VZCBool IsRegistryMode() const { return m_Registry; }
    // "Software\<maker>\<title>"; empty until it could be composed.
    const VZCString& GetKeyPath() const { return m_KeyPath; }

private:
    void Init(VZCBool iniFlag, const char* fileName);
    // Composes the key path from the maker's name (string 8000) and the
    // title's name, or "Default" without one; 0 without the maker's name.
    VZCBool ComposeRegistryKey();
    // The key of a call: the key path, or the key path and the sub key.
    VZCBool KeyFor(const char* subKey, VZCString& out);
    // The section and file of a call in INI mode; 0 when either is empty.
    VZCBool IniTarget(const char* subKey, VZCString& section, VZCString& file);
    VZCBool WriteValue(const char* name, DWORD type, const BYTE* data, DWORD size, const char* subKey,
                       VZCBool perUser);
    // Opens the key in the user's hive, else in the machine's.
    HKEY OpenForReading(const char* subKey);
    // Opens the key in the hive chosen, made when missing; null on failure.
    HKEY OpenForWriting(const char* subKey, VZCBool perUser);

    VZCString m_IniFile;
    VZCString m_Section;
    int32_t m_SectionId = -1;
    VZCBool m_Registry = 0;
    VZCString m_KeyPath;
};

// The store of the web-link actions' settings: section "Internet" (string
// 2700) under the program's key. Made on first use; null without memory.
VZCSettings* GetWebLinkSettings();
// Lets go of the web-link store, so that the next use makes it anew (tests).
void ResetWebLinkSettingsForTesting();
