/*
 * Builds the demonstration anatomy title and the files it needs. DemoTitle fills a TitleWriter
 * with templates, panels and page records. Page objects name their pictures by string, such as
 * "t-heart" and its pressed "t-heart-p". DemoPictures draws a bitmap under each such name plus
 * ".dib", so the names in the two functions must agree. WriteDemoTitle writes the title, then the
 * picture, sound, animation and movie files, and stops at the first failure. The other parts are
 * added in a fixed order, and the cover, Menus and navigation records are written again once later
 * parts have added their buttons.
 */
#include "tools/titlekit/Demo.h"

#include "tools/titlekit/BitmapRecords.h"
#include "tools/titlekit/ButtonRecords.h"
#include "tools/titlekit/DemoAnimations.h"
#include "tools/titlekit/DemoControls.h"
#include "tools/titlekit/DemoIndex.h"
#include "tools/titlekit/DemoLinks.h"
#include "tools/titlekit/DemoMenus.h"
#include "tools/titlekit/DemoMovies.h"
#include "tools/titlekit/DemoParts.h"
#include "tools/titlekit/DemoQuiz.h"
#include "tools/titlekit/DemoScripts.h"
#include "tools/titlekit/DemoSounds.h"
#include "tools/titlekit/DemoOverview.h"
#include "tools/titlekit/DemoSprites.h"
#include "tools/titlekit/DemoVR.h"
#include "tools/titlekit/Picture.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace titlekit {
namespace {

// The event key under which the credits page opens its note as it opens.
constexpr int16_t kOnOpen = 5;
// CHANGEPAGE's transitions.
constexpr int16_t kNone = 0, kZoom = 1, kWipeLeft = 2, kWipeRight = 3;
// Templates.
constexpr int16_t kContentsTemplate = DemoTemplates::Contents, kPopupTemplate = DemoTemplates::Popup,
                  kTopicTemplate = DemoTemplates::Topic;
constexpr int16_t kCoverTemplate = DemoTemplates::Cover, kCreditsTemplate = DemoTemplates::Credits,
                  kNoteTemplate = DemoTemplates::Note;
// Page types given to both the templates and PageBytes: 1 for pop-ups, 2 for full pages.
constexpr int16_t kPopupPageType = 1, kBasePageType = 2;
// The blue top panel is NavigationTop high, and the grey bar below it fills the rest of these 460
// rows.
constexpr int16_t kPanelWidth = 640, kPanelHeight = 460;
// The navigation panel: its panel id and record, its back button.
constexpr int16_t kNormPanelType = 2, kNavigationPanelType = 4;
constexpr int16_t kNavigationPanel = 5, kNavigationBack = 7, kNavigationCover = 8;
// Record index under which the navigation panel's bytes are stored by the last SetRecord in
// DemoTitle.
constexpr int32_t kNavigationRecord = 50;
// The cover's bar in the navigation panel's place, and its record.
constexpr int16_t kCoverBar = 6;
// Record index of the cover bar's bytes, as stored by SetRecord in DemoTitle.
constexpr int32_t kCoverBarRecord = 60;

// One entry per topic. Its position in Topics() is the topic number used by DrawTopic and
// DemoPages::Topic, and name prefixes the picture names t-, h-, p-, c-, d- and x-.
struct Topic {
    const char* name;     // of its pictures
    const char* label;    // on its button
    const char* heading;  // on its page
    const char* caption;  // on its pop-up page
    int16_t transition;   // from the contents page
    std::vector<std::string_view> facts;
};

// Built once, on first call. The order skeleton, heart, lungs, brain must match DrawTopic's cases.
const std::vector<Topic>& Topics() {
    static const std::vector<Topic> topics = {
        {"skeleton", "SKELETON", "THE SKELETON", "SKELETON: FACTS", kNone,
         {"206 BONES.", "THE FEMUR IS", "THE LONGEST,", "THE SMALLEST", "IS IN THE EAR."}},
        {"heart", "HEART", "THE HEART", "HEART: FACTS", kZoom,
         {"FOUR CHAMBERS.", "ABOUT 70 BEATS", "A MINUTE", "AT REST."}},
        {"lungs", "LUNGS", "THE LUNGS", "LUNGS: FACTS", kWipeLeft,
         {"THE LEFT LUNG", "IS SMALLER:", "IT MAKES ROOM", "FOR THE HEART."}},
        {"brain", "BRAIN", "THE BRAIN", "BRAIN: FACTS", kWipeRight,
         {"ABOUT 1.4 KG.", "CEREBRUM,", "CEREBELLUM", "AND BRAINSTEM."}},
    };
    return topics;
}

// ---- pictures -------------------------------------------------------------

uint8_t C(uint8_t r, uint8_t g, uint8_t b) { return PaletteIndex(r, g, b); }

// Draws into a box of a picture in units of a 100 x 100 design.
struct Painter {
    Picture& p;
    int ox, oy, w, h;
    // Maps a design unit into the box: with ox 4 and w 102, X(50) is 4 + 5100/100 = 55.
    int X(int v) const { return ox + v * w / 100; }
    int Y(int v) const { return oy + v * h / 100; }
    // Thickness scales with the box's width only and never falls below 1: with w 50, T(1) gives 0
    // and is raised to 1.
    int T(int v) const { return v * w / 100 > 0 ? v * w / 100 : 1; }
    void Ellipse(int l, int t, int r, int b, uint8_t c) const { p.Ellipse(X(l), Y(t), X(r), Y(b), c); }
    void Line(int x0, int y0, int x1, int y1, int thick, uint8_t c) const {
        p.Line(X(x0), Y(y0), X(x1), Y(y1), T(thick), c);
    }
};

// Shapes are painted in order, so the dark eye sockets and pelvis hole must follow the bone they
// cut into.
void DrawSkeleton(const Painter& d) {
    const uint8_t bone = C(255, 255, 204), dark = C(0, 0, 51);
    d.Ellipse(40, 2, 60, 18, bone);
    d.Ellipse(44, 7, 48, 11, dark);
    d.Ellipse(52, 7, 56, 11, dark);
    d.Line(50, 18, 50, 60, 3, bone);
    d.Line(34, 22, 66, 22, 3, bone);
    // Five pairs of ribs from the spine, 5 units apart, from y 25 to 45, each sloping 4 units down
    // to either side.
    for (int i = 0; i < 5; ++i) {
        d.Line(50, 25 + i * 5, 37, 29 + i * 5, 2, bone);
        d.Line(50, 25 + i * 5, 63, 29 + i * 5, 2, bone);
    }
    d.Line(34, 22, 28, 44, 3, bone);
    d.Line(28, 44, 24, 64, 3, bone);
    d.Line(66, 22, 72, 44, 3, bone);
    d.Line(72, 44, 76, 64, 3, bone);
    d.Ellipse(37, 56, 63, 68, bone);
    d.Ellipse(44, 59, 56, 65, dark);
    d.Line(44, 66, 40, 82, 3, bone);
    d.Line(40, 82, 40, 98, 3, bone);
    d.Line(56, 66, 60, 82, 3, bone);
    d.Line(60, 82, 60, 98, 3, bone);
}

// The vessels come first so that the two lobes cover their lower ends.
void DrawHeart(const Painter& d) {
    const uint8_t red = C(204, 0, 0), dark = C(153, 0, 0), blue = C(51, 51, 204), light = C(255, 102, 102);
    d.Line(44, 24, 44, 6, 8, dark);
    d.Line(44, 6, 66, 6, 8, dark);
    d.Line(66, 6, 66, 16, 6, dark);
    d.Line(60, 26, 72, 8, 6, blue);
    d.Ellipse(20, 20, 52, 52, red);
    d.Ellipse(48, 20, 80, 52, red);
    // The point below: rows narrowing from the lobes' width to nothing.
    const int top = d.Y(36), bottom = d.Y(88), middle = d.X(50), widest = d.X(80) - d.X(50);
    for (int y = top; y <= bottom; ++y) {
        // The half-width shrinks linearly from the lobes' span at the top to 0 at the bottom. In a
        // 340 by 346 picture, top is 125, bottom is 301 and widest is 99, so row 213 is 49 to each
        // side.
        const int half = widest * (bottom - y) / (bottom - top);
        d.p.Fill(middle - half, y, middle + half, y + 1, red);
    }
    d.Ellipse(28, 28, 38, 38, light);
    d.Line(50, 36, 56, 70, 2, dark);
}

void DrawLungs(const Painter& d) {
    const uint8_t pink = C(255, 153, 153), deep = C(204, 102, 102), pipe = C(204, 204, 204);
    const uint8_t dark = C(0, 0, 51);
    d.Ellipse(12, 24, 46, 94, pink);
    d.Ellipse(54, 24, 88, 94, pink);
    // Painted over both lungs to leave a dark notch.
    d.Ellipse(40, 62, 52, 86, dark); // room for the heart
    d.Line(50, 4, 50, 36, 6, pipe);
    d.Line(50, 36, 36, 48, 4, pipe);
    d.Line(50, 36, 64, 48, 4, pipe);
    // Side -1 and 1 mirror the same bronchial branches about the middle line.
    for (int side : {-1, 1}) {
        d.Line(50 + side * 14, 48, 50 + side * 24, 62, 2, deep);
        d.Line(50 + side * 14, 48, 50 + side * 20, 78, 2, deep);
        d.Line(50 + side * 24, 62, 50 + side * 32, 70, 1, deep);
    }
}

void DrawBrain(const Painter& d) {
    const uint8_t pink = C(255, 204, 204), fold = C(204, 102, 153), deep = C(204, 153, 153);
    // The brainstem and cerebellum come first, so the cerebrum's ellipse overlaps their tops.
    d.Line(56, 66, 50, 96, 8, deep);
    d.Ellipse(54, 58, 82, 80, deep);
    d.Ellipse(8, 14, 92, 72, pink);
    d.Line(20, 30, 40, 24, 1, fold);
    d.Line(40, 24, 46, 40, 1, fold);
    d.Line(50, 20, 62, 34, 1, fold);
    d.Line(62, 34, 80, 30, 1, fold);
    d.Line(16, 48, 34, 44, 1, fold);
    d.Line(34, 44, 44, 58, 1, fold);
    d.Line(52, 48, 70, 52, 1, fold);
    d.Line(70, 52, 84, 46, 1, fold);
    d.Line(30, 60, 56, 62, 2, fold);
    for (int i = 0; i < 3; ++i)
        d.Line(60, 64 + i * 5, 78, 64 + i * 5, 1, fold);
}

void DrawTopic(int topic, const Painter& d) {
    // Any number past 2, including one out of range, draws the brain.
    switch (topic) {
    case 0: DrawSkeleton(d); break;
    case 1: DrawHeart(d); break;
    case 2: DrawLungs(d); break;
    default: DrawBrain(d); break;
    }
}

const uint8_t kNight = C(0, 0, 51);

Picture TopicPicture(int topic, int width, int height) {
    // A 4-pixel margin on each side holds the drawing, and the 2-pixel frame painted last lies
    // over that margin.
    Picture p(width, height, kNight);
    DrawTopic(topic, Painter{p, 4, 4, width - 8, height - 8});
    p.Frame(0, 0, width, height, 2, C(153, 153, 204));
    return p;
}

// A button face: a label on a grey face with a raised edge; pressed, the
// face darkens, the edge sinks and the label moves down and right. A
// disabled face shows its label faint.
Picture Face(int width, int height, std::string_view label, bool pressed, bool disabled = false) {
    // Pressing changes only the face's grey, and disabling changes only the ink; the layout comes
    // from ButtonFace.
    return ButtonFace(width, height, label, pressed ? C(153, 153, 153) : C(204, 204, 204), pressed,
                      disabled ? C(153, 153, 153) : kNight);
}

// The picture on a topic's button faces, drawn once for both of them.
Picture TopicIcon(int topic) { return TopicPicture(topic, 110, 120); }
// A topic's button face: the icon and the label on a face like Face's.
Picture TopicFace(int topic, const Picture& icon, bool pressed) {
    const uint8_t face = pressed ? C(153, 153, 153) : C(204, 204, 204);
    // 280 by 150, the size of TopicButton. The 110 by 120 icon sits at (12, 15), and the label is
    // centred in the 145-pixel column from x 130. Both are moved 2 pixels when pressed.
    Picture p(280, 150, face);
    const int shift = pressed ? 2 : 0;
    p.Paste(icon, 12 + shift, 15 + shift);
    const std::string_view label = Topics()[static_cast<size_t>(topic)].label;
    p.Text(130 + (145 - Picture::TextWidth(label, 3)) / 2 + shift, 65 + shift, label, 3, kNight);
    p.Bevel(pressed, C(255, 255, 255), C(51, 51, 51));
    return p;
}

// The four topics side by side.
Picture Cover() {
    // Four drawings 136 wide, 148 apart from x 10; the last spans 454 to 590, inside the 600-pixel
    // width.
    Picture p(600, 230, kNight);
    for (int i = 0; i < DemoPages::TopicCount; ++i)
        DrawTopic(i, Painter{p, 10 + i * 148, 10, 136, 210});
    p.Frame(0, 0, 600, 230, 2, C(153, 153, 204));
    return p;
}

Picture Strip(int width, int height, std::string_view text, int scale, uint8_t back, uint8_t ink) {
    Picture p(width, height, back);
    // Centres text 7 * scale rows high: the 64-high banner at scale 6 starts at row (64 - 42) / 2
    // = 11.
    p.CentredText((height - 7 * scale) / 2, text, scale, ink);
    return p;
}

Picture Facts(const std::vector<std::string_view>& lines) {
    // Sized for the 185 by 150 area of the details page. Lines are 22 rows apart from row 4, so
    // the skeleton's five lines begin at rows 4 to 92.
    Picture p(185, 150, C(255, 255, 204));
    for (size_t i = 0; i < lines.size(); ++i)
        p.Text(0, 4 + static_cast<int>(i) * 22, lines[i], 2, kNight);
    return p;
}

// The simple buttons of the pages, by picture name and label.
const struct {
    // Each name must match the picture name of a Pressable on the topic pages; DemoPictures draws
    // a 230 by 56 face for each entry.
    const char* name;
    const char* label;
} kFaces[] = {{"details", "DETAILS"}, {"previous", "PREVIOUS"}, {"next", "NEXT"},
              {"contents", "CONTENTS"}, {"back", "BACK"}};

// ---- pages ----------------------------------------------------------------

PanelDefinition Panel(int16_t type, int16_t id, Color color, int16_t width, int16_t height, int16_t y = 0) {
    // Fills in only the fields given; a panel's x is left to its default unless the caller sets
    // it, as the credits' note panel does.
    PanelDefinition panel;
    panel.panelType = type;
    panel.panelId = id;
    panel.color = color;
    panel.width = width;
    panel.height = height;
    panel.y = y;
    return panel;
}

} // namespace

