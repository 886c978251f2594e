/*
 * Tests the movie layer against a movie that WriteMovie builds in memory: five plain-colour
 * frames, optionally with a tone and with a choice of video coding. Movies are opened from memory
 * or through a mapped drive, shown through a controller at a fixed rectangle of a popup window,
 * and checked by time, rate, sound progress and the screen's indexed pixels, which are matched
 * against the system palette. The fixture opens the window and then starts QTML and Movies;
 * teardown disposes the controller before the movie and then shuts both down in the reverse order.
 * The palette mapper and the header reader are also tested on their own.
 */
#include "platform/movie/MovieFile.h"
#include "platform/movie/MovieWriter.h"
#include "platform/movie/Movies.h"
#include "platform/movie/PaletteMap.h"
#include "platform/Screen.h"
#include "tests/platform/WindowTesting.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

using platform::movie::MovieSpec;

// Five pictures of 32 × 24 in plain colours, ten a second (60 units of 600
// each), with a tone when asked.
constexpr std::array<std::array<uint8_t, 3>, 5> kColours{{
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 255, 255}}};

// Each picture is 3 bytes per pixel, every pixel set to the frame's colour. An empty result fails
// the calling test and prints the writer's error text.
std::vector<uint8_t> MakeMovie(MovieSpec::Sound sound = MovieSpec::Sound::None,
                               MovieSpec::Video video = MovieSpec::Video::Animation) {
    MovieSpec spec;
    spec.width = 32;
    spec.height = 24;
    spec.framesPerSecond = 10;
    spec.video = video;
    spec.keyInterval = 2;
    spec.sound = sound;
    spec.soundRate = 11025;
    std::vector<std::vector<uint8_t>> pictures;
    for (const auto& c : kColours) {
        std::vector<uint8_t> p(32 * 24 * 3);
        for (size_t i = 0; i < p.size(); i += 3)
            std::copy(c.begin(), c.end(), p.begin() + static_cast<ptrdiff_t>(i));
        pictures.push_back(std::move(p));
    }
    // 11025 / 2 gives 5512 samples, half a second of sine at amplitude 8000.
    std::vector<int16_t> tone(11025 / 2);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i) * 0.2));
    std::string error;
    std::vector<uint8_t> bytes = platform::movie::WriteMovie(spec, pictures, tone, error);
    EXPECT_FALSE(bytes.empty()) << error;
    return bytes;
}

