/*
 * Wraps a movie toolbox movie and its controller. OpenMovie loads the movie from bytes or a path
 * and seeds the movie box, bounds and display rectangle from the movie's own box. Attach joins a
 * window's port and the active-movie list, creates the controller lazily and applies clip and
 * position; Detach and Close undo this, with Close also disposing of everything. The bounds clip
 * the controller, and the display rectangle places it; the bounds follow the display rectangle
 * until SetBounds is called. VZCQtMovie adds frame arithmetic based on one measured step, plus
 * ranged playback in either direction.
 */
#include "media/VZCQtMovie.h"

#include "media/VZCQtRuntime.h"
#include "shell/VZCTitleTimers.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

// QuickDraw rectangles list top, left, bottom, right, so the fields are reordered.
QDRect ToQd(const VZCRect& r) { return QDRect{r.m_Top, r.m_Left, r.m_Bottom, r.m_Right}; }

// Used for frame products that can exceed 32 bits, e.g. 100000 frames of 100000 units each clamp
// to 2147483647.
int32_t ClampTime(int64_t t) { return static_cast<int32_t>(std::clamp<int64_t>(t, INT32_MIN, INT32_MAX)); }

// The controller's time actions take a record in the movie's own scale.
OSErr DoTimeAction(MovieController controller, int16_t action, int32_t time, TimeScale scale, TimeBase base) {
    // Times are expressed in the movie's own scale and base, so callers pass raw movie units.
    TimeRecord record{time, scale, base};
    return MCDoAction(controller, action, &record);
}

// Value actions carry the integer itself in the parameter pointer, e.g. the play rate for
// mcActionPlay.
OSErr DoValueAction(MovieController controller, int16_t action, intptr_t value) {
    return MCDoAction(controller, action, reinterpret_cast<void*>(value));
}

} // namespace

// ---- VZCQtMovieBase ----

VZCQtMovieBase::~VZCQtMovieBase() { Close(); }

// Returning 0 lets the controller carry out its default handling.
Boolean VZCQtMovieBase::OnKey(void*) { return 0; }
Boolean VZCQtMovieBase::OnPlay(void*) { return 0; }
Boolean VZCQtMovieBase::OnMouseDown(void*) { return 0; }
Boolean VZCQtMovieBase::OnMovieClick(void*) { return 0; }
Boolean VZCQtMovieBase::OnActivate(void*) { return 0; }
Boolean VZCQtMovieBase::OnDeactivate(void*) { return 0; }

VZCBool VZCQtMovieBase::OpenMovie(const char* path, const void* bytes, size_t size) {
    // The path is kept even when the open fails.
    m_Path = path != nullptr ? path : "";
    Movie movie = nullptr;
    if (bytes != nullptr) {
        m_OpenError = NewMovieFromMemory(&movie, bytes, size, newMovieActive);
    } else {
        // The path is copied into a fixed buffer, with snprintf truncating anything too long, then
        // converted in place to a Pascal string for the toolbox.
        char name[1024];
        std::snprintf(name, sizeof name, "%s", m_Path.Text());
        c2pstr(name);
        FSSpec spec{};
        int16_t file = 0;
        m_OpenError = NativePathNameToFSSpec(name, &spec, 0);
        // Each step runs only if the previous one succeeded, so m_OpenError holds the first
        // failure.
        if (m_OpenError == noErr)
            m_OpenError = OpenMovieFile(&spec, &file, fsRdPerm);
        if (m_OpenError == noErr) {
            int16_t resource = 0;
            m_OpenError = NewMovieFromFile(&movie, file, &resource, nullptr, newMovieActive, nullptr);
            // Closed whether or not a movie was made.
            CloseMovieFile(file);
        }
    }
    // On failure the rectangles are left unchanged.
    if (m_OpenError != noErr || movie == nullptr)
        return 0;
    m_Movie = movie;
    QDRect box{};
    ::GetMovieBox(m_Movie, &box);
    m_MovieBox.Set(box.left, box.top, box.right, box.bottom);
    // Until they are changed, the controller covers and clips to the movie's natural box.
    m_Bounds = m_MovieBox;
    m_DisplayRect = m_MovieBox;
    return 1;
}

void VZCQtMovieBase::ApplyClip() {
    RgnHandle clip = NewRgn();
    const QDRect bounds = ToQd(m_Bounds);
    RectRgn(clip, &bounds);
    MCSetClip(m_Controller, clip, nullptr);
    DisposeRgn(clip);
}