// Exposes the topic drawings to other parts of the demo, at any box inside a picture.
void DrawTopicDrawing(int topic, Picture& picture, int left, int top, int width, int height) {
    DrawTopic(topic, Painter{picture, left, top, width, height});
}

Picture DemoStrip(int width, int height, std::string_view text, int scale, Rgb back, Rgb ink) {
    // Turns the colours into palette indices for Strip.
    return Strip(width, height, text, scale, C(back.red, back.green, back.blue), C(ink.red, ink.green, ink.blue));
}

TitleWriter OnePageTitle() {
    // A title of one template (id 1) with one full panel, whose only page, record 1, is also its
    // start page.
    TitleWriter title;
    TemplateSetHeader& header = title.Header();
    header.firstTitle = title.AddString("Orvik demo");
    header.pageWidth = 640;
    header.pageHeight = 480;
    header.color = {192, 192, 192};

    TemplateDefinition& page = title.AddTemplate();
    page.pageType = kBasePageType;
    page.templateId = 1;
    page.panels.push_back(Panel(kNormPanelType, 1, {0, 64, 128}, kPanelWidth, kPanelHeight));

    title.AddStartPage(1);
    PageRecord start;
    start.templateId = 1;
    start.name = title.AddString("Start");
    title.SetRecord(1, PageRecordBytes(start));
    return title;
}

