// The demo's movies and their pages, made by titlekit's own code: the
// pictures are drawn here and the sound synthesised here, and both are
// encoded as QuickTime movies with the period's codecs. The Movies page
// (reached from the navigation bar) plays the heartbeat movie over its screen,
// from the start or from its second second, stops it, plays and stops the
// beating-heart animation, and opens the breathing page, whose invisible
// video controller plays its movie at once and closes the page at its end.
#pragma once

#include "tools/titlekit/Demo.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace titlekit {

namespace DemoMovies {
// Pages, numbered below the cover bar's record so that the record the start
// reads stays the last in the file.
constexpr int32_t MoviesPage = 51;
constexpr int32_t BreathPage = 52;
// Opened when the breathing movie stops short.
constexpr int32_t PausedPage = 53;
// The movies, as page data names them, and their sizes and lengths (in the
// movies' time scale of 600 a second, ten frames a second).
constexpr const char* Heartbeat = "heartbeat";
constexpr const char* Breath = "breath";
constexpr int HeartbeatWidth = 320, HeartbeatHeight = 240, HeartbeatFrames = 24;
constexpr int BreathWidth = 160, BreathHeight = 120, BreathFrames = 20;
constexpr int32_t FrameTime = 60;
// Where the second button's play starts: one second in.
constexpr int32_t SeekStart = 600;
// Object ids on the Movies page: the screen the movie plays over, and the buttons.
constexpr int16_t Screen = 60;
constexpr int16_t PlayButton = 61, SeekButton = 62, StopButton = 63, BeatButton = 64, StopBeatButton = 65,
                  BreathButton = 66;
// The invisible video controller of the breathing page.
constexpr int16_t Controller = 70;
// Its message ids.
constexpr int16_t RestartMessage = 901, PollMessage = 902, NextFrameMessage = 903, PreviousFrameMessage = 904,
                  RewindMessage = 905;
} // namespace DemoMovies

namespace DemoMoviesLayout {
// The navigation bar's button to the Movies page (the bar's coordinates).
DemoRect MoviesButton();
// On the Movies page.
DemoRect ScreenRect();
DemoRect Button(int row);
// Where the beating heart plays on the Movies page.
constexpr int16_t BeatX = 115, BeatY = 117;
// The controller's rectangle on the breathing page (below its caption).
DemoRect ControllerRect();
} // namespace DemoMoviesLayout

// One movie: width × height × 3 bytes of red, green, blue per picture, and
// its mono sound.
struct DemoMovie {
    int width = 0, height = 0;
    std::vector<std::vector<uint8_t>> pictures;
    std::vector<int16_t> sound;
    int soundRate = 0;
};
DemoMovie HeartbeatMovie();
DemoMovie BreathMovie();
// The movie files of the data folder ("heartbeat.mov", "breath.mov"),
// encoded: 8-bit Graphics pictures in the title's palette with IMA ADPCM
// sound, and Animation pictures with 16-bit sound. Empty when the encoder fails.
std::map<std::string, std::string> DemoMovieFiles();

// The navigation bar's Movies button.
PanelObject DemoMoviesEntry(TitleWriter& title);
// The Movies page, the breathing page and its paused note.
void AddDemoMovies(TitleWriter& title, int16_t baseTemplate, int16_t popupTemplate);
// Their pictures ("NAME.dib" to BMP bytes).
void AddDemoMoviePictures(std::map<std::string, std::string>& files);

} // namespace titlekit