class MovieTest : public windowtesting::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        m_Window = Popup(0, 0, 200, 150);
        ASSERT_NE(m_Window, nullptr);
        // QTML is started before Movies and, in TearDown, stopped after it.
        ASSERT_EQ(InitializeQTML(0), noErr);
        ASSERT_EQ(EnterMovies(), noErr);
    }
    void TearDown() override {
        // The controller goes first, while its movie still exists; either may be null when a test
        // disposed it or never made it.
        if (m_Controller != nullptr)
            DisposeMovieController(m_Controller);
        if (m_Movie != nullptr)
            DisposeMovie(m_Movie);
        ExitMovies();
        TerminateQTML();
        WindowFixture::TearDown();
    }

    void Open(const std::vector<uint8_t>& bytes) {
        ASSERT_EQ(NewMovieFromMemory(&m_Movie, bytes.data(), bytes.size(), newMovieActive), noErr);
        ASSERT_NE(m_Movie, nullptr);
    }
    // The movie shows at (40, 30) of the window through a controller.
    void Attach() {
        ASSERT_EQ(CreatePortAssociation(m_Window, nullptr, 0), noErr);
        CGrafPtr port = GetNativeWindowPort(m_Window);
        ASSERT_NE(port, nullptr);
        SetMovieGWorld(m_Movie, port, nullptr);
        // Fields run top, left, bottom, right: 32 wide and 24 high from x 40, y 30, matching the
        // movie's box.
        const QDRect bounds{30, 40, 54, 72};
        m_Controller = NewMovieController(m_Movie, &bounds, mcTopLeftMovie | mcScaleMovieToFit | mcNotVisible);
        ASSERT_NE(m_Controller, nullptr);
    }
    OSErr Do(int16_t action, intptr_t value) {
        return MCDoAction(m_Controller, action, reinterpret_cast<void*>(value));
    }
    OSErr DoTime(int16_t action, TimeValue t) {
        // The record uses the movie's own scale and base, so the time needs no conversion.
        TimeRecord record{t, GetMovieTimeScale(m_Movie), GetMovieTimeBase(m_Movie)};
        return MCDoAction(m_Controller, action, &record);
    }
    Fixed Rate() {
        // Starting from -1 lets a call that never writes the rate show up as a mismatch.
        Fixed rate = -1;
        EXPECT_EQ(MCDoAction(m_Controller, mcActionGetPlayRate, &rate), noErr);
        return rate;
    }
    // Lets the clock run, the pump tasking the movies as it goes.
    void Run(uint32_t ms) {
        const uint32_t end = timeGetTime() + ms;
        // The signed difference stays right when timeGetTime wraps: with end at 5 after a wrap and
        // now at 0xFFFFFFF0, end - now is 21, still positive.
        while (static_cast<int32_t>(end - timeGetTime()) > 0) {
            // Each sleep lasts at most 10 ms, so the pump runs often enough for the movies to be
            // tasked.
            Sleep(std::min<uint32_t>(10, end - timeGetTime()));
            windowtesting::Pump();
        }
    }
    // The screen's pixel in the window, and the system palette's index of a colour.
    uint8_t PixelAt(int x, int y) {
        POINT p{x, y};
        ClientToScreen(m_Window, &p);
        // The screen is one byte per pixel, addressed as row times stride plus column.
        return platform::screen::Pixels()[p.y * platform::screen::Stride() + p.x];
    }
    // Returns -1 when no system palette entry holds the colour exactly; ExpectShows turns that
    // into a failure.
    int IndexOf(const std::array<uint8_t, 3>& c) {
        HDC dc = GetDC(m_Window);
        PALETTEENTRY entries[256];
        GetSystemPaletteEntries(dc, 0, 256, entries);
        ReleaseDC(m_Window, dc);
        for (int i = 0; i < 256; ++i)
            if (entries[i].peRed == c[0] && entries[i].peGreen == c[1] && entries[i].peBlue == c[2])
                return i;
        return -1;
    }
    void ExpectShows(int frame) {
        const int expected = IndexOf(kColours[static_cast<size_t>(frame)]);
        ASSERT_GE(expected, 0);
        // These two pixels lie just inside the top-left and bottom-right corners of the movie's
        // rectangle.
        EXPECT_EQ(PixelAt(41, 31), expected);
        EXPECT_EQ(PixelAt(71, 53), expected);
    }

    HWND m_Window = nullptr;
    Movie m_Movie = nullptr;
    MovieController m_Controller = nullptr;
};

TEST_F(MovieTest, OpensWithTheHeadersTimeScaleAndDuration) {
    Open(MakeMovie(MovieSpec::Sound::Pcm16));
    EXPECT_EQ(GetMovieTimeScale(m_Movie), 600);
    // Five frames of 60 units each make 300; the preferred rate 0x10000 is 1.0 in 16.16 fixed
    // point.
    EXPECT_EQ(GetMovieDuration(m_Movie), 300);
    EXPECT_EQ(GetMoviePreferredRate(m_Movie), 0x10000);
    EXPECT_EQ(GetMovieTime(m_Movie, nullptr), 0);
    QDRect box{};
    GetMovieBox(m_Movie, &box);
    EXPECT_EQ(box.right - box.left, 32);
    EXPECT_EQ(box.bottom - box.top, 24);
    ASSERT_EQ(GetMovieTrackCount(m_Movie), 2);
    std::vector<OSType> types;
    // Tracks are counted from 1; the video track comes first and the sound second.
    for (LONG i = 1; i <= 2; ++i) {
        OSType type = 0;
        GetMediaHandlerDescription(GetTrackMedia(GetMovieIndTrack(m_Movie, i)), &type, nullptr, nullptr);
        types.push_back(type);
    }
    EXPECT_EQ(types, (std::vector<OSType>{VideoMediaType, SoundMediaType}));
    EXPECT_EQ(GetMovieIndTrack(m_Movie, 3), nullptr);
}

