/*
 * Builds the byte records of the media controls and the animation hotspot. Each control's own
 * bytes begin with the image-object bar's bytes, then add that control's fields. KindObject then
 * joins those bytes with the type id and the common record. VideoWindowObject alone builds its
 * PanelObject directly, without a bar or a common record from the caller.
 */
#include "tools/titlekit/ControlRecords.h"

#include "tools/titlekit/ByteWriter.h"

namespace titlekit {
namespace {

// Shared by the sound and animation controls, so their records have the same layout and differ
// only in type id: the bar's bytes, then the 16-bit message id.
std::string BarWithMessage(const ImageObjectBar& bar, int16_t message) {
    ByteWriter out;
    out.Bytes(ImageObjectBytes(bar));
    out.S16(message);
    return out.Take();
}

} // namespace

PanelObject SoundControlObject(DisplayObjectRecord common, const ImageObjectBar& bar, int16_t message) {
    return KindObject(kSoundControlTypeId, std::move(common), BarWithMessage(bar, message));
}

PanelObject AnimationControlObject(DisplayObjectRecord common, const ImageObjectBar& bar, int16_t message) {
    return KindObject(kAnimationControlTypeId, std::move(common), BarWithMessage(bar, message));
}

std::string VideoControlBytes(const ImageObjectBar& bar, const VideoControlFields& fields) {
    ByteWriter out;
    out.Bytes(ImageObjectBytes(bar));
    out.S16(fields.keptValue);
    out.S16(fields.notifyValue);
    out.S16(fields.replayValue);
    for (const VideoButton& button : fields.buttons) {
        out.S16(button.kind);
        // Only kind 2 carries a 32-bit page, so a button takes 10 bytes when it opens a page and 6
        // otherwise; the defaults (three kind-3 buttons) add 18 bytes after the three values.
        if (button.kind == 2)
            out.S32(button.page);
        out.S16(button.point[0]);
        out.S16(button.point[1]);
    }
    return out.Take();
}

PanelObject VideoControlObject(DisplayObjectRecord common, const ImageObjectBar& bar,
                               const VideoControlFields& fields, bool big) {
    return KindObject(big ? kBigVideoControlTypeId : kVideoControlTypeId, std::move(common),
                      VideoControlBytes(bar, fields));
}

PanelObject VideoWindowObject(int16_t id, std::array<int16_t, 4> rect) {
    ByteWriter out;
    out.S16(id);
    for (int16_t edge : rect)
        out.S16(edge);
    // The id and rectangle go both into the own bytes and onto the common record, since no
    // DisplayObjectRecord is passed in here.
    PanelObject object;
    object.typeId = kVideoWindowTypeId;
    object.record.id = id;
    object.record.rect = rect;
    object.ownRecord = out.Take();
    return object;
}

std::string AnimHotspotBytes(const AnimHotspotFields& f) {
    ByteWriter out;
    out.U16(f.animation);
    out.S16(f.hostPanel);
    out.S16(f.position[0]);
    out.S16(f.position[1]);
    out.S16(f.mode);
    out.S16(f.transparent);
    out.S16(f.busy);
    out.S16(f.message);
    return out.Take();
}

PanelObject AnimHotspotObject(DisplayObjectRecord common, const AnimHotspotFields& fields) {
    return KindObject(kAnimHotspotTypeId, std::move(common), AnimHotspotBytes(fields));
}

} // namespace titlekit
