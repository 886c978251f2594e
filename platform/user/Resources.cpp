// Finding the program's dialog templates, cursors, icons, bitmaps and resources
// of its own types.
#include "platform/resources.h"
#include "platform/types.h"

#include <algorithm>
#include <strings.h>

namespace platform {
namespace {

// Binary search by id, so the images must be sorted by ascending id; null when the id is absent.
const ResourceImage* FindImage(const ResourceImage* images, size_t count, uint32_t id) {
    const ResourceImage* end = images + count;
    const ResourceImage* it =
        std::lower_bound(images, end, id, [](const ResourceImage& s, uint32_t v) { return s.id < v; });
    return it != end && it->id == id ? it : nullptr;
}

} // namespace

const ResourceDialog* FindResourceDialog(const ResourceTable& table, const char* nameOrId) {
    if (nameOrId == nullptr)
        return nullptr;
    // IS_INTRESOURCE tells a small integer passed in place of a pointer from a real name; such a
    // value is read back as the id.
    const bool byId = IS_INTRESOURCE(nameOrId);
    const uint32_t id = byId ? static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(nameOrId)) : 0;
    for (size_t i = 0; i < table.dialogCount; ++i) {
        const ResourceDialog& d = table.dialogs[i];
        // Id lookups never match id 0, and name lookups consider only entries whose id is 0,
        // comparing without regard to case. The scan is linear, so the first match in table order
        // wins.
        if (byId ? (d.id == id && id != 0) : (d.id == 0 && strcasecmp(d.name, nameOrId) == 0))
            return &d;
    }
    return nullptr;
}

const ResourceBitmap* FindResourceBitmap(const ResourceBitmap* bitmaps, size_t count, const char* nameOrId,
                                         const char* type) {
    if (nameOrId == nullptr)
        return nullptr;
    const bool byId = IS_INTRESOURCE(nameOrId);
    const uint32_t id = byId ? static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(nameOrId)) : 0;
    for (size_t i = 0; i < count; ++i) {
        const ResourceBitmap& b = bitmaps[i];
        // A null type matches only entries with no type; otherwise types compare without regard to
        // case.
        const bool sameType = type == nullptr ? b.type == nullptr : b.type != nullptr && strcasecmp(b.type, type) == 0;
        if (!sameType)
            continue;
        if (byId ? (b.id == id && id != 0) : (b.id == 0 && strcasecmp(b.name, nameOrId) == 0))
            return &b;
    }
    return nullptr;
}

const ResourceImage* FindResourceCursor(const ResourceTable& table, uint32_t id) {
    return FindImage(table.cursors, table.cursorCount, id);
}

const ResourceImage* FindResourceIcon(const ResourceTable& table, uint32_t id) {
    return FindImage(table.icons, table.iconCount, id);
}

} // namespace platform