TEST_F(MovieTest, OpensFromAFileThroughTheDriveMap) {
    const std::vector<uint8_t> bytes = MakeMovie();
    const std::string folder = ::testing::TempDir() + "/movie-file";
    std::filesystem::create_directories(folder);
    std::FILE* f = std::fopen((folder + "/HEART.MOV").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    // The file is written as HEART.MOV but looked up as heart.mov, so the drive map must match
    // names without regard to case.
    platform::MapDriveForTesting('D', folder, DRIVE_CDROM, "VEVUDODU");
    FSSpec spec{};
    ASSERT_EQ(NativePathNameToFSSpec("D:\\heart.mov", &spec, 0), noErr);
    int16_t ref = 0;
    ASSERT_EQ(OpenMovieFile(&spec, &ref, fsRdPerm), noErr);
    ASSERT_EQ(NewMovieFromFile(&m_Movie, ref, nullptr, nullptr, newMovieActive, nullptr), noErr);
    EXPECT_EQ(CloseMovieFile(ref), noErr);
    // The duration is still read after the file is closed.
    EXPECT_EQ(GetMovieDuration(m_Movie), 300);
    EXPECT_EQ(NativePathNameToFSSpec("D:\\lungs.mov", &spec, 0), fnfErr);
}

TEST_F(MovieTest, ARangePlaysToItsEndAndStops) {
    Open(MakeMovie());
    Attach();
    // The selection runs from 60 to 180, frames 1 and 2.
    ASSERT_EQ(DoTime(mcActionSetSelectionBegin, 60), noErr);
    ASSERT_EQ(DoTime(mcActionSetSelectionDuration, 120), noErr);
    ASSERT_EQ(Do(mcActionSetPlaySelection, 1), noErr);
    ASSERT_EQ(DoTime(mcActionGoToTime, 60), noErr);
    ASSERT_EQ(Do(mcActionPlay, 0x10000), noErr);
    EXPECT_EQ(Rate(), 0x10000);
    // After 50 ms, 30 units have passed from 60, so frame 1 shows; after 170 ms the time is near
    // 162, in frame 2; after 270 ms it would be past 180, so play stops at the range's end.
    Run(50);
    ExpectShows(1);
    EXPECT_NE(Rate(), 0);
    Run(120);
    ExpectShows(2);
    Run(100);
    EXPECT_EQ(Rate(), 0); // done
    EXPECT_EQ(GetMovieTime(m_Movie, nullptr), 180);
    ExpectShows(2); // the range's last frame stays
}

TEST_F(MovieTest, AWholePlayFromStartMovieEnds) {
    Open(MakeMovie());
    Attach();
    StartMovie(m_Movie);
    EXPECT_EQ(Rate(), 0x10000);
    // 300 units at 600 a second take 500 ms; the extra 20 ms lets play reach the end.
    Run(520); // 300 units of 600 a second
    EXPECT_EQ(Rate(), 0);
    EXPECT_EQ(GetMovieTime(m_Movie, nullptr), 300);
    ExpectShows(4);
}

TEST_F(MovieTest, PlaysBackwardsAtANegativeRate) {
    Open(MakeMovie());
    Attach();
    ASSERT_EQ(DoTime(mcActionGoToTime, 250), noErr);
    ASSERT_EQ(Do(mcActionPlay, -0x10000), noErr);
    Run(100);
    // 100 ms backwards is 60 units, so 250 becomes 190, inside frame 3 (180 to 239); the next 350
    // ms is 210 units, more than remains, so play stops at 0.
    EXPECT_EQ(GetMovieTime(m_Movie, nullptr), 190);
    ExpectShows(3);
    Run(350);
    EXPECT_EQ(Rate(), 0);
    EXPECT_EQ(GetMovieTime(m_Movie, nullptr), 0);
}

TEST_F(MovieTest, LoopingGoesRoundTheRange) {
    Open(MakeMovie());
    Attach();
    ASSERT_EQ(Do(mcActionSetLooping, 1), noErr);
    Boolean looping = 0;
    ASSERT_EQ(MCDoAction(m_Controller, mcActionGetLooping, &looping), noErr);
    EXPECT_EQ(looping, 1);
    StartMovie(m_Movie);
    // 1100 ms is 660 units: twice round the 300-unit movie leaves 60, and looping keeps the rate
    // at 1.0.
    Run(1100); // 660 units: twice round, with 60 over
    EXPECT_EQ(Rate(), 0x10000);
    EXPECT_EQ(GetMovieTime(m_Movie, nullptr), 60);
}

TEST_F(MovieTest, GoToTimeShowsTheFrameThatHoldsIt) {
    Open(MakeMovie());
    Attach();
    const struct {
        TimeValue time;
        int frame;
    } cases[] = {{130, 2}, {119, 1}, {0, 0}, {240, 4}, {299, 4}, {300, 4}, {5000, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        ASSERT_EQ(DoTime(mcActionGoToTime, c.time), noErr);
        windowtesting::Pump();
        ExpectShows(c.frame);
    }
    // A time in another scale is converted: 1.5 s of 1000 is 900 of 600.
    TimeRecord record{150, 1000, nullptr};
    ASSERT_EQ(MCDoAction(m_Controller, mcActionGoToTime, &record), noErr);
    EXPECT_EQ(GetMovieTime(m_Movie, nullptr), 90);
}

TEST_F(MovieTest, StepsLandOnFrameStarts) {
    Open(MakeMovie());
    Attach();
    const struct {
        TimeValue from;
        int16_t count;
        TimeValue to;
    } cases[] = {{0, 1, 60}, {60, 1, 120}, {130, 1, 180}, {130, -1, 60}, {0, -1, 0}, {250, 1, 300}, {0, 3, 180}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.count);
        ASSERT_EQ(DoTime(mcActionGoToTime, c.from), noErr);
        ASSERT_EQ(Do(mcActionStep, c.count), noErr);
        EXPECT_EQ(GetMovieTime(m_Movie, nullptr), c.to);
        EXPECT_EQ(Rate(), 0);
    }
}

TEST_F(MovieTest, TheSoundReachesTheAudioPathAndLeadsTheClock) {
    Open(MakeMovie(MovieSpec::Sound::Pcm16));
    Attach();
    StartMovie(m_Movie);
    Run(100);
    const std::optional<uint64_t> played = platform::movie::SoundFramesPlayed(m_Movie);
    ASSERT_TRUE(played.has_value());
    // 100 ms at 11025 Hz is about 1102 sound frames, and the clock at 600 units a second is about
    // 60.
    EXPECT_NEAR(static_cast<double>(*played), 1102.0, 12.0);
    EXPECT_NEAR(GetMovieTime(m_Movie, nullptr), 60, 1);
    // Rate 0 stops the movie, and its sound with it.
    ASSERT_EQ(Do(mcActionPlay, 0), noErr);
    EXPECT_FALSE(platform::movie::SoundFramesPlayed(m_Movie).has_value()); // stopped with the movie
}

TEST_F(MovieTest, AnIMASoundDecodes) {
    Open(MakeMovie(MovieSpec::Sound::ImaAdpcm, MovieSpec::Video::Cinepak));
    EXPECT_EQ(GetMovieTrackCount(m_Movie), 2);
    Attach();
    StartMovie(m_Movie);
    Run(50);
    EXPECT_TRUE(platform::movie::SoundFramesPlayed(m_Movie).has_value());
}

TEST_F(MovieTest, RoadPizzaPicturesDecode) {
    Open(MakeMovie(MovieSpec::Sound::None, MovieSpec::Video::RoadPizza));
    Attach();
    // Time 200 lies in frame 3, 180 to 239.
    ASSERT_EQ(DoTime(mcActionGoToTime, 200), noErr);
    windowtesting::Pump();
    // Red, green and blue survive 15-bit colour; the picture shows frame 3's yellow.
    ExpectShows(3);
}

TEST_F(MovieTest, ADetachedControllerDrawsNothing) {
    Open(MakeMovie());
    Attach();
    windowtesting::Pump();
    ExpectShows(0);
    // With no port the controller must not draw, so after the window is painted black, going to
    // time 130 leaves the pixel black.
    ASSERT_EQ(MCSetControllerPort(m_Controller, nullptr), noErr);
    HDC dc = GetDC(m_Window);
    RECT all{0, 0, 200, 150};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(m_Window, dc);
    ASSERT_EQ(DoTime(mcActionGoToTime, 130), noErr);
    windowtesting::Pump();
    EXPECT_EQ(PixelAt(41, 31), IndexOf({0, 0, 0}));
}

TEST_F(MovieTest, TheClipKeepsDrawingInside) {
    Open(MakeMovie());
    Attach();
    HDC dc = GetDC(m_Window);
    RECT all{0, 0, 200, 150};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(m_Window, dc);
    RgnHandle clip = NewRgn();
    // The clip spans x 40 to 50 and y 30 to 40, so it holds (41, 31) but not (71, 53).
    const QDRect inside{30, 40, 40, 50};
    RectRgn(clip, &inside);
    ASSERT_EQ(MCSetClip(m_Controller, clip, nullptr), noErr);
    DisposeRgn(clip);
    windowtesting::Pump();
    EXPECT_EQ(PixelAt(41, 31), IndexOf(kColours[0]));
    EXPECT_EQ(PixelAt(71, 53), IndexOf({0, 0, 0}));
}

TEST_F(MovieTest, TheActionFilterSeesActionsAndMayTakeThem) {
    Open(MakeMovie());
    Attach();
    // The filter lambda captures nothing so that it converts to a function pointer; the list it
    // fills is therefore static and cleared first.
    static std::vector<int16_t> seen;
    seen.clear();
    MCSetActionFilterWithRefCon(
        m_Controller,
        [](MovieController, int16_t action, void*, LONG_PTR refCon) -> Boolean {
            seen.push_back(action);
            EXPECT_EQ(refCon, 77);
            // Returning 1 takes the action from the controller; every other action passes on, so
            // play still sets the rate.
            return action == mcActionMouseDown ? 1 : 0;
        },
        77);
    ASSERT_EQ(Do(mcActionPlay, 0x10000), noErr);
    EXPECT_EQ(Rate(), 0x10000);
    // The click at (50, 40) of the client area falls inside the movie's rectangle.
    MSG click{m_Window, WM_LBUTTONDOWN, 0, MAKELPARAM(50, 40), 0, {}};
    EventRecord event{};
    NativeEventToMacEvent(&click, &event);
    EXPECT_EQ(MCIsPlayerEvent(m_Controller, &event), 1);
    // The rate query from Rate() passes through the filter too, between the play and the
    // mouse-down.
    EXPECT_EQ(seen, (std::vector<int16_t>{mcActionPlay, mcActionGetPlayRate, mcActionMouseDown}));
}

TEST_F(MovieTest, DamagedMoviesAnswerTheirErrors) {
    const std::vector<uint8_t> good = MakeMovie();
    // One copy keeps only the first third of the file; the other flips bytes from offset 40
    // onwards, every seventh.
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(good.size() / 3));
    std::vector<uint8_t> scrambled = good;
    for (size_t i = 40; i < scrambled.size(); i += 7)
        scrambled[i] ^= 0x5A;
    const struct {
        const char* why;
        std::vector<uint8_t> bytes;
    } cases[] = {{"empty", {}}, {"not a movie", {'h', 'e', 'l', 'l', 'o', 0, 0, 0, 0, 0, 0, 0}}, {"cut", cut},
                 {"scrambled", scrambled}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A non-null start value shows whether a failed open resets the movie to null.
        Movie movie = reinterpret_cast<Movie>(1);
        const OSErr error = NewMovieFromMemory(&movie, c.bytes.data(), c.bytes.size(), newMovieActive);
        if (error == noErr) {
            // What a scrambled file keeps may still play; it never crashes.
            GetMovieDuration(movie);
            DisposeMovie(movie);
            continue;
        }
        EXPECT_EQ(movie, nullptr);
        EXPECT_EQ(GetMoviesError(), error);
    }
    // Every movie opened in the loop has been disposed again.
    EXPECT_EQ(platform::movie::OpenMovieCount(), 0);
}

