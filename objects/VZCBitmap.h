// A display object that shows one named picture in its rectangle, sized to
// the picture. Pictures come from the shared bitmap cache, so every bitmap
// that names the same file shows one copy. Its record adds the picture's
// name (a pooled string); its property "File" swaps the picture.
#pragma once

#include "foundation/VZCString.h"
#include "graphics/VZCImage.h"
#include "objects/VZCDisplayObject.h"

#include <cstdint>

class VZCBitmapCacheEntry;

class VZCBitmap : public VZCDisplayObject {
public:
    // The cursor is "Arrow" until the record names its own.
    VZCBitmap();
    // Lets go of the cached picture.
    ~VZCBitmap() override;

    // Lets go of the current picture, then takes the named one from the cache
    // (loading it when the cache has none: "@name" a bitmap resource, "~name"
    // a member of the data store and else a file, "~name" falling back to a
    // file; no message when nothing loads) and sizes the rectangle to it.
    // 0 when no picture loads.
    VZCBool AcquireResources() override;
    VZCBool ReleaseResources() override;
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // 1 while hidden, 0 without a picture, else what drawing the picture
    // (transparently with the transparent flag) answers.
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    // Shows the named picture instead; 0 when it does not load. With redraw
    // the panel draws the old and the new rectangle again.
    VZCBool SetPicture(const char* name, VZCBool redraw) override;

    // "File" (24, a string) and the logical properties. Setting "File" to a
    // picture that does not load answers 6 and keeps the old picture.
    int32_t GetBoolProperty(int32_t id, VZCBool* out) override;
    int32_t SetBoolProperty(int32_t id, VZCBool value) override;
    int32_t GetStringProperty(int32_t id, VZCString* out) override;
    int32_t SetStringProperty(int32_t id, const char* text) override;
    // Describes "File" and "Transparent"; the state and style bits 8 to 12
    // and 16 to 18 are not a bitmap's properties.
    int32_t DescribeProperty(int32_t id, int32_t* nameId) override;

    // The picture (acquired first when there is none), or the empty image.
    // The cache keeps owning it.
    VZCImage GetImage();
    const VZCBitmapCacheEntry* GetEntry() const { return m_Entry; }

    // Holds one of the entry's users; null while no picture is loaded.
    VZCBitmapCacheEntry* m_Entry = nullptr;
    VZCString m_ImageName;

protected:
    // The picture of the current entry, or the empty image.
    VZCImage CachedImage() const;
    // Acquires when no picture is loaded; nonzero when one is then.
    VZCBool EnsurePicture();
    // Has the panel redraw the old rectangle and the current one.
    void InvalidateBoth(const VZCRect& oldRect);

private:
    // Names the picture and acquires it while the current one stays held,
    // detached, so that naming the picture shown does not load it again.
    // Answers the detached entry (or null), which the caller lets go of or
    // puts back.
    VZCBitmapCacheEntry* TakePicture(const char* name);
};