namespace DemoLayout {
// At takes left, top, width and height, and its result is used as left, top, right and bottom.
// These sizes match the faces DemoPictures draws, such as 141 by 56 for Enter.
DemoRect EnterButton() { return At(173, 340, 141, 56); }
DemoRect ScriptsButton() { return At(479, 340, 141, 56); }
DemoRect TopicButton(int i) {
    // A two-by-two grid: topic 3 lies at (330, 258), one step of 300 across and 164 down from
    // topic 0.
    return At(static_cast<int16_t>(30 + (i % 2) * 300), static_cast<int16_t>(94 + (i / 2) * 164), 280, 150);
}
DemoRect DetailsButton() { return At(390, 64, 230, 56); }
DemoRect PreviousButton() { return At(390, 132, 230, 56); }
DemoRect NextButton() { return At(390, 200, 230, 56); }
DemoRect ContentsButton() { return At(390, 268, 230, 56); }
DemoRect BackButton() { return At(390, 336, 230, 56); }
DemoRect NavigationBackButton() { return At(20, 6, 120, 28); }
DemoRect NavigationCoverButton() { return At(160, 6, 120, 28); }
// Lies in the pop-up's bottom-right corner, 10 pixels from its right edge and 8 from its bottom.
DemoRect CloseButton() { return At(PopupWidth - 130, PopupHeight - 44, 120, 36); }
DemoRect CreditsButton() { return At(480, 6, 140, 28); }
DemoRect CreditsNoteArea() { return At(20, 110, 320, 70); }
} // namespace DemoLayout