OSErr VZCQtMovieBase::MakeController() {
    // Repeated calls do nothing once a controller exists.
    if (m_Controller != nullptr)
        return noErr;
    if (m_Movie == nullptr)
        return paramErr;
    const QDRect rect = ToQd(m_DisplayRect);
    // The controller starts hidden and scales the movie to fill the display rectangle.
    m_Controller = NewMovieController(m_Movie, &rect, mcTopLeftMovie | mcScaleMovieToFit | mcNotVisible);
    const OSErr error = GetMoviesError();
    if (m_Controller == nullptr)
        return error != noErr ? error : memFullErr;
    // cantCreateSingleForkFile still counts as success when a controller exists.
    if (error != noErr && error != cantCreateSingleForkFile)
        return error;
    // The object itself is the filter's reference, which is how QtActionFilter finds its handlers.
    MCSetActionFilterWithRefCon(m_Controller, &QtActionFilter, reinterpret_cast<LONG_PTR>(this));
    return noErr;
}

void VZCQtMovieBase::Attach(HWND window) {
    // Moving to a different window detaches first, so the old port is released before the new one
    // is acquired.
    if (m_Attached && m_Port != nullptr && m_Port->m_Window != window)
        Detach();
    // Already attached to the same window: no second list entry and no second port acquisition.
    if (!m_Attached) {
        GetActiveMovieList().Append(this);
        m_Port = AcquireQtPort(window);
        m_Attached = 1;
    }
    if (m_Movie == nullptr)
        return;
    // The movie's graphics world is set before the controller is made or positioned.
    SetMovieGWorld(m_Movie, m_Port != nullptr ? m_Port->m_Port : nullptr, nullptr);
    if (MakeController() != noErr || m_Controller == nullptr)
        return;
    MCSetControllerPort(m_Controller, m_Port != nullptr ? m_Port->m_Port : nullptr);
    ApplyClip();
    const QDRect display = ToQd(m_DisplayRect);
    MCSetControllerBoundsRect(m_Controller, &display);
}

void VZCQtMovieBase::Detach() {
    // The controller is hidden and unhooked from the port but kept, so a later Attach reuses it.
    if (m_Controller != nullptr) {
        MCSetControllerPort(m_Controller, nullptr);
        MCSetVisible(m_Controller, 0);
    }
    if (m_Attached) {
        ReleaseQtPort(m_Port);
        GetActiveMovieList().Remove(this);
    }
    m_Port = nullptr;
    m_Attached = 0;
}

// Unlike Detach, the port is not released, because its window is gone.
void VZCQtMovieBase::ForgetPort() {
    if (m_Controller != nullptr)
        MCSetControllerPort(m_Controller, nullptr);
    GetActiveMovieList().Remove(this);
    m_Port = nullptr;
    m_Attached = 0;
}

OSErr VZCQtMovieBase::SetBounds(const VZCRect& rect) {
    m_Bounds = rect;
    // From now on SetDisplayRect leaves the bounds alone.
    m_BoundsSet = 1;
    // While unattached the rectangle is only stored; Attach applies it later.
    if (!m_Attached || m_Controller == nullptr)
        return noErr;
    ApplyClip();
    return GetMoviesError();
}

OSErr VZCQtMovieBase::SetDisplayRect(const VZCRect& rect) {
    m_DisplayRect = rect;
    if (!m_BoundsSet)
        m_Bounds = rect;
    if (!m_Attached || m_Controller == nullptr)
        return noErr;
    const QDRect display = ToQd(m_DisplayRect);
    const OSErr error = MCSetControllerBoundsRect(m_Controller, &display);
    // The clip is reapplied only when the bounds follow the display rectangle and the move
    // succeeded.
    if (!m_BoundsSet && error == noErr)
        ApplyClip();
    return error;
}

OSErr VZCQtMovieBase::SetOrigin(const VZCPoint& point) {
    // The size is kept and the coordinates are cut to 16 bits, e.g. display 10,20,110,70 moved to
    // 50,50 becomes 50,50,150,100.
    VZCRect rect(point.m_X, point.m_Y, static_cast<int16_t>(point.m_X + m_DisplayRect.Width()),
                 static_cast<int16_t>(point.m_Y + m_DisplayRect.Height()));
    return SetDisplayRect(rect);
}

void VZCQtMovieBase::Close() {
    // Detaching first takes the controller off the port before it is disposed of.
    Detach();
    if (m_Controller != nullptr)
        DisposeMovieController(m_Controller);
    m_Controller = nullptr;
    if (m_Movie != nullptr)
        DisposeMovie(m_Movie);
    m_Movie = nullptr;
    m_Playing = 0;
    m_MovieBox.Set(0, 0, 0, 0);
    m_Bounds.Set(0, 0, 0, 0);
    m_DisplayRect.Set(0, 0, 0, 0);
    m_BoundsSet = 0;
}

