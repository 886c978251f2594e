/*
 * Generates the demo's two movies and builds the pages that play them. HeartbeatMovie and
 * BreathMovie draw each frame as a palette Picture, turn it into RGB bytes and build a 16-bit
 * sound track. DemoMovieFiles encodes both with their own specs and returns an empty map if either
 * fails. AddDemoMovies writes the Movies page, whose six buttons take their actions by index in
 * kButtons order. It also writes the breathing pop-up, with an auto-playing invisible controller,
 * and a paused pop-up. AddDemoMoviePictures draws every picture those records name, the controls
 * page's pictures among them.
 */
#include "tools/titlekit/DemoMovies.h"

#include "platform/movie/MovieWriter.h"
#include "tools/titlekit/BitmapRecords.h"
#include "tools/titlekit/ButtonRecords.h"
#include "tools/titlekit/DemoControls.h"
#include "tools/titlekit/DemoParts.h"
#include "tools/titlekit/DemoVR.h"
#include "tools/titlekit/MovieRecords.h"
#include "tools/titlekit/Picture.h"
#include "tools/titlekit/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace titlekit {
namespace {

constexpr int16_t kZoom = 1;
constexpr int16_t kPopupPageType = 1, kBasePageType = 2;
constexpr int16_t kAutoPlay = 0x20;

uint8_t C(uint8_t r, uint8_t g, uint8_t b) { return PaletteIndex(r, g, b); }
const uint8_t kNight = C(0, 0, 51);

// A picture of the title's palette as red, green and blue bytes.
std::vector<uint8_t> Colours(const Picture& p) {
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(p.Width()) * static_cast<size_t>(p.Height()) * 3);
    for (uint8_t index : p.Pixels()) {
        const Rgb& c = TitlePalette()[index];
        rgb.insert(rgb.end(), {c.red, c.green, c.blue});
    }
    return rgb;
}

// Adds the sound into the track from sample "at" onward and saturates each sum: 30000 plus 5000
// becomes 32767. Samples that would fall past the track's end are dropped.
void Mix(std::vector<int16_t>& track, const std::vector<int16_t>& sound, size_t at) {
    for (size_t i = 0; i < sound.size() && at + i < track.size(); ++i)
        track[at + i] = static_cast<int16_t>(std::clamp(track[at + i] + sound[i], -32768, 32767));
}

// The ECG's height above its base line at a phase of the beat (0..1).
int Trace(double phase) {
    if (phase > 0.10 && phase < 0.16)
        return static_cast<int>(6 * std::sin((phase - 0.10) / 0.06 * 3.14159));
    if (phase >= 0.20 && phase < 0.22)
        return -5;
    if (phase >= 0.22 && phase < 0.25)
        return 28;
    if (phase >= 0.25 && phase < 0.27)
        return -9;
    if (phase > 0.40 && phase < 0.52)
        return static_cast<int>(9 * std::sin((phase - 0.40) / 0.12 * 3.14159));
    return 0;
}

Picture Face(int width, int height, std::string_view label, bool pressed) {
    return ButtonFace(width, height, label, pressed ? C(153, 102, 102) : C(204, 153, 153), pressed, kNight);
}

Picture Strip(int width, int height, std::string_view text, int scale, uint8_t back, uint8_t ink) {
    Picture p(width, height, back);
    p.CentredText((height - 7 * scale) / 2, text, scale, ink);
    return p;
}

struct MovieButton {
    int16_t id;
    const char* picture;
    const char* label;
};
// Row i of Button(i) and the actions list in AddDemoMovies take these six entries in this order.
const MovieButton kButtons[] = {
    {DemoMovies::PlayButton, "mv-play", "PLAY"},       {DemoMovies::SeekButton, "mv-seek", "FROM 1 S"},
    {DemoMovies::StopButton, "mv-stop", "STOP"},       {DemoMovies::BeatButton, "mv-beat", "BEAT"},
    {DemoMovies::StopBeatButton, "mv-nobeat", "STOP BEAT"}, {DemoMovies::BreathButton, "mv-breath", "BREATHING"},
};

