#include "objects/VZCBitmapCache.h"

#include "platform/win.h"

VZCBitmapCache& VZCBitmapCache::Shared() {
    static VZCBitmapCache cache;
    return cache;
}

VZCBitmapCacheEntry* VZCBitmapCache::Find(const VZCStringView& key) {
    for (VZCBitmapCacheEntry* entry = m_Entries.First(); entry != nullptr; entry = m_Entries.Next(entry))
        if (StringsEqual(entry->m_Key, key)) {
            ++entry->m_RefCount;
            return entry;
        }
    return nullptr;
}

VZCBool VZCBitmapCache::Append(VZCBitmapCacheEntry* entry) { return entry != nullptr ? m_Entries.Append(entry) : 0; }

VZCBool VZCBitmapCache::Release(VZCBitmapCacheEntry* entry) {
    if (entry == nullptr || m_Entries.FindNode(entry) == nullptr)
        return 0;
    if (--entry->m_RefCount > 0)
        return 1;
    if (!IsEmptyHandle(entry->m_Image))
        DeleteObject(entry->m_Image.GetHandle());
    entry->m_Image.Clear();
    m_Entries.Remove(entry);
    return 1;
}