Boolean QtActionFilter(MovieController, int16_t action, void* parameter, LONG_PTR reference) {
    auto* movie = reinterpret_cast<VZCQtMovieBase*>(reference);
    if (movie == nullptr)
        return 0;
    switch (action) {
    case mcActionKey: return movie->OnKey(parameter);
    case mcActionPlay: return movie->OnPlay(parameter);
    case mcActionMouseDown: return movie->OnMouseDown(parameter);
    case mcActionMovieClick: return movie->OnMovieClick(parameter);
    case mcActionActivate: return movie->OnActivate(parameter);
    case mcActionDeactivate: return movie->OnDeactivate(parameter);
    // Any other action is left to the controller's default handling.
    default: return 0;
    }
}

// ---- VZCQtMovie ----

VZCBool VZCQtMovie::Open(const char* path) {
    if (!OpenMovie(path))
        return 0;
    NoteTimes();
    return 1;
}

VZCBool VZCQtMovie::OpenFromMemory(const char* path, const void* bytes, size_t size) {
    if (bytes == nullptr || !OpenMovie(path, bytes, size))
        return 0;
    NoteTimes();
    return 1;
}

void VZCQtMovie::NoteTimes() {
    m_TimeScale = GetMovieTimeScale(m_Movie);
    m_TimeBase = GetMovieTimeBase(m_Movie);
    // Reset so that UnitsPerFrame measures this movie rather than returning a cached value.
    m_UnitsPerFrame = 0;
    // Measured now, while the movie stands at its start: a step from
    // anywhere else would measure the rest of a frame.
    UnitsPerFrame();
}

Boolean VZCQtMovie::OnMouseDown(void*) { return 1; }
Boolean VZCQtMovie::OnMovieClick(void*) { return 1; }

int32_t VZCQtMovie::UnitsPerFrame() {
    if (m_UnitsPerFrame != 0)
        return m_UnitsPerFrame;
    if (m_Movie == nullptr)
        return 1;
    // This can create a controller that is not attached to any window.
    if (m_Controller == nullptr)
        MakeController();
    int32_t units = 0;
    if (m_Controller != nullptr) {
        // Steps one frame from the start, reads the time reached, then returns to time 0; e.g. a
        // step reaching 20 makes frame 3 start at time 60.
        DoValueAction(m_Controller, mcActionStep, 1);
        units = GetMovieTime(m_Movie, nullptr);
        DoTimeAction(m_Controller, mcActionGoToTime, 0, m_TimeScale, m_TimeBase);
    }
    // A movie of one frame (or none) steps nowhere: its frame is the whole movie.
    if (units <= 0)
        units = std::max<int32_t>(GetMovieDuration(m_Movie), 1);
    m_UnitsPerFrame = units;
    return m_UnitsPerFrame;
}

int32_t VZCQtMovie::FrameToTime(int32_t frame) { return ClampTime(int64_t{frame} * UnitsPerFrame()); }

// Integer division truncates: time 59 with 20 units per frame is frame 2.
int32_t VZCQtMovie::TimeToFrame(int32_t time) { return time / UnitsPerFrame(); }

int32_t VZCQtMovie::GetDuration() { return m_Movie != nullptr ? GetMovieDuration(m_Movie) : 0; }

int32_t VZCQtMovie::GetTime() { return m_Movie != nullptr ? GetMovieTime(m_Movie, nullptr) : 0; }

int32_t VZCQtMovie::GetFrameCount() { return GetDuration() / UnitsPerFrame(); }

int32_t VZCQtMovie::GetFrame() { return GetTime() / UnitsPerFrame(); }

OSErr VZCQtMovie::GoToFrame(int32_t frame) { return GoToTime(FrameToTime(frame)); }

OSErr VZCQtMovie::GoToTime(int32_t time) {
    // The flag is set even when this call fails.
    m_Playing = 1;
    if (m_Movie == nullptr || m_Controller == nullptr)
        return paramErr;
    DoTimeAction(m_Controller, mcActionGoToTime, time, m_TimeScale, m_TimeBase);
    // A single task pass lets the movie show the new time.
    MoviesTask(m_Movie, 0);
    return GetMoviesError();
}

