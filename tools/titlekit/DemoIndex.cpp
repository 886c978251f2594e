/*
 * Builds the Index page: a text style, a navigation list of Greek words that each lead to a topic
 * page, and a page record that joins a typing box, a list collage and a scrollbar in one group. It
 * also draws every picture that the page and its entry button name. Entries() is the one table
 * behind the list, and the picture names in AddDemoIndex have to match the names
 * AddDemoIndexPictures writes. The style and the list are stored in the title's user state before
 * the page objects refer to them by StyleId and ListId.
 */
#include "tools/titlekit/DemoIndex.h"

#include "platform/text/Cp1253.h"
#include "tools/titlekit/BitmapRecords.h"
#include "tools/titlekit/DemoParts.h"
#include "tools/titlekit/Picture.h"
#include "tools/titlekit/TextRecords.h"

#include <utility>

namespace titlekit {
namespace {

constexpr int16_t kZoom = 1;
constexpr int16_t kBasePageType = 2;
// The topic pages' template: the navigation panel below the page keeps the
// history, which the page sets of the entries need.
constexpr int16_t kTopicTemplate = 3;

uint8_t C(uint8_t r, uint8_t g, uint8_t b) { return PaletteIndex(r, g, b); }

const uint8_t kInk = C(0, 0, 51);

// A box to type in: white, framed; the focused one's frame is blue and thicker.
Picture EditFace(bool focused) {
    // The face is sized from EditBox(), so it always matches the object it fills.
    const DemoRect r = DemoIndex::EditBox();
    Picture p(r[2] - r[0], r[3] - r[1], C(255, 255, 255));
    if (focused)
        p.Frame(0, 0, p.Width(), p.Height(), 2, C(0, 51, 153));
    else
        p.Frame(0, 0, p.Width(), p.Height(), 1, C(153, 153, 153));
    return p;
}

// An arrow button of the scroll bar: a triangle on a raised face.
Picture Arrow(bool up, bool pressed) {
    Picture p(20, 20, pressed ? C(153, 153, 153) : C(204, 204, 204));
    // Each row is 2·row+2 pixels wide and centred on x 10: row 0 spans x 9 to 10, and row 5 spans
    // x 4 to 15. For the up arrow the rows run from y 7 to 12 with the narrow row on top, and for
    // the down arrow they run from y 12 to 7.
    for (int row = 0; row < 6; ++row) {
        const int y = up ? 7 + row : 12 - row;
        p.Fill(10 - row - 1, y, 10 + row + 1, y + 1, kInk);
    }
    p.Bevel(pressed, C(255, 255, 255), C(51, 51, 51));
    return p;
}

Picture Thumb(bool pressed) {
    Picture p(20, 40, pressed ? C(153, 153, 204) : C(204, 204, 255));
    // Three grip lines at y 14, 19 and 24.
    for (int y = 14; y <= 24; y += 5)
        p.Fill(5, y, 15, y + 1, kInk);
    p.Bevel(pressed, C(255, 255, 255), C(51, 51, 51));
    return p;
}

// The track, tiled down the bar: lines every other row.
Picture Track(bool pressed) {
    // An 8-pixel tile with lines at rows 0, 2, 4 and 6, so it repeats evenly down the track.
    Picture p(20, 8, pressed ? C(153, 153, 153) : C(230, 230, 230));
    for (int y = 0; y < 8; y += 2)
        p.Fill(0, y, 20, y + 1, pressed ? C(102, 102, 102) : C(204, 204, 204));
    return p;
}

Picture Lines(int width, const std::vector<std::string_view>& lines) {
    // Each line takes 24 pixels, plus an 8-pixel top margin: the four hint lines make a picture
    // 104 pixels tall.
    Picture p(width, static_cast<int>(lines.size()) * 24 + 8, C(0, 51, 102));
    for (size_t i = 0; i < lines.size(); ++i)
        p.Text(8, 8 + static_cast<int>(i) * 24, lines[i], 2, C(255, 255, 255));
    return p;
}

} // namespace

namespace DemoIndex {

DemoRect Button() { return At(330, 6, 140, 28); }
DemoRect EditBox() { return At(20, 64, 340, 30); }
DemoRect List() { return At(20, 104, 320, 300); }
DemoRect Scrollbar() { return At(340, 104, 20, 300); }
// The numbers cover the three parts together. Left 20 plus 340 reaches the scrollbar's 340 plus
// 20, and top 64 plus 340 reaches the list's 104 plus 300.
DemoRect Group() { return At(20, 64, 340, 340); }

// Each entry has a UTF-8 name, a topic index from 0 to 3, and whether its details page is added
// too. The table is in Greek alphabetical order, and the list receives it in that order.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"Αναβολέας", 0, true},        {"Αναπνοή", 2, false},
        {"Αορτή", 1, false},           {"Αρθρώσεις", 0, false},
        {"Βαλβίδες", 1, true},         {"Βρόγχοι", 2, false},
        {"Διάφραγμα", 2, true},        {"Εγκεφαλικό στέλεχος", 3, true},
        {"Εγκέφαλος", 3, false},       {"Καρδιά", 1, false},
        {"Κλείδα", 0, false},          {"Κοιλίες", 1, true},
        {"Κόλποι", 1, true},           {"Κρανίο", 0, false},
        {"Κυψελίδες", 2, true},        {"Λεκάνη", 0, false},
        {"Μηριαίο οστό", 0, true},     {"Μνήμη", 3, false},
        {"Νευρώνες", 3, false},        {"Οστά", 0, false},
        {"Παλμοί", 1, true},           {"Παρεγκεφαλίδα", 3, true},
        {"Πλευρές", 0, false},         {"Πνεύμονες", 2, false},
        {"Σκελετός", 0, false},        {"Σπονδυλική στήλη", 0, false},
        {"Στεφανιαίες αρτηρίες", 1, false}, {"Τραχεία", 2, false},
        {"Υπεζωκότας", 2, false},      {"Υποθάλαμος", 3, false},
        {"Φλοιός", 3, false},          {"Ωμοπλάτη", 0, false},
    };
    return entries;
}

} // namespace DemoIndex

