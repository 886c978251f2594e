// QuickTime movies through the movie layer, as a data-store member's bytes
// are opened: the movie header, the tracks, every picture's sample kept and
// the sound decoded; then the first frames are decoded and drawn into a
// window's port, stepped one at a time, and a play of the start is let run
// on the headless clock.
#include "FuzzSetup.h"
#include "platform/quicktime.h"

namespace {

HWND g_Window = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsetup::Start();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "FuzzMovie";
    RegisterClassA(&wc);
    g_Window = CreateWindowExA(0, "FuzzMovie", "", WS_POPUP | WS_VISIBLE, 0, 0, 160, 120, nullptr, nullptr, nullptr,
                               nullptr);
    InitializeQTML(0);
    EnterMovies();
    CreatePortAssociation(g_Window, nullptr, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Movie movie = nullptr;
    if (NewMovieFromMemory(&movie, data, size, newMovieActive) != noErr)
        return 0;
    for (LONG i = 1; i <= GetMovieTrackCount(movie); ++i) {
        OSType type = 0;
        GetMediaHandlerDescription(GetTrackMedia(GetMovieIndTrack(movie, i)), &type, nullptr, nullptr);
    }
    SetMovieGWorld(movie, GetNativeWindowPort(g_Window), nullptr);
    // A quarter size for inputs of odd length: the pictures are scaled.
    QDRect box{};
    GetMovieBox(movie, &box);
    if ((size & 1) != 0)
        box = QDRect{box.top, box.left, static_cast<int16_t>(box.top + (box.bottom - box.top) / 2),
                     static_cast<int16_t>(box.left + (box.right - box.left) / 2)};
    MovieController controller = NewMovieController(movie, &box, mcTopLeftMovie | mcScaleMovieToFit | mcNotVisible);
    for (int step = 0; step < 4; ++step) {
        MCDoAction(controller, mcActionStep, reinterpret_cast<void*>(intptr_t{1}));
        MoviesTask(movie, 0);
    }
    TimeRecord start{0, GetMovieTimeScale(movie), GetMovieTimeBase(movie)};
    MCDoAction(controller, mcActionGoToTime, &start);
    StartMovie(movie);
    MSG msg{};
    for (int round = 0; round < 4; ++round) {
        Sleep(40);
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    DisposeMovieController(controller);
    DisposeMovie(movie);
    fuzzsetup::ForgetBoxes();
    return 0;
}
