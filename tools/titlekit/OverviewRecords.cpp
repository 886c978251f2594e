/*
 * Serializes the overview map, x-ray map and system-view records into byte strings, and builds the
 * actions that address them. Each writer appends its fields to a ByteWriter in a fixed order and
 * returns the buffer with Take. The x-ray record reuses the plain map's bytes as its prefix. Every
 * list is written as a signed 16-bit count followed by its items.
 */
#include "tools/titlekit/OverviewRecords.h"

#include "tools/titlekit/ByteWriter.h"

namespace titlekit {

std::string ScrollingDudeBytes(const std::string& picture, int16_t targetPanelId) {
    ByteWriter out;
    out.String(picture);
    out.S16(targetPanelId);
    return out.Take();
}

std::string XScrollingDudeBytes(const XScrollingDudeFields& fields) {
    ByteWriter out;
    // The x-ray map's record begins with exactly the bytes of a plain map record (picture, then
    // target panel), so both share one layout up to this point.
    out.Bytes(ScrollingDudeBytes(fields.picture, fields.targetPanelId));
    for (int16_t id : fields.messages)
        out.S16(id);
    out.S32(fields.homePageId);
    for (const std::vector<XRayRecord>& table : fields.tables) {
        // Each of the three tables has its own count, then each record's page id, label and
        // picture; an empty table writes only a zero count.
        out.S16(static_cast<int16_t>(table.size()));
        for (const XRayRecord& record : table) {
            out.S32(record.pageId);
            out.String(record.label);
            out.String(record.picture);
        }
    }
    return out.Take();
}

namespace {

template <class T>
void List(ByteWriter& out, const std::vector<T>& list) {
    // The count comes first, then each element at its own width. int16 elements go out as S16 and
    // int32 ones as S32, chosen at compile time by sizeof(T).
    out.S16(static_cast<int16_t>(list.size()));
    for (T value : list) {
        if constexpr (sizeof(T) == 2)
            out.S16(value);
        else
            out.S32(value);
    }
}

// The same count-then-items layout for strings, each written by ByteWriter::String.
void Strings(ByteWriter& out, const std::vector<std::string>& list) {
    out.S16(static_cast<int16_t>(list.size()));
    for (const std::string& text : list)
        out.String(text);
}

} // namespace

std::string SysViewContextBytes(const SysViewFields& f) {
    ByteWriter out;
    // Lists 1 to 6 are int16 and lists 7 to 10 are int32, so the two loops reach List at different
    // widths. The order of the pointers is the order in the record.
    for (const auto* list : {&f.redirects, &f.layerKinds, &f.itemFlags, &f.layerFlags, &f.values, &f.subModes})
        List(out, *list);
    for (const auto* list : {&f.nodePages, &f.layerPages, &f.itemValues, &f.layerValues})
        List(out, *list);
    Strings(out, f.mapPictures);
    Strings(out, f.itemLabels);
    // List 13 is a list of lists: an outer count, then each inner string list with its own count.
    // For example, two layers labelled {"a"} and {} write 2, 1, "a", 0.
    out.S16(static_cast<int16_t>(f.layerItemLabels.size()));
    for (const std::vector<std::string>& labels : f.layerItemLabels)
        Strings(out, labels);
    return out.Take();
}

Action ShoutAtAction(int16_t targetId, const std::string& message) {
    ByteWriter params;
    params.S16(targetId);
    params.String(message);
    return {7, params.Take()};
}

Action UpdateSysViewAction() { return {32, {}}; }

Action ChangeSysViewAction(int32_t pageId) {
    ByteWriter params;
    params.S32(pageId);
    return {31, params.Take()};
}

Action OpenBigVideoPageAction(int32_t pageId, int16_t zoom) { return OpenPageAction(pageId, zoom, 34); }

} // namespace titlekit