PanelObject DemoIndexButton(TitleWriter& title) {
    // Object id 18 on whichever page places it; its faces are "index" and "index-p".
    return Pressable(title, 18, DemoIndex::Button(), "index", {ChangePageAction(DemoIndex::Page, kZoom)});
}

void AddDemoIndex(TitleWriter& title) {
    using namespace DemoIndex;
    // The edit box and the collage both use this style through StyleId. 280 twips is 14 points.
    TextStyle style;
    style.id = StyleId;
    style.text = {0, 0, 51};
    style.highlightBackground = {0, 51, 102};
    style.highlightText = {255, 255, 255};
    style.twips = 280;
    title.UserState().textStyles.push_back(style);

    // List ids count from 1, so the vector has to hold at least ListId lists already.
    std::vector<NavigationRecord>& list = title.UserState().navigationLists[static_cast<size_t>(ListId - 1)];
    for (const Entry& entry : Entries()) {
        NavigationRecord record;
        // Names are stored in code page 1253, the single-byte Greek encoding, rather than in the
        // source's UTF-8.
        record.name = title.AddString(platform::Utf8ToCp1253(entry.name));
        // For example, {"Βαλβίδες", 1, true} gets first page Topic(1) = 4 and pages {Details(1) =
        // 8}.
        record.firstPage = DemoPages::Topic(entry.topic);
        if (entry.details)
            record.pages.push_back(DemoPages::Details(entry.topic));
        list.push_back(std::move(record));
    }

    std::vector<PanelObject> objects;
    objects.push_back(BitmapObject(60, At(20, 10, 600, 44), title.AddString("i-heading")));
    objects.push_back(BitmapObject(65, At(390, 64, 230, 128), title.AddString("i-hint")));
    // The focused face "i-edit-f" comes before the normal face "i-edit".
    objects.push_back(
        EditBoxObject(Common(EditBoxId, EditBox()), title.AddString("i-edit-f"), title.AddString("i-edit"), 0, StyleId));
    CollageFields collage;
    // White is the title's transparent colour: the list would not be filled.
    collage.background = {255, 255, 204};
    // The collage draws its rows in the same style as the edit box and fills itself from the list
    // built above.
    collage.styleId = StyleId;
    collage.listId = ListId;
    objects.push_back(CollageObject(Common(ListBoxId, List()), collage));
    RangeRecord range;
    range.id = ScrollbarId;
    range.rect = Scrollbar();
    ScrollbarFields bar;
    // The four unpressed pictures come first and the four pressed ones follow, in the same part
    // order; AddDemoIndexPictures writes every one of these names.
    const char* pictures[] = {"i-up", "i-down", "i-thumb", "i-track", "i-up-p", "i-down-p", "i-thumb-p", "i-track-p"};
    for (size_t i = 0; i < bar.pictures.size(); ++i)
        bar.pictures[i] = title.AddString(pictures[i]);
    // Held, the arrows repeat faster as they go on.
    bar.repeatA = 2;
    bar.acceleration = 2;
    objects.push_back(ScrollbarObject(range, bar));
    // The group links the three parts by their ids, so these have to match the ids given to Common
    // and to range above.
    GroupCollFields group;
    group.collage = ListBoxId;
    group.editBox = EditBoxId;
    group.scrollbar = ScrollbarId;
    objects.push_back(GroupCollObject(Common(GroupId, Group()), group));

    // The page uses the topic template, whose navigation panel keeps the history that the entries'
    // page sets need.
    title.SetRecord(Page, PageBytes(title, kBasePageType, kTopicTemplate, std::move(objects)));
}

void AddDemoIndexPictures(std::map<std::string, std::string>& files) {
    const auto add = [&](const std::string& name, const Picture& picture) { files[name + ".dib"] = picture.Bmp(); };
    const DemoRect button = DemoIndex::Button();
    // One pass draws "index" and the other draws "index-p", both at the size of the Index button.
    for (const bool pressed : {false, true})
        add(pressed ? "index-p" : "index", ButtonFace(button[2] - button[0], button[3] - button[1], "INDEX",
                                                      pressed ? C(153, 153, 153) : C(204, 204, 204), pressed, kInk));
    add("i-heading", DemoStrip(600, 44, "INDEX", 4, {102, 0, 0}, {255, 255, 255}));
    add("i-hint", Lines(230, {"TYPE A WORD,", "OR PICK ONE.", "DOUBLE-CLICK IT", "OR PRESS ENTER."}));
    add("i-edit", EditFace(false));
    add("i-edit-f", EditFace(true));
    add("i-up", Arrow(true, false));
    add("i-up-p", Arrow(true, true));
    add("i-down", Arrow(false, false));
    add("i-down-p", Arrow(false, true));
    add("i-thumb", Thumb(false));
    add("i-thumb-p", Thumb(true));
    add("i-track", Track(false));
    add("i-track-p", Track(true));
}

} // namespace titlekit
