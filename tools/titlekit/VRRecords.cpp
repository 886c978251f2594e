/*
 * Writes a VR scene's fields as record bytes through one ByteWriter, in a fixed order that
 * anything reading the record must follow field by field.
 */
#include "tools/titlekit/VRRecords.h"

#include "tools/titlekit/ByteWriter.h"

namespace titlekit {

std::string VRBytes(const VRFields& f) {
    ByteWriter out;
    out.U16(f.movieA);
    out.U16(f.movieB);
    out.String(f.textA);
    out.String(f.textB);
    for (const auto& size : {f.frameSizeA, f.frameSizeB, f.tileSizeA, f.tileSizeB}) {
        out.S16(size[0]);
        out.S16(size[1]);
    }
    for (int16_t v : {f.scaleA, f.scaleB, f.rows, f.columns, f.tiltRange, f.panRange})
        out.S16(v);
    out.String(f.startFacing);
    out.S16(f.startIndex);
    out.S16(f.whichMovie);
    for (int16_t id : f.buttons)
        out.S16(id);
    for (int16_t id : f.messages)
        out.S16(id);
    out.String(f.indexMap);
    out.String(f.mapText);
    // A 16-bit count comes before the hotspots, so a reader knows how many groups of index, name
    // and event table follow.
    out.U16(static_cast<uint16_t>(f.hotspots.size()));
    for (const VRHotspot& h : f.hotspots) {
        out.S16(h.index);
        out.String(h.name);
        WriteEventTable(out, h.events);
    }
    return out.Take();
}

} // namespace titlekit
