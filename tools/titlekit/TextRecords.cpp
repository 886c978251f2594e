/*
 * Turns the fields of the edit box, list box, scroll bar, scroll bitmap and group collection into
 * record bytes with ByteWriter, and wraps them as panel objects. Edit box, list box and group
 * collection put their bytes after a common record through KindObject. The two range kinds build a
 * whole record of their own, which replaces the common one.
 */
#include "tools/titlekit/TextRecords.h"

#include <utility>

namespace titlekit {

std::string EditBoxBytes(uint16_t focus, uint16_t normal, uint16_t disabled, int16_t styleId) {
    ByteWriter out;
    out.U16(focus).U16(normal).U16(disabled).S16(styleId);
    return out.Take();
}

PanelObject EditBoxObject(DisplayObjectRecord common, uint16_t focus, uint16_t normal, uint16_t disabled,
                          int16_t styleId) {
    return KindObject(TextTypes::EditBox, std::move(common), EditBoxBytes(focus, normal, disabled, styleId));
}

std::string CollageBytes(const CollageFields& f) {
    ByteWriter out;
    out.U8(f.background.red).U8(f.background.green).U8(f.background.blue).S32(f.value);
    out.String(f.dataName).String(f.styleName);
    // Only this data name adds the style and list ids; any other name ends the record after the
    // style name.
    if (f.dataName == "SimpleLBData")
        out.S16(f.styleId).S16(f.listId);
    return out.Take();
}

PanelObject CollageObject(DisplayObjectRecord common, const CollageFields& fields) {
    return KindObject(TextTypes::Collage, std::move(common), CollageBytes(fields));
}

std::string RangeRecordBytes(const RangeRecord& r) {
    ByteWriter out;
    out.S16(r.id);
    for (int16_t edge : r.rect)
        out.S16(edge);
    out.U16(r.cursor).S16(r.link).S16(r.targetId).S32(r.minimum).S32(r.maximum).S32(r.initial);
    return out.Take();
}

namespace {

// The common record keeps the range's id and rectangle but is not written, since
// PanelObjectRecordBytes prefers ownRecord.
PanelObject OwnRecordObject(int16_t typeId, const RangeRecord& range, std::string record) {
    PanelObject object;
    object.typeId = typeId;
    object.record.id = range.id;
    object.record.rect = range.rect;
    object.ownRecord = std::move(record);
    return object;
}

} // namespace

PanelObject ScrollbarObject(const RangeRecord& range, const ScrollbarFields& f) {
    ByteWriter out;
    out.Bytes(RangeRecordBytes(range));
    // All eight picture indices follow the range record in array order.
    for (uint16_t picture : f.pictures)
        out.U16(picture);
    out.S16(f.repeatA).S16(f.repeatB).S16(f.lineStep).S16(f.acceleration).S16(f.notifyWhileDragging).S32(f.pageStep);
    return OwnRecordObject(TextTypes::Scrollbar, range, out.Take());
}

PanelObject ScrollBitmapObject(const RangeRecord& range, uint16_t picture) {
    ByteWriter out;
    out.Bytes(RangeRecordBytes(range)).U16(picture);
    return OwnRecordObject(TextTypes::ScrollBitmap, range, out.Take());
}

std::string GroupCollBytes(const GroupCollFields& f) {
    ByteWriter out;
    // Each optional id is a flag, then the id when present: a list box id of 4 alone gives 1, 4,
    // 0, 0.
    for (const std::optional<int16_t>& id : {f.collage, f.editBox, f.scrollbar}) {
        out.S16(id ? 1 : 0);
        if (id)
            out.S16(*id);
    }
    out.U16(static_cast<uint16_t>(f.members.size()));
    for (int16_t id : f.members)
        out.S16(id);
    out.S16(f.linkedView ? 1 : 0);
    if (f.linkedView)
        out.S16(*f.linkedView);
    return out.Take();
}

PanelObject GroupCollObject(DisplayObjectRecord common, const GroupCollFields& fields) {
    return KindObject(TextTypes::GroupColl, std::move(common), GroupCollBytes(fields));
}

} // namespace titlekit
