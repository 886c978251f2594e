/*
 * Small builders shared by the demo's pages. They make rectangles from a point and a size, and
 * object records with click actions. They also make picture and button objects that name their
 * pictures through the title's strings, and one-panel page records. Button faces get their label
 * scale chosen so the label fits.
 */
#include "tools/titlekit/DemoParts.h"

#include "tools/titlekit/BitmapRecords.h"
#include "tools/titlekit/ButtonRecords.h"

#include <utility>

namespace titlekit {

namespace {
constexpr int16_t kOnClick = 1;
} // namespace

// At(10, 20, 30, 40) gives {10, 20, 40, 60}: left, top, right, bottom.
DemoRect At(int16_t x, int16_t y, int16_t width, int16_t height) {
    return {x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)};
}

DisplayObjectRecord Common(int16_t id, DemoRect rect, std::vector<Action> onClick) {
    DisplayObjectRecord record;
    record.id = id;
    record.rect = rect;
    // With no actions, the record gets no on_click entry at all rather than an empty one.
    if (!onClick.empty())
        record.events.push_back({kOnClick, std::move(onClick)});
    return record;
}

PanelObject Shown(TitleWriter& title, int16_t id, DemoRect rect, const std::string& name) {
    return BitmapObject(id, rect, title.AddString(name));
}

PanelObject Pressable(TitleWriter& title, int16_t id, DemoRect rect, const std::string& name,
                      std::vector<Action> onClick) {
    ButtonPictures pictures;
    pictures.normal = title.AddString(name);
    // The pressed picture's name is always the normal one with -p appended, so the data folder
    // must hold both.
    pictures.pressed = title.AddString(name + "-p");
    return ButtonObject(Common(id, rect, std::move(onClick)), pictures);
}

std::string PageBytes(TitleWriter& title, int16_t pageType, int16_t templateId, std::vector<PanelObject> objects,
                      EventTable events, int16_t panelType) {
    PanelStream stream;
    stream.panelId = 1;
    stream.objects = std::move(objects);
    stream.events = std::move(events);
    PageRecord page;
    page.pageType = pageType;
    page.templateId = templateId;
    page.name = title.AddString("\\");
    page.panels.push_back({panelType, PanelStreamBytes(stream)});
    return PageRecordBytes(page);
}

namespace {
// A face's raised edge, the room kept clear inside it, and how far a press
// moves the label.
constexpr int kEdge = 2, kClear = 2, kPressShift = 2;
} // namespace

int LabelScale(int width, std::initializer_list<std::string_view> labels) {
    // Tries scale 3, then 2. A label fits when its left margin (room/2) and its right margin less
    // the press shift are both at least edge plus clear, 4. With 20 pixels of room, left 10 and
    // right 10 − 2 = 8 both pass. Every label must fit at the same scale.
    for (int scale = 3; scale > 1; --scale) {
        bool fits = true;
        for (std::string_view label : labels) {
            const int room = width - Picture::TextWidth(label, scale), left = room / 2;
            fits &= left >= kEdge + kClear && room - left - kPressShift >= kEdge + kClear;
        }
        if (fits)
            return scale;
    }
    return 1;
}

Picture ButtonFace(int width, int height, std::string_view label, uint8_t face, bool pressed, uint8_t ink,
                   int scale) {
    // Zero or a negative scale takes LabelScale's choice for this one label.
    if (scale <= 0)
        scale = LabelScale(width, {label});
    Picture p(width, height, face);
    const int shift = pressed ? kPressShift : 0;
    p.Text((width - Picture::TextWidth(label, scale)) / 2 + shift, (height - 7 * scale) / 2 + shift, label, scale,
           ink);
    // The bevel is drawn after the text, so the edge paints over any label pixel that reaches it.
    p.Bevel(pressed, PaletteIndex(255, 255, 255), PaletteIndex(51, 51, 51));
    return p;
}

} // namespace titlekit
