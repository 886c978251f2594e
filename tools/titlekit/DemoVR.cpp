/*
 * Builds the demo's VR page: an eyeball modelled as a sphere, seen once for each cell of a Rows by
 * Columns grid of tilt and pan, drawn into pictures, encoded as a movie, and sampled a second time
 * at tile size into an index map. Surface turns a view pixel into a direction on the eye,
 * EyePartAt tests that direction against each part's cone, and EyeView and EyeIndexMap both go
 * through it, so the hotspots in the map line up with what the movie shows. AddDemoVR writes
 * records that refer by name to pictures and files made by AddDemoVRFiles, so the two must agree
 * on every name, such as LabelName's and the arrows' "-p" and "-off" pictures.
 */
#include "tools/titlekit/DemoVR.h"

#include "platform/movie/MovieWriter.h"
#include "tools/titlekit/BitmapRecords.h"
#include "tools/titlekit/ButtonRecords.h"
#include "tools/titlekit/DemoMovies.h"
#include "tools/titlekit/DemoParts.h"
#include "tools/titlekit/MenuRecords.h"
#include "tools/titlekit/QuizRecords.h"
#include "tools/titlekit/VRRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace titlekit {
namespace {

constexpr int16_t kZoom = 1;
constexpr int16_t kBasePageType = 2;
constexpr int16_t kVRPanelType = 9;
constexpr uint16_t kOwnCapture = 0x2;
constexpr int16_t kOnRollover = 28, kOnRolloff = 29;
// SendScopeMessage's modes: the message id, or the second value alone.
constexpr int16_t kSendMessage = 6, kSendValue = 1;

// Shorthand for the title palette's index of a colour, used for every colour drawn below.
uint8_t C(uint8_t r, uint8_t g, uint8_t b) { return PaletteIndex(r, g, b); }

constexpr double kPi = 3.14159265358979323846;

// The eye's centre and radius in a view.
constexpr int kCentreX = DemoVR::Width / 2, kCentreY = DemoVR::Height / 2, kRadius = 62;

// A direction in the eye's own axes; Surface always yields one of length 1, so Dot of two of them
// is the cosine of the angle between them.
struct Direction {
    double x, y, z;
};
// The parts' directions on the eye (x right, y down, z towards a viewer
// of the front view) and the cosine of their angular radius; the pupil lies
// inside the iris.
struct PartShape {
    Direction axis;
    double within;
};
// Indexed by DemoVR::Part, so the entries must stay in the enum's order. EyePartAt returns the
// first cone that matches.
const PartShape kParts[DemoVR::PartCount] = {
    {{0, 0, 1}, 0.87},  // iris: 30 degrees
    {{0, 0, -1}, 0.96}, // optic nerve: 16 degrees
    {{1, 0, 0}, 0.93},  // lateral rectus: 22 degrees
    {{0, -1, 0}, 0.93}, // superior rectus
};
// Inside the iris, a point whose dot with the iris axis exceeds this is drawn black. Because it is
// larger than the iris's 0.87, the pupil is a smaller cap on the same axis.
constexpr double kPupil = 0.975;

// The point of the eye's surface that a view shows at a pixel, in the eye's
// own directions; false off the eye. Its nearness to the viewer too.
bool Surface(int row, int column, int x, int y, Direction& eye, double& facing) {
    // Pixel centres (x + 0.5), measured from the eye's centre in units of its radius, so a point
    // lies on the eye's disc only when sx squared plus sy squared is below 1.
    const double sx = (x + 0.5 - kCentreX) / kRadius;
    const double sy = (y + 0.5 - kCentreY) / kRadius;
    const double rest = 1.0 - sx * sx - sy * sy;
    // Off the disc, or exactly on its rim, no surface point is shown.
    if (rest <= 0)
        return false;
    // The view is orthographic: sz is the surface point's reach towards the viewer, 1 at the
    // centre of the disc and near 0 at its rim.
    const double sz = std::sqrt(rest);
    facing = sz;
    // Seen from higher up, the top of the eye turns towards the viewer;
    // turned by the pan, its side does.
    const double tilt = row * DemoVR::TiltStep * kPi / 180;
    const double pan = column * DemoVR::PanStep * kPi / 180;
    // Rotates about the x axis by the tilt first, then about the y axis by the pan. At row 0,
    // column 0 the eye is seen unturned, so the centre pixel gives (0, 0, 1), the iris. At column
    // 6 (a pan of 180 degrees) eye.z is minus z1, so the centre shows the optic nerve.
    const double y1 = sy * std::cos(tilt) - sz * std::sin(tilt);
    const double z1 = sy * std::sin(tilt) + sz * std::cos(tilt);
    eye.x = sx * std::cos(pan) + z1 * std::sin(pan);
    eye.y = y1;
    eye.z = -sx * std::sin(pan) + z1 * std::cos(pan);
    return true;
}

double Dot(const Direction& a, const Direction& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Flattens the title palette into RGB triples for the movie. The pictures are encoded in the order
// given, and on failure the error goes to stderr and the result is an empty string.
std::string Encode(const std::vector<std::vector<uint8_t>>& pictures) {
    platform::movie::MovieSpec spec;
    spec.width = DemoVR::Width;
    spec.height = DemoVR::Height;
    spec.framesPerSecond = 10;
    spec.video = platform::movie::MovieSpec::Video::Graphics;
    spec.keyInterval = 1; // any cell is shown at once
    for (const Rgb& c : TitlePalette())
        spec.palette.insert(spec.palette.end(), {c.red, c.green, c.blue});
    std::string error;
    const std::vector<uint8_t> bytes = platform::movie::WriteMovie(spec, pictures, {}, error);
    if (bytes.empty())
        std::fprintf(stderr, "titlekit: the VR movie cannot be encoded: %s\n", error.c_str());
    return std::string(bytes.begin(), bytes.end());
}

// Disabled wins over pressed; a disabled face also gets light grey text instead of dark.
Picture Face(int width, int height, std::string_view label, bool pressed, bool disabled = false) {
    const uint8_t face = disabled ? C(153, 153, 153) : pressed ? C(102, 153, 204) : C(153, 204, 255);
    return ButtonFace(width, height, label, face, pressed, disabled ? C(204, 204, 204) : C(0, 0, 51));
}

// Joins one arrow button's object id, the base name of its pictures, its caption and the scene
// message it sends.
struct Arrow {
    int16_t id;
    const char* picture;
    const char* label;
    int16_t message;
};
// AddDemoVR copies these ids into the scene's buttons in this order: north, east, south, west.
const Arrow kArrows[] = {
    {DemoVR::NorthButton, "vr-up", "UP", DemoVR::NorthMessage},
    {DemoVR::EastButton, "vr-right", "RIGHT", DemoVR::EastMessage},
    {DemoVR::SouthButton, "vr-down", "DOWN", DemoVR::SouthMessage},
    {DemoVR::WestButton, "vr-left", "LEFT", DemoVR::WestMessage},
};

// Entry 0 is the prompt and entry part + 1 names that part. The same strings name the scene's
// hotspots and are drawn on the label pictures.
const char* const kLabels[DemoVR::PartCount + 1] = {"POINT AT THE EYE", "IRIS", "OPTIC NERVE", "LATERAL RECTUS",
                                                    "SUPERIOR RECTUS"};

// Shared by AddDemoVR and AddDemoVRFiles, so the label object and its pictures agree on names.
std::string LabelName(int i) { return "vr-label-" + std::to_string(i); }

Action Send(int16_t target, int16_t message) { return SendScopeMessageAction(target, message, kSendMessage); }

} // namespace

namespace DemoVRLayout {
DemoRect VRButton() { return At(270, 340, 80, 48); }
DemoRect SceneRect() { return At(96, 104, DemoVR::Width, DemoVR::Height); }
// Any id other than north, south or west, EastButton included, gets the east position.
DemoRect ArrowButton(int16_t id) {
    switch (id) {
    case DemoVR::NorthButton: return At(152, 62, 80, 32);
    case DemoVR::SouthButton: return At(152, 258, 80, 32);
    case DemoVR::WestButton: return At(0, 160, 94, 32);
    default: return At(292, 160, 94, 32);
    }
}
DemoRect StopButton() { return At(152, 300, 80, 32); }
DemoRect MoviesButton() { return At(390, 340, 230, 48); }
DemoRect LabelRect() { return At(390, 104, 230, 48); }
// Bands kBand pixels deep just inside the scene (s is left, top, right, bottom). West and east
// span the full height, and north and south fit between them, so the corners belong to west and
// east.
DemoRect Edge(int i) {
    const DemoRect s = SceneRect();
    constexpr int16_t kBand = 24;
    switch (i) {
    case 0: return {s[0], s[1], static_cast<int16_t>(s[0] + kBand), s[3]};                     // west
    case 1: return {static_cast<int16_t>(s[2] - kBand), s[1], s[2], s[3]};                     // east
    case 2: return {static_cast<int16_t>(s[0] + kBand), s[1], static_cast<int16_t>(s[2] - kBand),
                    static_cast<int16_t>(s[1] + kBand)};                                       // north
    default: return {static_cast<int16_t>(s[0] + kBand), static_cast<int16_t>(s[3] - kBand),
                     static_cast<int16_t>(s[2] - kBand), s[3]};                                // south
    }
}
} // namespace DemoVRLayout

// Returns the first part whose cone holds the surface direction, or NoPart off the eye and on its
// white. At row 0, column 3 the pan is 90 degrees, so the centre pixel gives eye.x = 1, the
// lateral rectus.
uint8_t EyePartAt(int row, int column, int x, int y) {
    Direction eye{};
    double facing = 0;
    if (!Surface(row, column, x, y, eye, facing))
        return DemoVR::NoPart;
    for (uint8_t part = 0; part < DemoVR::PartCount; ++part)
        if (Dot(eye, kParts[part].axis) > kParts[part].within)
            return part;
    return DemoVR::NoPart;
}

// Dark background off the disc. On the eye, the pupil comes first, then the part colours, then the
// white, shaded by facing in four bands: facing 0.6 gives band 2, and facing 1.0 gives 4, clamped
// to 3.
Picture EyeView(int row, int column) {
    Picture p(DemoVR::Width, DemoVR::Height, C(0, 0, 51));
    // The white of the eye, lit from the viewer in four bands.
    const uint8_t white[4] = {C(153, 153, 153), C(204, 204, 204), C(255, 255, 204), C(255, 255, 255)};
    const uint8_t colours[DemoVR::PartCount] = {C(0, 102, 204), C(255, 204, 0), C(204, 0, 0), C(153, 0, 51)};
    for (int y = 0; y < DemoVR::Height; ++y) {
        for (int x = 0; x < DemoVR::Width; ++x) {
            Direction eye{};
            double facing = 0;
            if (!Surface(row, column, x, y, eye, facing))
                continue;
            const uint8_t part = EyePartAt(row, column, x, y);
            if (part == DemoVR::Iris && Dot(eye, kParts[DemoVR::Iris].axis) > kPupil)
                p.Set(x, y, C(0, 0, 0));
            else if (part != DemoVR::NoPart)
                p.Set(x, y, colours[part]);
            else
                p.Set(x, y, white[std::min(3, static_cast<int>(facing * 4))]);
        }
    }
    return p;
}

// Each cell's tile samples its view once per 4 by 4 block of pixels (192 / 48), at the block's
// centre (tx * 4 + 2). The same factor is used for y, which relies on Height / TileHeight also
// being 4 (144 / 36). Pixels hold part numbers, not colours.
Picture EyeIndexMap() {
    using namespace DemoVR;
    Picture map(Columns * TileWidth, Rows * TileHeight, NoPart);
    const int reduce = Width / TileWidth;
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column)
            for (int ty = 0; ty < TileHeight; ++ty)
                for (int tx = 0; tx < TileWidth; ++tx)
                    map.Set(column * TileWidth + tx, row * TileHeight + ty,
                            EyePartAt(row, column, tx * reduce + reduce / 2, ty * reduce + reduce / 2));
    return map;
}