TEST_F(MovieTest, CallsWithoutAMovieOrControllerAnswerErrors) {
    // A null movie gives a duration of 0 and leaves paramErr as the last error.
    EXPECT_EQ(GetMovieDuration(nullptr), 0);
    EXPECT_EQ(GetMoviesError(), paramErr);
    EXPECT_EQ(MCDoAction(nullptr, mcActionPlay, nullptr), paramErr);
    EXPECT_EQ(NewMovieController(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(MCSetControllerPort(nullptr, nullptr), paramErr);
    // These calls with null must simply return.
    MoviesTask(nullptr, 0);
    StartMovie(nullptr);
    DisposeMovie(nullptr);
    DisposeMovieController(nullptr);
    Open(MakeMovie());
    Attach();
    DisposeMovie(m_Movie);
    m_Movie = nullptr;
    // The controller outlives its movie, so its actions then fail; m_Movie is null, so TearDown
    // disposes only the controller.
    EXPECT_EQ(Do(mcActionPlay, 0x10000), paramErr); // its movie is gone
}

TEST(PaletteMapTest, TakesTheNearestEntryAndScales) {
    uint8_t palette[256][3] = {};
    palette[1][0] = 250; // a red
    palette[2][2] = 200; // a blue
    palette[3][0] = palette[3][1] = palette[3][2] = 255;
    platform::movie::PaletteMap map;
    map.Use(palette);
    // Each colour maps to the entry at the least distance: (255, 10, 0) to the red at 1, and (5,
    // 5, 5) to the black at 0.
    EXPECT_EQ(map.IndexOf(255, 10, 0), 1);
    EXPECT_EQ(map.IndexOf(0, 0, 180), 2);
    EXPECT_EQ(map.IndexOf(240, 240, 250), 3);
    EXPECT_EQ(map.IndexOf(5, 5, 5), 0);
    // Two pixels, red then blue, doubled to four.
    const uint8_t rgb[6] = {255, 0, 0, 0, 0, 200};
    uint8_t out[4] = {};
    // The two-pixel row is stretched to four, each index repeated once.
    map.Map(rgb, 6, 2, 1, out, 4, 4, 1);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{1, 1, 2, 2}));
}

