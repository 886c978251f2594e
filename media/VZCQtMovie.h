// One movie with its controller: opened from a file (or a data-store
// member), attached to the window that shows it, placed in a rectangle of
// that window, and played by ranges of movie time or of frames.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/quicktime.h"
#include "platform/types.h"

#include <cstdint>

class VZCQtPort;

class VZCQtMovieBase : public VZCObject {
public:
    VZCQtMovieBase() = default;
    // Closes the movie.
    ~VZCQtMovieBase() override;
    VZCQtMovieBase(const VZCQtMovieBase&) = delete;
    VZCQtMovieBase& operator=(const VZCQtMovieBase&) = delete;

    // Opens the movie of the path; true when one resulted.
    virtual VZCBool Open(const char* path) = 0;
    // The controller's actions, by the filter (true: taken, no default).
    virtual Boolean OnKey(void* parameter);
    virtual Boolean OnPlay(void* parameter);
    virtual Boolean OnMouseDown(void* parameter);
    virtual Boolean OnMovieClick(void* parameter);
    virtual Boolean OnActivate(void* parameter);
    virtual Boolean OnDeactivate(void* parameter);

    // Makes the controller over the display rectangle when there is none;
    // 0, or the movie toolbox's error (cantCreateSingleForkFile is none).
    OSErr MakeController();
    // Joins the window's port (leaving another window first) and the
    // attached movies; the controller shows in the display rectangle, within
    // the bounds.
    void Attach(HWND window);
    // The controller leaves the window, which the movie leaves too.
    void Detach();
    OSErr SetBounds(const VZCRect& rect);
    OSErr SetDisplayRect(const VZCRect& rect);
    // Moves the display rectangle (its size kept), and the bounds with it
    // unless they were set.
    OSErr SetOrigin(const VZCPoint& point);
    // Detaches, disposes of the controller and the movie, empties the rectangles.
    void Close();

    Movie GetMovie() const { return m_Movie; }
    MovieController GetController() const { return m_Controller; }
    VZCBool IsAttached() const { return m_Attached; }
    VZCBool IsPlayingFlagSet() const { return m_Playing; }
    VZCQtPort* GetPort() const { return m_Port; }
    // The port's window is gone: the movie is no longer attached.
    void ForgetPort();
    const VZCRect& GetMovieBox() const { return m_MovieBox; }
    const VZCRect& GetDisplayRect() const { return m_DisplayRect; }
    const VZCString& GetPath() const { return m_Path; }
    // Why the last open failed (0 when it did not).
    OSErr GetOpenError() const { return m_OpenError; }

protected:
    // Keeps the path and opens the movie (from a file, or from the bytes
    // given), reading its box into the three rectangles; true when a movie
    // resulted.
    VZCBool OpenMovie(const char* path, const void* bytes = nullptr, size_t size = 0);
    // The controller draws inside the bounds.
    void ApplyClip();

    Movie m_Movie = nullptr;
    MovieController m_Controller = nullptr;
    VZCRect m_MovieBox;
    VZCRect m_Bounds;
    VZCBool m_HasBounds = 0;
    VZCRect m_DisplayRect;
    VZCBool m_Attached = 0;
    VZCBool m_BoundsSet = 0;
    VZCBool m_Playing = 0;
    VZCQtPort* m_Port = nullptr;
    VZCString m_Path;
    OSErr m_OpenError = noErr;
};

class VZCQtMovie : public VZCQtMovieBase {
public:
    // Opens the movie file, then notes its time scale and time base.
    VZCBool Open(const char* path) override;
    // The same for a movie file held in memory (a data-store member).
    VZCBool OpenFromMemory(const char* path, const void* bytes, size_t size);
    // Clicks on the movie do nothing.
    Boolean OnMouseDown(void* parameter) override;
    Boolean OnMovieClick(void* parameter) override;

    // Movie time of a frame, measured once by stepping the controller one
    // frame (never 0).
    int32_t UnitsPerFrame();
    int32_t FrameToTime(int32_t frame);
    int32_t TimeToFrame(int32_t time);
    int32_t GetDuration();
    int32_t GetTime();
    int32_t GetFrameCount();
    int32_t GetFrame();
    OSErr GoToFrame(int32_t frame);
    OSErr GoToTime(int32_t time);
    // Plays from a to b on the window (-1 for b: the duration); backwards
    // when b < a. Answers the movie toolbox's error.
    OSErr PlayRange(HWND window, int32_t start, int32_t end);
    OSErr PlayFrames(HWND window, int32_t first, int32_t last);
    void Stop();
    void SetLooping(VZCBool looping);
    VZCBool IsLooping();
    void SetPalindrome(VZCBool palindrome);
    // Not started by the program (or no movie) counts as done; a looping
    // movie never is; else done once its play rate is 0.
    VZCBool IsDone();
    VZCBool IsStarted() const { return m_Started; }
    void ClearStarted() { m_Started = 0; }
    TimeScale GetTimeScale() const { return m_TimeScale; }

private:
    void NoteTimes();

    VZCBool m_Started = 0;
    int32_t m_UnitsPerFrame = 0;
    TimeScale m_TimeScale = 0;
    TimeBase m_TimeBase = nullptr;
};

// The controllers' action filter: the movie object is the reference.
Boolean QtActionFilter(MovieController controller, int16_t action, void* parameter, LONG_PTR movie);
