/*
 * Builds the demo's Sprites page, the scrolled spine page and the title's sprite set, and draws
 * every picture their records name. AddDemoSprites puts the page's objects in order: background,
 * four bouncing balls with collision and edge scripts, a draggable cell, two hotspots, a clip rect
 * of drop-ins and two page buttons. It then stores the three drop-ins in the user state's sprite
 * set and adds the scrolled page through AddScrolledPage. AddDemoSpritePictures must produce a
 * ".dib" for each name those records add to the string pool. The SpriteDemo and ScrolledDemo
 * geometry functions feed both the records and the pictures, so the two stay the same size.
 */
#include "tools/titlekit/DemoSprites.h"

#include "tools/titlekit/BitmapRecords.h"
#include "tools/titlekit/ButtonRecords.h"
#include "tools/titlekit/DemoParts.h"
#include "tools/titlekit/DemoSounds.h"
#include "tools/titlekit/MenuRecords.h"
#include "tools/titlekit/Picture.h"
#include "tools/titlekit/ScriptAssembler.h"
#include "tools/titlekit/SpriteRecords.h"
#include "tools/titlekit/TextRecords.h"

#include <cstdio>
#include <string>
#include <vector>

namespace titlekit {
namespace {

// Passed as the second argument of every ChangePageAction in this file.
constexpr int16_t kZoom = 1;
constexpr int16_t kBasePageType = 2;
// The Sprites' events that the demo's scripts answer.
constexpr int kOnCollision = 11, kOnEdge = 15;
// Pictures drawn as Sprites leave out the title's transparent index (white).
constexpr uint8_t kClear = 255;

// Shorthand for PaletteIndex, used for every colour drawn here.
uint8_t C(uint8_t r, uint8_t g, uint8_t b) { return PaletteIndex(r, g, b); }

const uint8_t kNight = C(0, 0, 51);
const uint8_t kField = C(0, 51, 51);
const uint8_t kLine = C(102, 153, 153);

// Keeps DemoRect's order, left, top, right, bottom, as Sprite bounds.
std::array<int16_t, 4> Edges(const DemoRect& r) { return {r[0], r[1], r[2], r[3]}; }

// Pads the frame number to four digits, so FrameName("ball1-", 2) gives "ball1-0002", the naming
// the Sprite frames use.
std::string FrameName(const std::string& stem, int n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", n);
    return stem + digits;
}

// A disc of the colour on the clear colour, with a ring when flashing.
Picture Disc(int size, uint8_t colour, bool flash) {
    // Three layers: an outline of the flash colour or night, the ball's colour inset by 2 pixels,
    // and a grey highlight in the upper left. With a size of 40 the highlight spans (10, 8) to
    // (20, 20).
    Picture p(size, size, kClear);
    p.Ellipse(0, 0, size, size, flash ? SpriteDemo::FlashColour() : kNight);
    p.Ellipse(2, 2, size - 2, size - 2, colour);
    p.Ellipse(size / 4, size / 5, size / 2, size / 2, C(204, 204, 204));
    return p;
}

// The cell: a rounded body with a nucleus.
Picture CellPicture(int size) {
    Picture p(size, size, kClear);
    p.Ellipse(0, 0, size, size, C(153, 0, 102));
    p.Ellipse(3, 3, size - 3, size - 3, C(255, 153, 204));
    p.Ellipse(size / 3, size / 3, size * 2 / 3, size * 2 / 3, C(102, 0, 153));
    return p;
}

// The drop-ins: a heart that beats, lungs that breathe, a brain that glows.
Picture DropIn(int kind, int frame) {
    // Frames 0 to 3 give grow 0, 3, 6 and 9, so each frame pushes the heart's and lungs' outer
    // edges further out.
    const int grow = frame * 3;
    Picture p(60, 60, kClear);
    switch (kind) {
    case 0:
        p.Ellipse(12 - grow, 14 - grow, 32 + grow / 2, 34, C(204, 0, 0));
        p.Ellipse(28 - grow / 2, 14 - grow, 48 + grow, 34, C(204, 0, 0));
        // Rows of a triangle under the two lobes whose half width shrinks to the tip. In frame 0,
        // row 26 has half width 20 and row 51 has 20 / 26, which is 0.
        for (int y = 26; y < 52 + grow; ++y) {
            const int half = (52 + grow - y) * (20 + grow) / (26 + grow);
            p.Fill(30 - half, y, 30 + half, y + 1, C(204, 0, 0));
        }
        break;
    case 1:
        p.Ellipse(8 - grow, 12 - grow, 28, 54, C(255, 153, 153));
        p.Ellipse(32, 12 - grow, 52 + grow, 54, C(255, 153, 153));
        p.Line(30, 4, 30, 24, 4, C(204, 204, 204));
        break;
    default:
        // The brain does not grow; even frames are paler than odd ones, so it seems to glow.
        p.Ellipse(6, 10, 54, 46, frame % 2 == 0 ? C(255, 204, 204) : C(255, 153, 204));
        p.Line(16, 24, 30, 18, 1, C(204, 102, 153));
        p.Line(30, 30, 46, 24, 1, C(204, 102, 153));
        p.Line(28, 44, 30, 56, 5, C(204, 153, 153));
        break;
    }
    return p;
}
// Both the sprite set's frame count and the drawing loop use this, so the frames named always
// exist.
constexpr int kDropInFrames = 4;
// Indexed by the kind that DropIn draws: 0 heart, 1 lungs, 2 brain.
const char* const kDropInNames[SpriteDemo::DropInCount] = {"di-heart", "di-lungs", "di-brain"};

// The page's background: the heading, the field, the figure and the frame
// of the drop-ins, all one picture (the first Bitmap, which the hotspots
// highlight parts of).
Picture Background() {
    using namespace SpriteDemo;
    // 640 by 420, the size of the rect AddDemoSprites gives "sp-back".
    Picture p(640, 420, kNight);
    p.Fill(20, 10, 620, 54, C(0, 102, 51));
    p.CentredText(18, "SPRITES", 4, C(255, 255, 204));
    const DemoRect f = Field();
    p.Fill(f[0], f[1], f[2], f[3], kField);
    // The frame lies 2 pixels outside the field, so bouncing balls never cover it.
    p.Frame(f[0] - 2, f[1] - 2, f[2] + 2, f[3] + 2, 2, kLine);
    const DemoRect g = Figure();
    p.Fill(g[0], g[1], g[2], g[3], C(51, 51, 102));
    // The figure: a head over a chest with its ribs.
    const DemoRect h = Head(), c = Chest();
    p.Ellipse(h[0] + 6, h[1] + 2, h[2] - 6, h[3] - 2, C(255, 255, 204));
    p.Ellipse(h[0] + 18, h[1] + 14, h[0] + 26, h[1] + 22, kNight);
    p.Ellipse(h[2] - 26, h[1] + 14, h[2] - 18, h[1] + 22, kNight);
    p.Fill(c[0] + 40, c[1] + 4, c[2] - 40, c[3] - 4, C(204, 204, 153));
    // Five ribs 14 pixels apart, from 12 to 68 below the chest's top, inside its 84-pixel height.
    for (int i = 0; i < 5; ++i)
        p.Line(c[0] + 10, c[1] + 12 + i * 14, c[2] - 10, c[1] + 12 + i * 14, 3, C(255, 255, 204));
    p.Text(g[0] + 10, g[3] - 12, "CLICK THE PARTS", 1, C(204, 204, 255));
    const DemoRect d = DropIns();
    p.Fill(d[0], d[1], d[2], d[3], C(51, 0, 51));
    p.Frame(d[0] - 2, d[1] - 2, d[2] + 2, d[3] + 2, 2, kLine);
    return p;
}

// The pressed face is darker than the raised one.
Picture Button(int width, int height, const std::string& label, bool pressed) {
    return ButtonFace(width, height, label, pressed ? C(153, 153, 153) : C(204, 204, 204), pressed, kNight);
}

// Settings shared by the balls and the cell: they move by velocity, are hit-testable and skip
// white. They bounce inside the field and are clipped to it.
SpriteFields Moving(const std::string& stem, int16_t frames, int16_t x, int16_t y) {
    SpriteFields f;
    f.imageName = stem;
    f.frameCount = frames;
    f.start = {x, y};
    f.options = kSpriteVelocity | kSpriteTransparentBit | kSpriteHitTestableBit | kSpriteNoWait;
    f.pathMode = 1;
    f.boundsMode = 2; // bounce
    f.bounds = Edges(SpriteDemo::Field());
    f.clipArea = f.bounds;
    return f;
}

} // namespace

namespace SpriteDemo {
DemoRect SpritesButton() { return At(470, 286, 140, 28); }
DemoRect Field() { return At(20, 64, 360, 340); }
DemoRect Figure() { return At(420, 64, 200, 180); }
DemoRect Head() { return At(480, 74, 80, 60); }
DemoRect Chest() { return At(450, 140, 140, 84); }
DemoRect DropIns() { return At(420, 254, 200, 90); }
DemoRect CoverButton() { return At(420, 354, 95, 44); }
DemoRect ScrollButton() { return At(525, 354, 95, 44); }
// Each entry is start x, start y, x velocity and y velocity, as AddDemoSprites reads them. For
// example, ball 2 starts at (300, 120) moving −70, 80. The index must be below BallCount.
std::array<int16_t, 4> Ball(int i) {
    static const std::array<int16_t, 4> balls[BallCount] = {
        {40, 90, 90, 60}, {300, 120, -70, 80}, {120, 330, 60, -90}, {260, 300, -100, -50}};
    return balls[i];
}
std::array<int16_t, 2> CellStart() { return {180, 200}; }
uint8_t BallColour(int i) {
    static const uint8_t colours[BallCount] = {C(204, 51, 51), C(51, 153, 51), C(51, 102, 204), C(204, 153, 0)};
    return colours[i];
}
uint8_t FlashColour() { return C(255, 255, 0); }
} // namespace SpriteDemo

namespace ScrolledDemo {
// Main window coordinates; AddScrolledPage moves them into the side panel's coordinates.
DemoRect Bar() { return At(ViewWidth + 20, 10, 20, 440); }
DemoRect BackButton() { return At(ViewWidth + 50, 406, 84, 44); }
uint8_t Backdrop() { return C(51, 51, 102); }
} // namespace ScrolledDemo

namespace {

// The picture the scroll panel shows: the spine's vertebrae, each named,
// from the neck down.
Picture Spine() {
    using namespace ScrolledDemo;
    Picture p(ViewWidth, ContentHeight, Backdrop());
    p.CentredText(16, "THE SPINE", 4, C(255, 255, 204));
    static const char* const names[] = {"C", "T", "L", "S"};
    static const int counts[] = {7, 12, 5, 1};
    // Vertebrae stack from y 70 with 6 pixels between them. The groups have 7, 12 and 5 bones 36,
    // 38 and 40 tall, then one sacrum 90 tall, so the last ends at y 1212.
    int y = 70;
    for (int group = 0; group < 4; ++group)
        for (int i = 1; i <= counts[group]; ++i) {
            const int height = group == 3 ? 90 : 36 + group * 2;
            p.Ellipse(180, y, 320, y + height, C(255, 255, 204));
            p.Fill(320, y + height / 2 - 3, 360, y + height / 2 + 3, C(204, 204, 153));
            // The first three groups are numbered from 1 ("C1" to "L5"); the fourth gets one name.
            const std::string name = group == 3 ? "SACRUM" : names[group] + std::to_string(i);
            p.Text(372, y + height / 2 - 7, name, 2, C(204, 204, 255));
            y += height + 6;
        }
    return p;
}

// A scroll bar's arrow (up or down), thumb or track, raised or pressed.
Picture BarPart(int part, bool pressed) {
    const uint8_t face = pressed ? C(153, 153, 153) : C(204, 204, 204);
    // Parts run 0 up arrow, 1 down arrow, 2 thumb, 3 track, the order of the parts lists below.
    // For the up arrow, row 0 is the narrowest at y 7, so the tip points up; the down arrow runs
    // its rows from y 12 upward.
    switch (part) {
    case 0:
    case 1: {
        Picture p(20, 20, face);
        for (int row = 0; row < 6; ++row) {
            const int y = part == 0 ? 7 + row : 12 - row;
            p.Fill(10 - row - 1, y, 10 + row + 1, y + 1, C(0, 0, 51));
        }
        p.Bevel(pressed, C(255, 255, 255), C(51, 51, 51));
        return p;
    }
    case 2: {
        Picture p(20, 40, face);
        for (int i = 0; i < 3; ++i)
            p.Fill(5, 14 + i * 5, 15, 16 + i * 5, C(102, 102, 102));
        p.Bevel(pressed, C(255, 255, 255), C(51, 51, 51));
        return p;
    }
    default: {
        // The track is a 20 by 8 strip with a groove down its middle.
        Picture p(20, 8, pressed ? C(102, 102, 102) : C(153, 153, 153));
        p.Fill(9, 0, 11, 8, C(102, 102, 153));
        return p;
    }
    }
}

// The scrolled page's template, its record, and its bar.
void AddScrolledPage(TitleWriter& title) {
    using namespace ScrolledDemo;
    TemplateDefinition& page = title.AddTemplate();
    page.pageType = kBasePageType;
    page.templateId = Template;
    PanelDefinition view;
    // The view panel scrolls its content, and the side panel takes the rest of the 640-pixel
    // width.
    view.panelType = kScrollPanelType;
    view.panelId = 1;
    view.color = {51, 51, 102};
    view.width = ViewWidth;
    view.height = ViewHeight;
    PanelDefinition side;
    side.panelId = SidePanel;
    side.color = {51, 51, 51};
    side.x = ViewWidth;
    side.width = static_cast<int16_t>(640 - ViewWidth);
    side.height = ViewHeight;
    page.panels = {view, side};

    PanelStream content;
    content.panelId = 1;
    content.objects.push_back(Shown(title, 91, At(0, 0, ViewWidth, ContentHeight), "sc-spine"));
    PanelStream bar;
    bar.panelId = SidePanel;
    // The side panel starts at x ViewWidth, so subtracting ViewWidth maps window x to panel x. The
    // bar's left edge, ViewWidth + 20, becomes 20.
    const auto inSide = [](DemoRect r) {
        r[0] = static_cast<int16_t>(r[0] - ViewWidth);
        r[2] = static_cast<int16_t>(r[2] - ViewWidth);
        return r;
    };
    RangeRecord range;
    range.id = BarId;
    range.rect = inSide(Bar());
    ScrollbarFields fields;
    const char* const parts[] = {"sc-up", "sc-down", "sc-thumb", "sc-track"};
    // Slots 0 to 3 take the raised pictures and slots 4 to 7 the pressed "-p" ones, in the parts
    // order.
    for (int i = 0; i < 4; ++i) {
        fields.pictures[static_cast<size_t>(i)] = title.AddString(parts[i]);
        fields.pictures[static_cast<size_t>(i + 4)] = title.AddString(std::string(parts[i]) + "-p");
    }
    fields.lineStep = LineStep;
    fields.acceleration = 2 * LineStep; // a held arrow speeds up
    bar.objects.push_back(ScrollbarObject(range, fields));
    bar.objects.push_back(
        Pressable(title, 92, inSide(BackButton()), "sc-back", {ChangePageAction(DemoPages::Sprites, kZoom)}));

    PageRecord record;
    record.pageType = kBasePageType;
    record.templateId = Template;
    record.name = title.AddString("\\");
    // The content's stream is tagged as the scroll panel, and the bar's stream with the side
    // panel's type.
    record.panels = {{kScrollPanelType, PanelStreamBytes(content)}, {side.panelType, PanelStreamBytes(bar)}};
    title.SetRecord(DemoPages::Scrolled, PageRecordBytes(record));
}

} // namespace

PanelObject DemoSpritesEntry(TitleWriter& title) {
    // The cover's button, object 19, that opens the Sprites page.
    return Pressable(title, 19, SpriteDemo::SpritesButton(), "sprites", {ChangePageAction(DemoPages::Sprites, kZoom)});
}

void AddDemoSprites(TitleWriter& title, int16_t pageTemplate) {
    using namespace SpriteDemo;
    // One assembler serves all the page's scripts.
    script::Assembler assembler;
    std::vector<PanelObject> objects;
    objects.push_back(Shown(title, 59, At(0, 0, 640, 420), "sp-back"));
    // The balls: a collision flashes them, an edge of the field puts their
    // own colour back.
    const std::string flash = script::EventScriptRecord(
        assembler, "script \"flash\" on " + std::to_string(kOnCollision) + " edges 15 { self.Frame = 2; }");
    const std::string calm = script::EventScriptRecord(
        assembler, "script \"calm\" on " + std::to_string(kOnEdge) + " edges 15 { self.Frame = 1; }");
    for (int i = 0; i < BallCount; ++i) {
        const auto b = Ball(i);
        // Stems "ball1-" to "ball4-", each with the two frames AddDemoSpritePictures draws.
        SpriteFields f = Moving("ball" + std::to_string(i + 1) + "-", 2, b[0], b[1]);
        f.vx = b[2];
        f.vy = b[3];
        f.eventScripts = {flash, calm};
        DisplayObjectRecord common;
        common.id = static_cast<int16_t>(FirstBall + i);
        common.style = 0x20; // AutoPlay: it starts with the page
        objects.push_back(SpriteObject(common, f));
    }
    // The cell: dragged with the mouse and thrown on release.
    {
        SpriteFields f = Moving("cell", 1, CellStart()[0], CellStart()[1]);
        // Adds drag and throw to the moving options, so a thrown cell still bounces inside the
        // field.
        f.options = static_cast<int16_t>(f.options | kSpriteDrag | kSpriteThrowBit);
        DisplayObjectRecord common;
        common.id = Cell;
        common.style = 0x20;
        objects.push_back(SpriteObject(common, f));
    }
    // The hotspots over the figure: a click plays the click and highlights.
    const uint16_t click = title.AddString(DemoSounds::Click);
    objects.push_back(HotspotObject(Common(80, Head(), {PlayWaveAction(click, 1, 1, 0)}), 1));
    objects.push_back(HotspotObject(Common(81, Chest(), {PlayWaveAction(click, 1, 1, 0)}), 2));
    // The drop-ins: one of the title's Sprites at a time, for a while.
    {
        ClipRectFields clip;
        clip.minSeconds = 1;
        clip.rangeSeconds = 2;
        for (int i = 0; i < DropInCount; ++i) {
            // These ids must match the sprite set's ids below. The slots at x 15, 75 and 135, each
            // 60 wide, fit in the 200-pixel-wide drop-in box.
            clip.spriteIds.push_back(static_cast<int16_t>(FirstDropIn + i));
            clip.positions.push_back({static_cast<int16_t>(15 + 60 * i), 15});
        }
        objects.push_back(ClipRectObject(Common(82, DropIns()), clip));
    }
    objects.push_back(Pressable(title, 83, CoverButton(), "sp-cover", {ChangePageAction(DemoPages::Cover, kZoom)}));
    objects.push_back(
        Pressable(title, 84, ScrollButton(), "sp-scroll", {ChangePageAction(DemoPages::Scrolled, kZoom)}));
    title.SetRecord(DemoPages::Sprites, PageBytes(title, kBasePageType, pageTemplate, std::move(objects)));

    // The title's sprite set: each drop-in plays its frames once, to and fro.
    SpriteSetRecord set;
    // Each drop-in runs its four frames forward and back, 150 per frame, as the fields below set.
    set.folder = title.AddString("\\");
    for (int i = 0; i < DropInCount; ++i) {
        SpriteFields f;
        f.imageName = kDropInNames[i];
        f.frameCount = kDropInFrames;
        f.frameInterval = 150;
        f.options = kSpriteAnimateBit | kSpriteTransparentBit | kSpriteHitTestableBit | kSpriteNoWait;
        f.endMode = 2;     // to and fro
        f.repeatCount = 2; // there and back once
        DisplayObjectRecord common;
        common.id = static_cast<int16_t>(FirstDropIn + i);
        common.rect = {0, 0, 60, 60};
        set.sprites.push_back({common, f});
    }
    // The sprite set lives in the user state, not on a page, and the clip rect calls its Sprites
    // by id.
    title.UserState().spriteSet = SpriteSetBytes(set);
    AddScrolledPage(title);
}

void AddDemoSpritePictures(std::map<std::string, std::string>& files) {
    using namespace SpriteDemo;
    // Appends ".dib" to each picture name.
    const auto add = [&](const std::string& name, const Picture& picture) { files[name + ".dib"] = picture.Bmp(); };
    add("sp-back", Background());
    add("sprites", Button(140, 28, "SPRITES", false));
    add("sprites-p", Button(140, 28, "SPRITES", true));
    const DemoRect cover = CoverButton();
    // Button pictures take their size from their rects, so the cover button's is 95 by 44.
    add("sp-cover", Button(cover[2] - cover[0], cover[3] - cover[1], "COVER", false));
    add("sp-cover-p", Button(cover[2] - cover[0], cover[3] - cover[1], "COVER", true));
    const DemoRect scroll = ScrollButton();
    add("sp-scroll", Button(scroll[2] - scroll[0], scroll[3] - scroll[1], "SCROLL", false));
    add("sp-scroll-p", Button(scroll[2] - scroll[0], scroll[3] - scroll[1], "SCROLL", true));
    const DemoRect back = ScrolledDemo::BackButton();
    add("sc-back", Button(back[2] - back[0], back[3] - back[1], "BACK", false));
    add("sc-back-p", Button(back[2] - back[0], back[3] - back[1], "BACK", true));
    add("sc-spine", Spine());
    const char* const parts[] = {"sc-up", "sc-down", "sc-thumb", "sc-track"};
    for (int i = 0; i < 4; ++i) {
        add(parts[i], BarPart(i, false));
        add(std::string(parts[i]) + "-p", BarPart(i, true));
    }
    for (int i = 0; i < BallCount; ++i) {
        const std::string stem = "ball" + std::to_string(i + 1) + "-";
        // Frame 1 is the plain disc and frame 2 the flashing one, which the balls' scripts switch
        // between.
        add(FrameName(stem, 1), Disc(BallSize, BallColour(i), false));
        add(FrameName(stem, 2), Disc(BallSize, BallColour(i), true));
    }
    add(FrameName("cell", 1), CellPicture(CellSize));
    for (int i = 0; i < DropInCount; ++i)
        for (int frame = 0; frame < kDropInFrames; ++frame)
            add(FrameName(kDropInNames[i], frame + 1), DropIn(i, frame));
}

} // namespace titlekit
