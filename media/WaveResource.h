// Program resources held for as long as their user needs them, and the
// sounds of the custom resource type "WAVE" among them.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"
#include "platform/win.h"

#include <cstdint>

class VZCResourceHolder : public VZCObject {
public:
    VZCResourceHolder() = default;
    ~VZCResourceHolder() override;
    VZCResourceHolder(const VZCResourceHolder&) = delete;
    VZCResourceHolder& operator=(const VZCResourceHolder&) = delete;

    // Finds the named resource of the holder's type in the resource module
    // and loads and locks it; whether its bytes were obtained.
    VZCBool Load(const char* name);
    const uint8_t* Data() const { return static_cast<const uint8_t*>(m_Data); }
    uint32_t Size() const { return m_Size; }

protected:
    HGLOBAL m_Handle = nullptr;
    HRSRC m_Info = nullptr;
    void* m_Data = nullptr;
    uint32_t m_Size = 0;
    LPCSTR m_Type = RT_RCDATA;
};

class WaveResource : public VZCResourceHolder {
public:
    // Loads the "WAVE" resource of that name; without it the holder has no data.
    explicit WaveResource(const char* name);
};