std::string EyeMovieFile() {
    std::vector<std::vector<uint8_t>> pictures;
    // Row outer, column inner, so picture index row * Columns + column matches the tile order in
    // the index map.
    for (int row = 0; row < DemoVR::Rows; ++row) {
        for (int column = 0; column < DemoVR::Columns; ++column) {
            const Picture view = EyeView(row, column);
            std::vector<uint8_t> rgb;
            rgb.reserve(view.Pixels().size() * 3);
            // Expands each palette index to its RGB triple for the encoder.
            for (uint8_t index : view.Pixels()) {
                const Rgb& c = TitlePalette()[index];
                rgb.insert(rgb.end(), {c.red, c.green, c.blue});
            }
            pictures.push_back(std::move(rgb));
        }
    }
    return Encode(pictures);
}

PanelObject DemoVREntry(TitleWriter& title) {
    // Changes page to the VR page at the page's zoom kind.
    return Pressable(title, 68, DemoVRLayout::VRButton(), "mv-vr", {ChangePageAction(DemoVR::VRPage, kZoom)});
}

void AddDemoVR(TitleWriter& title, int16_t baseTemplate) {
    using namespace DemoVR;
    using namespace DemoVRLayout;
    std::vector<PanelObject> objects;
    objects.push_back(Shown(title, Heading, At(20, 10, 600, 44), "h-vr"));

    VRFields scene;
    scene.movieA = title.AddString(Movie);
    scene.frameSizeA = {Width, Height};
    scene.tileSizeA = {TileWidth, TileHeight};
    scene.frameSizeB = scene.frameSizeA;
    scene.tileSizeB = scene.tileSizeA;
    scene.scaleA = 100;
    scene.scaleB = 100;
    scene.rows = Rows;
    scene.columns = Columns;
    // Three rows 30 degrees apart span 60 degrees of tilt, and twelve columns 30 degrees apart
    // span the full 360 of pan.
    scene.tiltRange = static_cast<int16_t>((Rows - 1) * TiltStep);
    scene.panRange = 360;
    scene.startFacing = "-"; // still until pointed at
    for (size_t i = 0; i < 4; ++i)
        scene.buttons[i] = kArrows[i].id;
    // Message i is FirstMessage + i, so NorthMessage (801) lands in slot 0 and StopMessage (809)
    // in slot 8.
    for (size_t i = 0; i < scene.messages.size(); ++i)
        scene.messages[i] = static_cast<int16_t>(FirstMessage + i);
    scene.indexMap = IndexMap;
    // Each part's index in the index map becomes a hotspot. Rolling over it sends part + 1 to the
    // label, which shows that part's name picture; rolling off sends 0, which brings the prompt
    // back.
    for (uint8_t part = 0; part < PartCount; ++part)
        scene.hotspots.push_back({part,
                                  kLabels[part + 1],
                                  {{kOnRollover, {SendScopeMessageAction(Label, 0, kSendValue, part + 1)}},
                                   {kOnRolloff, {SendScopeMessageAction(Label, 0, kSendValue, 0)}}}});
    DisplayObjectRecord common = Common(Scene, SceneRect());
    common.style = kOwnCapture; // a drag over it reaches the edges above it
    objects.push_back(KindObject(kVideoVRControlTypeId, common, VRBytes(scene)));

    // The edges turn the scene while the pointer rests on them.
    const int16_t edgeMessages[] = {WestMessage, EastMessage, NorthMessage, SouthMessage};
    for (int i = 0; i < 4; ++i) {
        DisplayObjectRecord edge = Common(static_cast<int16_t>(FirstEdge + i), Edge(i));
        edge.events = {{kOnRollover, {Send(Scene, edgeMessages[i])}}, {kOnRolloff, {Send(Scene, StopMessage)}}};
        objects.push_back(HotspotObject(edge));
    }
    for (const Arrow& a : kArrows) {
        ButtonPictures pictures;
        // These names must match the normal, "-p" and "-off" pictures that AddDemoVRFiles draws
        // for each arrow.
        pictures.normal = title.AddString(a.picture);
        pictures.pressed = title.AddString(std::string(a.picture) + "-p");
        pictures.disabled = title.AddString(std::string(a.picture) + "-off");
        objects.push_back(ButtonObject(Common(a.id, ArrowButton(a.id), {Send(Scene, a.message)}), pictures));
    }
    objects.push_back(Pressable(title, DemoVR::StopButton, DemoVRLayout::StopButton(), "vr-stop",
                                {Send(Scene, StopMessage)}));
    MultiBitmapFields label;
    // PartCount + 1 names: the prompt plus one per part, picked by the value sent by the hotspots.
    for (int i = 0; i <= PartCount; ++i)
        label.names.push_back(LabelName(i));
    objects.push_back(MultiBitmapObject(Label, LabelRect(), label));
    objects.push_back(Pressable(title, DemoVR::MoviesButton, DemoVRLayout::MoviesButton(), "vr-movies",
                                {ChangePageAction(DemoMovies::MoviesPage, kZoom)}));
    title.SetRecord(VRPage, PageBytes(title, kBasePageType, baseTemplate, objects, {}, kVRPanelType));
}

