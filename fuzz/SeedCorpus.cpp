// Writes the fuzz targets' seed corpus, made by our own writers:
//   fuzz_seeds OUTDIR    -> OUTDIR/bmp, OUTDIR/gif, OUTDIR/png, OUTDIR/hitregion, OUTDIR/table, OUTDIR/wave,
//                           OUTDIR/titledata, page, panel, object, action,
//                           datastore, settings, pics, quiz, registry, movie, OUTDIR/script, searchlist, OUTDIR/linkfile, OUTDIR/spriteset
// The seeds of title data come from the demo title: its file, its records,
// and objects, event tables and a data store of its own parts.
#include "platform/kernel/RegistryStore.h"
#include "platform/movie/MovieWriter.h"
#include "tests/support/ImageWriters.h"
#include "tools/titlekit/Animations.h"
#include "tools/titlekit/BitmapRecords.h"
#include "tools/titlekit/ButtonRecords.h"
#include "tools/titlekit/ControlRecords.h"
#include "tools/titlekit/DataStoreWriter.h"
#include "tools/titlekit/Demo.h"
#include "tools/titlekit/DemoLinks.h"
#include "tools/titlekit/DemoMenus.h"
#include "tools/titlekit/MenuRecords.h"
#include "tools/titlekit/DemoOverview.h"
#include "tools/titlekit/OverviewRecords.h"
#include "tools/titlekit/DemoAnimations.h"
#include "tools/titlekit/DemoIndex.h"
#include "tools/titlekit/DemoMovies.h"
#include "tools/titlekit/Picture.h"
#include "tools/titlekit/ScriptAssembler.h"
#include "tools/titlekit/DemoSprites.h"
#include "tools/titlekit/DemoVR.h"
#include "tools/titlekit/SpriteRecords.h"
#include "tools/titlekit/Sounds.h"
#include "tools/titlekit/TableWriter.h"
#include "tools/titlekit/TextRecords.h"
#include "tools/titlekit/TitleWriter.h"
#include "tools/titlekit/VRRecords.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace imagewriters;

// Fills a row-major w×h picture, pixel (x, y) at index y*w + x, with 1 + (x + 16*y) % 200. Values
// stay between 1 and 200 and are never 0. For example, x = 3 and y = 2 give 1 + 35 = 36. The size
// is widened to size_t before the multiply.
Bytes Numbered(int w, int h) {
    Bytes p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(1 + (x + 16 * y) % 200);
    return p;
}

// A picture with runs and noise, as drawings have.
Bytes Drawing(int w, int h) {
    // Each pixel is (x*y) % 251 where ((x/5) ^ (y/3)) % 7 is 0, and 40 + y % 4 elsewhere. So most
    // of a row repeats one value, broken by patches that vary. For example, (0,0) gives 0 and
    // (5,0) gives 40.
    Bytes p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(((x / 5) ^ (y / 3)) % 7 == 0 ? (x * y) % 251 : 40 + y % 4);
    return p;
}

// Cuts a row-major buffer into h rows of w bytes each, the shape Png takes. p must hold at least
// w*h bytes.
std::vector<Bytes> Rows(int w, int h, const Bytes& p) {
    std::vector<Bytes> rows;
    for (int y = 0; y < h; ++y)
        rows.emplace_back(p.begin() + y * w, p.begin() + (y + 1) * w);
    return rows;
}

