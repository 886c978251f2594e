// The files that match a pattern, one after another.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/kernel.h"

#include <cstdint>

class VZCFileFinder : public VZCObject {
public:
    // Starts the search; the attribute (0 stands for 0x21) is kept for callers.
    explicit VZCFileFinder(const VZCString& pattern, uint32_t attribute = 0);
    ~VZCFileFinder() override;
    VZCFileFinder(const VZCFileFinder&) = delete;
    VZCFileFinder& operator=(const VZCFileFinder&) = delete;

    // Starts over: 1 when a file matches.
    VZCBool First();
    // The next match: 1 while files remain.
    VZCBool Next();
    // The current file (valid after First or Next answered 1).
    const char* GetName() const { return m_Data.name; }
    int64_t GetWriteTime() const { return m_Data.time_write; }
    uint32_t GetAttributes() const { return m_Data.attrib; }
    uint32_t GetAttribute() const { return m_Attribute; }

private:
    void End();

    VZCString m_Pattern;
    uint32_t m_Attribute;
    intptr_t m_Search = -1;
    _finddata_t m_Data{};
};
