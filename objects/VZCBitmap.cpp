/*
 * Shows one named image taken from the shared bitmap cache. AcquireResources builds a cache key
 * from the data path and the image name, asks the cache for the entry with a loader for the image,
 * and sizes the rectangle to the image; ReleaseResources hands the entry back. TakePicture swaps
 * in a new name and entry and returns the old entry. SetPicture and the File property then release
 * that entry, or restore it on failure, and invalidate the union of the old and new rectangles.
 */
#include "objects/VZCBitmap.h"

#include "foundation/VZCBinaryStream.h"
#include "objects/VZCBitmapCache.h"
#include "pages/VZCPanel.h"
#include "shell/Settings.h"
#include "shell/VZCTitleData.h"


VZCBitmap::VZCBitmap() { m_CursorName = "Arrow"; }

// The cache entry goes back to the cache when the bitmap is destroyed.
VZCBitmap::~VZCBitmap() { VZCBitmap::ReleaseResources(); }

VZCBool VZCBitmap::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    ReadPooledString(stream, m_ImageName);
    return stream ? 1 : 0;
}

VZCBool VZCBitmap::ReleaseResources() {
    VZCBitmapCache::Shared().Release(m_Entry);
    // Clearing m_Entry after the release keeps a later call from handing the same entry back
    // twice.
    m_Entry = nullptr;
    return 1;
}

VZCBool VZCBitmap::AcquireResources() {
    // Any held entry is released first, so the bitmap holds at most one entry.
    ReleaseResources();
    VZCString key = BuildDataPath();
    key.Append(m_ImageName.Text());
    VZCBitmapCacheEntry* entry = VZCBitmapCache::Shared().Acquire(key, [this] {
        const char* name = m_ImageName.Text();
        VZCImage image = LoadNamedImage(name, 0);
        // When no named image is found, a name starting with '~' is loaded as an image file if the
        // settings allow store images.
        if (IsEmptyHandle(image) && name[0] == '~' && UseStoreImages())
            image = LoadImageFile(name, kImageDibFirst, 0);
        return image;
    });
    // On failure m_Entry stays null and the rectangle keeps its old size.
    if (entry == nullptr)
        return 0;
    m_Entry = entry;
    // The rectangle keeps its top-left corner and takes the image's size, cut to 16 bits; for
    // example, left 10 and width 100 give right 110.
    m_Rect.m_Right = static_cast<int16_t>(m_Rect.m_Left + ImageWidth(entry->m_Image));
    m_Rect.m_Bottom = static_cast<int16_t>(m_Rect.m_Top + ImageHeight(entry->m_Image));
    return 1;
}

VZCImage VZCBitmap::CachedImage() const { return m_Entry != nullptr ? m_Entry->m_Image : VZCImage(); }

VZCBool VZCBitmap::EnsurePicture() {
    if (m_Entry == nullptr)
        AcquireResources();
    return m_Entry != nullptr ? 1 : 0;
}

VZCImage VZCBitmap::GetImage() {
    EnsurePicture();
    return CachedImage();
}

VZCBool VZCBitmap::Draw(VZCCanvas* canvas, const VZCRect* update) {
    // An inactive bitmap draws nothing and answers 1, while an active one without a picture
    // answers 0.
    if (!IsActive())
        return 1;
    if (m_Entry == nullptr)
        return 0;
    return DrawImage(canvas, update, m_Entry->m_Image, m_Transparent);
}

VZCBitmapCacheEntry* VZCBitmap::TakePicture(const char* name) {
    VZCBitmapCacheEntry* const oldEntry = m_Entry;
    // The old entry is detached before acquiring, so the release inside AcquireResources leaves it
    // for the caller.
    m_Entry = nullptr;
    m_ImageName = name;
    AcquireResources();
    return oldEntry;
}

VZCBool VZCBitmap::SetPicture(const char* name, VZCBool redraw) {
    const VZCRect oldRect = m_Rect;
    // A null name becomes an empty name, and the old entry is released whatever the new load
    // gives.
    VZCBitmapCache::Shared().Release(TakePicture(name != nullptr ? name : ""));
    // The redraw covers the old picture too: a smaller picture, or none,
    // must not leave the old one's pixels on the panel.
    if (redraw)
        InvalidateBoth(oldRect);
    return m_Entry != nullptr ? 1 : 0;
}

void VZCBitmap::InvalidateBoth(const VZCRect& oldRect) {
    if (m_Owner == nullptr)
        return;
    VZCRect both = oldRect;
    both.UnionWith(m_Rect);
    m_Owner->InvalidateRect(both);
}

int32_t VZCBitmap::GetBoolProperty(int32_t id, VZCBool* out) {
    // A nonzero answer from CheckPropertyType is returned unchanged, before the base class sees
    // the id.
    if (const int32_t checked = CheckPropertyType(id, kPropertyTypeLogical))
        return checked;
    return VZCDisplayObject::GetBoolProperty(id, out);
}

int32_t VZCBitmap::SetBoolProperty(int32_t id, VZCBool value) {
    if (const int32_t checked = CheckPropertyType(id, kPropertyTypeLogical))
        return checked;
    return VZCDisplayObject::SetBoolProperty(id, value);
}

int32_t VZCBitmap::GetStringProperty(int32_t id, VZCString* out) {
    if (const int32_t checked = CheckPropertyType(id, kPropertyTypeString))
        return checked;
    // Only the File property is handled here; other ids go to the base class.
    if (id != kPropertyIdFile)
        return VZCDisplayObject::GetStringProperty(id, out);
    if (out == nullptr)
        return kPropertyInvalidParameter;
    *out = m_ImageName;
    return kPropertyOk;
}

int32_t VZCBitmap::SetStringProperty(int32_t id, const char* text) {
    if (const int32_t checked = CheckPropertyType(id, kPropertyTypeString))
        return checked;
    if (id != kPropertyIdFile)
        return VZCDisplayObject::SetStringProperty(id, text);
    if (text == nullptr)
        return kPropertyInvalidParameter;
    // A failed swap puts the old picture back, a good one lets go of it once.
    const VZCString oldName = m_ImageName;
    const VZCRect oldRect = m_Rect;
    VZCBitmapCacheEntry* const oldEntry = TakePicture(text);
    if (m_Entry != nullptr) {
        VZCBitmapCache::Shared().Release(oldEntry);
        InvalidateBoth(oldRect);
        return kPropertyOk;
    }
    // On failure the name, entry and rectangle are put back, and nothing is invalidated.
    m_ImageName = oldName;
    m_Entry = oldEntry;
    m_Rect = oldRect;
    return kPropertyBitmapError;
}

int32_t VZCBitmap::DescribeProperty(int32_t id, int32_t* nameId) {
    int32_t kind = kPropertyTypeUnknown;
    int32_t name = 0;
    // File and Transparent are described here with their name ids. Ids 8 to 12 and 16 to 18 are
    // reported unknown instead of going to the base class, and any other id goes to the base.
    if (id == kPropertyIdFile) {
        kind = kPropertyTypeString;
        name = 1323;
    } else if (id == kPropertyIdTransparent) {
        kind = kPropertyTypeLogical;
        name = 1325;
    } else if ((id >= 8 && id <= 12) || (id >= 16 && id <= 18))
        return kPropertyTypeUnknown;
    else
        return VZCDisplayObject::DescribeProperty(id, nameId);
    // nameId may be null, in which case only the kind is answered.
    if (nameId != nullptr)
        *nameId = name;
    return kind;
}
