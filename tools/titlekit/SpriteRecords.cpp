/*
 * Serialises sprite, clip-rect and sprite-set records with ByteWriter in a fixed field order.
 * Sprite and clip-rect bytes become the kind bytes of a panel object through KindObject. A sprite
 * set embeds each sprite's full display-object record after the sprite type id.
 */
#include "tools/titlekit/SpriteRecords.h"

#include <utility>

namespace titlekit {
namespace {

void Rect(ByteWriter& out, const std::array<int16_t, 4>& r) { out.S16(r[0]).S16(r[1]).S16(r[2]).S16(r[3]); }
void Point(ByteWriter& out, const std::array<int16_t, 2>& p) { out.S16(p[0]).S16(p[1]); }

} // namespace

std::string SpriteBytes(const SpriteFields& f) {
    ByteWriter out;
    out.S16(f.frameCount).String(f.imageName).S16(f.preloadFirst).S16(f.preloadLast).S16(f.preloadDirection);
    Point(out, f.start);
    Rect(out, f.clipArea);
    Rect(out, f.unused);
    Rect(out, f.bounds);
    out.S16(f.startFrame).S16(f.frameInterval).S16(f.options).S16(f.namingMode).S16(f.pathMode).S16(f.followId);
    out.S16(f.endMode).S16(f.boundsMode).S16(f.collisionMode).S16(f.state).S16(f.anchor).S16(f.vx).S16(f.vy);
    out.S16(f.repeatCount).S16(f.placement);
    Point(out, f.hotPoint);
    // A 16-bit flag of 1 or 0 comes before the hit region, which is written only when there is
    // one.
    out.S16(f.region ? 1 : 0);
    if (f.region)
        WriteHitRegion(out, *f.region);
    // Each list's count is cast to 16 bits and written before its items; event scripts are
    // appended through Bytes as already-encoded strings.
    out.U16(static_cast<uint16_t>(f.path.size()));
    for (const auto& p : f.path)
        Point(out, p);
    out.U16(static_cast<uint16_t>(f.eventScripts.size()));
    for (const std::string& script : f.eventScripts)
        out.Bytes(script);
    return out.Take();
}

PanelObject SpriteObject(DisplayObjectRecord common, const SpriteFields& fields) {
    return KindObject(kSpriteTypeId, std::move(common), SpriteBytes(fields));
}

std::string ClipRectBytes(const ClipRectFields& f) {
    ByteWriter out;
    out.S16(f.minSeconds).S16(f.rangeSeconds).U16(static_cast<uint16_t>(f.spriteIds.size()));
    for (int16_t id : f.spriteIds)
        out.S16(id);
    out.U16(static_cast<uint16_t>(f.positions.size()));
    for (const auto& p : f.positions)
        Point(out, p);
    return out.Take();
}

PanelObject ClipRectObject(DisplayObjectRecord common, const ClipRectFields& fields) {
    return KindObject(kClipRectTypeId, std::move(common), ClipRectBytes(fields));
}

std::string SpriteSetBytes(const SpriteSetRecord& record) {
    ByteWriter out;
    out.U16(record.folder).U16(static_cast<uint16_t>(record.sprites.size()));
    for (const auto& [common, fields] : record.sprites) {
        DisplayObjectRecord r = common;
        // Each sprite's copy of its common record takes the sprite bytes as its kind bytes, so the
        // set holds complete records.
        r.kindBytes = SpriteBytes(fields);
        out.S16(kSpriteTypeId);
        WriteDisplayObjectRecord(out, r);
    }
    return out.Take();
}

} // namespace titlekit