TitleWriter DemoTitle() {
    using namespace DemoLayout;
    TitleWriter title;
    TemplateSetHeader& header = title.Header();
    header.firstTitle = title.AddString("Orvik anatomy");
    header.pageWidth = 640;
    header.pageHeight = 480;
    header.color = {192, 192, 192};

    // The contents page's template is the navigation's home; the topic
    // pages have one of their own, the same but for its id, so that each
    // topic shown goes into the page history.
    for (int16_t id : {kContentsTemplate, kTopicTemplate}) {
        TemplateDefinition& page = title.AddTemplate();
        page.pageType = kBasePageType;
        page.templateId = id;
        // The page's own panel covers the rows above NavigationTop; the navigation panel fills the
        // rest from there down.
        page.panels.push_back(Panel(kNormPanelType, 1, {0, 51, 102}, kPanelWidth, NavigationTop));
        // The navigation panel keeps the page history; its back button steps back.
        PanelDefinition navigation = Panel(kNavigationPanelType, kNavigationPanel, {51, 51, 51}, kPanelWidth,
                                           static_cast<int16_t>(kPanelHeight - NavigationTop), NavigationTop);
        navigation.recordIndex = kNavigationRecord;
        page.panels.push_back(navigation);
        if (id == kContentsTemplate)
            page.ambientSound = title.AddString(DemoSounds::Ambient);
        // A topic prints its own panel, without the navigation bar.
        if (id == kTopicTemplate)
            page.printedPanels.push_back(1);
    }
    AddDemoSoundOptions(title);
    // The navigation panel's record is written last, with its Cover button.
    PanelStream navigation;
    {
        // Filled now and stored only at the end, once its Cover button has been added after every
        // other part's strings.
        PanelStream& stream = navigation;
        stream.panelId = kNavigationPanel;
        ButtonPictures back;
        back.normal = title.AddString("nav-back");
        back.pressed = title.AddString("nav-back-p");
        back.disabled = title.AddString("nav-back-off");
        stream.objects.push_back(ButtonObject(
            Common(kNavigationBack, NavigationBackButton(),
                   {PlayWaveAction(title.AddString(DemoSounds::Click), 1, 1, 0), BackPageAction()}),
            back));
        // The movies entry shares the navigation panel with Back.
        stream.objects.push_back(DemoMoviesEntry(title));
    }
    // The cover stands before the page history: its template has a bar of
    // its own, which holds the Credits button, where the others have the
    // navigation panel.
    TemplateDefinition& coverTemplate = title.AddTemplate();
    coverTemplate.pageType = kBasePageType;
    coverTemplate.templateId = kCoverTemplate;
    coverTemplate.panels.push_back(Panel(kNormPanelType, 1, {0, 51, 102}, kPanelWidth, NavigationTop));
    coverTemplate.ambientSound = title.AddString(DemoSounds::Ambient);
    // Stands in the navigation panel's place on the cover, with the same size and position.
    PanelDefinition bar = Panel(kNormPanelType, kCoverBar, {51, 51, 51}, kPanelWidth,
                                static_cast<int16_t>(kPanelHeight - NavigationTop), NavigationTop);
    bar.recordIndex = kCoverBarRecord;
    coverTemplate.panels.push_back(bar);
    {
        PanelStream stream;
        stream.panelId = kCoverBar;
        stream.objects.push_back(
            Pressable(title, 13, CreditsButton(), "credits", {OpenPageAction(DemoPages::Credits, kZoom)}));
        stream.objects.push_back(DemoIndexButton(title));
        AddDemoLinkButtons(title, stream.objects);
        ByteWriter out;
        out.S16(0); // a word the title skips
        out.Bytes(PanelStreamBytes(stream));
        title.SetRecord(kCoverBarRecord, out.Take());
    }
    // These ids are the navigation panel's Back button and the panel itself.
    title.UserState().navigationIds[0] = kNavigationBack;
    title.UserState().navigationIds[1] = kNavigationPanel;

    // The pop-up pages of details: centred, with a caption and its close box.
    TemplateDefinition& popup = title.AddTemplate();
    popup.pageType = kPopupPageType;
    popup.templateId = kPopupTemplate;
    popup.centred = 1;
    popup.pageWidth = PopupWidth;
    popup.pageHeight = PopupHeight;
    popup.captionHeight = PopupCaption;
    popup.panels.push_back(Panel(kNormPanelType, 1, {255, 255, 204}, PopupWidth, PopupHeight));

    // The cover is the start page. Its template has no navigation panel, which keeps it out of the
    // page history.
    title.AddStartPage(DemoPages::Cover);
    script::Assembler scripts;
    // One assembler supplies both the header's script data and the Scripts page, so the page is
    // built from the same assembled scripts.
    header.scriptData = DemoTitleScripts(scripts);
    title.SetRecord(DemoPages::Scripts, DemoScriptsPage(title, scripts, kTopicTemplate));

    // The cover: the contents page is entered from it, which puts the
    // contents first into the page history.
    std::vector<PanelObject> cover;
    cover.push_back(Shown(title, 10, At(20, 14, 600, 64), "banner"));
    cover.push_back(Shown(title, 11, At(20, 90, 600, 230), "cover"));
    // Enter plays its chord and waits for it before the contents page.
    cover.push_back(Pressable(title, 12, EnterButton(), "enter",
                              {PlayWaveAction(title.AddString(DemoSounds::Enter)),
                               ChangePageAction(DemoPages::Contents, kZoom)}));
    cover.push_back(Pressable(title, 15, MenuDemo::MenusButton(), "menus", {ChangePageAction(DemoPages::Menus, kZoom)}));
    cover.push_back(DemoQuizEntry(title));
    cover.push_back(Pressable(title, 14, ScriptsButton(), "scripts", {ChangePageAction(DemoPages::Scripts, kZoom)}));
    title.SetRecord(DemoPages::Cover, PageBytes(title, kBasePageType, kCoverTemplate, cover));

    // The credits: a pop-up page whose panel, as it opens, opens the note
    // over it, centred in the credits' note panel; the note closes with them.
    TemplateDefinition& credits = title.AddTemplate(popup);
    credits.templateId = kCreditsTemplate;
    const DemoRect area = CreditsNoteArea();
    // From CreditsNoteArea: 320 wide, 70 high, at y 110 and x 20.
    PanelDefinition notePanel = Panel(kNormPanelType, CreditsNotePanel, {255, 255, 255},
                                      static_cast<int16_t>(area[2] - area[0]), static_cast<int16_t>(area[3] - area[1]),
                                      area[1]);
    notePanel.x = area[0];
    credits.panels.push_back(notePanel);
    TemplateDefinition& note = title.AddTemplate();
    note.pageType = kPopupPageType;
    note.templateId = kNoteTemplate;
    note.host = std::make_pair(kCreditsTemplate, CreditsNotePanel);
    note.placementFlags = 0x101; // centred in the host panel of the window that shows the credits
    note.centred = 1;
    note.pageWidth = NoteWidth;
    note.pageHeight = NoteHeight;
    note.captionHeight = NoteCaption;
    note.panels.push_back(Panel(kNormPanelType, 1, {255, 204, 153}, NoteWidth, NoteHeight));
    std::vector<PanelObject> creditsObjects;
    creditsObjects.push_back(Shown(title, 40, At(10, 8, 340, 30), "c-credits"));
    creditsObjects.push_back(Shown(title, 41, At(10, 46, 340, 24), "credits-1"));
    creditsObjects.push_back(Shown(title, 42, At(10, 74, 340, 24), "credits-2"));
    creditsObjects.push_back(Pressable(title, 43, CloseButton(), "close", {ClosePageAction(DemoPages::Credits)}));
    // The kOnOpen entry opens the note page as the credits open.
    title.SetRecord(DemoPages::Credits, PageBytes(title, kPopupPageType, kCreditsTemplate, creditsObjects,
                                                  {{kOnOpen, {OpenPageAction(DemoPages::CreditsNote)}}}));
    title.SetRecord(DemoPages::CreditsNote, PageBytes(title, kPopupPageType, kNoteTemplate,
                                                      {Shown(title, 50, At(0, 0, NoteWidth, NoteHeight), "note")}));

    std::vector<PanelObject> contents;
    contents.push_back(Shown(title, 10, At(20, 14, 600, 64), "banner"));
    for (int i = 0; i < DemoPages::TopicCount; ++i) {
        const Topic& topic = Topics()[static_cast<size_t>(i)];
        // Topic i's button gets id 11 + i and the faces "t-" plus its name, and it changes page
        // with that topic's own transition.
        contents.push_back(Pressable(title, static_cast<int16_t>(11 + i), TopicButton(i),
                                     std::string("t-") + topic.name,
                                     {ChangePageAction(DemoPages::Topic(i), topic.transition)}));
    }
    title.SetRecord(DemoPages::Contents, PageBytes(title, kBasePageType, kContentsTemplate, contents));

    const int count = DemoPages::TopicCount;
    for (int i = 0; i < count; ++i) {
        const Topic& topic = Topics()[static_cast<size_t>(i)];
        const std::string name = topic.name;
        std::vector<PanelObject> objects;
        objects.push_back(Shown(title, 20, At(20, 10, 600, 44), "h-" + name));
        objects.push_back(Shown(title, 21, At(20, 62, 340, 346), "p-" + name));
        objects.push_back(
            Pressable(title, 22, DetailsButton(), "details", {OpenPageAction(DemoPages::Details(i), kZoom)}));
        objects.push_back(Pressable(title, 23, PreviousButton(), "previous",
                                    {ChangePageAction(DemoPages::Topic((i + count - 1) % count), kWipeRight)}));
        objects.push_back(Pressable(title, 24, NextButton(), "next",
                                    {ChangePageAction(DemoPages::Topic((i + 1) % count), kWipeLeft)}));
        objects.push_back(
            Pressable(title, 25, ContentsButton(), "contents", {ChangePageAction(DemoPages::Contents, kZoom)}));
        objects.push_back(Pressable(title, 26, BackButton(), "back", {BackPageAction()}));
        title.SetRecord(DemoPages::Topic(i), PageBytes(title, kBasePageType, kTopicTemplate, objects));

        std::vector<PanelObject> details;
        details.push_back(Shown(title, 30, At(10, 8, 340, 30), "c-" + name));
        details.push_back(Shown(title, 31, At(10, 46, 150, 150), "d-" + name));
        details.push_back(Shown(title, 32, At(168, 46, 185, 150), "x-" + name));
        details.push_back(Pressable(title, 33, CloseButton(), "close", {ClosePageAction(DemoPages::Details(i))}));
        // The loop runs for every topic, but only the details page of DemoAnimations::Topic gets
        // the animation buttons.
        for (const DemoAnimationButton& b : DemoAnimationButtons())
            if (i == DemoAnimations::Topic)
                details.push_back(Pressable(title, b.id, b.rect, b.picture,
                                            {PlayPicsAction(title.AddString(b.animation), b.x, b.y, b.overlay)}));
        title.SetRecord(DemoPages::Details(i), PageBytes(title, kPopupPageType, kPopupTemplate, details));
    }
    // Kept so that the Menus page can be written again below with its BODY MAP button.
    std::vector<PanelObject> menus = AddDemoMenus(title, kTopicTemplate);
    AddDemoQuiz(title);
    AddDemoIndex(title);
    AddDemoLinks(title, kTopicTemplate, kPopupTemplate);
    AddDemoMovies(title, kTopicTemplate, kPopupTemplate);
    // The Sprites last, so that the strings of the pages before keep their
    // places in the pool; the cover's record is written again with its
    // Sprites button.
    AddDemoSprites(title, kTopicTemplate);
    cover.push_back(DemoSpritesEntry(title));
    AddDemoControls(title, kTopicTemplate, kPopupTemplate);
    // Replaces the record stored earlier; without this the cover would lack the Sprites button.
    title.SetRecord(DemoPages::Cover, PageBytes(title, kBasePageType, kCoverTemplate, cover));
    // The body map after them; the Menus page's record is written again
    // with its BODY MAP button.
    AddDemoOverview(title);
    menus.push_back(DemoOverviewEntry(title));
    title.SetRecord(DemoPages::Menus, PageBytes(title, kBasePageType, kTopicTemplate, menus));
    AddDemoVR(title, kTopicTemplate);
    // The cover stands before the page history, so that Back never reaches
    // it: every page of the navigation has a button that goes there by name.
    // Its strings come last in the pool, after those of the pages before.
    navigation.objects.push_back(Pressable(title, kNavigationCover, NavigationCoverButton(), "nav-cover",
                                           {ChangePageAction(DemoPages::Cover, kZoom)}));
    {
        NavigationPanelRecord record;
        // Back's history is rooted at the contents template, not the cover's.
        record.homeTemplateId = kContentsTemplate;
        ByteWriter out;
        out.S16(0); // a word the title skips
        out.Bytes(NavigationPanelBytes(navigation, record));
        title.SetRecord(kNavigationRecord, out.Take());
    }
    return title;
}