void AddDemoVRFiles(std::map<std::string, std::string>& files) {
    // Pictures go into files under their name plus ".dib", as BMP bytes. addFace draws the normal
    // and pressed faces at the rectangle's width and height.
    const auto add = [&](const std::string& name, const Picture& picture) { files[name + ".dib"] = picture.Bmp(); };
    const auto addFace = [&](const std::string& name, const DemoRect& r, std::string_view label) {
        add(name, Face(r[2] - r[0], r[3] - r[1], label, false));
        add(name + "-p", Face(r[2] - r[0], r[3] - r[1], label, true));
    };
    Picture heading(600, 44, C(102, 0, 0));
    // Text of scale 4 is 7 * 4 = 28 pixels tall, so (44 - 28) / 2 = 8 centres it vertically.
    heading.CentredText((44 - 7 * 4) / 2, "THE EYE IN VR", 4, C(255, 255, 255));
    add("h-vr", heading);
    addFace("mv-vr", DemoVRLayout::VRButton(), "VR");
    for (const Arrow& a : kArrows) {
        const DemoRect r = DemoVRLayout::ArrowButton(a.id);
        addFace(a.picture, r, a.label);
        // Only the arrows get a disabled face.
        add(std::string(a.picture) + "-off", Face(r[2] - r[0], r[3] - r[1], a.label, false, true));
    }
    addFace("vr-stop", DemoVRLayout::StopButton(), "STOP");
    addFace("vr-movies", DemoVRLayout::MoviesButton(), "MOVIES");
    for (int i = 0; i <= DemoVR::PartCount; ++i) {
        Picture label(230, 48, C(255, 255, 204));
        label.Frame(0, 0, 230, 48, 2, C(0, 51, 102));
        label.CentredText((48 - 7 * 2) / 2, kLabels[i], 2, C(0, 0, 51));
        add(LabelName(i), label);
    }
    // These two names already carry their extensions, so they are stored as they are, without
    // ".dib".
    files[DemoVR::IndexMap] = EyeIndexMap().Bmp();
    files[DemoVR::Movie] = EyeMovieFile();
}

} // namespace titlekit
