#include "media/WaveResource.h"

#include "shell/VZCTitle.h"

VZCResourceHolder::~VZCResourceHolder() {
    if (m_Handle != nullptr)
        FreeResource(m_Handle);
}

VZCBool VZCResourceHolder::Load(const char* name) {
    const HMODULE module = GetResourceModule();
    m_Info = FindResourceA(module, name, m_Type);
    if (m_Info != nullptr) {
        m_Size = SizeofResource(module, m_Info);
        m_Handle = LoadResource(module, m_Info);
    }
    if (m_Handle != nullptr)
        m_Data = LockResource(m_Handle);
    return m_Data != nullptr ? 1 : 0;
}

WaveResource::WaveResource(const char* name) {
    m_Type = "WAVE";
    Load(name);
}