std::map<std::string, std::string> DemoPictures() {
    std::map<std::string, std::string> files;
    // Every picture's key ends in ".dib"; a later add under the same name replaces the earlier
    // bitmap.
    const auto add = [&](const std::string& name, const Picture& picture) { files[name + ".dib"] = picture.Bmp(); };
    // Stores the plain face under the name and the pressed one under name + "-p", the pair a
    // Pressable refers to.
    const auto addFace = [&](const std::string& name, const auto& draw) {
        add(name, draw(false));
        add(name + "-p", draw(true));
    };
    add("banner", Strip(600, 64, "HUMAN ANATOMY", 6, C(255, 255, 255), C(153, 0, 0)));
    add("cover", Cover());
    addFace("enter", [](bool pressed) { return Face(141, 56, "ENTER", pressed); });
    addFace("scripts", [](bool pressed) { return Face(141, 56, "SCRIPTS", pressed); });
    addFace("nav-back", [](bool pressed) { return Face(120, 28, "BACK", pressed); });
    add("nav-back-off", Face(120, 28, "BACK", false, true));
    addFace("nav-cover", [](bool pressed) { return Face(120, 28, "COVER", pressed); });
    for (const auto& f : kFaces)
        addFace(f.name, [&](bool pressed) { return Face(230, 56, f.label, pressed); });
    addFace("close", [](bool pressed) { return Face(120, 36, "CLOSE", pressed); });
    for (const DemoAnimationButton& b : DemoAnimationButtons())
        addFace(b.picture, [&](bool pressed) { return Face(b.rect[2] - b.rect[0], b.rect[3] - b.rect[1], b.label, pressed); });
    addFace("credits", [](bool pressed) { return Face(140, 28, "CREDITS", pressed); });
    add("c-credits", Strip(340, 30, "CREDITS", 3, C(0, 51, 102), C(255, 255, 255)));
    add("credits-1", Strip(340, 24, "PICTURES AND PAGES", 2, C(255, 255, 204), kNight));
    add("credits-2", Strip(340, 24, "ARE DRAWN BY CODE.", 2, C(255, 255, 204), kNight));
    add("note", Strip(DemoLayout::NoteWidth, DemoLayout::NoteHeight, "THANK YOU!", 3, C(255, 204, 153), C(153, 0, 0)));
    for (int i = 0; i < DemoPages::TopicCount; ++i) {
        const Topic& topic = Topics()[static_cast<size_t>(i)];
        const std::string name = topic.name;
        // Drawn once per topic, then pasted into both the plain and the pressed face.
        const Picture icon = TopicIcon(i);
        addFace("t-" + name, [&](bool pressed) { return TopicFace(i, icon, pressed); });
        add("h-" + name, Strip(600, 44, topic.heading, 4, C(102, 0, 0), C(255, 255, 255)));
        add("p-" + name, TopicPicture(i, 340, 346));
        add("c-" + name, Strip(340, 30, topic.caption, 3, C(0, 51, 102), C(255, 255, 255)));
        add("d-" + name, TopicPicture(i, 150, 150));
        add("x-" + name, Facts(topic.facts));
    }
    AddDemoMenuPictures(files);
    // merge keeps any name already in files; a quiz picture of the same name is left out.
    files.merge(DemoQuizPictures());
    AddDemoScriptPictures(files);
    AddDemoSpritePictures(files);
    AddDemoIndexPictures(files);
    AddDemoLinkFiles(files);
    AddDemoMoviePictures(files);
    AddDemoOverviewPictures(files);
    AddDemoVRFiles(files);
    return files;
}