// Writes every byte in binary mode and reports the stream's state after the write. It is false
// when the file could not be opened or the write failed.
bool Write(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Lays out a hit-region record. It starts with eight fixed bytes, then rows, cell, the word count
// and orientation as big-endian 16-bit values. The words follow through Put32, then the points as
// big-endian 16-bit values. The count comes from words.size() and is cut to 16 bits.
Bytes Region(uint16_t rows, int16_t cell, int16_t orientation, const std::vector<uint32_t>& words,
             const std::vector<int16_t>& points) {
    // Four big-endian 16-bit values, 10, 20, 64 and 48, that every seed shares.
    Bytes d = {0, 10, 0, 20, 0, 64, 0, 48};
    auto be = [&](uint16_t v) {
        d.push_back(static_cast<uint8_t>(v >> 8));
        d.push_back(static_cast<uint8_t>(v));
    };
    be(rows);
    be(static_cast<uint16_t>(cell));
    be(static_cast<uint16_t>(words.size()));
    be(static_cast<uint16_t>(orientation));
    for (uint32_t w : words)
        Put32(d, w);
    for (int16_t p : points)
        be(static_cast<uint16_t>(p));
    return d;
}

// Packs start above bit 22, length into bits 12 to 21 and next into the low 12 bits. For example,
// Run(2, 3, 2) = 8388608 + 12288 + 2 = 8400898. Nothing is masked, so a length of 1024 or more, or
// a next of 4096 or more, runs into the field above it.
uint32_t Run(uint32_t start, uint32_t length, uint32_t next) { return start << 22 | length << 12 | next; }

// The script target's input: a byte that says what follows, then the record.
Bytes ScriptSeed(uint8_t kind, const std::string& record) {
    // The kind byte is what FuzzScript reduces modulo 3. 0 reads title script data, 1 reads a
    // scope, and 2 reads a Sprite's event-script list. The assembled record follows the byte.
    Bytes d = {kind};
    d.insert(d.end(), record.begin(), record.end());
    return d;
}

// One assembler serves all three records. The result is true only when every file was written,
// because ok is combined with &=.
bool WriteScriptSeeds(const std::filesystem::path& dir) {
    using namespace titlekit::script;
    Assembler a;
    // Kind 0: FuzzScript reads this as the title's scripts and calls each procedure of scope 1,
    // pushing the numbers 1, 2 and 3 as arguments first. The body reaches a division by zero,
    // recursion-free loops with break, and a write and read of fuzz.ini. That file lands in the
    // program folder, which FuzzScript clears every 256th run.
    bool ok = Write(dir / "title.bin", ScriptSeed(0, TitleScriptRecord(a, R"(
        scope 0 { number count = 1; string names[3] = {"a", "b"}; rect area = rect(0, 0, 9, 9); object o = object(-1); }
        scope 1 {
            real ratio = 0.5; point p = point(3, 8); logical f; number deck[6];
            builtin random(number n) kind 1;
            builtin shuffle(object into, number m, number n) kind 2;
            builtin makepoint(number x, number y) kind 3;
            builtin text(number n) kind 10;
            builtin readnumber(string s, string k, number d, string file) kind 6;
            builtin writetext(string s, string k, string v, string file) kind 9;
            procedure add(number x, number y) { return x + y; }
            procedure loop(number n) {
                number i;
                while (i < n) { i = i + 1; if (i == 40) { break; } count = add(count, i) % 1000; }
                names[2] = names[1] + text(count);
                p = makepoint(random(6), p.y) - 1;
                area = area + p;
                f = p within area and "a" in names[2] or not f;
                ratio = ratio * 3 / 0;
                shuffle(ref(deck), 4, 6);
                writetext("s", "k", names[2], "fuzz.ini");
                count = readnumber("s", "k", 5, "fuzz.ini") + deck[2];
                o.Left = o.Width + 1;
                return test count > 3;
            }
        })")));
    ok &= Write(dir / "scope.bin", ScriptSeed(1, ScopeRecord(a, R"(
        number grid[3][4] = {1, 2, 3};
        procedure down(number k) { grid[1, 2] = grid[1, 2] + 1; if (k > 0) { down(k - 1); } }
        procedure tally() { number i; while (i < 50) { i = i + 1; grid[3, 4] = grid[3, 4] - i; } })")));
    // The two leading bytes, 0 then 3, come before the three records appended below. In Be16's
    // byte order they read as 3.
    std::string events = std::string{0, 3};
    events += EventScriptRecord(a, "script \"zone\" on 7 zone (0, 0, 50, 50) { number hits; hits = hits + 1; self.Position = self.Position + 5; }");
    events += EventScriptRecord(a, "script on 11 edges 5 { self.ClipArea = self.Bounds - point(1, 1); action DISABLE(8); action CHANGEPAGE(2, 1); }");
    events += EventScriptRecord(a, "script on 4 { logical f; top: f = not f; test (f) else top; raw 10, 0; }");
    // Kind 2: FuzzScript reads the list into one Sprite and copies it to a second. It then raises
    // every event kind from 0 to kSpriteEventCount - 1 with the second Sprite as the other party.
    ok &= Write(dir / "events.bin", ScriptSeed(2, events));
    return ok;
}

// Records are kept in std::string, and embedded zero bytes survive because the copy goes by
// iterator range, not by C string.
bool WriteText(const std::filesystem::path& path, const std::string& text) {
    return Write(path, Bytes(text.begin(), text.end()));
}

// High byte first, as a 16-bit two's-complement value. Be16(4) is the bytes 0x00 0x04, and
// Be16(-2) is 0xFF 0xFE.
std::string Be16(int16_t value) {
    return std::string{static_cast<char>(static_cast<uint16_t>(value) >> 8), static_cast<char>(value & 0xFF)};
}

// The navigation panel's type.
constexpr int16_t kNavigationPanelType = 4;
// The event id that the event tables below mostly attach their actions to.
constexpr int16_t kOnClick = 1;

// The title data files and their records.
bool WriteTitleSeeds(const std::filesystem::path& root) {
    using namespace titlekit;
    // Stays true only while every WriteText below succeeds. A failure does not stop the later
    // seeds.
    bool ok = true;
    TitleWriter demo = DemoTitle();
    const TitleWriter one = OnePageTitle();
    // The whole built file of each title, which FuzzTitleData hands to titlesetup::OpenTitleFrom.
    ok &= WriteText(root / "titledata" / "demo.png", demo.Build().bytes);
    ok &= WriteText(root / "titledata" / "one-page.png", one.Build().bytes);
    // Record 1 of the one-page title. at() throws if the title has no record 1.
    ok &= WriteText(root / "page" / "one-page.bin", one.Records().at(1));
    for (const auto& [n, bytes] : demo.Records()) {
        // Seed names carry the record number, for example demo-5.bin for record 5.
        const std::string name = "demo-" + std::to_string(n) + ".bin";
        // Page records are those from Cover up to but not including Details(TopicCount), plus the
        // index page. Every other record longer than 2 bytes goes to the panel seeds as a
        // navigation panel.
        if ((n >= DemoPages::Cover && n < DemoPages::Details(DemoPages::TopicCount)) || n == DemoIndex::Page) {
            // The whole page record is a page seed. A panel seed is cut from it only when the
            // checks below hold.
            ok &= WriteText(root / "page" / name, bytes);
            // A page of one panel and no events: its type and stream lie
            // between the page's 14 bytes of header and count and the
            // event table's empty count.
            if (bytes.size() > 16 && bytes[12] == 0 && bytes[13] == 1 && bytes[bytes.size() - 2] == 0 &&
                bytes.back() == 0)
                ok &= WriteText(root / "panel" / name, bytes.substr(14, bytes.size() - 16));
        } else if (bytes.size() > 2) {
            // The navigation panel's record: a word the title skips, then its stream.
            ok &= WriteText(root / "panel" / name, Be16(kNavigationPanelType) + bytes.substr(2));
        }
    }

    // The demo's kinds of display object, and the rest the engine reads, on
    // its own pictures.
    const auto pool = [&](const char* name) { return demo.FindString(name); };
    // The rectangle that common, and the objects copied from it, take.
    const DemoRect enter = DemoLayout::EnterButton();
    ButtonPictures pictures;
    pictures.normal = pool("enter");
    pictures.pressed = pool("enter-p");
    ButtonPictures back;
    back.normal = pool("nav-back");
    back.pressed = pool("nav-back-p");
    back.disabled = pool("nav-back-off");
    // The back button's set begins disabled, so its disabled picture is the one first drawn.
    back.startDisabled = 1;
    // The shared base of most objects below: id 12, the enter rectangle, and one click event
    // changing to the Contents page with argument 1. Copies such as styled keep all of this and
    // change only their own fields.
    DisplayObjectRecord common;
    common.id = 12;
    common.rect = enter;
    common.events.push_back({kOnClick, {ChangePageAction(DemoPages::Contents, 1)}});
    DisplayObjectRecord styled = common;
    styled.style = 0x800; // a hit region
    // The two run words mirror the 230-pixel width given ahead of them, and the second starts 10
    // in.
    styled.region = HitRegion{0, 0, 230, 56, 2, 1, 1, {RunWord(0, 230, 0), RunWord(10, 200, 0)}};
    MultiBitmapFields multi;
    multi.pooledName = pool("cover");
    multi.names = {"d-heart", "d-brain"};
    MenuControllerFields column;
    column.spacing = 4;
    column.markerOffset = 100;
    column.marker = "m-marker";
    MenuItemFields item;
    item.controllerId = 11;
    item.normal = "m-topics";
    item.pressed = "m-topics-p";
    item.rollover = "m-topics-r";
    item.submenu = DemoPages::TopicsMenu;
    // A copy of item without a rollover picture or submenu, so the menu-item seeds cover both with
    // and without.
    MenuItemFields plainItem = item;
    plainItem.rollover.clear();
    plainItem.submenu = 0;
    // Each entry is written at the end of this function as Be16(typeId) followed by the object's
    // record bytes. The file name comes from the entry's name.
    const std::vector<std::pair<std::string, PanelObject>> objects = {
        {"bitmap", BitmapObject(10, {20, 14, 620, 78}, pool("banner"))},
        {"scrolling-bitmap", BitmapObject(11, {20, 90, 620, 320}, pool("cover"), kScrollingBitmapTypeId)},
        {"more-info", BitmapObject(11, {20, 90, 620, 320}, pool("cover"), kMoreInfoTypeId)},
        {"multi-bitmap", MultiBitmapObject(13, {10, 46, 160, 196}, multi)},
        {"button", ButtonObject(common, pictures)},
        {"button-region", ButtonObject(styled, pictures)},
        {"button-normal", ButtonNormalObject(common, pictures)},
        {"button-up-down", ButtonObject(common, pictures, {1, 2, 3, 4, 1, 0}, ButtonTypes::ButtonUpDown)},
        {"coll-button", CollButtonObject(common, pictures, 1, 7)},
        {"rollover-button", RolloverButtonObject(common, pictures, pool("enter-p"))},
        {"option-toggle", OpTogButObject(common, back)},
        {"navigation-back", ButtonObject(DisplayObjectRecord{21, 0, 0, {20, 6, 140, 34}}, back)},
        {"menu-controller", MenuControllerObject(common, column)},
        {"menu-item", MenuItemObject(common, item)},
        {"xray-menu-item", MenuItemObject(common, plainItem, MenuTypes::XRayMenuItem)},
        {"menu-roll", MenuRollObject(common)},
        {"hotspot", HotspotObject(common, 2)},
        {"edit-box", EditBoxObject(DisplayObjectRecord{61, 0, 0, DemoIndex::EditBox()}, pool("i-edit-f"),
                                   pool("i-edit"), 0, DemoIndex::StyleId)},
        {"collage", CollageObject(DisplayObjectRecord{62, 0, 0, DemoIndex::List()}, CollageFields{})},
        {"scrollbar", ScrollbarObject(RangeRecord{63, DemoIndex::Scrollbar(), 0, 1, 64, 0, 30, 40},
                                      ScrollbarFields{{pool("i-up"), pool("i-down"), pool("i-thumb"), pool("i-track")},
                                                      2, 1, 1, 2, 1, 5})},
        {"scroll-bitmap", ScrollBitmapObject(RangeRecord{64, {400, 90, 600, 200}, 0, 0, 0, 0, 10, 3}, pool("cover"))},
        {"group-coll", GroupCollObject(DisplayObjectRecord{65, 0, 0, DemoIndex::Group()},
                                       GroupCollFields{62, 61, 63, {12, 99}, 70})},
    };
    // The media controls and the animation hotspot, on the demo's media.
    const auto bar = [&](const char* media, std::array<int16_t, 4> rect) {
        // Each media control gets the named media from the string pool, its bar rectangle and
        // autoStart 1.
        ImageObjectBar b;
        b.rect = rect;
        b.mediaName = pool(media);
        b.autoStart = 1;
        return b;
    };
    // Three video buttons, with only the second naming a page (Contents).
    VideoControlFields buttons;
    buttons.replayValue = 2;
    buttons.buttons = {VideoButton{0, 0, {263, 240}}, VideoButton{2, DemoPages::Contents, {282, 240}},
                       VideoButton{1, 0, {301, 240}}};
    AnimHotspotFields ecg;
    ecg.animation = pool("@ECG");
    ecg.position = {20, 240};
    // Starts as ecg and changes mode to -2 and sets busy and message. The two hotspot seeds
    // therefore differ only in these three fields and in their records.
    AnimHotspotFields looping = ecg;
    looping.mode = -2;
    looping.busy = 1;
    looping.message = 7;
    // Style flags OR'd together: 0x10 | 0x20 | 0x40 | 0x200 = 0x270.
    DisplayObjectRecord onDemand{103, 0, 0x10 | 0x20 | 0x40 | 0x200, {20, 240, 205, 390}};
    const std::vector<std::pair<std::string, PanelObject>> controls = {
        {"sound-control", SoundControlObject(common, bar("chord", {23, 200, 127, 224}), 911)},
        {"animation-control", AnimationControlObject(common, bar("heart", {23, 160, 127, 184}), 912)},
        {"video-control", VideoControlObject(common, bar("heartbeat", {300, 50, 620, 322}), buttons)},
        {"big-video-control", VideoControlObject(common, bar("breath", {38, 40, 322, 192}), {}, true)},
        {"video-window", VideoWindowObject(70, {100, 50, 260, 170})},
        {"anim-hotspot", AnimHotspotObject(DisplayObjectRecord{103, 0, 0x4, {20, 240, 205, 390}}, ecg)},
        {"anim-hotspot-loop", AnimHotspotObject(onDemand, looping)},
    };
    // Same layout as every object seed: the type id, big-endian, then the record. This matches
    // what the object target reads first.
    for (const auto& [name, object] : controls)
        ok &= WriteText(root / "object" / (name + ".bin"), Be16(object.typeId) + PanelObjectRecordBytes(object));
    // Sprites: a plain one, one with every part its record may have (a hit
    // region, a path, event scripts), and a clip rectangle.
    SpriteFields ball;
    ball.imageName = "ball1-";
    ball.frameCount = 2;
    ball.start = {40, 90};
    // 0x2 | 0x1 | 0x80 = 0x83.
    ball.options = 0x2 | 0x1 | 0x80;
    ball.pathMode = 1;
    ball.vx = 90;
    ball.boundsMode = 2;
    ball.bounds = {20, 64, 380, 404};
    // full starts as a copy of ball. Image, frames, start, vx and bounds stay the same, and the
    // fields set below are added or replaced.
    SpriteFields full = ball;
    full.frameInterval = 100;
    // 0x8 | 0x10 | 0x40 | 0x80 | 0x100 = 0x1D8. These share only 0x80 with ball's options.
    full.options = 0x8 | 0x10 | 0x40 | 0x80 | 0x100;
    full.pathMode = 2;
    full.preloadFirst = 1;
    full.preloadLast = 1;
    full.preloadDirection = 2;
    full.hotPoint = {4, 4};
    full.region = HitRegion{0, 0, 24, 24, 2, 1, 1, {RunWord(0, 24, 0), RunWord(2, 20, 0)}};
    full.path = {{0, 0}, {3, 1}, {6, 2}};
    // A separate assembler from the script seeds'. Its records stand alone in the Sprite record.
    script::Assembler spriteScripts;
    full.eventScripts = {script::EventScriptRecord(spriteScripts, "script on 11 edges 15 { self.Frame = 2; }"),
                         script::EventScriptRecord(spriteScripts, "script on 9 value 2 { self.VelocityX = 0 - self.VelocityX; }")};
    ClipRectFields clip;
    clip.minSeconds = 1;
    clip.rangeSeconds = 2;
    // 999 matches neither Sprite of the small sprite set below, which holds ids 200 and 201.
    clip.spriteIds = {200, 201, 999};
    clip.positions = {{15, 15}, {75, 15}};
    // Same Be16(typeId) plus record layout, written by the loop that follows.
    const std::vector<std::pair<std::string, PanelObject>> movers = {
        {"sprite", SpriteObject(DisplayObjectRecord{60, 0, 0x20, {40, 90, 64, 114}}, ball)},
        {"sprite-full", SpriteObject(DisplayObjectRecord{61, 0, 0x20, {40, 90, 64, 114}}, full)},
        {"clip-rect", ClipRectObject(DisplayObjectRecord{82, 0, 0, {420, 254, 620, 344}}, clip)},
    };
    for (const auto& [name, object] : movers)
        ok &= WriteText(root / "object" / (name + ".bin"), Be16(object.typeId) + PanelObjectRecordBytes(object));
    // The title's sprite set of the demo, and a small one of the Sprites above.
    ok &= WriteText(root / "spriteset" / "demo.bin", demo.UserState().spriteSet.value_or(""));
    // Ids 200 and 201 here are the ones the clip rectangle above lists. The second Sprite keeps
    // the record's default rectangle.
    SpriteSetRecord set;
    set.folder = pool("\\");
    set.sprites = {{DisplayObjectRecord{200, 0, 0, {0, 0, 24, 24}}, ball}, {DisplayObjectRecord{201}, full}};
    // FuzzSpriteSet reads this, places each Sprite read on a panel and finds it by id.
    ok &= WriteText(root / "spriteset" / "small.bin", SpriteSetBytes(set));
    // The Sprites page and its panel: Sprites, hotspots and a clip rectangle.
    const std::string sprites = demo.Records().at(DemoPages::Sprites);
    ok &= WriteText(root / "page" / "sprites.bin", sprites);
    // The scrolled page: a scroll panel, and a panel with its bar.
    ok &= WriteText(root / "page" / "scrolled.bin", demo.Records().at(DemoPages::Scrolled));
    // The body map's pages: the scrolled body with its map and system view,
    // the magnifier and the guide.
    for (int32_t n : {DemoPages::BodySkin, DemoPages::Magnifier, DemoPages::Guide})
        ok &= WriteText(root / "page" / ("body-map-" + std::to_string(n) + ".bin"), demo.Records().at(n));
    // Drops the 14-byte head and 2-byte tail as the loop above does. Here only the length is
    // checked, not the panel count or the empty event table.
    if (sprites.size() > 16)
        ok &= WriteText(root / "panel" / "sprites.bin", sprites.substr(14, sprites.size() - 16));
    for (const auto& [name, object] : objects)
        ok &= WriteText(root / "object" / (name + ".bin"), Be16(object.typeId) + PanelObjectRecordBytes(object));
    // The overview maps and the system view.
    {
        // Tables 0 and 2 are filled and table 1 stays at its default. Table 0's second entry has
        // an empty picture name.
        XScrollingDudeFields xray;
        xray.picture = "map";
        xray.messages = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        xray.homePageId = 2;
        xray.tables[0] = {{1, "skin", "ov-skin"}, {2, "bones", ""}};
        xray.tables[2] = {{3, "three", "ov-bones"}};
        // Parallel two-entry arrays. The second layer's item labels are empty and one item label
        // is a single space.
        SysViewFields view;
        view.redirects = {1, 0};
        view.layerKinds = {0, 1};
        view.itemFlags = {1, 1};
        view.layerFlags = {1, 0};
        view.values = {0, 1};
        view.subModes = {2, 0};
        view.nodePages = {100, 101};
        view.layerPages = {101, 100};
        view.itemValues = {3, 4};
        view.layerValues = {5, 6};
        view.mapPictures = {"ov-map-skin", "ov-map-bones"};
        view.itemLabels = {"a", " "};
        view.layerItemLabels = {{"b", "c"}, {}};
        // The three map and view kinds, each wrapped by KindObject with its type id, an id and a
        // rectangle.
        const std::vector<std::pair<std::string, PanelObject>> maps = {
            {"scrolling-dude", KindObject(kScrollingDudeTypeId, 20, {10, 10, 0, 0}, ScrollingDudeBytes("map", 1))},
            {"xscrolling-dude", KindObject(kXScrollingDudeTypeId, 20, {10, 10, 0, 0}, XScrollingDudeBytes(xray))},
            {"sysview", KindObject(kSysViewContextTypeId, 21, {0, 0, 0, 0}, SysViewContextBytes(view))},
        };
        for (const auto& [name, object] : maps)
            ok &= WriteText(root / "object" / (name + ".bin"), Be16(object.typeId) + PanelObjectRecordBytes(object));
    }
    // The VR page, and VR scenes: the demo's eye with its index map and
    // hotspots, and one of two movies whose layer names hotspots outside the table.
    ok &= WriteText(root / "page" / "vr.bin", demo.Records().at(DemoVR::VRPage));
    VRFields scene;
    scene.movieA = pool(DemoVR::Movie);
    scene.frameSizeA = {DemoVR::Width, DemoVR::Height};
    scene.tileSizeA = {DemoVR::TileWidth, DemoVR::TileHeight};
    scene.rows = DemoVR::Rows;
    scene.columns = DemoVR::Columns;
    scene.tiltRange = 60;
    scene.startFacing = "E";
    scene.buttons = {82, 83, 84, 85};
    scene.messages = {801, 802, 803, 804, 805, 806, 807, 808, 809, 810, 811};
    scene.indexMap = DemoVR::IndexMap;
    // Hotspot 0 carries a click that changes to topic 1's page with argument 3. Hotspot 3 has no
    // events.
    scene.hotspots = {{0, "IRIS", {{kOnClick, {ChangePageAction(DemoPages::Topic(1), 3)}}}}, {3, "SUPERIOR", {}}};
    // two starts as scene and adds a second movie, texts, sizes and a scale. whichMovie 2 and
    // facing S set it apart.
    VRFields two = scene;
    two.movieB = pool("breath");
    two.textA = "A";
    two.textB = "B";
    two.frameSizeB = {320, 240};
    two.tileSizeB = {40, 30};
    two.scaleB = 200;
    two.whichMovie = 2;
    two.startFacing = "S";
    two.hotspots = {{255, "NONE", {}}, {300, "FAR", {}}, {-2, "BEFORE", {}}};
    // The eye scene as an object seed: the VR control's type id, then a record of id 80 over the
    // demo's scene rectangle.
    ok &= WriteText(root / "object" / "vr-eye.bin",
                    Be16(kVideoVRControlTypeId) +
                        PanelObjectRecordBytes(KindObject(kVideoVRControlTypeId, DisplayObjectRecord{80, 0, 2, DemoVRLayout::SceneRect()}, VRBytes(scene))));
    // The two-movie scene on a 10 by 10 rectangle with id 81.
    ok &= WriteText(root / "object" / "vr-two.bin",
                    Be16(kVideoVRControlTypeId) +
                        PanelObjectRecordBytes(KindObject(kVideoVRControlTypeId, DisplayObjectRecord{81, 0, 0, {0, 0, 10, 10}}, VRBytes(two))));

    // The index page's search list, as is and with text typed after it:
    // "καρδ", Backspace, Left and Delete.
    const std::string& index = demo.Records().at(DemoIndex::Page);
    // The panel's type id and stream, between the page's 14-byte head and its 2-byte tail, as
    // FuzzSearchList reads them.
    const std::string indexPanel = index.substr(14, index.size() - 16);
    ok &= WriteText(root / "searchlist" / "index.bin", indexPanel);
    // FuzzSearchList types whatever follows the stream into each edit box. 0x08, 0x25 and 0x2E are
    // below 0x30, so they go as WM_KEYDOWN. Of the four bytes before them, those divisible by 3 go
    // as WM_INTERIM and the others as WM_CHAR. For example, 0xEA = 234 goes as WM_INTERIM and 0xF1
    // = 241 as WM_CHAR.
    ok &= WriteText(root / "searchlist" / "index-typed.bin", indexPanel + "\xEA\xE1\xF1\xE4\x08\x25\x2E");

    // The demo's actions in event tables, and the other actions the engine reads.
    const std::vector<std::pair<std::string, EventTable>> tables = {
        {"change-page", {{kOnClick, {ChangePageAction(DemoPages::Topic(1), 3)}}}},
        {"details", {{kOnClick, {OpenPageAction(DemoPages::Details(0), 1)}}, {2, {ClosePageAction(DemoPages::Details(0))}}}},
        {"back", {{kOnClick, {BackPageAction(), DisableAction(2)}}}},
        {"scroll", {{kOnClick, {ChangeScrollPageAction(DemoPages::Topic(2), 1, 40), OpenPageAction(9, 2, 28)}}}},
        {"menus", {{kOnClick, {PopupMenuAction(180, 300), HelpAction(), OpenMenuAction(DemoPages::TopicsMenu, 2)}},
                   {2, {DoContextAction(114), DoContextAction(1001), GoToQuestionHelpAction(DemoPages::Details(1))}}}},
        {"object-messages", {{kOnClick, {ShoutAtAction(20, "Heart"), UpdateSysViewAction(), ChangeSysViewAction(100),
                                          OpenBigVideoPageAction(3), {3, {}}, {22, {}}}}}},
        {"links", {{kOnClick, {NetLinkAction("atlas.htm", "atlas.url"), NetLinkAction("", "")}}}},
        {"options", {{5, {VeskOptionAction(7)}}, {6, {VeskOptionAction(8)}},
                     {kOnClick, {VeskOptionAction(9), VeskOptionAction(16, 3), VeskOptionAction(-1)}}}},
        {"empty", {}},
    };
    // Each table is serialised on its own through WriteEventTable, and the bytes are taken from
    // the writer. The empty table yields the smallest record.
    for (const auto& [name, table] : tables) {
        ByteWriter out;
        WriteEventTable(out, table);
        ok &= WriteText(root / "action" / (name + ".bin"), out.Take());
    }

    // Link files of the online service: the demo's, one in lower case and
    // quoted, and one whose address is longer than the reader takes.
    ok &= WriteText(root / "linkfile" / "demo.url", titlekit::OnlineLinkFileText(titlekit::LinkDemo::OnlineAddress));
    ok &= WriteText(root / "linkfile" / "quoted.url", "[x]\nurl=\"http://example.org/a b\";rest\n");
    // 600 characters of address before the line end.
    ok &= WriteText(root / "linkfile" / "long.url", "URL=" + std::string(600, 'a') + "\r\n");

    // A store of the demo's small pictures, one of them as a GIF, and a member
    // under a folder.
    const std::map<std::string, std::string> files = DemoPictures();
    DataStoreWriter store;
    // at() throws if any of these three names is missing from the demo's pictures.
    for (const char* name : {"nav-back.dib", "nav-back-off.dib", "close.dib"})
        store.AddMember(name, files.at(name), 1, 2);
    // A 16 by 9 GIF of Numbered pixels, stored under a folder name so a member path with a
    // backslash is read.
    const Bytes gif = Gif(16, 9, Numbered(16, 9));
    store.AddMember("pictures\\mark.gif", std::string(gif.begin(), gif.end()));
    store.AddMember("notes.txt", "Heart: four chambers.");
    ok &= WriteText(root / "datastore" / "demo.mng", store.Build());
    DataStoreWriter empty;
    // A store with no members.
    ok &= WriteText(root / "datastore" / "empty.mng", empty.Build());

    // Settings files: the demo's, one with every value the reader takes, and
    // one with the toggles' section.
    ok &= WriteText(root / "settings" / "demo.ini", "[Directory]\r\nData=D:\\\r\n");
    ok &= WriteText(root / "settings" / "every-value.ini",
                    "; the developer's settings\r\n[Directory]\r\nDeveloper=1\r\nTestSwitch=2\r\nUseOldCD=0\r\n"
                    "Network=1\r\nCountry=GR\r\nLogErrors=1\r\nLogFile=C:\\errors.log\r\nData=\\\\server\\share\\\r\n"
                    "Coverage=1\r\nMunge=1\r\nMungedSprites=1\r\nCanMunge=1\r\nMungeListPath=D:\\data\r\n"
                    "Force Screen Paint=1\r\nMinimumkRAM=-40\r\nVolumeLabel=\"VEVUDODU\"\r\n\r\n[Other]\r\nKey = value \r\n");
    // The keys 1, 12 and 300 are the three toggle ids that FuzzSettings appends before LoadFromIni
    // and Flip(12). The Directory section appears twice with different Data values.
    ok &= WriteText(root / "settings" / "toggles.ini",
                    "[Toggles]\n1=0\n12=1\n300=-7\n[Directory]\nData=data\\\n[Directory]\nData=E:\n");
    return ok;
}

// The demo's movies, and small ones of each kind of picture and sound.
bool WriteMovieSeeds(const std::filesystem::path& dir) {
    // ok starts false when the demo has no movie files, so an empty set counts as a failure.
    const std::map<std::string, std::string> demo = titlekit::DemoMovieFiles();
    bool ok = !demo.empty();
    for (const auto& [name, bytes] : demo)
        ok &= Write(dir / name, Bytes(bytes.begin(), bytes.end()));
    // The VR page's eye: a grid of key pictures.
    const std::string eye = titlekit::EyeMovieFile();
    // && skips the write when the eye file is empty, and ok then turns false.
    ok &= !eye.empty() && Write(dir / titlekit::DemoVR::Movie, Bytes(eye.begin(), eye.end()));
    using Spec = platform::movie::MovieSpec;
    // One movie for each pairing of picture coding and sound coding, two of them silent.
    const struct {
        const char* name;
        Spec::Video video;
        Spec::Sound sound;
    } kinds[] = {{"cinepak-ima.mov", Spec::Video::Cinepak, Spec::Sound::ImaAdpcm},
                 {"animation-pcm.mov", Spec::Video::Animation, Spec::Sound::Pcm16},
                 {"video.mov", Spec::Video::RoadPizza, Spec::Sound::None},
                 {"graphics.mov", Spec::Video::Graphics, Spec::Sound::None}};
    for (const auto& kind : kinds) {
        // Every kind uses the same 12 by 8 size, 20 frames per second and a key frame every third
        // frame. Only video and sound change.
        Spec spec;
        spec.width = 12;
        spec.height = 8;
        spec.framesPerSecond = 20;
        spec.keyInterval = 3;
        spec.video = kind.video;
        spec.sound = kind.sound;
        spec.soundRate = 8000;
        // The title palette flattened into red, green, blue triples.
        for (const titlekit::Rgb& c : titlekit::TitlePalette())
            spec.palette.insert(spec.palette.end(), {c.red, c.green, c.blue});
        std::vector<std::vector<uint8_t>> pictures;
        // Five frames of 96 pixels, 288 bytes each. Pixel i of frame f takes palette entry (i*7 +
        // f*29) % 256. For example, f = 1 and i = 10 give entry 99.
        for (int f = 0; f < 5; ++f) {
            std::vector<uint8_t> p;
            for (int i = 0; i < 12 * 8; ++i) {
                const titlekit::Rgb& c = titlekit::TitlePalette()[static_cast<size_t>((i * 7 + f * 29) % 256)];
                p.insert(p.end(), {c.red, c.green, c.blue});
            }
            pictures.push_back(std::move(p));
        }
        std::string error;
        const std::vector<uint8_t> bytes =
            platform::movie::WriteMovie(spec, pictures, titlekit::Tone(8000, 0.25, {440.0}, 9000), error);
        // A movie that failed to write leaves bytes empty, and ok turns false without writing a
        // file.
        ok &= !bytes.empty() && Write(dir / kind.name, Bytes(bytes.begin(), bytes.end()));
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    // Exits with 2 on a wrong argument count, 1 when any seed failed and 0 when all were written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUTDIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // The 21 seed folders. create_directories throws if one cannot be made.
    for (const char* kind : {"bmp", "gif", "png", "hitregion", "table", "wave", "titledata", "page", "panel", "object",
                              "action", "datastore", "settings", "pics", "quiz", "script", "registry", "searchlist", "linkfile", "movie",
                              "spriteset"})
        std::filesystem::create_directories(root / kind);
    // Every group below adds to ok with &=. Later groups still run after a failure.
    bool ok = true;

    const auto wave = [&](const char* name, const std::string& file) {
        return Write(root / "wave" / name, Bytes(file.begin(), file.end()));
    };
    using titlekit::Tone;
    // Names give rate and bits. The -long files carry 2.5-second tones of two frequencies.
    ok &= wave("pcm8-11k.wav", titlekit::PcmWave(Tone(11025, 0.05, {440.0}, 9000), 11025, 8));
    ok &= wave("pcm16-22k.wav", titlekit::PcmWave(Tone(22050, 0.5, {330.0, 550.0}, 9000), 22050, 16));
    ok &= wave("adpcm-11k.wav", titlekit::AdpcmWave(Tone(11025, 0.1, {440.0}, 12000), 11025, 256));
    ok &= wave("adpcm-22k-long.wav", titlekit::AdpcmWave(Tone(22050, 2.5, {220.0, 330.0}, 12000), 22050, 512));
    ok &= wave("ima-11k.wav", titlekit::ImaAdpcmWave(Tone(11025, 0.1, {440.0}, 12000), 11025, 256));
    ok &= wave("ima-22k-long.wav", titlekit::ImaAdpcmWave(Tone(22050, 2.5, {220.0, 330.0}, 12000), 22050, 1024));
    ok &= wave("alaw-8k.wav", titlekit::ALawWave(Tone(8000, 0.1, {440.0}, 12000), 8000));
    ok &= wave("mulaw-8k.wav", titlekit::MuLawWave(Tone(8000, 0.1, {440.0}, 12000), 8000));
    ok &= wave("gsm-8k.wav", titlekit::GsmWave(Tone(8000, 0.2, {440.0}, 12000), 8000));

    // 5 by 3 pixels with values 1 to 37 (x = 4, y = 2 gives 1 + 36).
    const Bytes small = Numbered(5, 3);
    const Bytes drawing = Drawing(23, 11);
    ok &= Write(root / "bmp" / "bottom-up.bmp", Bmp8(5, 3, small));
    ok &= Write(root / "bmp" / "top-down.bmp", Bmp8(5, 3, small, BmpOptions{true}));
    ok &= Write(root / "bmp" / "sixteen-colours.bmp", Bmp8(5, 3, small, BmpOptions{false, 16}));
    ok &= Write(root / "bmp" / "rle8.bmp", BmpRle8(23, 11, Rle8Encode(23, 11, drawing)));
    // A hand-made run-length stream, passed straight to BmpRle8 instead of through Rle8Encode.
    ok &= Write(root / "bmp" / "rle8-deltas.bmp",
                BmpRle8(6, 4, Bytes{3, 7, 0, 0, 0, 2, 2, 1, 0, 3, 4, 5, 6, 0, 2, 9, 0, 0, 0, 2, 1, 0, 1, 8, 0, 1}));

    ok &= Write(root / "gif" / "plain.gif", Gif(16, 9, Numbered(16, 9)));
    ok &= Write(root / "gif" / "drawing.gif", Gif(23, 11, drawing));
    ok &= Write(root / "gif" / "interlaced-local.gif", Gif(7, 5, Numbered(7, 5), GifOptions{8, false, true, true}));
    ok &= Write(root / "gif" / "extensions.gif", Gif(5, 4, Numbered(5, 4), GifOptions{8, true, false, false, true, true}));
    // 30 pixels for the 5 by 6 one-bit GIF. The first 17 are 1, then i % 2 alternates from i = 17
    // (1) and i = 18 (0). Every value is 0 or 1, within the two-entry palette.
    Bytes bits(30);
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = i < 17 ? 1 : static_cast<uint8_t>(i % 2);
    ok &= Write(root / "gif" / "one-bit.gif", Gif(5, 6, bits, GifOptions{2}));

    PngOptions palette;
    ok &= Write(root / "png" / "palette.png", Png(7, 5, Rows(7, 5, Numbered(7, 5)), palette));
    PngOptions interlaced;
    interlaced.interlaced = true;
    ok &= Write(root / "png" / "interlaced.png", Png(7, 5, Rows(7, 5, Numbered(7, 5)), interlaced));
    PngOptions rgb;
    rgb.colorType = PNG_COLOR_TYPE_RGB;
    rgb.palette = false;
    // Two rows of two pixels at three bytes each, six bytes per row.
    ok &= Write(root / "png" / "rgb.png", Png(2, 2, {Bytes{1, 2, 3, 200, 100, 50}, Bytes{9, 9, 9, 0, 255, 0}}, rgb));
    PngOptions rgba = rgb;
    rgba.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    // One pixel per row at four bytes.
    ok &= Write(root / "png" / "rgba.png", Png(1, 2, {Bytes{1, 2, 3, 4}, Bytes{200, 100, 50, 255}}, rgba));
    PngOptions grey16;
    grey16.colorType = PNG_COLOR_TYPE_GRAY;
    grey16.bitDepth = 16;
    grey16.palette = false;
    // Two 16-bit grey pixels in one four-byte row.
    ok &= Write(root / "png" / "grey16.png", Png(2, 1, {Bytes{1, 2, 3, 4}}, grey16));
    PngOptions four;
    four.bitDepth = 4;
    four.paletteSize = 16;
    // Four 4-bit pixels packed into two bytes.
    ok &= Write(root / "png" / "four-bit.png", Png(4, 1, {Bytes{0x01, 0x23}}, four));

    // Three run words and eight 16-bit points.
    ok &= Write(root / "hitregion" / "rows.bin",
                Region(2, 2, 1, {Run(2, 3, 2), Run(0, 1, 0), Run(10, 2, 0)}, {17, 20, 30, 21, 8, 19, 12, 22}));
    ok &= Write(root / "hitregion" / "columns.bin", Region(2, 1, 0, {Run(0, 0, 0), Run(1, 4, 0)}, {11, 22, 0, 0}));
    // Zero rows and no run words, with one pair of points.
    ok &= Write(root / "hitregion" / "empty.bin", Region(0, 2, 1, {}, {1, 1}));
    const auto table = [&](const char* name, const std::string& bytes) {
        ok &= Write(root / "table" / name, Bytes(bytes.begin(), bytes.end()));
    };
    table("offsets.dbf", titlekit::OffsetsTableBytes({{"COVER", 0}, {"HEART", 118}, {"LUNGS", 402}}));
    // The same two fields that FuzzTable asks OpenOrCreate for. One row names HEART, the key
    // FuzzTable searches for and counts into.
    table("coverage.dbf", titlekit::TableBytes({{"PAGE", 'C', 8}, {"ACCESSED", 'N', 10}},
                                               {{"COVER", "3"}, {"HEART", "12"}, {"\xcb\xe1\xe9", ""}}));
    // One field each of types C, N (width 7, 3 decimals), L and D. The second row is blank or
    // unexpected in each.
    table("kinds.dbf", titlekit::TableBytes({{"PAGE", 'C', 8}, {"SHARE", 'N', 7, 3}, {"SEEN", 'L', 1}, {"WHEN", 'D', 8}},
                                            {{"HEART", "-1.500", "T", "20241231"}, {"", "", "?", ""}}));
    table("empty.dbf", titlekit::TableBytes({{"PAGE", 'C', 8}, {"ACCESSED", 'N', 10}}, {}));

    const auto pics = [&](const char* name, const titlekit::PicsAnimation& animation) {
        const std::string bytes = titlekit::PicsFile(animation);
        ok &= Write(root / "pics" / name, Bytes(bytes.begin(), bytes.end()));
    };
    pics("heart.ani", titlekit::HeartAnimation());
    pics("ecg-adpcm.ani", titlekit::EcgAnimation());
    // Small frames of odd and padded widths, a record without a picture, and
    // overlay pixels (255), in 8-bit sound at 8 kHz; and the same silent.
    std::vector<titlekit::PicsFrame> frames;
    // Frames of 5×3, 6×2, 1×1, 0×0 and 9×4. The 0×0 frame has no pixels, because Drawing(0, 0) is
    // empty.
    for (const auto& [w, h] : {std::pair{5, 3}, {6, 2}, {1, 1}, {0, 0}, {9, 4}}) {
        // The rectangle runs from (2, 1) to (2 + w, 1 + h). For example, the 5×3 frame gives {2,
        // 1, 7, 4}.
        titlekit::PicsFrame f{2, 1, static_cast<int16_t>(2 + w), static_cast<int16_t>(1 + h), {}, {}};
        const Bytes p = Drawing(w, h);
        for (size_t i = 0; i < p.size(); ++i)
            f.pixels.push_back(i % 3 == 0 ? 255 : p[i]);
        frames.push_back(f);
    }
    const std::string beep = titlekit::PcmWave(Tone(8000, 0.5, {440.0}, 9000), 8000, 8);
    pics("small.ani", titlekit::PicsWithSound(frames, beep, 1, 2, 200));
    // The same frames with a sound of no samples.
    pics("silent.ani", titlekit::PicsWithSound(frames, titlekit::PcmWave({}, 8000, 8), 1, 1, 200));
    // The compressed sounds in slices of whole blocks, and a sound in a
    // format no device plays, whose slices go out as silence.
    const std::vector<int16_t> hum = Tone(8000, 0.5, {220.0}, 9000);
    pics("small-ima.ani", titlekit::PicsWithSound(frames, titlekit::ImaAdpcmWave(hum, 8000, 256), 1, 2, 256));
    pics("small-mulaw.ani", titlekit::PicsWithSound(frames, titlekit::MuLawWave(hum, 8000), 1, 2, 400));
    pics("small-gsm.ani", titlekit::PicsWithSound(frames, titlekit::GsmWave(hum, 8000), 1, 2, 130));
    titlekit::PicsAnimation unplayable = titlekit::PicsWithSound(frames, titlekit::MuLawWave(hum, 8000), 1, 2, 400);
    // Only the first byte of the format is overwritten. The mu-law data that follows is kept.
    unplayable.format[0] = 0x55; // the format's tag
    pics("small-unplayable.ani", unplayable);
    // WriteQuizRecord writes the questions and plan, the layout FuzzQuiz reads with
    // LoadQuizRecord.
    const auto quiz = [&](const char* name, const titlekit::UserStateRecord& state) {
        titlekit::ByteWriter out;
        titlekit::WriteQuizRecord(out, state.questions, state.plan);
        const std::string bytes = out.Take();
        ok &= Write(root / "quiz" / name, Bytes(bytes.begin(), bytes.end()));
    };
    quiz("demo.bin", titlekit::DemoTitle().UserState());
    titlekit::UserStateRecord grouped;
    // Five questions, whose first fields are 1, 2, 1, 0, 0, and a six-entry plan over the values
    // 1, 2 and 0.
    grouped.questions = {{1, 101, 0}, {2, 201, 0}, {1, 102, 0}, {0, 901, 0}, {0, 902, 0}};
    grouped.plan = {{1, 0, 0}, {2, 10, 0}, {1, 20, 0}, {1, 30, 0}, {2, 40, 0}, {0, 50, 0}};
    quiz("groups.bin", grouped);
    // A plan of two entries naming 3, a value no question above carries in its first field.
    grouped.plan = {{3, 0, 0}, {3, 0, 0}};
    quiz("absent-group.bin", grouped);
    ok &= WriteMovieSeeds(root / "movie");
    ok &= WriteScriptSeeds(root / "script");
    ok &= WriteTitleSeeds(root);

    {
        using namespace platform::registry;
        Store store;
        bool created = false;
        // Create returns the key for the path and reports through created whether it was new. The
        // same flag is reused below.
        Key& settings = store.Create(Hive::CurrentUser, "Software\\Orvik\\Demo\\Internet", created);
        // Value type 1 with its terminating zero appended explicitly.
        settings.values.push_back(Value{"Browser", 1, std::string("C:\\Program Files\\browser.exe") + '\0'});
        // Four bytes with the length given, so the three zero bytes are kept.
        settings.values.push_back(Value{"Count", 4, std::string("\x0a\0\0\0", 4)});
        settings.values.push_back(Value{"", 3, std::string("\x01\x02\xff", 3)});
        // A key name with bytes above 0x7F and the characters ] and %.
        Key& machine = store.Create(Hive::LocalMachine, "Software\\Orvik\\\xc1\xed\xe1\xf4\xef\xec\xdf\xe1]%", created);
        // A value name with a tab and quotes. The ten data bytes include a newline and a zero.
        machine.values.push_back(Value{"Path\t\"q\"", 1, std::string("\xc7 \xea\xe1\xf1\xe4\xe9\xdc\n\0", 10)});
        machine.values.push_back(Value{"Empty", 7, ""});
        // FuzzRegistry demands that any text it parses serialises back the same way. These texts
        // come from Serialize itself.
        const std::string text = store.Serialize();
        ok &= Write(root / "registry" / "registry.txt", Bytes(text.begin(), text.end()));
        const std::string empty = Store().Serialize();
        ok &= Write(root / "registry" / "empty.txt", Bytes(empty.begin(), empty.end()));
        // As deep as a key may lie, and one level deeper.
        std::string deep = "k0";
        // kMaxKeyDepth segments k0 to k(kMaxKeyDepth - 1), joined by backslashes.
        for (size_t i = 1; i < kMaxKeyDepth; ++i)
            deep += "\\k" + std::to_string(i);
        Store nested;
        nested.Create(Hive::CurrentUser, deep, created).values.push_back(Value{"x", 4, std::string(4, '\0')});
        const std::string deepest = nested.Serialize();
        ok &= Write(root / "registry" / "deepest.txt", Bytes(deepest.begin(), deepest.end()));
        std::string tooDeep = deepest;
        // Inserts one more segment, \k64, before the first ']' of the written text.
        tooDeep.insert(tooDeep.find(']'), "\\k64");
        ok &= Write(root / "registry" / "too-deep.txt", Bytes(tooDeep.begin(), tooDeep.end()));
    }
    return ok ? 0 : 1;
}
