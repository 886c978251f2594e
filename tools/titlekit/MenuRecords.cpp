/*
 * Writes the menu kinds' own bytes with ByteWriter and hands them to KindObject, which joins them
 * to the common record. Each action builder packs its parameters and pairs them with a fixed
 * action id. The order of the writes in each function is the byte layout itself, so reordering
 * them changes the format.
 */
#include "tools/titlekit/MenuRecords.h"

#include <utility>

namespace titlekit {

std::string MenuControllerBytes(const MenuControllerFields& f) {
    ByteWriter out;
    out.S16(f.orientation).S16(f.spacing).S16(f.markerOffset).String(f.marker);
    return out.Take();
}

std::string MenuItemBytes(const MenuItemFields& f) {
    ByteWriter out;
    out.S16(f.controllerId).String(f.normal).String(f.pressed).String(f.rollover).String(f.disabled).S32(f.submenu);
    return out.Take();
}

// Two 16-bit values; the second defaults to 0 in the header.
std::string HotspotBytes(int16_t highlightMode, int16_t second) {
    ByteWriter out;
    out.S16(highlightMode).S16(second);
    return out.Take();
}

PanelObject MenuControllerObject(DisplayObjectRecord common, const MenuControllerFields& fields) {
    return KindObject(MenuTypes::MenuController, std::move(common), MenuControllerBytes(fields));
}

PanelObject MenuItemObject(DisplayObjectRecord common, const MenuItemFields& fields, int16_t typeId) {
    return KindObject(typeId, std::move(common), MenuItemBytes(fields));
}

// Same bytes as HotspotBytes; a roll-over area differs from a hotspot only in its type id.
PanelObject MenuRollObject(DisplayObjectRecord common, int16_t highlightMode) {
    return KindObject(MenuTypes::MenuRoll, std::move(common), HotspotBytes(highlightMode));
}

PanelObject HotspotObject(DisplayObjectRecord common, int16_t highlightMode) {
    return KindObject(MenuTypes::Hotspot, std::move(common), HotspotBytes(highlightMode));
}

Action PopupMenuAction(int16_t x, int16_t y) {
    ByteWriter params;
    params.S16(x).S16(y);
    return {12, params.Take()};
}

// HELP carries no parameters.
Action HelpAction() { return {13, {}}; }

Action OpenMenuAction(int32_t pageId, int16_t mode) {
    ByteWriter params;
    params.S32(pageId).S16(mode);
    return {17, params.Take()};
}

Action DoContextAction(int16_t code) {
    ByteWriter params;
    params.S16(code);
    return {27, params.Take()};
}

Action GoToQuestionHelpAction(int32_t pageId) {
    ByteWriter params;
    params.S32(pageId);
    return {29, params.Take()};
}

} // namespace titlekit