bool WriteDemoTitle(const std::string& folder, const std::string& dataFolder) {
    // Each step returns false on the first failure, and files written before it stay on disk.
    if (!DemoTitle().WriteFile(folder + "/vesk2.png"))
        return false;
    if (!WriteDemoOffsets(folder))
        return false;
    for (const auto& [name, bytes] : DemoPictures()) {
        std::error_code error;
        // A failure to create the folder is ignored here; the write below then fails and returns
        // false.
        std::filesystem::create_directories(std::filesystem::path(dataFolder + "/" + name).parent_path(), error);
        if (!WriteBytes(dataFolder + "/" + name, bytes))
            return false;
    }
    for (const auto& [name, bytes] : DemoSoundFiles()) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(dataFolder + "/" + name).parent_path(), error);
        if (!WriteBytes(dataFolder + "/" + name, bytes))
            return false;
    }
    // No folders are made for animations or movies, so their names must lie in folders that
    // already exist.
    for (const auto& [name, bytes] : DemoAnimationFiles())
        if (!WriteBytes(dataFolder + "/" + name, bytes))
            return false;
    const std::map<std::string, std::string> movies = DemoMovieFiles();
    // An empty set of movie files counts as a failure.
    if (movies.empty())
        return false;
    for (const auto& [name, bytes] : movies)
        if (!WriteBytes(dataFolder + "/" + name, bytes))
            return false;
    return true;
}

} // namespace titlekit
