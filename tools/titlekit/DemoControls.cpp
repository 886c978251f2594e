/*
 * Builds the Controls page and its pop-up big video page as records of the TitleWriter, and draws
 * the pictures their objects name into a map of "NAME.dib" to BMP bytes. The layout functions give
 * the rectangles that both the page builder and the picture code use, so each picture is drawn at
 * the size of the object it fills. Every picture name given to Shown or Pressable here has to
 * appear in AddDemoControlPictures under the same name; pressable buttons also need a "-p" face.
 * AddDemoControls takes the base and pop-up templates from its caller, and DemoControlsEntry
 * supplies the button that the Movies page places.
 */
#include "tools/titlekit/DemoControls.h"

#include "tools/titlekit/ControlBitmaps.h"
#include "tools/titlekit/ControlRecords.h"
#include "tools/titlekit/DemoMovies.h"
#include "tools/titlekit/DemoParts.h"
#include "tools/titlekit/DemoSounds.h"
#include "tools/titlekit/Picture.h"

#include <vector>

namespace titlekit {
namespace {

// The zoom value given to every ChangePageAction in this file.
constexpr int16_t kZoom = 1;
// The page types passed to PageBytes: 1 for the pop-up big video page and 2 for the Controls page.
constexpr int16_t kPopupPageType = 1, kBasePageType = 2;
// A style bit that is set only on the ECG hotspot's record.
constexpr uint16_t kResetResources = 0x4;

uint8_t C(uint8_t r, uint8_t g, uint8_t b) { return PaletteIndex(r, g, b); }
// The ink of the button labels and their shadowed edge.
const uint8_t kNight = C(0, 0, 51);

// A pale green face when the button is up and a darker green face when it is pressed; both use the
// same label and ink.
Picture Face(int width, int height, std::string_view label, bool pressed) {
    return ButtonFace(width, height, label, pressed ? C(102, 153, 102) : C(153, 204, 153), pressed, kNight);
}

// A dark screen with a frame and a line of text: where a picture will play.
Picture Screen(int width, int height, std::string_view text) {
    Picture p(width, height, C(0, 0, 0));
    p.Frame(0, 0, width, height, 2, C(153, 153, 204));
    p.CentredText(height / 2 - 4, text, 1, C(153, 153, 204));
    return p;
}

// The bar's media is a string id, so the caller registers the name with title.AddString first.
ImageObjectBar BarOf(const DemoRect& rect, uint16_t media) {
    ImageObjectBar bar;
    bar.rect = rect;
    bar.mediaName = media;
    return bar;
}

// Width and height from a DemoRect stored as left, top, right, bottom.
int16_t W(const DemoRect& r) { return static_cast<int16_t>(r[2] - r[0]); }
int16_t H(const DemoRect& r) { return static_cast<int16_t>(r[3] - r[1]); }

} // namespace

namespace DemoControlsLayout {
// DemoControlsEntry uses this rectangle, and AddDemoControlPictures uses it to size the
// "mv-controls" faces.
DemoRect ControlsButton() { return At(30, 340, 230, 48); }
DemoRect Stage() { return At(0, 0, 150, 150); }
DemoRect AnimationBar() { return At(23, 160, ControlBars::SmallWidth, ControlBars::SmallHeight); }
DemoRect SoundBar() { return At(23, 200, ControlBars::SmallWidth, ControlBars::SmallHeight); }
DemoRect Monitor() { return At(20, 240, 185, 150); }
// The height adds the control bar's height to the movie's height, which leaves room for the bar
// below the picture.
DemoRect VideoControl() {
    return At(300, 50, DemoMovies::HeartbeatWidth,
              static_cast<int16_t>(DemoMovies::HeartbeatHeight + ControlBars::VideoHeight));
}
DemoRect BackButton() { return At(420, 350, 200, 48); }
DemoRect BigVideoControl() {
    return At(38, 40, ControlBars::VideoWidth, static_cast<int16_t>(DemoMovies::BreathHeight + ControlBars::VideoHeight));
}
} // namespace DemoControlsLayout

PanelObject DemoControlsEntry(TitleWriter& title) {
    return Pressable(title, DemoControls::EntryButton, DemoControlsLayout::ControlsButton(), "mv-controls",
                     {ChangePageAction(DemoControls::ControlsPage, kZoom)});
}

void AddDemoControls(TitleWriter& title, int16_t baseTemplate, int16_t popupTemplate) {
    using namespace DemoControls;
    using namespace DemoControlsLayout;
    std::vector<PanelObject> objects;
    objects.push_back(Shown(title, 100, Stage(), "ct-stage"));
    objects.push_back(Shown(title, 106, At(170, 8, 450, 34), "h-controls"));
    objects.push_back(Shown(title, 107, At(133, 160, 150, 24), "ct-l-anim"));
    objects.push_back(Shown(title, 108, At(133, 200, 150, 24), "ct-l-sound"));
    objects.push_back(Shown(title, 109, Monitor(), "ct-monitor"));
    // One rectangle serves the screen picture, the video control and the control's bar, so all
    // three share a top-left corner.
    const DemoRect video = DemoControlsLayout::VideoControl();
    // The screen picture has the movie's own size, so it covers only the part of the control above
    // the bar.
    objects.push_back(Shown(title, 110, At(video[0], video[1], DemoMovies::HeartbeatWidth, DemoMovies::HeartbeatHeight),
                            "ct-screen"));

    // The animation control plays "heart" in its bar. AnimationMessage is the message that presses
    // its start button.
    objects.push_back(
        AnimationControlObject(Common(AnimationControlId, AnimationBar()),
                               BarOf(AnimationBar(), title.AddString(Animation)), AnimationMessage));
    objects.push_back(SoundControlObject(Common(SoundControlId, SoundBar()),
                                         BarOf(SoundBar(), title.AddString(DemoSounds::Enter)), SoundMessage));
    // The hotspot plays "@ECG" at the monitor's top-left, over the same rectangle it is clicked
    // in.
    AnimHotspotFields ecg;
    ecg.animation = title.AddString(Ecg);
    ecg.position = {Monitor()[0], Monitor()[1]};
    DisplayObjectRecord spot = Common(HotspotId, Monitor());
    spot.style = kResetResources;
    objects.push_back(AnimHotspotObject(spot, ecg));

    // Three extra buttons, placed at the points given in the control's coordinates. Only the
    // second one carries BigVideoPage, the page that opens the breathing movie.
    VideoControlFields fields;
    fields.buttons[0] = {0, 0, ReplayPoint};
    fields.buttons[1] = {2, BigVideoPage, OpenPoint};
    fields.buttons[2] = {1, 0, PicturePoint};
    objects.push_back(VideoControlObject(Common(VideoControlId, video),
                                         BarOf(video, title.AddString(DemoMovies::Heartbeat)), fields));
    objects.push_back(Pressable(title, BackButtonId, DemoControlsLayout::BackButton(), "ct-movies",
                                {ChangePageAction(DemoMovies::MoviesPage, kZoom)}));
    // The page record is written only after every object is collected, because PageBytes takes the
    // whole list at once.
    title.SetRecord(ControlsPage, PageBytes(title, kBasePageType, baseTemplate, objects));

    // The big video control over the breathing movie.
    const DemoRect big = DemoControlsLayout::BigVideoControl();
    std::vector<PanelObject> popup;
    popup.push_back(Shown(title, 112, At(10, 8, 340, 30), "c-bigvideo"));
    popup.push_back(Shown(title, 113, At(big[0], big[1], DemoMovies::BreathWidth, DemoMovies::BreathHeight),
                          "ct-small-screen"));
    // The big control gets default fields, so it has none of the Controls page's three extra
    // buttons.
    popup.push_back(VideoControlObject(Common(BigVideoControlId, big),
                                       BarOf(big, title.AddString(DemoMovies::Breath)), VideoControlFields{}, true));
    // The close button uses the shared pop-up close rectangle and closes BigVideoPage itself.
    popup.push_back(Pressable(title, 114, DemoLayout::CloseButton(), "close", {ClosePageAction(BigVideoPage)}));
    title.SetRecord(BigVideoPage, PageBytes(title, kPopupPageType, popupTemplate, popup));
}

void AddDemoControlPictures(std::map<std::string, std::string>& files) {
    using namespace DemoControlsLayout;
    // Assigning by name replaces any picture of the same name that is already in the map.
    const auto add = [&](const std::string& name, const Picture& picture) { files[name + ".dib"] = picture.Bmp(); };
    const DemoRect entry = ControlsButton();
    add("mv-controls", Face(W(entry), H(entry), "CONTROLS", false));
    add("mv-controls-p", Face(W(entry), H(entry), "CONTROLS", true));
    const DemoRect back = BackButton();
    add("ct-movies", Face(W(back), H(back), "MOVIES", false));
    add("ct-movies-p", Face(W(back), H(back), "MOVIES", true));
    add("h-controls", DemoStrip(450, 26, "MEDIA CONTROLS", 3, {0, 102, 51}, {255, 255, 255}));
    add("ct-stage", Screen(W(Stage()), H(Stage()), "ANIMATION"));
    add("ct-l-anim", DemoStrip(150, 24, "ANIMATION", 2, {0, 0, 51}, {204, 204, 255}));
    add("ct-l-sound", DemoStrip(150, 24, "SOUND", 2, {0, 0, 51}, {204, 204, 255}));
    add("ct-monitor", Screen(W(Monitor()), H(Monitor()), "CLICK FOR THE ECG"));
    add("ct-screen", Screen(DemoMovies::HeartbeatWidth, DemoMovies::HeartbeatHeight, "PRESS PLAY BELOW"));
    add("ct-small-screen", Screen(DemoMovies::BreathWidth, DemoMovies::BreathHeight, "BREATHING"));
    add("c-bigvideo", DemoStrip(340, 30, "FRAME BY FRAME", 3, {0, 51, 102}, {255, 255, 255}));
}

} // namespace titlekit
