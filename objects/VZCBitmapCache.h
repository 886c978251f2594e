// The title-wide store of the pictures that bitmaps and buttons show. Every
// object that names the same file (the same full path, compared without
// regard to case) shares one entry; the entry counts its users. When the last
// one lets go, the picture is kept a while among the recently released ones,
// within a small budget, so that going back and forth between pages does not
// read the same files again; the oldest go first, and all of them when memory
// runs low, when the palette changes and when the title closes.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCObject.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "graphics/VZCImage.h"

#include <cstdint>
#include <memory>
#include <vector>

class VZCBitmapCacheEntry : public VZCObject {
public:
    // One user: the one that loaded the picture. The entry does not delete
    // the picture itself; the cache does when it lets the entry go.
    VZCBitmapCacheEntry(const VZCString& key, const VZCImage& image) : m_Key(key), m_Image(image) {}

    // The full path: the object's data folder followed by the picture's name.
    VZCString m_Key;
    VZCImage m_Image;
    int32_t m_RefCount = 1;
};

class VZCBitmapCache {
public:
    // What the recently released pictures may hold at most: bytes of rows,
    // and pictures.
    static constexpr int64_t kReleasedBytes = int64_t{4} << 20;
    static constexpr size_t kReleasedPictures = 64;

    // The one cache of the program.
    static VZCBitmapCache& Shared();

    VZCBitmapCache() = default;
    VZCBitmapCache(const VZCBitmapCache&) = delete;
    VZCBitmapCache& operator=(const VZCBitmapCache&) = delete;

    // The first entry with the key (case ignored), which gains a user; a
    // recently released picture of that key comes back with one user. Null
    // when there is none.
    VZCBitmapCacheEntry* Find(const VZCStringView& key);
    // Adds a new entry at the end; 0 when no room could be made for it (the
    // entry stays the caller's).
    VZCBool Append(VZCBitmapCacheEntry* entry);
    // The entry of the key, which gains a user; when there is none, load()
    // makes the picture (an empty image for none) and a new entry holds it.
    // Null when nothing loads or no room could be made (the picture is then
    // deleted).
    template <class Load>
    VZCBitmapCacheEntry* Acquire(const VZCStringView& key, Load&& load) {
        if (VZCBitmapCacheEntry* entry = Find(key))
            return entry;
        return AppendNew(key, load());
    }
    // One user fewer for an entry of the cache; at none the entry leaves the
    // live entries for the recently released. 0 for an entry (or null) that
    // the cache does not hold.
    VZCBool Release(VZCBitmapCacheEntry* entry);
    // Release of the live entry that holds the picture; 0 when none does.
    VZCBool ReleaseImage(const VZCImage& image);
    // Deletes the recently released pictures.
    void DropReleased();
    // Deletes every entry with its picture, held or not (tests).
    void ResetForTesting();

    // Live entries, and recently released pictures.
    int32_t Count() const { return m_Entries.Count(); }
    int32_t ReleasedCount() const { return static_cast<int32_t>(m_Released.size()); }

private:
    VZCBitmapCacheEntry* AppendNew(const VZCStringView& key, const VZCImage& image);
    void Keep(VZCBitmapCacheEntry* entry);
    void DropOldest();

    struct Released {
        std::unique_ptr<VZCBitmapCacheEntry> entry;
        int64_t bytes = 0;
    };

    VZCListOf<VZCBitmapCacheEntry> m_Entries;
    std::vector<Released> m_Released; // oldest first
    int64_t m_ReleasedBytes = 0;
};
