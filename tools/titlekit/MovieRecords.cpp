/*
 * Builds the movie and sound actions and the invisible-video record with ByteWriter. Each action
 * is a type id paired with its packed parameters, and the write order is the layout.
 */
#include "tools/titlekit/MovieRecords.h"

namespace titlekit {
namespace {

// Packs a single unsigned 16-bit name for the stop actions.
Action NamedAction(int16_t typeId, uint16_t name) {
    ByteWriter params;
    params.U16(name);
    return {typeId, params.Take()};
}

} // namespace

// The caller chooses the type id, so several play actions share this layout: the movie name,
// 32-bit start and end, then twelve 16-bit values.
Action PlayQtVideoAction(const std::string& movie, const MovieRecord& r, int16_t typeId) {
    ByteWriter params;
    params.String(movie);
    params.S32(r.start);
    params.S32(r.end);
    // Loop count, rewind, bind, two values kept for the player, position,
    // a value, the target object, two values, the target panel.
    for (int16_t v : {r.loopCount, r.rewindAtFinish, r.bindAtLoad, int16_t{0}, int16_t{0}, r.x, r.y, int16_t{1},
                      r.targetObject, int16_t{0}, int16_t{1}, r.targetPanel})
        params.S16(v);
    return {typeId, params.Take()};
}

Action StopQtVideoAction(const std::string& movie) {
    ByteWriter params;
    params.String(movie);
    return {25, params.Take()};
}

Action StopWaveAction(uint16_t name) { return NamedAction(10, name); }
Action StopPicsAction(uint16_t name) { return NamedAction(11, name); }
// No parameters.
Action PreloadWaveAction() { return {18, {}}; }

Action AmbientSoundAction(int16_t mode, uint16_t name) {
    ByteWriter params;
    params.S16(mode);
    params.U16(name);
    return {38, params.Take()};
}

// The movie as an unsigned 16-bit value, five 16-bit settings, then the 32-bit pop-up page.
std::string InvisibleVideoBytes(const InvisibleVideoFields& f) {
    ByteWriter out;
    out.U16(f.movie);
    for (int16_t v : {f.restart, f.poll, f.nextFrame, f.previousFrame, f.rewind})
        out.S16(v);
    out.S32(f.popupPage);
    return out.Take();
}

} // namespace titlekit
