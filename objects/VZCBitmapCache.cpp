/*
 * Keeps one shared entry per picture key, counted by its users, so objects naming the same file
 * draw one bitmap. Acquire looks in Find first: live entries gain a user, and a recently released
 * entry of the key returns with one user. Otherwise AppendNew stores what the loader made. Release
 * moves an entry with no users to Keep, which parks it among the recently released within a byte
 * and count budget, dropping the oldest first. DropReleased and ResetForTesting delete the parked
 * pictures, and ResetForTesting also deletes the live ones.
 */
#include "objects/VZCBitmapCache.h"

#include "platform/win.h"

#include <new>

namespace {

// The bytes of rows a picture holds; 0 for a handle that is no longer a bitmap.
int64_t PictureBytes(const VZCImage& image) {
    BITMAP bm{};
    if (IsEmptyHandle(image) || GetObjectA(image.GetHandle(), sizeof bm, &bm) == 0)
        return 0;
    // For example, 400 bytes per row and 50 rows count as 20000 bytes against the budget.
    return int64_t{bm.bmWidthBytes} * bm.bmHeight;
}

// Keys of another length, or with another last letter, name other pictures;
// the rest are compared in full, letter by letter through their long common
// folder. (The last letter is compared only when both are plain ASCII.)
bool MayBeSameKey(const VZCStringView& a, const VZCStringView& b) {
    const int32_t length = a.Length();
    if (length != b.Length())
        return false;
    // Two empty keys pass on to the full comparison.
    if (length == 0)
        return true;
    const auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; };
    const auto x = static_cast<unsigned char>(a.RawText()[length - 1]);
    const auto y = static_cast<unsigned char>(b.RawText()[length - 1]);
    // A cheap filter before the full comparison: "a.bmp" against "A.BMP" passes, since 'p' and 'P'
    // fold alike, while "a.bmp" against "a.bmq" stops here.
    return x >= 0x80 || y >= 0x80 || fold(x) == fold(y);
}

bool SameKey(const VZCStringView& a, const VZCStringView& b) { return MayBeSameKey(a, b) && StringsEqual(a, b); }

void DeletePicture(VZCBitmapCacheEntry& entry) {
    if (!IsEmptyHandle(entry.m_Image))
        DeleteObject(entry.m_Image.GetHandle());
    entry.m_Image.Clear();
}

} // namespace

VZCBitmapCache& VZCBitmapCache::Shared() {
    static VZCBitmapCache cache;
    return cache;
}

VZCBitmapCacheEntry* VZCBitmapCache::Find(const VZCStringView& key) {
    for (VZCBitmapCacheEntry* entry = m_Entries.First(); entry != nullptr; entry = m_Entries.Next(entry))
        if (SameKey(entry->m_Key, key)) {
            // Each call that finds a live entry adds a user, which a Release must later give back.
            ++entry->m_RefCount;
            return entry;
        }
    // Searches from the back, so the most recently parked entry of a key wins when several are
    // parked.
    for (auto it = m_Released.end(); it != m_Released.begin();) {
        --it;
        if (!SameKey(it->entry->m_Key, key))
            continue;
        std::unique_ptr<VZCBitmapCacheEntry> entry = std::move(it->entry);
        m_ReleasedBytes -= it->bytes;
        // The entry leaves the parked list, and its byte count leaves the budget, before it is
        // known to be usable.
        m_Released.erase(it);
        // A picture whose bitmap went away with the platform's objects is
        // of no use: it is loaded again.
        if (PictureBytes(entry->m_Image) == 0 || !m_Entries.Append(entry.get())) {
            DeletePicture(*entry);
            // The unique pointer frees the entry object here; the null answer makes Acquire load
            // the picture again.
            return nullptr;
        }
        // Keep set the count to 0 while parked.
        entry->m_RefCount = 1;
        return entry.release();
    }
    return nullptr;
}

VZCBool VZCBitmapCache::Append(VZCBitmapCacheEntry* entry) { return entry != nullptr ? m_Entries.Append(entry) : 0; }

VZCBitmapCacheEntry* VZCBitmapCache::AppendNew(const VZCStringView& key, const VZCImage& image) {
    if (IsEmptyHandle(image))
        return nullptr;
    auto* entry = new (std::nothrow) VZCBitmapCacheEntry(VZCString(key), image);
    // From here the cache owns the loaded picture: when no entry can hold it, its bitmap is
    // deleted rather than handed back.
    if (entry == nullptr || !Append(entry)) {
        delete entry;
        DeleteObject(image.GetHandle());
        return nullptr;
    }
    return entry;
}

VZCBool VZCBitmapCache::Release(VZCBitmapCacheEntry* entry) {
    // Only entries in the live list count; a parked or foreign entry answers 0 and keeps its
    // count.
    VZCListNode* node = entry != nullptr ? m_Entries.FindNode(entry) : nullptr;
    if (node == nullptr)
        return 0;
    if (--entry->m_RefCount > 0)
        return 1;
    m_Entries.DetachNode(node);
    // Only the list node is deleted here; the entry itself goes to Keep.
    delete node;
    Keep(entry);
    return 1;
}

VZCBool VZCBitmapCache::ReleaseImage(const VZCImage& image) {
    if (IsEmptyHandle(image))
        return 0;
    for (VZCBitmapCacheEntry* entry = m_Entries.First(); entry != nullptr; entry = m_Entries.Next(entry))
        if (entry->m_Image.GetHandle() == image.GetHandle())
            return Release(entry);
    return 0;
}

void VZCBitmapCache::Keep(VZCBitmapCacheEntry* released) {
    std::unique_ptr<VZCBitmapCacheEntry> entry(released);
    const int64_t bytes = PictureBytes(entry->m_Image);
    // A picture larger than the whole 4 MiB budget (4 << 20 bytes) is deleted at once rather than
    // emptying the list for it.
    if (bytes == 0 || bytes > kReleasedBytes) {
        DeletePicture(*entry);
        return;
    }
    while (!m_Released.empty() &&
           (m_ReleasedBytes + bytes > kReleasedBytes || m_Released.size() >= kReleasedPictures))
        DropOldest();
    entry->m_RefCount = 0;
    m_Released.push_back(Released{std::move(entry), bytes});
    m_ReleasedBytes += bytes;
}

void VZCBitmapCache::DropOldest() {
    // The bitmap is deleted before the erase destroys the entry that holds its handle.
    DeletePicture(*m_Released.front().entry);
    m_ReleasedBytes -= m_Released.front().bytes;
    m_Released.erase(m_Released.begin());
}

void VZCBitmapCache::DropReleased() {
    for (Released& released : m_Released)
        DeletePicture(*released.entry);
    m_Released.clear();
    m_ReleasedBytes = 0;
}

void VZCBitmapCache::ResetForTesting() {
    DropReleased();
    for (VZCBitmapCacheEntry* entry = m_Entries.First(); entry != nullptr; entry = m_Entries.Next(entry))
        DeletePicture(*entry);
    m_Entries.RemoveAll();
}