OSErr VZCQtMovie::PlayRange(HWND window, int32_t start, int32_t end) {
    if (m_Movie == nullptr)
        return paramErr;
    // A movie with sound takes over from the wave listeners.
    const LONG tracks = GetMovieTrackCount(m_Movie);
    // Track indexes start at 1.
    for (LONG i = 1; i <= tracks; ++i) {
        OSType type = 0;
        GetMediaHandlerDescription(GetTrackMedia(GetMovieIndTrack(m_Movie, i)), &type, nullptr, nullptr);
        if (type == SoundMediaType) {
            if (VZCTitleTimers* title = GetTitleTimers())
                title->ClearWaveNotifyTarget(nullptr);
            break;
        }
    }
    const int32_t duration = GetMovieDuration(m_Movie);
    // Decided before end is replaced, so -1 and the exact duration both count as playing the whole
    // movie.
    const bool whole = end == -1 || end == duration;
    if (end == -1)
        end = duration;
    Attach(window);
    if (m_Controller == nullptr)
        return GetMoviesError() != noErr ? GetMoviesError() : static_cast<OSErr>(paramErr);
    m_Started = 1;
    const QDRect display = ToQd(m_DisplayRect);
    MCSetControllerBoundsRect(m_Controller, &display);
    // The controller is clipped to the display rectangle for playback, while m_Bounds keeps its
    // own value without being reapplied.
    const VZCRect bounds = m_Bounds;
    m_Bounds = m_DisplayRect;
    ApplyClip();
    m_Bounds = bounds;
    Fixed rate = GetMoviePreferredRate(m_Movie);
    // A preferred rate of 0 becomes 1.0 in 16.16 fixed point.
    if (rate == 0)
        rate = 0x10000;
    // Backwards ranges are normalised, e.g. start 600 and end 200 give a selection from 200 to 600
    // played at the negated rate.
    if (end < start) {
        std::swap(start, end);
        rate = -rate;
    }
    DoTimeAction(m_Controller, mcActionSetSelectionBegin, start, m_TimeScale, m_TimeBase);
    DoTimeAction(m_Controller, mcActionSetSelectionDuration, end - start, m_TimeScale, m_TimeBase);
    DoValueAction(m_Controller, mcActionSetPlaySelection, 1);
    DoValueAction(m_Controller, mcActionIdle, 0);
    // The range plays from its start (its end when backwards).
    DoTimeAction(m_Controller, mcActionGoToTime, rate > 0 ? start : end, m_TimeScale, m_TimeBase);
    // Only a whole forward play from time 0 uses StartMovie; every other range plays through the
    // controller at the chosen rate.
    if (start == 0 && whole && rate > 0)
        StartMovie(m_Movie);
    else
        DoValueAction(m_Controller, mcActionPlay, rate);
    m_Playing = 1;
    return GetMoviesError();
}

OSErr VZCQtMovie::PlayFrames(HWND window, int32_t first, int32_t last) {
    if (VZCTitleTimers* title = GetTitleTimers())
        title->ClearWaveNotifyTarget(nullptr);
    const OSErr error = MakeController();
    if (error != noErr)
        return error;
    // Frames are converted to times using the measured units per frame.
    return PlayRange(window, FrameToTime(first), FrameToTime(last));
}

void VZCQtMovie::Stop() {
    // A play rate of 0 stops the movie.
    if (m_Controller != nullptr)
        DoValueAction(m_Controller, mcActionPlay, 0);
    m_Playing = 0;
    m_Started = 0;
}

void VZCQtMovie::SetLooping(VZCBool looping) {
    if (m_Controller != nullptr)
        DoValueAction(m_Controller, mcActionSetLooping, looping ? 1 : 0);
}

VZCBool VZCQtMovie::IsLooping() {
    Boolean looping = 0;
    if (m_Controller != nullptr)
        MCDoAction(m_Controller, mcActionGetLooping, &looping);
    return looping ? 1 : 0;
}

void VZCQtMovie::SetPalindrome(VZCBool palindrome) {
    if (m_Controller != nullptr)
        DoValueAction(m_Controller, mcActionSetLoopIsPalindrome, palindrome ? 1 : 0);
}

VZCBool VZCQtMovie::IsDone() {
    // A movie the program never started counts as done.
    if (m_Movie == nullptr || m_Controller == nullptr || !m_Started)
        return 1;
    if (IsLooping())
        return 0;
    Fixed rate = 0;
    // A rate of 0 means playback has halted.
    MCDoAction(m_Controller, mcActionGetPlayRate, &rate);
    return rate == 0 ? 1 : 0;
}
