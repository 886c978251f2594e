// The title-wide store of the pictures that bitmaps show. Every bitmap that
// names the same file (the same full path, compared without regard to case)
// shares one entry; the entry counts its users and deletes its picture when
// the last one lets go, so a page change keeps the pictures that the next
// page shows too.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCObject.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "graphics/VZCImage.h"

#include <cstdint>

class VZCBitmapCacheEntry : public VZCObject {
public:
    // One user: the one that loaded the picture. The entry does not delete
    // the picture itself; the cache does when the count reaches 0.
    VZCBitmapCacheEntry(const VZCString& key, const VZCImage& image) : m_Key(key), m_Image(image) {}

    // The full path: the object's data folder followed by the picture's name.
    VZCString m_Key;
    VZCImage m_Image;
    int32_t m_RefCount = 1;
};

class VZCBitmapCache {
public:
    // The one cache of the program.
    static VZCBitmapCache& Shared();

    // The first entry with the key (case ignored), which gains a user; null
    // when there is none.
    VZCBitmapCacheEntry* Find(const VZCStringView& key);
    // Adds a new entry at the end; 0 when no room could be made for it (the
    // entry stays the caller's).
    VZCBool Append(VZCBitmapCacheEntry* entry);
    // One user fewer for an entry of the cache; at none the picture is
    // deleted and the entry leaves the cache and is deleted. 0 for an entry
    // (or null) that the cache does not hold.
    VZCBool Release(VZCBitmapCacheEntry* entry);
    int32_t Count() const { return m_Entries.Count(); }

private:
    VZCListOf<VZCBitmapCacheEntry> m_Entries;
};
