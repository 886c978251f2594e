/*
 * Finds, loads and locks a program resource of the holder's type, and frees it on destruction. The
 * subclasses choose only the type and where to look.
 */
#include "media/WaveResource.h"

#include "foundation/TitleGlobals.h"
#include "graphics/readers/VZCBitmapReader.h"

VZCResourceHolder::~VZCResourceHolder() {
    if (m_Handle != nullptr)
        FreeResource(m_Handle);
}

VZCBool VZCResourceHolder::Load(const char* name) { return LoadFrom(GetResourceModule(), name); }

VZCBool VZCResourceHolder::LoadFrom(HMODULE module, const char* name) {
    // Each step runs only when the one before it gave a handle, so Data stays null after any
    // failure.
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

PicsResource::PicsResource(const char* name) {
    // The type is set before loading because LoadFrom searches by m_Type; the resource library is
    // searched only when it is already loaded in the process.
    m_Type = "WINPICS";
    // The title's animations may lie in the resource library, as its named
    // pictures do.
    if (!Load(name))
        if (HMODULE library = GetModuleHandleA(kResourceLibraryName))
            LoadFrom(library, name);
}