// Sets the size, frame rate and sound rate of the spec from the movie. On failure it prints the
// error and returns an empty string, which DemoMovieFiles checks for.
std::string Encode(const DemoMovie& movie, platform::movie::MovieSpec spec) {
    spec.width = movie.width;
    spec.height = movie.height;
    spec.framesPerSecond = 600 / DemoMovies::FrameTime;
    spec.soundRate = movie.soundRate;
    std::string error;
    const std::vector<uint8_t> bytes = platform::movie::WriteMovie(spec, movie.pictures, movie.sound, error);
    if (bytes.empty())
        std::fprintf(stderr, "titlekit: a movie cannot be encoded: %s\n", error.c_str());
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

namespace DemoMoviesLayout {
DemoRect MoviesButton() { return At(480, 6, 140, 28); }
DemoRect ScreenRect() { return At(30, 72, DemoMovies::HeartbeatWidth, DemoMovies::HeartbeatHeight); }
DemoRect Button(int row) { return At(390, static_cast<int16_t>(64 + row * 56), 230, 48); }
DemoRect ControllerRect() { return At(100, 50, DemoMovies::BreathWidth, DemoMovies::BreathHeight); }
} // namespace DemoMoviesLayout

DemoMovie HeartbeatMovie() {
    using namespace DemoMovies;
    DemoMovie movie;
    movie.width = HeartbeatWidth;
    movie.height = HeartbeatHeight;
    movie.soundRate = 22050;
    // Two beats of twelve frames: the heart swells with each and comes back;
    // the trace runs along the bottom.
    const double swell[12] = {1.10, 1.06, 1.02, 1.08, 1.04, 1.0, 0.98, 0.97, 0.97, 0.98, 0.99, 1.0};
    for (int f = 0; f < HeartbeatFrames; ++f) {
        Picture p(HeartbeatWidth, HeartbeatHeight, C(51, 0, 0));
        p.Fill(0, 190, HeartbeatWidth, HeartbeatHeight, C(0, 51, 0));
        for (int x = 0; x < HeartbeatWidth; x += 32)
            p.Fill(x, 190, x + 1, HeartbeatHeight, C(0, 102, 0));
        // Frame 0 swells to 165 pixels, drawn from x 160 - 82 = 78, so the heart stays centred at
        // (160, 98).
        const int side = static_cast<int>(std::lround(150 * swell[f % 12]));
        DrawTopicDrawing(1, p, 160 - side / 2, 98 - side / 2, side, side);
        // The trace grows by one frame's share of the width per frame, and the last frame reaches
        // the full width.
        const int sweep = (f + 1) * HeartbeatWidth / HeartbeatFrames;
        for (int x = 0; x + 1 < sweep; ++x) {
            // The phase wraps every half width, so two beats fit across the screen.
            const double phase = std::fmod(static_cast<double>(x) / (HeartbeatWidth / 2.0), 1.0);
            const double next = std::fmod(static_cast<double>(x + 1) / (HeartbeatWidth / 2.0), 1.0);
            // The base line is y 220 and a higher trace draws higher: the spike of 28 reaches y
            // 192, just under the strip's top at 190.
            p.Line(x, 220 - Trace(phase), x + 1, 220 - Trace(next), 2, C(102, 255, 102));
        }
        p.Text(8, 8, "HEARTBEAT", 2, C(255, 255, 204));
        movie.pictures.push_back(Colours(p));
    }
    // "Lub" with the first frame of each beat, "dub" 0.3 s after it.
    movie.sound.assign(static_cast<size_t>(movie.soundRate) * HeartbeatFrames / 10, 0);
    for (size_t beat = 0; beat < 2; ++beat) {
        const size_t at = beat * static_cast<size_t>(movie.soundRate) * 12 / 10;
        Mix(movie.sound, Tone(22050, 0.16, {55.0, 82.5}, 22000, 16.0), at);
        // The "dub" starts 6615 samples after the "lub", 0.3 s at 22050 Hz.
        Mix(movie.sound, Tone(22050, 0.12, {70.0, 105.0}, 16000, 20.0), at + 22050 * 3 / 10);
    }
    return movie;
}

DemoMovie BreathMovie() {
    using namespace DemoMovies;
    DemoMovie movie;
    movie.width = BreathWidth;
    movie.height = BreathHeight;
    movie.soundRate = 11025;
    // One breath: the lungs fill and empty over the movie.
    for (int f = 0; f < BreathFrames; ++f) {
        // The fill rises from 0 to 1 at the middle frame and falls back toward 0, so the lungs
        // grow from 110 by 90 to 140 by 110 and shrink again.
        const double fill = std::sin(3.14159 * f / BreathFrames);
        Picture p(BreathWidth, BreathHeight, C(204, 229, 255));
        const int w = static_cast<int>(std::lround(110 + 30 * fill));
        const int h = static_cast<int>(std::lround(90 + 20 * fill));
        DrawTopicDrawing(2, p, 80 - w / 2, 60 - h / 2, w, h);
        // A progress bar grows along the bottom from y 112 and fills the full width on the last
        // frame.
        p.Fill(0, 112, static_cast<int>(std::lround(BreathWidth * (f + 1.0) / BreathFrames)), BreathHeight,
               C(0, 102, 204));
        movie.pictures.push_back(Colours(p));
    }
    // A soft rush of air that swells and fades with the breath.
    movie.sound.assign(static_cast<size_t>(movie.soundRate) * BreathFrames / 10, 0);
    // A fixed seed gives the same noise on every run. Each sample's noise lies in -16384 to 16383,
    // and the smoothing moves a quarter of the way toward it, which softens the noise.
    uint32_t seed = 12345;
    int32_t smooth = 0;
    for (size_t i = 0; i < movie.sound.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        const int32_t noise = static_cast<int32_t>((seed >> 16) & 0x7FFF) - 0x4000;
        smooth += (noise - smooth) / 4;
        const double envelope = std::sin(3.14159 * static_cast<double>(i) / static_cast<double>(movie.sound.size()));
        // The sine envelope swells and fades over the whole track; 0.6 keeps the peak near 9830.
        movie.sound[i] = static_cast<int16_t>(smooth * envelope * 0.6);
    }
    return movie;
}

std::map<std::string, std::string> DemoMovieFiles() {
    using Spec = platform::movie::MovieSpec;
    // The heart movie uses the Graphics codec with the title's palette as RGB bytes; the breath
    // movie uses Animation with no palette.
    Spec heart;
    heart.video = Spec::Video::Graphics;
    heart.keyInterval = 12;
    for (const Rgb& c : TitlePalette())
        heart.palette.insert(heart.palette.end(), {c.red, c.green, c.blue});
    heart.sound = Spec::Sound::ImaAdpcm;
    Spec breath;
    breath.video = Spec::Video::Animation;
    breath.keyInterval = 10;
    breath.sound = Spec::Sound::Pcm16;
    std::map<std::string, std::string> files;
    const std::string heartbeat = Encode(HeartbeatMovie(), heart);
    const std::string breathing = Encode(BreathMovie(), breath);
    // If either movie fails to encode, neither file is returned.
    if (heartbeat.empty() || breathing.empty())
        return {};
    files[std::string(DemoMovies::Heartbeat) + ".mov"] = heartbeat;
    files[std::string(DemoMovies::Breath) + ".mov"] = breathing;
    return files;
}

PanelObject DemoMoviesEntry(TitleWriter& title) {
    return Pressable(title, 16, DemoMoviesLayout::MoviesButton(), "movies",
                     {ChangePageAction(DemoMovies::MoviesPage, kZoom)});
}

void AddDemoMovies(TitleWriter& title, int16_t baseTemplate, int16_t popupTemplate) {
    using namespace DemoMovies;
    using namespace DemoMoviesLayout;
    MovieRecord whole;
    whole.targetObject = Screen;
    whole.targetPanel = 1;
    // A copy of the whole-movie record that differs only in starting at SeekStart.
    MovieRecord fromOneSecond = whole;
    fromOneSecond.start = SeekStart;
    // Beat and Stop Beat both name the "heart" string, so Stop Beat stops the sequence Beat
    // started.
    const uint16_t beat = title.AddString("heart");
    const std::vector<Action> actions[] = {
        {PlayQtVideoAction(Heartbeat, whole)},
        {PlayQtVideoAction(Heartbeat, fromOneSecond)},
        {StopQtVideoAction(Heartbeat)},
        {PlayPicsAction(beat, BeatX, BeatY, 1)},
        {StopPicsAction(beat)},
        {OpenPageAction(BreathPage, kZoom)},
    };
    std::vector<PanelObject> objects;
    objects.push_back(Shown(title, 59, At(20, 10, 600, 44), "h-movies"));
    objects.push_back(Shown(title, Screen, ScreenRect(), "mv-screen"));
    // Relies on kButtons and actions both holding six entries in the same order.
    for (int i = 0; i < 6; ++i)
        objects.push_back(Pressable(title, kButtons[i].id, Button(i), kButtons[i].picture, actions[i]));
    // The controls and VR pages' entry buttons share this page.
    objects.push_back(DemoControlsEntry(title));
    objects.push_back(DemoVREntry(title));
    title.SetRecord(MoviesPage, PageBytes(title, kBasePageType, baseTemplate, objects));

    // The breathing page: the controller plays at once over its own
    // rectangle and closes the page when the breath is over.
    DisplayObjectRecord common;
    common.id = Controller;
    common.style = kAutoPlay;
    common.rect = ControllerRect();
    InvisibleVideoFields fields;
    // The controller names the breath movie by its string, and PausedPage is the pop-up it opens.
    fields.movie = title.AddString(Breath);
    fields.restart = RestartMessage;
    fields.poll = PollMessage;
    fields.nextFrame = NextFrameMessage;
    fields.previousFrame = PreviousFrameMessage;
    fields.rewind = RewindMessage;
    fields.popupPage = PausedPage;
    std::vector<PanelObject> breath;
    breath.push_back(Shown(title, 71, At(10, 8, 340, 30), "c-breath"));
    breath.push_back(KindObject(kInvisibleVideoControllerTypeId, common, InvisibleVideoBytes(fields)));
    breath.push_back(Pressable(title, 72, DemoLayout::CloseButton(), "close", {ClosePageAction(BreathPage)}));
    title.SetRecord(BreathPage, PageBytes(title, kPopupPageType, popupTemplate, breath));
    // The paused page is a plain pop-up with a caption and its own Close button.
    title.SetRecord(PausedPage, PageBytes(title, kPopupPageType, popupTemplate,
                                          {Shown(title, 73, At(10, 8, 340, 30), "c-paused"),
                                           Pressable(title, 74, DemoLayout::CloseButton(), "close",
                                                     {ClosePageAction(PausedPage)})}));
}

void AddDemoMoviePictures(std::map<std::string, std::string>& files) {
    using namespace DemoMovies;
    const auto add = [&](const std::string& name, const Picture& picture) { files[name + ".dib"] = picture.Bmp(); };
    add("h-movies", Strip(600, 44, "MOVIES", 4, C(102, 0, 0), C(255, 255, 255)));
    Picture screen(HeartbeatWidth, HeartbeatHeight, C(0, 0, 0));
    screen.Frame(0, 0, HeartbeatWidth, HeartbeatHeight, 3, C(153, 153, 204));
    screen.CentredText(HeartbeatHeight / 2 - 7, "PRESS PLAY", 2, C(153, 153, 204));
    add("mv-screen", screen);
    for (const MovieButton& b : kButtons) {
        add(b.picture, Face(230, 48, b.label, false));
        add(std::string(b.picture) + "-p", Face(230, 48, b.label, true));
    }
    add("movies", ButtonFace(140, 28, "MOVIES", C(204, 204, 204), false, kNight));
    add("movies-p", ButtonFace(140, 28, "MOVIES", C(153, 153, 153), true, kNight));
    add("c-breath", Strip(340, 30, "BREATHING", 3, C(0, 51, 102), C(255, 255, 255)));
    add("c-paused", Strip(340, 30, "THE BREATH STOPPED", 2, C(0, 51, 102), C(255, 255, 255)));
    // The controls page's pictures are added along with these.
    AddDemoControlPictures(files);
}

} // namespace titlekit
