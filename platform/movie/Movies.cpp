// The movie toolbox and the movie controllers over the layer's movie files:
// movies keep their time in their own time scale, play ranges at a rate,
// loop, step and go to times frame-exactly, draw the frame that is due into
// their window through the screen's palette, and play their sound through
// the wave-out mixer, whose clock the pictures follow.
#include "platform/movie/Movies.h"

#include "platform/backend.h"
#include "platform/gdi.h"
#include "platform/kernel/Drives.h"
#include "platform/movie/MovieFile.h"
#include "platform/movie/PaletteMap.h"
#include "platform/quicktime.h"
#include "platform/user.h"
#include "platform/winmm.h"
#include "platform/winmm/WaveOut.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <vector>

namespace platform::movie {
namespace {

// The normal rate, 1.0 in 16.16 fixed point; the clock divides by 65536 to undo that scaling, and
// the sound plays only at exactly this rate.
constexpr Fixed kNormalRate = 0x10000;

struct MovieState;

// The record a CGrafPtr points at. There is one per window, owned by S().ports and deleted only by
// DestroyPortAssociation or ResetForTesting.
struct PortState {
    HWND window = nullptr;
};

// One per track of a movie, owned by its MovieState. Its address serves as both the Track and the
// Media handle.
struct TrackState {
    MovieState* movie = nullptr;
    OSType type = 0;
};

// The record behind a MovieController. `movie` becomes null when the movie is disposed and `port`
// becomes null when its port is destroyed, so every use checks both.
struct ControllerState {
    MovieState* movie = nullptr;
    PortState* port = nullptr;
    QDRect bounds{};
    bool clipped = false;
    QDRect clip{};
    MCActionFilterWithRefConUPP filter = nullptr;
    LONG_PTR refCon = 0;
};

// Everything one Movie handle stands for. Its address is the handle, and it is live only while it
// is in S().movies.
struct MovieState {
    std::unique_ptr<MovieFile> file;
    std::vector<std::unique_ptr<TrackState>> tracks;
    PortState* port = nullptr;
    ControllerState* controller = nullptr;
    bool active = true;

    // Time: while the rate is 0 the time stands at `time`; while it plays,
    // the time of `anchorTick` is `time`.
    int64_t time = 0;
    // The rate in 16.16 fixed point; a negative rate plays backward.
    Fixed rate = 0;
    // The backend tick, in milliseconds, at which `time` was true; ClockTime measures elapsed time
    // from here.
    uint32_t anchorTick = 0;
    // Lets ShownTime show the range's last frame rather than the frame at the end time.
    bool endedForward = false; // stopped at the end of a forward play

    // Selection times are in the movie's own time scale and are clamped to the movie only when
    // RangeStart and RangeEnd read them.
    int64_t selectionStart = 0;
    int64_t selectionDuration = 0;
    // When set, plays, loops and turns keep to the selection; otherwise they keep to the whole
    // movie.
    bool playSelection = false;
    bool looping = false;
    bool palindrome = false;

    // The frame drawn last, and whether it must be drawn again.
    int shown = -1;
    // Set by anything that changes what or where the movie draws; Task clears it.
    bool redraw = true;
    // A reused buffer of screen palette indices, stride × height bytes, for frames that cannot be
    // drawn from the decoder's own rows.
    std::vector<uint8_t> pixels;

