/*
 * Builds the body map pages and their pictures. AddDemoOverview defines three templates (the body
 * page with a scrolled panel and a side panel, the magnifier, the guide) and stores one record per
 * page. BodyPage writes the two body records, which differ only in their content picture, map
 * picture and the context action they run on open. AddDemoOverviewPictures draws every picture
 * those records name, sized from the same layout functions, so a changed rectangle changes both
 * the record and its picture. Each picture samples SkinAt or BonesAt, which test InFigure, so a
 * point keeps its colour at any picture size.
 */
#include "tools/titlekit/DemoOverview.h"

#include "tools/titlekit/BitmapRecords.h"
#include "tools/titlekit/ButtonRecords.h"
#include "tools/titlekit/DemoMenus.h"
#include "tools/titlekit/DemoParts.h"
#include "tools/titlekit/MenuRecords.h"
#include "tools/titlekit/OverviewRecords.h"
#include "tools/titlekit/Picture.h"

#include <string>
#include <vector>

namespace titlekit {
namespace {

constexpr int16_t kBasePageType = 2;
// The template ids each record names must match a template defined in AddDemoOverview:
// kBodyTemplate for both body pages, kLensTemplate for the magnifier, kGuideTemplate for the
// guide.
constexpr int16_t kBodyTemplate = 100, kLensTemplate = 102, kGuideTemplate = 103;
constexpr int16_t kMapPanel = 2;
constexpr int16_t kZoom = 1;
constexpr int16_t kOnOpen = 5, kOnLoad = 34, kOnCreate = 35;

uint8_t C(uint8_t r, uint8_t g, uint8_t b) { return PaletteIndex(r, g, b); }

// The body: a figure of ellipses on a dark ground; the bones: the same
// outline with a skeleton of lines. Both are a function of the point, so
// that tests can tell what shows where.
bool InFigure(int x, int y) {
    // Tests whether the point lies in the ellipse of centre (cx, cy) and semi-axes rx, ry. It uses
    // dx²/rx² + dy²/ry² ≤ 1 multiplied through by rx²·ry², so the test stays in integers. For the
    // head (480, 110, 70, 80), the point (480, 190) gives 0 + 80²·70² ≤ 70²·80², just inside.
    const auto in = [&](int cx, int cy, int rx, int ry) {
        const long dx = x - cx, dy = y - cy;
        return dx * dx * ry * ry + dy * dy * rx * rx <= long{rx} * rx * ry * ry;
    };
    // Six ellipses in the 960×720 content: a head, a trunk, arms centred at x 330 and 630, and
    // legs at x 420 and 540. A point in any of them is in the figure.
    return in(480, 110, 70, 80) || in(480, 360, 150, 200) || in(330, 330, 40, 170) || in(630, 330, 40, 170) ||
           in(420, 600, 45, 120) || in(540, 600, 45, 120);
}

// Draws a picture of any size by sampling the full-size content: pixel (x, y) maps back to
// (x·960/width, y·720/height). For the 160×120 map, pixel (80, 60) samples (480, 360), the trunk's
// centre, so the map is the whole body shrunk, not a crop.
Picture Body(bool bones, int width, int height) {
    Picture p(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int bx = x * OverviewDemo::BodyWidth / width, by = y * OverviewDemo::BodyHeight / height;
            p.Set(x, y, bones ? OverviewDemo::BonesAt(bx, by) : OverviewDemo::SkinAt(bx, by));
        }
    return p;
}

// Fills the strip with the back colour and centres the text with its top at (height − 7·scale)/2.
// For the 30-row labels at scale 2, that top is row 8.
Picture Strip(int width, int height, std::string_view text, int scale, uint8_t back, uint8_t ink) {
    Picture p(width, height, back);
    p.CentredText((height - 7 * scale) / 2, text, scale, ink);
    return p;
}

// MultiBitmapObject takes its edges as a plain array rather than a DemoRect.
std::array<int16_t, 4> Edges(const DemoRect& r) { return {r[0], r[1], r[2], r[3]}; }

// Moves a rectangle from main window coordinates into a panel's own by subtracting the panel's
// origin. SkinButton's {430, 190, 525, 222} with dx 420 becomes {10, 190, 105, 222}.
DemoRect Local(const DemoRect& r, int16_t dx, int16_t dy) {
    return {static_cast<int16_t>(r[0] - dx), static_cast<int16_t>(r[1] - dy), static_cast<int16_t>(r[2] - dx),
            static_cast<int16_t>(r[3] - dy)};
}

// Panel 1 scrolls the full body picture. Panel 2 (kMapPanel) holds the system view, the overview
// map, the layer label and five buttons, all shifted by the side panel's left edge.
std::string BodyPage(TitleWriter& title, bool bones) {
    using namespace OverviewDemo;
    const DemoRect side = Map();
    // The side panel starts where the body ends: the engine paints panels,
    // and a strip between them would keep what earlier pages left there.
    const int16_t left = BodyPanel()[2];
    PanelStream content;
    content.panelId = 1;
    content.objects.push_back(BitmapObject(110, {0, 0, 0, 0}, title.AddString(bones ? "ov-bones" : "ov-skin")));
    PanelStream tools;
    tools.panelId = kMapPanel;
    // The view first: the map binds itself to it as it loads.
    SysViewFields view;
    // Index 0 of each list is the skin layer and index 1 the bones, so nodePages, layerPages,
    // layerFlags and mapPictures must stay in the same order.
    view.nodePages = {DemoPages::BodySkin, DemoPages::BodyBones};
    view.layerPages = view.nodePages;
    view.layerFlags = {0, 0};
    view.mapPictures = {"ov-map-skin", "ov-map-bones"};
    view.itemLabels = {"ov-bones", "ov-skin"};
    view.layerItemLabels = {{"ov-bones"}, {"ov-skin"}};
    tools.objects.push_back(KindObject(kSysViewContextTypeId, ViewId, {0, 0, 0, 0}, SysViewContextBytes(view)));
    // Map()'s {430, 10, 590, 130}, shifted by the side panel's left of 420, becomes {10, 10, 170,
    // 130}.
    DisplayObjectRecord map = Common(MapId, Local(side, left, 0));
    map.events = {{kOnCreate, {DoContextAction(6)}}}; // on_create: bind the map
    tools.objects.push_back(KindObject(kScrollingDudeTypeId, map, ScrollingDudeBytes(bones ? "ov-map-bones" : "ov-map-skin", 1)));
    MultiBitmapFields label;
    label.names = {"ov-label-skin", "ov-label-bones"};
    // At(430, 150, 200, 30) in window coordinates becomes {10, 150, 210, 180} in the panel. The
    // label pictures are drawn 200×30 to fill it.
    const DemoRect labelRect = Local(At(side[0], 150, 200, 30), left, 0);
    // This record is built only to carry the label's on_load event, which is copied onto the
    // multi-bitmap object two lines below.
    DisplayObjectRecord layer = Common(LayerLabelId, labelRect);
    layer.events = {{kOnLoad, {DoContextAction(14)}}}; // bind the layer's label
    tools.objects.push_back(MultiBitmapObject(LayerLabelId, Edges(labelRect), label));
    tools.objects.back().record.events = layer.events;
    const std::vector<std::pair<DemoRect, std::pair<const char*, std::vector<Action>>>> buttons = {
        {SkinButton(), {"ov-skin-b", {ChangeSysViewAction(DemoPages::BodySkin)}}},
        {BonesButton(), {"ov-bones-b", {ChangeSysViewAction(DemoPages::BodyBones)}}},
        {MagnifyButton(), {"ov-lens-b", {OpenPageAction(DemoPages::Magnifier, 0)}}},
        {GuideButton(), {"ov-guide-b", {OpenPageAction(DemoPages::Guide, kZoom)}}},
        {MenusButton(), {"ov-menus-b", {ChangePageAction(DemoPages::Menus, kZoom)}}},
    };
    // The buttons take ids 130 to 134 in the list's order.
    int16_t id = 130;
    for (const auto& [rect, face] : buttons)
        tools.objects.push_back(Pressable(title, id++, Local(rect, left, 0), face.first, face.second));
    // The view shows its layer as the page opens.
    tools.events = {{kOnOpen, {DoContextAction(static_cast<int16_t>(bones ? 101 : 100)), UpdateSysViewAction()}}};
    PageRecord record;
    record.pageType = kBasePageType;
    record.templateId = kBodyTemplate;
    record.panels.push_back({kScrlDudePanelType, PanelStreamBytes(content)});
    record.panels.push_back({2, PanelStreamBytes(tools)});
    return PageRecordBytes(record);
}

} // namespace

namespace OverviewDemo {
DemoRect BodyPanel() { return At(0, 0, 420, 420); }
DemoRect Map() { return At(430, 10, 160, 120); }
DemoRect EntryButton() { return At(20, 360, 160, 40); }
DemoRect SkinButton() { return At(430, 190, 95, 32); }
DemoRect BonesButton() { return At(535, 190, 95, 32); }
DemoRect MagnifyButton() { return At(430, 240, 200, 32); }
DemoRect GuideButton() { return At(430, 290, 200, 32); }
DemoRect MenusButton() { return At(430, 380, 200, 32); }
DemoRect GuideCloseButton() { return At(60, 80, 120, 30); }
std::pair<int16_t, int16_t> LensPosition() { return {240, 160}; }

// Outside the figure every point is the dark ground. Inside, 40-pixel squares alternate between
// two skin tones: (480, 110) gives 12 + 2 = 14, even, so the first tone.
uint8_t SkinAt(int x, int y) {
    if (!InFigure(x, y))
        return C(0, 0, 51);
    return (x / 40 + y / 40) % 2 == 0 ? C(255, 204, 153) : C(255, 204, 204);
}

// Inside the figure, a point is bone (white) in three places: on the spine band (x 471 to 489), on
// an eight-row rib every 60 rows between y 201 and 519, or where x/30 + y/45 is a multiple of 7.
// For example, (480, 300) is on the spine.
uint8_t BonesAt(int x, int y) {
    if (!InFigure(x, y))
        return C(0, 0, 51);
    const bool bone = (x > 470 && x < 490) || (y % 60 < 8 && y > 200 && y < 520) || (x / 30 + y / 45) % 7 == 0;
    return bone ? C(255, 255, 255) : C(102, 102, 153);
}
} // namespace OverviewDemo

// Button id 66 on the Menus page, opening BodySkin with the kZoom transition.
PanelObject DemoOverviewEntry(TitleWriter& title) {
    return Pressable(title, 66, OverviewDemo::EntryButton(), "ov-entry", {ChangePageAction(DemoPages::BodySkin, kZoom)});
}

void AddDemoOverview(TitleWriter& title) {
    using namespace OverviewDemo;
    // The body template holds two panels: a scrolled panel of BodyPanel's 420×420, and a grey side
    // panel from x 420 to the 640-pixel width, 460 rows high. Panel ids 1 and kMapPanel match the
    // streams BodyPage writes.
    TemplateDefinition& body = title.AddTemplate();
    body.pageType = kBasePageType;
    body.templateId = kBodyTemplate;
    const DemoRect content = BodyPanel();
    PanelDefinition scrolled;
    scrolled.panelType = kScrlDudePanelType;
    scrolled.panelId = 1;
    scrolled.width = static_cast<int16_t>(content[2] - content[0]);
    scrolled.height = static_cast<int16_t>(content[3] - content[1]);
    body.panels.push_back(scrolled);
    PanelDefinition side;
    side.panelId = kMapPanel;
    side.color = {51, 51, 51};
    side.x = content[2];
    side.width = static_cast<int16_t>(640 - side.x);
    side.height = 460;
    body.panels.push_back(side);
    // Both body pages share the one template defined above.
    title.SetRecord(DemoPages::BodySkin, BodyPage(title, false));
    title.SetRecord(DemoPages::BodyBones, BodyPage(title, true));

    // The magnifier: a captioned window whose scroll panel holds the lens.
    TemplateDefinition& lens = title.AddTemplate();
    lens.pageType = kMagPageType;
    lens.templateId = kLensTemplate;
    lens.pageWidth = LensWidth;
    lens.pageHeight = LensHeight;
    lens.captionHeight = 12;
    // It opens over the figure's arm, so that the bones show in it at once.
    lens.position = LensPosition();
    PanelDefinition own;
    own.panelType = kScrollPanelType;
    own.width = LensWidth;
    own.height = LensHeight;
    lens.panels.push_back(own);
    {
        PanelStream stream;
        stream.panelId = 1;
        // The lens holds the bones picture in a scrolling bitmap of the lens's own 120×90.
        stream.objects.push_back(BitmapObject(LensId, {0, 0, LensWidth, LensHeight}, title.AddString("ov-bones"),
                                              kScrollingBitmapTypeId));
        PageRecord record;
        record.pageType = kMagPageType;
        record.templateId = kLensTemplate;
        record.panels.push_back({kScrollPanelType, PanelStreamBytes(stream)});
        title.SetRecord(DemoPages::Magnifier, PageRecordBytes(record));
    }

    // The guide: a navigation page with a caption and a dotted shadow.
    TemplateDefinition& guide = title.AddTemplate();
    guide.pageType = kNavigationPageType;
    guide.templateId = kGuideTemplate;
    guide.centred = 1;
    guide.captionKind = 1;
    guide.shadowWidth = GuideShadow;
    guide.pageWidth = GuideWidth;
    guide.pageHeight = GuideHeight;
    PanelDefinition panel;
    panel.color = {255, 255, 204};
    panel.width = GuideWidth;
    panel.height = GuideHeight;
    guide.panels.push_back(panel);
    std::vector<PanelObject> objects;
    // The guide holds two objects: its 220×60 caption picture at (10, 10), and a close button that
    // closes the guide page itself.
    objects.push_back(Shown(title, 140, At(10, 10, 220, 60), "ov-guide"));
    objects.push_back(Pressable(title, 141, GuideCloseButton(), "close", {ClosePageAction(DemoPages::Guide)}));
    title.SetRecord(DemoPages::Guide, PageBytes(title, kNavigationPageType, kGuideTemplate, std::move(objects)));
}

// Each picture goes into files as NAME.dib in BMP form; adding a name twice keeps the later
// picture.
void AddDemoOverviewPictures(std::map<std::string, std::string>& files) {
    using namespace OverviewDemo;
    const auto add = [&](const std::string& name, const Picture& picture) { files[name + ".dib"] = picture.Bmp(); };
    add("ov-skin", Body(false, BodyWidth, BodyHeight));
    add("ov-bones", Body(true, BodyWidth, BodyHeight));
    const DemoRect map = Map();
    // The map pictures go under navpan/scroll/ and are drawn at Map()'s 160×120, so the map shows
    // the whole body.
    add("navpan/scroll/ov-map-skin", Body(false, map[2] - map[0], map[3] - map[1]));
    add("navpan/scroll/ov-map-bones", Body(true, map[2] - map[0], map[3] - map[1]));
    const uint8_t ink = C(255, 255, 255), ground = C(51, 51, 51);
    add("ov-label-skin", Strip(200, 30, "SKIN", 2, ground, ink));
    add("ov-label-bones", Strip(200, 30, "BONES", 2, ground, ink));
    add("ov-guide", Strip(220, 60, "DRAG THE MAP", 2, C(255, 255, 204), C(0, 0, 51)));
    // Each button gets a normal face and a darker, sunken face named NAME-p, the pair Pressable
    // names. Both are sized from the same layout rectangle the page uses.
    const auto face = [&](const std::string& name, const DemoRect& r, const char* label) {
        for (bool pressed : {false, true})
            add(name + (pressed ? "-p" : ""), ButtonFace(r[2] - r[0], r[3] - r[1], label,
                                                          pressed ? C(153, 153, 153) : C(204, 204, 204), pressed,
                                                          C(0, 0, 51)));
    };
    face("ov-entry", EntryButton(), "BODY MAP");
    face("ov-skin-b", SkinButton(), "SKIN");
    face("ov-bones-b", BonesButton(), "BONES");
    face("ov-lens-b", MagnifyButton(), "MAGNIFY");
    face("ov-guide-b", GuideButton(), "GUIDE");
    face("ov-menus-b", MenusButton(), "MENUS");
}

} // namespace titlekit
