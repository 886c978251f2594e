/*
 * Builds the bytes a bitmap or multi-bitmap kind adds to the common record, big-endian through
 * ByteWriter, and gives them to KindObject with the kind's type id to make whole panel objects.
 */
#include "tools/titlekit/BitmapRecords.h"

#include "tools/titlekit/ByteWriter.h"

namespace titlekit {

std::string BitmapBytes(uint16_t pooledName) {
    ByteWriter out;
    out.U16(pooledName);
    return out.Take();
}

std::string MultiBitmapBytes(const MultiBitmapFields& fields) {
    ByteWriter out;
    // Fields are written in the record's order, with the count of names just before the names.
    out.U16(fields.pooledName)
        .S16(fields.enableMessage)
        .S16(fields.disableMessage)
        .S16(fields.showMessage)
        .S16(fields.hideMessage)
        .S16(fields.startHidden)
        .U16(static_cast<uint16_t>(fields.names.size()));
    // Each name is a 16-bit length and its bytes.
    for (const std::string& name : fields.names)
        out.String(name);
    return out.Take();
}

PanelObject BitmapObject(int16_t id, std::array<int16_t, 4> rect, uint16_t pooledName, int16_t typeId) {
    return KindObject(typeId, id, rect, BitmapBytes(pooledName));
}

PanelObject MultiBitmapObject(int16_t id, std::array<int16_t, 4> rect, const MultiBitmapFields& fields,
                              int16_t typeId) {
    return KindObject(typeId, id, rect, MultiBitmapBytes(fields));
}

} // namespace titlekit
