/*
 * Each button kind's bytes are made by joining parts in record order: NormalBytes first, then
 * CollBytes, ButtonBytes or RollBytes as the kind needs. Each object function passes the joined
 * bytes with the kind's type id to KindObject, which replaces the common record's own kind bytes.
 */
#include "tools/titlekit/ButtonRecords.h"

#include <utility>

namespace titlekit {

std::string NormalBytes(uint16_t normal, uint16_t pressed, uint16_t disabled, int16_t startDisabled,
                        int16_t drawMode) {
    ByteWriter out;
    // Ten big-endian bytes: three pool indices, then start-disabled and draw mode.
    out.U16(normal).U16(pressed).U16(disabled).S16(startDisabled).S16(drawMode);
    return out.Take();
}

std::string NormalBytes(const ButtonPictures& p) {
    return NormalBytes(p.normal, p.pressed, p.disabled, p.startDisabled, p.drawMode);
}

std::string CollBytes(int16_t shown, int32_t value) {
    ByteWriter out;
    // Six bytes: the 16-bit shown flag, then the 32-bit value.
    out.S16(shown).S32(value);
    return out.Take();
}

std::string ButtonBytes(const ButtonFields& f) {
    ByteWriter out;
    // Twelve bytes: four message ids, then mode and keep-media.
    out.S16(f.enable).S16(f.disable).S16(f.show).S16(f.hide).S16(f.mode).S16(f.keepMedia);
    return out.Take();
}

std::string RollBytes(uint16_t roll) {
    ByteWriter out;
    out.U16(roll);
    return out.Take();
}

PanelObject ButtonNormalObject(DisplayObjectRecord common, const ButtonPictures& pictures) {
    return KindObject(ButtonTypes::ButtonNormal, std::move(common), NormalBytes(pictures));
}

PanelObject CollButtonObject(DisplayObjectRecord common, const ButtonPictures& pictures, int16_t shown, int32_t value) {
    return KindObject(ButtonTypes::CollButton, std::move(common), NormalBytes(pictures) + CollBytes(shown, value));
}

PanelObject ButtonObject(DisplayObjectRecord common, const ButtonPictures& pictures, const ButtonFields& fields,
                         int16_t typeId) {
    // A Button's record holds a collage button's part with shown 1 and value 0 before its own
    // fields.
    return KindObject(typeId, std::move(common), NormalBytes(pictures) + CollBytes(1, 0) + ButtonBytes(fields));
}

PanelObject RolloverButtonObject(DisplayObjectRecord common, const ButtonPictures& pictures, uint16_t roll) {
    return KindObject(ButtonTypes::RolloverButton, std::move(common), NormalBytes(pictures) + RollBytes(roll));
}

PanelObject OpTogButObject(DisplayObjectRecord common, const ButtonPictures& pictures) {
    // The same bytes as a BUTTONNormal, under its own type id.
    return KindObject(ButtonTypes::OpTogButObj, std::move(common), NormalBytes(pictures));
}

} // namespace titlekit