    // The sound, from `soundTime` on, while the rate is normal: written a
    // second at a time through two headers, from sample frame `soundNext` up
    // to `soundEnd`; `soundFrames` in all.
    HWAVEOUT wave = nullptr;
    // Each header's lpData points straight into the file's samples, so CloseSound must run before
    // the MovieFile goes away, as Dispose does.
    WAVEHDR headers[2]{};
    // Whether header i is prepared and handed to the device; only written headers are unprepared.
    bool written[2] = {false, false};
    // True while the pictures follow the device's played-frame count rather than the tick clock.
    bool soundQueued = false;
    // The movie time of the first queued sample frame, so played frames are counted from here.
    int64_t soundTime = 0;
    uint64_t soundFrames = 0;
    uint64_t soundNext = 0;
    uint64_t soundEnd = 0;
};

// The state of the whole layer, shared by every handle and call. It is reached only through S().
struct State {
    // Nesting counts of the init and enter calls; they are only counted, and nothing else reads
    // them here.
    int initialised = 0;
    int entered = 0;
    // The result of the last call that went through Fail, success included.
    OSErr lastError = noErr;
    // Handles are checked against these sets and maps before use, so a stale or foreign handle
    // finds nothing instead of being dereferenced.
    std::set<MovieState*> movies;
    std::set<ControllerState*> controllers;
    std::map<HWND, PortState*> ports;
    // A RgnHandle is a plain rectangle; only the rectangles listed here are accepted as regions.
    std::set<QDRect*> regions;
    // The whole bytes of each open movie file, keyed by the positive file ref that OpenMovieFile
    // handed out.
    std::map<int16_t, std::vector<uint8_t>> files;
    int16_t nextFile = 1;
    PaletteMap palette;
    // The screen's palette the pictures were last drawn in, as a DIB's colours.
    PALETTEENTRY screen[256] = {};
    // The same colours in the blue, green, red order that a DIB colour table needs.
    RGBQUAD screenColours[256] = {};
    bool screenKnown = false;
};

// Allocated once and never freed, so it stays usable however late a call comes during static
// destruction.
State& S() {
    static State* state = new State;
    return *state;
}

// Records the result for GetMoviesError and passes it back, so callers can write `return
// Fail(...)`.
OSErr Fail(OSErr error) {
    S().lastError = error;
    return error;
}

// A handle is accepted only if its address is in S().movies; anything else yields null.
MovieState* FindMovie(Movie movie) {
    auto* m = reinterpret_cast<MovieState*>(movie);
    return S().movies.count(m) != 0 ? m : nullptr;
}

ControllerState* FindController(MovieController mc) {
    auto* c = reinterpret_cast<ControllerState*>(mc);
    return S().controllers.count(c) != 0 ? c : nullptr;
}

// A linear search over the port map's values, since ports are keyed by window and not by record.
PortState* FindPort(CGrafPtr port) {
    auto* p = reinterpret_cast<PortState*>(port);
    for (const auto& [window, state] : S().ports)
        if (state == p)
            return p;
    return nullptr;
}

// Searches every track of every live movie; Track and Media handles are validated the same way.
TrackState* FindTrack(const void* handle) {
    for (MovieState* m : S().movies)
        for (const auto& t : m->tracks)
            if (t.get() == handle)
                return t.get();
    return nullptr;
}

// Milliseconds from the backend; differences are taken in unsigned arithmetic, so a wrap of the
// counter is harmless.
uint32_t Now() { return CurrentBackend().Now(); }

int64_t Scale(const MovieState& m) { return m.file->Header().timeScale; }

// The range a play keeps to.
int64_t RangeStart(const MovieState& m) {
    // For example, a selection starting at 900 in a movie 600 long gives a start of 600.
    return m.playSelection ? std::clamp<int64_t>(m.selectionStart, 0, m.file->Duration()) : 0;
}
// A negative selection duration counts as 0, and the end is kept between the start and the movie's
// duration. For example, a start of 300 with a duration of 600 in a 600-long movie ends at 600.
int64_t RangeEnd(const MovieState& m) {
    if (!m.playSelection)
        return m.file->Duration();
    const int64_t end = m.selectionStart + std::max<int64_t>(m.selectionDuration, 0);
    return std::clamp<int64_t>(end, RangeStart(m), m.file->Duration());
}

// ---- sound ----

void StopSound(MovieState& m) {
    // waveOutReset hands back every queued buffer, so each written header can then be unprepared.
    // Sound time and position are left for the next StartSound to set.
    if (m.wave == nullptr)
        return;
    waveOutReset(m.wave);
    for (int i = 0; i < 2; ++i)
        if (m.written[i])
            waveOutUnprepareHeader(m.wave, &m.headers[i], sizeof m.headers[i]);
    m.written[0] = m.written[1] = false;
    m.soundQueued = false;
}

// Also stops the sound first, so no header is still prepared when the device closes.
void CloseSound(MovieState& m) {
    StopSound(m);
    if (m.wave != nullptr)
        waveOutClose(m.wave);
    m.wave = nullptr;
}

// Writes the next second of the sound into each header the device is done with.
void FeedSound(MovieState& m) {
    if (!m.soundQueued || m.wave == nullptr)
        return;
    const MovieFile& f = *m.file;
    const uint64_t channels = static_cast<uint64_t>(f.SoundChannels());
    // A chunk is one second of sample frames: SoundRate frames, each of `channels` interleaved
    // samples.
    const uint64_t chunk = static_cast<uint64_t>(f.SoundRate());
    for (int i = 0; i < 2; ++i) {
        WAVEHDR& h = m.headers[i];
        if (m.written[i]) {
            if (!(h.dwFlags & WHDR_DONE))
                continue;
            waveOutUnprepareHeader(m.wave, &h, sizeof h);
            m.written[i] = false;
        }
        if (m.soundNext >= m.soundEnd)
            continue;
        // For example, at 22050 Hz with 30000 frames left, the first header takes 22050 frames and
        // the second takes the remaining 7950.
        const uint64_t frames = std::min(chunk, m.soundEnd - m.soundNext);
        h = WAVEHDR{};
        h.lpData = reinterpret_cast<LPSTR>(const_cast<int16_t*>(f.Sound().data() + m.soundNext * channels));
        h.dwBufferLength = static_cast<DWORD>(frames * channels * sizeof(int16_t));
        if (waveOutPrepareHeader(m.wave, &h, sizeof h) != MMSYSERR_NOERROR)
            return;
        if (waveOutWrite(m.wave, &h, sizeof h) != MMSYSERR_NOERROR) {
            waveOutUnprepareHeader(m.wave, &h, sizeof h);
            return;
        }
        m.written[i] = true;
        m.soundNext += frames;
    }
}

// Plays the sound from the movie's time to the end of the range; the
// pictures then follow it.
void StartSound(MovieState& m, int64_t end) {
    StopSound(m);
    const MovieFile& f = *m.file;
    if (!f.HasSound() || m.rate != kNormalRate)
        return;
    const uint64_t channels = static_cast<uint64_t>(f.SoundChannels());
    const uint64_t total = f.Sound().size() / channels;
    // Movie time maps to sample frames as time × rate ÷ scale; for example, time 300 at scale 600
    // and 22050 Hz starts at frame 11025.
    const uint64_t from = static_cast<uint64_t>(m.time) * static_cast<uint64_t>(f.SoundRate()) / Scale(m);
    const uint64_t to =
        std::min<uint64_t>(total, static_cast<uint64_t>(end) * static_cast<uint64_t>(f.SoundRate()) / Scale(m));
    // An empty span queues nothing, and the pictures keep to the tick clock.
    if (from >= to)
        return;
    // The device is opened once and kept open across stops until CloseSound; this sets 16-bit PCM
    // with the file's channel count and rate.
    if (m.wave == nullptr) {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = static_cast<WORD>(channels);
        format.nSamplesPerSec = static_cast<DWORD>(f.SoundRate());
        format.wBitsPerSample = 16;
        format.nBlockAlign = static_cast<WORD>(2 * channels);
        format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
        // With CALLBACK_NULL, no completion is signalled; FeedSound finds finished buffers by
        // their WHDR_DONE flag.
        if (waveOutOpen(&m.wave, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
            m.wave = nullptr;
            return; // the movie plays without its sound
        }
    }
    m.soundQueued = true;
    m.soundTime = m.time;
    m.soundFrames = to - from;
    m.soundNext = from;
    m.soundEnd = to;
    FeedSound(m);
    // If not even the first header could be queued, the clock must not wait on a silent device.
    if (!m.written[0])
        m.soundQueued = false;
}

// ---- time ----

// The time the clock says, before the range is applied.
int64_t ClockTime(const MovieState& m, uint32_t now) {
    if (m.rate == 0)
        return m.time;
    // While the sound plays, the time is the sound's position: 11025 frames played at 22050 Hz and
    // scale 600 adds 300 to soundTime.
    if (m.soundQueued && m.wave != nullptr) {
        const std::optional<uint64_t> played = wave::PlayedFrames(reinterpret_cast<uintptr_t>(m.wave));
        // Once every queued frame has played, or the count is unknown, the tick clock from the
        // anchor takes over.
        if (played && *played < m.soundFrames)
            return m.soundTime + static_cast<int64_t>(*played * static_cast<uint64_t>(Scale(m)) /
                                                       static_cast<uint64_t>(m.file->SoundRate()));
    }
    // Read as signed, a tick that lies before the anchor counts as no time passed, not as a huge
    // unsigned span.
    const int64_t elapsed = std::max<int32_t>(0, static_cast<int32_t>(now - m.anchorTick));
    // The 128-bit product keeps elapsed × rate × scale from overflowing at high rates or large
    // scales.
    return m.time + static_cast<int64_t>(static_cast<__int128>(elapsed) * m.rate * Scale(m) / (1000 * 65536));
}

void Anchor(MovieState& m, int64_t time, uint32_t now) {
    m.time = time;
    m.anchorTick = now;
}

// Stopping always silences the sound, and records whether the stop came at the end of a forward
// play.
void StopAt(MovieState& m, int64_t time, bool forwardEnd) {
    StopSound(m);
    m.rate = 0;
    m.time = time;
    m.endedForward = forwardEnd;
}

// Brings the movie to the clock's time: the end of its range stops, loops
// or turns it.
void Update(MovieState& m, uint32_t now) {
    if (m.rate == 0)
        return;
    const int64_t start = RangeStart(m);
    const int64_t end = RangeEnd(m);
    int64_t t = ClockTime(m, now);
    const bool forward = m.rate > 0;
    if (forward ? t < end : t > start) {
        // The anchor is not moved while the sound leads: ClockTime measures from soundTime, and
        // moving the anchor would break the tick fallback once the sound has played out.
        if (m.soundQueued) {
            FeedSound(m);
            return; // the sound's clock is read afresh each time
        }
        // Re-anchoring at each update makes the tick clock start afresh from the time just read.
        Anchor(m, t, now);
        return;
    }
    // With no looping, or an empty range, the movie stops at the edge it reached, and a forward
    // stop is flagged for ShownTime.
    if (!m.looping || end <= start) {
        StopAt(m, forward ? end : start, forward);
        return;
    }
    // The overshoot is folded back into the range. With a range of 0 to 600 and t = 650, the
    // overshoot is 50; a plain loop restarts at 50, while a palindrome turns backward at 550.
    const int64_t length = end - start;
    const int64_t over = forward ? t - end : start - t;
    if (m.palindrome) {
        m.rate = -m.rate;
        Anchor(m, forward ? end - over % length : start + over % length, now);
    } else {
        Anchor(m, forward ? start + over % length : end - over % length, now);
    }
    // The old sound is stopped, and sound restarts only for forward plays; after a palindrome turn
    // the backward leg is silent.
    StopSound(m);
    if (m.rate > 0)
        StartSound(m, end);
}

// Update may leave `time` stale while the sound leads, so a playing movie's time is read from the
// clock again.
int64_t CurrentTime(MovieState& m) {
    Update(m, Now());
    return m.rate == 0 ? m.time : ClockTime(m, Now());
}

// Freezes the time reached under the old rate, anchors it at the new rate, then restarts the sound
// and checks the range's end.
void SetRate(MovieState& m, Fixed rate) {
    const uint32_t now = Now();
    Update(m, now);
    const int64_t t = m.rate == 0 ? m.time : ClockTime(m, now);
    StopSound(m);
    // Stopping a movie that has already stopped at its end leaves the end's frame shown.
    if (rate != 0 || m.rate != 0)
        m.endedForward = false;
    m.rate = rate;
    Anchor(m, t, now);
    if (rate == 0)
        return;
    const int64_t start = RangeStart(m);
    const int64_t end = RangeEnd(m);
    // A play starting outside the range jumps to the near edge for its direction; a start beyond
    // the far edge is left to the final Update, which stops or loops it.
    if (rate > 0 && t < start)
        Anchor(m, start, now);
    if (rate < 0 && t > end)
        Anchor(m, end, now);
    if (rate > 0)
        StartSound(m, end);
    Update(m, now);
}

// Clamps to the whole movie, not the selection, and keeps the rate, restarting the sound from the
// new time when playing forward.
void GoTo(MovieState& m, int64_t time) {
    const uint32_t now = Now();
    time = std::clamp<int64_t>(time, 0, m.file->Duration());
    StopSound(m);
    Anchor(m, time, now);
    m.endedForward = false;
    if (m.rate > 0)
        StartSound(m, RangeEnd(m));
    m.redraw = true;
}

// ---- drawing ----

HWND WindowOf(const MovieState& m) {
    if (!m.active || m.port == nullptr || FindPort(reinterpret_cast<CGrafPtr>(m.port)) == nullptr)
        return nullptr;
    if (m.controller != nullptr && m.controller->port == nullptr)
        return nullptr; // detached from its controller's window
    return IsWindow(m.port->window) ? m.port->window : nullptr;
}

RECT ToRect(const QDRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// Where the movie shows in its window, and the part of that it may draw.
bool Placement(const MovieState& m, RECT& where, RECT& visible) {
    if (m.controller != nullptr) {
        where = ToRect(m.controller->bounds);
    } else {
        where = RECT{0, 0, m.file->Width(), m.file->Height()};
    }
    visible = where;
    if (m.controller != nullptr && m.controller->clipped) {
        const RECT clip = ToRect(m.controller->clip);
        visible.left = std::max(visible.left, clip.left);
        visible.top = std::max(visible.top, clip.top);
        visible.right = std::min(visible.right, clip.right);
        visible.bottom = std::min(visible.bottom, clip.bottom);
    }
    return where.right > where.left && where.bottom > where.top && visible.right > visible.left &&
           visible.bottom > visible.top;
}

// Decodes the frame, turns it into indices of the screen's current palette, and blits the visible
// part as an 8-bit top-down DIB.
void Draw(MovieState& m, int frame) {
    HWND window = WindowOf(m);
    Picture picture;
    RECT where{};
    RECT visible{};
    if (window == nullptr || !Placement(m, where, visible) || !m.file->Decode(frame, picture))
        return;
    const int width = where.right - where.left;
    const int height = where.bottom - where.top;
    // Bounds larger than the decoder's limit are not drawn, which keeps the buffer size bounded.
    if (width > MovieFile::kMaxSide || height > MovieFile::kMaxSide)
        return;
    HDC dc = GetDC(window);
    if (dc == nullptr)
        return;
    PALETTEENTRY entries[256] = {};
    // The system palette is read on each draw, but the nearest-colour tables are rebuilt only when
    // it differs from the palette seen last.
    GetSystemPaletteEntries(dc, 0, 256, entries);
    State& state = S();
    // The nearest-colour tables follow the screen's palette when it changes.
    if (!state.screenKnown || std::memcmp(entries, state.screen, sizeof entries) != 0) {
        uint8_t colours[256][3];
        for (int i = 0; i < 256; ++i) {
            colours[i][0] = entries[i].peRed;
            colours[i][1] = entries[i].peGreen;
            colours[i][2] = entries[i].peBlue;
            state.screenColours[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
        }
        std::memcpy(state.screen, entries, sizeof entries);
        state.palette.Use(colours);
        state.screenKnown = true;
    }
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info{};
    std::memcpy(info.colors, state.screenColours, sizeof info.colors);
    // DIB rows are padded to four bytes; for example, a width of 161 gives a stride of 164.
    const ptrdiff_t stride = (width + 3) & ~3;
    const uint8_t* bits = nullptr;
    // When the frame's palette maps one-to-one onto the screen's and its size and stride match the
    // placement exactly, the decoder's rows are blitted unchanged.
    if (picture.indices != nullptr) {
        bool identity = false;
        S().palette.Translation(picture.palette, identity);
        if (identity && width == picture.width && height == picture.height && picture.stride == stride)
            bits = picture.indices; // the decoder's own rows are the screen's indices
    }
    if (bits == nullptr) {
        try {
            // An allocation failure skips this frame but still releases the DC.
            m.pixels.resize(static_cast<size_t>(stride) * static_cast<size_t>(height));
        } catch (const std::bad_alloc&) {
            ReleaseDC(window, dc);
            return;
        }
        if (picture.indices != nullptr) {
            bool identity = false;
            // Indexed frames go through the translation table, and RGB frames through the
            // nearest-colour map. Both scale the picture to the placement's width and height.
            PaletteMap::Translate(picture.indices, picture.stride, picture.width, picture.height,
                                  S().palette.Translation(picture.palette, identity), m.pixels.data(), stride, width,
                                  height);
        } else {
            S().palette.Map(picture.rgb, picture.stride, picture.width, picture.height, m.pixels.data(), stride,
                            width, height);
        }
        bits = m.pixels.data();
    }
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    // A negative height makes the DIB top-down, matching the rows from the top.
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = 256;
    // Only the visible rectangle is drawn. Its offset from the placement's corner picks the
    // matching source pixels, for example 10 pixels in when the clip cuts the left 10.
    SetDIBitsToDevice(dc, visible.left, visible.top, static_cast<DWORD>(visible.right - visible.left),
                      static_cast<DWORD>(visible.bottom - visible.top), visible.left - where.left,
                      visible.top - where.top, 0, static_cast<UINT>(height), bits,
                      reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ReleaseDC(window, dc);
}

// The time whose frame shows: a forward play that ended shows the range's
// last frame, not the one after it.
int64_t ShownTime(const MovieState& m, int64_t t) {
    return m.rate == 0 && m.endedForward && t > RangeStart(m) ? t - 1 : t;
}

// Brings the movie's time up to date, then draws when the due frame has changed or a redraw was
// asked for.
void Task(MovieState& m) {
    const int64_t t = CurrentTime(m);
    // The redraw request is used up even when there is no video or window, so it does not keep
    // NextDue waking.
    const bool again = m.redraw;
    m.redraw = false;
    if (!m.file->HasVideo() || WindowOf(m) == nullptr)
        return;
    const int frame = m.file->FrameAt(ShownTime(m, t));
    if (frame != m.shown || again)
        Draw(m, frame);
    m.shown = frame; // a frame that could not be drawn is not tried again and again
}

// Controllers of the movie are kept but detached from it, so their later calls fail with paramErr
// instead of touching freed memory.
void Dispose(MovieState* m) {
    CloseSound(*m);
    for (ControllerState* c : S().controllers)
        if (c->movie == m)
            c->movie = nullptr;
    S().movies.erase(m);
    delete m;
}

} // namespace

// Works from a copy of the set and checks membership again before each movie. Only playing movies
// and those awaiting a redraw are tasked.
void TaskAll() {
    std::vector<MovieState*> movies(S().movies.begin(), S().movies.end());
    for (MovieState* m : movies)
        if (S().movies.count(m) != 0 && (m->rate != 0 || m->redraw))
            Task(*m);
}

// Gives the earliest tick at which some movie needs tasking, or nothing if every movie is idle.
// Running Update here also applies ends that have passed.
std::optional<uint32_t> NextDue() {
    const uint32_t now = Now();
    std::optional<uint32_t> best;
    auto consider = [&](uint32_t due) {
        // Ticks are compared by their signed difference, so the earliest is chosen correctly
        // across a wrap of the counter.
        if (!best || static_cast<int32_t>(due - *best) < 0)
            best = due;
    };
    for (MovieState* m : S().movies) {
        if (m->redraw && m->file->HasVideo() && WindowOf(*m) != nullptr)
            consider(now);
        if (m->rate == 0)
            continue;
        Update(*m, now);
        // A play that just stopped is due at once, so its final frame gets drawn.
        if (m->rate == 0) {
            consider(now);
            continue;
        }
        const int64_t t = ClockTime(*m, now);
        // The next frame boundary in the direction of play, held to the range so that its end is
        // handled on time.
        int64_t next = m->rate > 0 ? std::min(m->file->NextFrameStart(t), RangeEnd(*m))
                                   : std::max(m->file->FrameStart(m->file->FrameAt(t)), RangeStart(*m));
        // At a boundary already, one time unit further is used, so the distance is never zero.
        if (next == t)
            next = m->rate > 0 ? t + 1 : t - 1;
        const int64_t distance = next > t ? next - t : t - next;
        const int64_t rate = m->rate > 0 ? m->rate : -int64_t{m->rate};
        // Milliseconds are rounded up: distance × 1000 × 65536 ÷ (scale × rate). For example, 60
        // units at scale 600 and the normal rate gives 100 ms.
        const int64_t ms = (distance * 1000 * 65536 + Scale(*m) * rate - 1) / (Scale(*m) * rate);
        // Due between 1 ms and one second ahead, so even a very slow movie is checked at least
        // each second.
        consider(now + static_cast<uint32_t>(std::clamp<int64_t>(ms, 1, 1000)));
    }
    return best;
}

// Controllers are freed and cleared before the movies, so Dispose has no controller left to
// detach. The init and enter counts are not reset.
void ResetForTesting() {
    State& s = S();
    for (ControllerState* c : s.controllers)
        delete c;
    s.controllers.clear();
    std::vector<MovieState*> movies(s.movies.begin(), s.movies.end());
    for (MovieState* m : movies)
        Dispose(m);
    for (auto& [window, port] : s.ports)
        delete port;
    s.ports.clear();
    for (QDRect* r : s.regions)
        delete r;
    s.regions.clear();
    s.files.clear();
    s.lastError = noErr;
}

int OpenMovieCount() { return static_cast<int>(S().movies.size()); }

// Nothing while no sound is queued; otherwise the device's own count, which is measured from the
// first queued frame.
std::optional<uint64_t> SoundFramesPlayed(Movie movie) {
    MovieState* m = FindMovie(movie);
    if (m == nullptr || !m->soundQueued || m->wave == nullptr)
        return std::nullopt;
    return wave::PlayedFrames(reinterpret_cast<uintptr_t>(m->wave));
}

} // namespace platform::movie

using namespace platform::movie;

// ---- the runtime ----

OSErr InitializeQTML(LONG) {
    // Nested calls are counted; the call always succeeds.
    ++S().initialised;
    return Fail(noErr);
}

void TerminateQTML() {
    if (S().initialised > 0)
        --S().initialised;
}

OSErr EnterMovies() {
    ++S().entered;
    return Fail(noErr);
}

void ExitMovies() {
    if (S().entered > 0)
        --S().entered;
}

// Every call that ends through Fail overwrites this, success included.
OSErr GetMoviesError() { return S().lastError; }

// ---- ports ----

OSErr CreatePortAssociation(HWND window, void*, LONG) {
    if (window == nullptr || !IsWindow(window))
        return Fail(paramErr);
    auto& ports = S().ports;
    if (ports.find(window) == ports.end()) {
        auto* port = new (std::nothrow) PortState{window};
        if (port == nullptr)
            return Fail(memFullErr);
        ports[window] = port;
    }
    return Fail(noErr);
}

CGrafPtr GetNativeWindowPort(HWND window) {
    auto it = S().ports.find(window);
    return it == S().ports.end() ? nullptr : reinterpret_cast<CGrafPtr>(it->second);
}

// Movies and controllers that use the port are detached before it is freed, so they stop drawing
// instead of reading freed memory.
OSErr DestroyPortAssociation(CGrafPtr port) {
    PortState* p = FindPort(port);
    if (p == nullptr)
        return Fail(paramErr);
    for (MovieState* m : S().movies)
        if (m->port == p)
            m->port = nullptr;
    for (ControllerState* c : S().controllers)
        if (c->port == p)
            c->port = nullptr;
    S().ports.erase(p->window);
    delete p;
    return Fail(noErr);
}

// Copies the message, parameters and window into the record; a null message gives an empty record.
void NativeEventToMacEvent(const MSG* message, EventRecord* event) {
    if (event == nullptr)
        return;
    *event = EventRecord{};
    if (message != nullptr)
        *event = EventRecord{message->message, message->wParam, message->lParam, message->hwnd};
}

// Only events for this controller's window count. A paint only marks the movie for redrawing, and
// clicks go to the action filter.
Boolean MCIsPlayerEvent(MovieController mc, const EventRecord* event) {
    ControllerState* c = FindController(mc);
    if (c == nullptr || event == nullptr || c->movie == nullptr || c->port == nullptr ||
        c->port->window != event->window)
        return 0;
    if (event->message == WM_PAINT) {
        c->movie->redraw = true; // drawn again after the window has painted
        return 0;
    }
    if (event->message == WM_LBUTTONDOWN) {
        // Coordinates are the signed low and high 16 bits of lParam, so points left of or above
        // the window come out negative.
        const int x = static_cast<int16_t>(event->lParam & 0xFFFF);
        const int y = static_cast<int16_t>((event->lParam >> 16) & 0xFFFF);
        const QDRect& b = c->bounds;
        if (x < b.left || x >= b.right || y < b.top || y >= b.bottom || c->filter == nullptr)
            return 0;
        void* parameter = const_cast<EventRecord*>(event);
        // The filter sees a mouse-down first; only if it declines does it see a movie click.
        // Either one taking the event makes this return 1.
        if (c->filter(mc, mcActionMouseDown, parameter, c->refCon))
            return 1;
        return c->filter(mc, mcActionMovieClick, parameter, c->refCon) ? 1 : 0;
    }
    return 0;
}

// ---- files and movies ----

unsigned char* c2pstr(char* text) { return reinterpret_cast<unsigned char*>(text); }

// Resolves the path through the layer's drives; a missing path or a folder is fnfErr, and a host
// path too long to fit with its terminator is paramErr.
OSErr NativePathNameToFSSpec(const char* path, FSSpec* spec, LONG) {
    if (path == nullptr || spec == nullptr)
        return Fail(paramErr);
    const platform::drives::HostPath host = platform::drives::Resolve(path);
    if (host.error != 0 || !host.exists || host.isFolder)
        return Fail(fnfErr);
    if (host.path.size() >= sizeof spec->path)
        return Fail(paramErr);
    std::memcpy(spec->path, host.path.c_str(), host.path.size() + 1);
    return Fail(noErr);
}

// Reads the whole file into memory at once and hands back a new positive file ref for it.
OSErr OpenMovieFile(const FSSpec* spec, int16_t* fileRef, int8_t) {
    if (spec == nullptr || fileRef == nullptr)
        return Fail(paramErr);
    std::FILE* f = std::fopen(spec->path, "rb");
    if (f == nullptr)
        return Fail(fnfErr);
    std::vector<uint8_t> bytes;
    OSErr error = noErr;
    if (std::fseek(f, 0, SEEK_END) != 0) {
        error = fnfErr;
    } else {
        const long size = std::ftell(f);
        // A file larger than MovieFile::kMaxBytes is refused as memFullErr before any allocation.
        if (size < 0 || static_cast<unsigned long>(size) > MovieFile::kMaxBytes) {
            error = size < 0 ? fnfErr : memFullErr;
        } else {
            try {
                bytes.resize(static_cast<size_t>(size));
            } catch (const std::bad_alloc&) {
                error = memFullErr;
            }
            // The read starts again from the beginning, since the size was found by seeking to the
            // end.
            std::rewind(f);
            if (error == noErr && std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size())
                error = fnfErr;
        }
    }
    std::fclose(f);
    if (error != noErr)
        return Fail(error);
    State& s = S();
    // Searches upward from nextFile, restarting at 1 whenever the ref is not positive and skipping
    // refs still open, so a ref is never 0, negative or shared.
    int16_t ref = s.nextFile;
    while (ref <= 0 || s.files.count(ref) != 0)
        ref = static_cast<int16_t>(ref <= 0 ? 1 : ref + 1);
    s.nextFile = static_cast<int16_t>(ref + 1);
    s.files[ref] = std::move(bytes);
    *fileRef = ref;
    return Fail(noErr);
}

// Drops the file's bytes; an unknown ref is paramErr.
OSErr CloseMovieFile(int16_t fileRef) {
    return Fail(S().files.erase(fileRef) != 0 ? noErr : paramErr);
}

namespace {

// Parses the bytes into a MovieFile and builds one track record per track. Tracks that are neither
// video nor sound get type 0.
OSErr MakeMovie(Movie* movie, const uint8_t* bytes, size_t size, int16_t flags) {
    if (movie == nullptr)
        return Fail(paramErr);
    *movie = nullptr;
    // noMovieFound is the result reported unless Open sets another.
    int error = noMovieFound;
    std::unique_ptr<MovieFile> file = MovieFile::Open(bytes, size, error);
    if (file == nullptr)
        return Fail(static_cast<OSErr>(error));
    auto* m = new (std::nothrow) MovieState;
    if (m == nullptr)
        return Fail(memFullErr);
    m->file = std::move(file);
    // A movie is active only when newMovieActive was passed; an inactive movie never draws.
    m->active = (flags & newMovieActive) != 0;
    for (TrackKind kind : m->file->Tracks()) {
        auto track = std::make_unique<TrackState>();
        track->movie = m;
        track->type = kind == TrackKind::Video ? VideoMediaType : kind == TrackKind::Sound ? SoundMediaType : 0;
        m->tracks.push_back(std::move(track));
    }
    S().movies.insert(m);
    *movie = reinterpret_cast<Movie>(m);
    return Fail(noErr);
}

} // namespace

// The optional outputs are cleared first, so they hold zeros even when the ref is unknown.
OSErr NewMovieFromFile(Movie* movie, int16_t fileRef, int16_t* resourceId, void*, int16_t flags,
                       Boolean* dataRefChanged) {
    if (resourceId != nullptr)
        *resourceId = 0;
    if (dataRefChanged != nullptr)
        *dataRefChanged = 0;
    auto it = S().files.find(fileRef);
    if (it == S().files.end()) {
        if (movie != nullptr)
            *movie = nullptr;
        return Fail(paramErr);
    }
    return MakeMovie(movie, it->second.data(), it->second.size(), flags);
}

OSErr NewMovieFromMemory(Movie* movie, const void* bytes, size_t size, int16_t flags) {
    return MakeMovie(movie, static_cast<const uint8_t*>(bytes), size, flags);
}

void DisposeMovie(Movie movie) {
    if (MovieState* m = FindMovie(movie))
        Dispose(m);
}

// The box always starts at 0,0 and has the movie's size; an unknown movie leaves it all zeros.
void GetMovieBox(Movie movie, QDRect* box) {
    if (box == nullptr)
        return;
    MovieState* m = FindMovie(movie);
    *box = QDRect{};
    if (m == nullptr) {
        Fail(paramErr);
        return;
    }
    box->bottom = static_cast<int16_t>(m->file->Height());
    box->right = static_cast<int16_t>(m->file->Width());
}

// On an unknown movie, the comma expression records paramErr and yields 0.
TimeScale GetMovieTimeScale(Movie movie) {
    MovieState* m = FindMovie(movie);
    return m != nullptr ? m->file->Header().timeScale : (Fail(paramErr), 0);
}

TimeBase GetMovieTimeBase(Movie movie) {
    // The movie is its own time base.
    return FindMovie(movie) != nullptr ? reinterpret_cast<TimeBase>(movie) : (Fail(paramErr), nullptr);
}

TimeValue GetMovieDuration(Movie movie) {
    MovieState* m = FindMovie(movie);
    return m != nullptr ? static_cast<TimeValue>(m->file->Duration()) : (Fail(paramErr), 0);
}

TimeValue GetMovieTime(Movie movie, TimeRecord* now) {
    MovieState* m = FindMovie(movie);
    if (m == nullptr) {
        Fail(paramErr);
        return 0;
    }
    // The time is clamped to fit a 32-bit TimeValue, and the record carries the movie's own scale.
    const int64_t t = std::clamp<int64_t>(CurrentTime(*m), 0, INT32_MAX);
    if (now != nullptr)
        *now = TimeRecord{t, m->file->Header().timeScale, reinterpret_cast<TimeBase>(movie)};
    return static_cast<TimeValue>(t);
}

Fixed GetMoviePreferredRate(Movie movie) {
    MovieState* m = FindMovie(movie);
    return m != nullptr ? m->file->Header().preferredRate : (Fail(paramErr), 0);
}

LONG GetMovieTrackCount(Movie movie) {
    MovieState* m = FindMovie(movie);
    return m != nullptr ? static_cast<LONG>(m->tracks.size()) : (Fail(paramErr), 0);
}

// Indices count from 1, as GetMovieTrackCount's range implies; 0 or past the end is paramErr.
Track GetMovieIndTrack(Movie movie, LONG index) {
    MovieState* m = FindMovie(movie);
    if (m == nullptr || index < 1 || static_cast<size_t>(index) > m->tracks.size()) {
        Fail(paramErr);
        return nullptr;
    }
    return reinterpret_cast<Track>(m->tracks[static_cast<size_t>(index) - 1].get());
}

Media GetTrackMedia(Track track) {
    // A track and its media are one record.
    return FindTrack(track) != nullptr ? reinterpret_cast<Media>(track) : (Fail(paramErr), nullptr);
}

void GetMediaHandlerDescription(Media media, OSType* type, void*, OSType* manufacturer) {
    TrackState* t = FindTrack(media);
    if (type != nullptr)
        *type = t != nullptr ? t->type : 0;
    if (manufacturer != nullptr)
        *manufacturer = 0;
    if (t == nullptr)
        Fail(paramErr);
}

// An unknown port leaves the movie with no port, so it does not draw until given one.
void SetMovieGWorld(Movie movie, CGrafPtr port, void*) {
    MovieState* m = FindMovie(movie);
    if (m == nullptr) {
        Fail(paramErr);
        return;
    }
    m->port = FindPort(port);
    m->redraw = true;
}

void MoviesTask(Movie movie, LONG) {
    if (MovieState* m = FindMovie(movie))
        Task(*m);
}

// Always plays from time 0, at the file's preferred rate or at the normal rate when that is 0;
// with play-selection on, SetRate moves the start to the selection's start.
void StartMovie(Movie movie) {
    MovieState* m = FindMovie(movie);
    if (m == nullptr) {
        Fail(paramErr);
        return;
    }
    GoTo(*m, 0);
    SetRate(*m, m->file->Header().preferredRate != 0 ? m->file->Header().preferredRate : kNormalRate);
    Fail(noErr);
}

Boolean GetMovieActive(Movie movie) {
    MovieState* m = FindMovie(movie);
    return m != nullptr && m->active ? 1 : 0;
}

void SetMovieActive(Movie movie, Boolean active) {
    if (MovieState* m = FindMovie(movie)) {
        m->active = active != 0;
        m->redraw = true;
    }
}

void UpdateMovie(Movie movie) {
    if (MovieState* m = FindMovie(movie))
        m->redraw = true;
}

// ---- controllers ----

MovieController NewMovieController(Movie movie, const QDRect* bounds, LONG) {
    MovieState* m = FindMovie(movie);
    if (m == nullptr) {
        Fail(paramErr);
        return nullptr;
    }
    auto* c = new (std::nothrow) ControllerState;
    if (c == nullptr) {
        Fail(memFullErr);
        return nullptr;
    }
    c->movie = m;
    c->port = m->port;
    if (bounds != nullptr)
        c->bounds = *bounds;
    else
        c->bounds = QDRect{0, 0, static_cast<int16_t>(m->file->Height()), static_cast<int16_t>(m->file->Width())};
    // A movie follows only its latest controller for placement and clipping.
    m->controller = c;
    m->redraw = true;
    S().controllers.insert(c);
    Fail(noErr);
    return reinterpret_cast<MovieController>(c);
}

// The movie is detached only if this controller is still its current one; the movie keeps its
// port.
void DisposeMovieController(MovieController mc) {
    ControllerState* c = FindController(mc);
    if (c == nullptr)
        return;
    if (c->movie != nullptr && c->movie->controller == c)
        c->movie->controller = nullptr;
    S().controllers.erase(c);
    delete c;
}

OSErr MCSetActionFilterWithRefCon(MovieController mc, MCActionFilterWithRefConUPP filter, LONG_PTR refCon) {
    ControllerState* c = FindController(mc);
    if (c == nullptr)
        return Fail(paramErr);
    c->filter = filter;
    c->refCon = refCon;
    return Fail(noErr);
}

namespace {

// Rescales a TimeRecord into the movie's scale; for example, 50 at scale 100 becomes 300 at scale
// 600. A null record gives 0, and a non-positive scale is taken as already matching.
int64_t TimeOfRecord(const MovieState& m, const void* parameter) {
    const auto* record = static_cast<const TimeRecord*>(parameter);
    if (record == nullptr)
        return 0;
    const int64_t scale = Scale(m);
    if (record->scale <= 0 || record->scale == scale)
        return record->value;
    return static_cast<int64_t>(static_cast<__int128>(record->value) * scale / record->scale);
}

} // namespace

// The action filter sees each action first, and a true result means it handled the action, so
// nothing more is done.
OSErr MCDoAction(MovieController mc, int16_t action, void* parameter) {
    ControllerState* c = FindController(mc);
    if (c == nullptr || c->movie == nullptr)
        return Fail(paramErr);
    if (c->filter != nullptr && c->filter(mc, action, parameter, c->refCon))
        return Fail(noErr);
    c = FindController(mc); // the filter may have disposed of it
    if (c == nullptr || c->movie == nullptr)
        return Fail(paramErr);
    MovieState& m = *c->movie;
    const auto value = reinterpret_cast<intptr_t>(parameter);
    switch (action) {
    case mcActionIdle: Task(m); break;
    // The rate is carried in the pointer's value itself, not pointed to.
    case mcActionPlay: SetRate(m, static_cast<Fixed>(value)); break;
    case mcActionGoToTime:
        if (parameter == nullptr)
            return Fail(paramErr);
        GoTo(m, TimeOfRecord(m, parameter));
        break;
    // Stepping stops the movie, then moves frame by frame from where it stopped. The count is the
    // parameter's low 16 bits, signed, so -3 goes back three frames.
    case mcActionStep: {
        SetRate(m, 0);
        int64_t t = m.time;
        const int count = static_cast<int16_t>(value);
        for (int i = 0; i < (count < 0 ? -count : count); ++i)
            t = count > 0 ? m.file->NextFrameStart(t) : m.file->PreviousFrameStart(t);
        GoTo(m, t);
        // Tasked at once, so the stepped-to frame shows without waiting for the next idle.
        Task(m);
        break;
    }
    case mcActionSetLooping: m.looping = value != 0; break;
    case mcActionGetLooping:
        if (parameter == nullptr)
            return Fail(paramErr);
        *static_cast<Boolean*>(parameter) = m.looping ? 1 : 0;
        break;
    case mcActionSetLoopIsPalindrome: m.palindrome = value != 0; break;
    // Selection values are stored unclamped; RangeStart and RangeEnd clamp them when they are
    // used.
    case mcActionSetSelectionBegin: m.selectionStart = TimeOfRecord(m, parameter); break;
    case mcActionSetSelectionDuration: m.selectionDuration = TimeOfRecord(m, parameter); break;
    case mcActionSetPlaySelection: m.playSelection = value != 0; break;
    case mcActionGetPlayRate:
        if (parameter == nullptr)
            return Fail(paramErr);
        // Updating first means a play that has already reached its end reports rate 0.
        Update(m, Now());
        *static_cast<Fixed*>(parameter) = m.rate;
        break;
    default: break; // activation, keys and clicks have nothing more to do here
    }
    return Fail(noErr);
}

// An unknown port detaches the controller and stops the movie drawing, but the movie keeps its old
// port. A known port is given to the movie as well.
OSErr MCSetControllerPort(MovieController mc, CGrafPtr port) {
    ControllerState* c = FindController(mc);
    if (c == nullptr)
        return Fail(paramErr);
    c->port = FindPort(port);
    if (c->movie != nullptr) {
        if (c->port != nullptr)
            c->movie->port = c->port;
        c->movie->redraw = true;
    }
    return Fail(noErr);
}

OSErr MCSetVisible(MovieController mc, Boolean) {
    // There is never a controller bar to show.
    return Fail(FindController(mc) != nullptr ? noErr : paramErr);
}

// Only a region made by NewRgn clips; anything else turns clipping off. The rectangle is copied
// now, so later RectRgn calls on that region change nothing here.
OSErr MCSetClip(MovieController mc, RgnHandle clip, RgnHandle) {
    ControllerState* c = FindController(mc);
    if (c == nullptr)
        return Fail(paramErr);
    auto* rect = reinterpret_cast<QDRect*>(clip);
    c->clipped = rect != nullptr && S().regions.count(rect) != 0;
    if (c->clipped)
        c->clip = *rect;
    if (c->movie != nullptr)
        c->movie->redraw = true;
    return Fail(noErr);
}

OSErr MCSetControllerBoundsRect(MovieController mc, const QDRect* bounds) {
    ControllerState* c = FindController(mc);
    if (c == nullptr || bounds == nullptr)
        return Fail(paramErr);
    c->bounds = *bounds;
    if (c->movie != nullptr)
        c->movie->redraw = true;
    return Fail(noErr);
}

// Only the movie rectangle is used, and it becomes the controller's bounds.
OSErr MCPositionController(MovieController mc, const QDRect* movieRect, const QDRect*, LONG) {
    return MCSetControllerBoundsRect(mc, movieRect);
}

// A region is a heap rectangle, starting empty, that is recorded in S().regions so later calls can
// check it.
RgnHandle NewRgn() {
    auto* r = new (std::nothrow) QDRect{};
    if (r == nullptr)
        return nullptr;
    S().regions.insert(r);
    return reinterpret_cast<RgnHandle>(r);
}

// Only regions made by NewRgn and not yet disposed are written.
void RectRgn(RgnHandle region, const QDRect* rect) {
    auto* r = reinterpret_cast<QDRect*>(region);
    if (rect != nullptr && S().regions.count(r) != 0)
        *r = *rect;
}

// Only a listed region is freed, so a repeated or foreign dispose does nothing.
void DisposeRgn(RgnHandle region) {
    auto* r = reinterpret_cast<QDRect*>(region);
    if (S().regions.erase(r) != 0)
        delete r;
}