TEST(MovieHeaderTest, ReadsTheHeaderAndRefusesBrokenAtoms) {
    const std::vector<uint8_t> good = MakeMovie();
    const std::optional<platform::movie::MovieHeader> header =
        platform::movie::ReadMovieHeader(good.data(), good.size());
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->timeScale, 600);
    EXPECT_EQ(header->duration, 300);
    // Each case starts with a big-endian atom size and a type; the first mvhd sizes 8 with nothing
    // after its header, 200 exceeds the 12 bytes given, and 4 is less than the 8-byte atom header
    // itself.
    const std::vector<uint8_t> cases[] = {
        {},
        {0, 0, 0, 8, 'm', 'o', 'o', 'v'},                         // no header inside
        {0, 0, 0, 200, 'm', 'o', 'o', 'v', 0, 0, 0, 8},           // longer than the file
        {0, 0, 0, 16, 'm', 'o', 'o', 'v', 0, 0, 0, 8, 'm', 'v', 'h', 'd'}, // header too short
        {0, 0, 0, 4, 'f', 'r', 'e', 'e'},                         // an atom smaller than its own header
    };
    for (const auto& c : cases)
        EXPECT_FALSE(platform::movie::ReadMovieHeader(c.data(), c.size()).has_value());
}

} // namespace
