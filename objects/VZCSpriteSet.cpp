/*
 * Holds Sprites read from a binary record apart from any page and hands them out to panels. Read
 * fills the list from the record. FindSprite looks a Sprite up by object id and, given a context
 * object, acquires its frames while the context's page name is swapped for the set's folder.
 * PlaceSprite sets a Sprite's owner, start position, clip area and bounds from a target object's
 * rectangle.
 */
#include "objects/VZCSpriteSet.h"

#include "foundation/VZCBinaryStream.h"
#include "objects/VZCSprite.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "shell/VZCTitleData.h"

#include <new>
#include <utility>

namespace {
// The smallest Sprite record: the common record's fixed part and the
// Sprite's own fixed fields.
constexpr int64_t kSmallestEntry = 2 + 20;
} // namespace

VZCBool VZCSpriteSet::Read(VZCBinaryStream& stream) {
    ReadPooledString(stream, m_Folder);
    int32_t count = 0;
    // The count is read with kSmallestEntry as the fewest bytes each entry can take.
    if (!stream || !ReadFittingCount(stream, kSmallestEntry, count))
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        VZCObjectTypeId unused;
        if (!ReadObjectTypeId(stream, unused))
            return 0;
        auto* sprite = new (std::nothrow) VZCSprite;
        if (sprite == nullptr)
            return 0;
        // A Sprite that fails to load or to join the list is deleted here, and the stream is
        // marked failed so callers see the error.
        if (!sprite->LoadFromDefinition(stream, nullptr, ObjectTypeIds::Sprite) || !m_Sprites.Append(sprite)) {
            delete sprite;
            stream.Fail();
            return 0;
        }
    }
    return 1;
}

VZCSprite* VZCSpriteSet::FindSprite(int32_t id, VZCDisplayObject* context) {
    VZCSprite* sprite = m_Sprites.HitList().FindById(id);
    if (sprite == nullptr || context == nullptr)
        return sprite;
    // The frames load from the set's folder as if it were the page's.
    VZCPanel* panel = context->GetPanel();
    VZCPage* page = panel != nullptr ? panel->OwnerPage() : nullptr;
    VZCString kept;
    if (page != nullptr) {
        kept = page->m_PageName;
        // The page name is swapped only while frames are acquired, and it is restored before
        // either result is returned.
        page->m_PageName = m_Folder;
    }
    const VZCBool acquired = sprite->AcquireResources();
    if (page != nullptr)
        page->m_PageName = kept;
    return acquired ? sprite : nullptr;
}

VZCBool VZCSpriteSet::PlaceSprite(int32_t id, VZCDisplayObject* target, const VZCPoint& offset) {
    VZCSprite* sprite = m_Sprites.HitList().FindById(id);
    if (sprite == nullptr || target == nullptr)
        return 0;
    sprite->m_Owner = target->GetPanel();
    sprite->m_TypeId = ObjectTypeIds::Sprite;
    const VZCRect r = target->GetRect();
    const VZCRect own = sprite->GetRect();
    int64_t x = int64_t{r.m_Left} + offset.m_X;
    int64_t y = int64_t{r.m_Top} + offset.m_Y;
    // Each placement bit replaces the offset position on its axis: with 0x1, a target left of 100
    // and a Sprite 30 wide, x becomes 70. On each axis a later bit wins over an earlier one.
    if ((sprite->m_Placement & 0x1) != 0)
        x = int64_t{r.m_Left} - own.Width();
    if ((sprite->m_Placement & 0x2) != 0)
        x = r.m_Right;
    if ((sprite->m_Placement & 0x4) != 0)
        y = int64_t{r.m_Top} - own.Height();
    if ((sprite->m_Placement & 0x8) != 0)
        y = r.m_Bottom;
    // x and y are kept in 64 bits so that edge plus offset cannot overflow before
    // VZCPoint::Clamped narrows them.
    sprite->SetStartPosition(VZCPoint::Clamped(x, y));
    sprite->SetClipArea(r);
    sprite->SetBounds(r);
    return 1;
}
