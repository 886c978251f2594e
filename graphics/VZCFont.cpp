#include "graphics/VZCFont.h"

#include <new>

VZCFontDescriptor::VZCFontDescriptor(int32_t kind, int16_t height, int16_t weight, int32_t italic)
    : m_Kind(kind == 0 ? 1 : kind), m_Height(height <= 0 ? int16_t{12} : height),
      m_Weight(weight <= 0 ? int16_t{400} : weight), m_Flags(italic & 1) {}

VZCFontRegistry::VZCFontRegistry() {
    static VZCFontEntry defaultEntry(VZCFontDescriptor(1, 0, 0, 0));
    m_Default = &defaultEntry;
}

VZCFontEntry* VZCFontRegistry::Acquire(const VZCFontDescriptor&) { return m_Default; }

VZCFontRegistry& GetFontRegistry() {
    static VZCFontRegistry registry;
    return registry;
}
