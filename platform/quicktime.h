// Movies: the movie toolbox and movie controllers, served by the layer's own
// movie player (platform/movie). Movie times are 32-bit values in the movie's
// own time scale, read with its duration and preferred rate from the movie
// header of the file. Every call on a null movie or controller answers an
// error and touches nothing.
#pragma once

#include "platform/types.h"

#include <cstdint>

typedef int16_t OSErr;
typedef uint32_t OSType;
typedef int32_t TimeValue;
typedef int32_t TimeScale;
typedef int32_t Fixed; // 16.16: 0x10000 is 1.0
typedef uint8_t Boolean;
typedef int64_t CompTimeValue;

PLATFORM_DECLARE_HANDLE(Movie);
PLATFORM_DECLARE_HANDLE(MovieController);
PLATFORM_DECLARE_HANDLE(Track);
PLATFORM_DECLARE_HANDLE(Media);
PLATFORM_DECLARE_HANDLE(TimeBase);
PLATFORM_DECLARE_HANDLE(RgnHandle);
PLATFORM_DECLARE_HANDLE(CGrafPtr); // a window's port

// A QuickDraw rectangle: top, left, bottom, right.
struct QDRect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

struct TimeRecord {
    CompTimeValue value;
    TimeScale scale;
    TimeBase base;
};

// A file named for the movie calls: the host file the path led to.
struct FSSpec {
    char path[1024];
};

// A window message as the controllers see it.
struct EventRecord {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    HWND window;
};

// ---- results ---------------------------------------------------------------
#define noErr 0
#define paramErr (-50)
#define fnfErr (-43)
#define memFullErr (-108)
#define invalidMovie (-2010)
#define badImageDescription (-2001)
#define noMovieFound (-2048)
#define cantCreateSingleForkFile (-2026)
#define codecErr (-8960)

#define fsRdPerm 1
#define newMovieActive 1
#define kQTMLNoIdleEvents 2

// Controller actions (MCDoAction and the action filter).
#define mcActionIdle 1
#define mcActionActivate 3
#define mcActionDeactivate 4
#define mcActionMouseDown 5
#define mcActionKey 6
#define mcActionPlay 8
#define mcActionGoToTime 12
#define mcActionStep 18
#define mcActionSetLooping 21
#define mcActionGetLooping 22
#define mcActionSetLoopIsPalindrome 23
#define mcActionSetSelectionBegin 29
#define mcActionSetSelectionDuration 30
#define mcActionSetPlaySelection 34
#define mcActionGetPlayRate 42
#define mcActionMovieClick 45

// NewMovieController flags: top-left, scaled to fit, no controller bar.
#define mcTopLeftMovie 1
#define mcScaleMovieToFit 2
#define mcNotVisible 8

// Media types of GetMediaHandlerDescription.
#define SoundMediaType 0x736F756E // 'soun'
#define VideoMediaType 0x76696465 // 'vide'

typedef Boolean (*MCActionFilterWithRefConUPP)(MovieController mc, int16_t action, void* parameter, LONG_PTR refCon);

// ---- the runtime ------------------------------------------------------------
// Counted: each successful InitializeQTML and EnterMovies wants its
// TerminateQTML and ExitMovies; extra ends are harmless.
OSErr InitializeQTML(LONG flags);
void TerminateQTML();
OSErr EnterMovies();
void ExitMovies();
OSErr GetMoviesError();

// ---- window ports -------------------------------------------------------------
OSErr CreatePortAssociation(HWND window, void* storage, LONG flags);
// The window's port; null for a window without an association.
CGrafPtr GetNativeWindowPort(HWND window);
OSErr DestroyPortAssociation(CGrafPtr port);
// Turns a window message into an event for the controllers.
void NativeEventToMacEvent(const MSG* message, EventRecord* event);
// Offers the event to the controller: a paint of its window draws the
// current frame again, a mouse-down in the movie goes to the action filter
// as a click. Answers whether the controller took it.
Boolean MCIsPlayerEvent(MovieController mc, const EventRecord* event);

// ---- movie files and movies -------------------------------------------------
// The path passes as it is.
unsigned char* c2pstr(char* text);
// Resolves a program path through the drive map; fnfErr when nothing is there.
OSErr NativePathNameToFSSpec(const char* path, FSSpec* spec, LONG flags);
OSErr OpenMovieFile(const FSSpec* spec, int16_t* fileRef, int8_t permission);
OSErr NewMovieFromFile(Movie* movie, int16_t fileRef, int16_t* resourceId, void* name, int16_t flags,
                       Boolean* dataRefChanged);
OSErr CloseMovieFile(int16_t fileRef);
// A movie from a whole movie file held in memory (a member of a data store):
// the block of `size` bytes is copied.
OSErr NewMovieFromMemory(Movie* movie, const void* bytes, size_t size, int16_t flags);
void DisposeMovie(Movie movie);

void GetMovieBox(Movie movie, QDRect* box);
TimeScale GetMovieTimeScale(Movie movie);
TimeBase GetMovieTimeBase(Movie movie);
TimeValue GetMovieDuration(Movie movie);
TimeValue GetMovieTime(Movie movie, TimeRecord* now);
Fixed GetMoviePreferredRate(Movie movie);
LONG GetMovieTrackCount(Movie movie);
// Tracks are counted from 1.
Track GetMovieIndTrack(Movie movie, LONG index);
Media GetTrackMedia(Track track);
void GetMediaHandlerDescription(Media media, OSType* type, void* name, OSType* manufacturer);

// The movie draws into the window of the port (null: nowhere).
void SetMovieGWorld(Movie movie, CGrafPtr port, void* device);
// Draws the frame that is due, and ends a play that has reached its end.
void MoviesTask(Movie movie, LONG milliseconds);
// Plays from the start at the preferred rate.
void StartMovie(Movie movie);
Boolean GetMovieActive(Movie movie);
void SetMovieActive(Movie movie, Boolean active);
// The current frame is drawn again at the next task.
void UpdateMovie(Movie movie);

// ---- movie controllers --------------------------------------------------------
MovieController NewMovieController(Movie movie, const QDRect* bounds, LONG flags);
void DisposeMovieController(MovieController mc);
OSErr MCSetActionFilterWithRefCon(MovieController mc, MCActionFilterWithRefConUPP filter, LONG_PTR refCon);
// Actions answer 0 on success; parameters as each action takes them (a
// TimeRecord*, a Fixed or a Boolean passed by value, or a place to answer in).
OSErr MCDoAction(MovieController mc, int16_t action, void* parameter);
OSErr MCSetControllerPort(MovieController mc, CGrafPtr port);
OSErr MCSetVisible(MovieController mc, Boolean visible);
// Drawing stays inside the region (null: no clip).
OSErr MCSetClip(MovieController mc, RgnHandle clip, RgnHandle movieClip);
// Where the movie shows in its window; it is scaled to the rectangle.
OSErr MCSetControllerBoundsRect(MovieController mc, const QDRect* bounds);
OSErr MCPositionController(MovieController mc, const QDRect* movieRect, const QDRect* controllerRect,
                           LONG flags);

RgnHandle NewRgn();
void RectRgn(RgnHandle region, const QDRect* rect);
void DisposeRgn(RgnHandle region);
