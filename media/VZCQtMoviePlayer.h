// The media clip of a QuickTime movie: it finds the movie by name, plays a
// range of it over an object of its user's panel (the ambient sound quiet
// meanwhile and the title's video flag set), and is polled for its end by a
// listener through a title timer.
#pragma once

#include "foundation/VZCPoint.h"
#include "media/VZCMediaClip.h"
#include "media/VZCQtMovie.h"

#include <cstdint>

class VZCPanel;

class VZCQtMoviePlayer : public VZCMediaClip {
public:
    VZCQtMoviePlayer() : VZCMediaClip(kKindQuickTime) {}
    ~VZCQtMoviePlayer() override = default;

    VZCBool Reinit(const VZCString& name, int32_t a, int32_t b) override;
    VZCBool Reinit(const VZCString& name, int32_t a) override;
    VZCBool Init(const VZCString& name, int32_t ownerValue) override;
    // Opens the movie of the name (".mov", found as the clip base finds
    // media, or read from the data store); message 2805 with the error and
    // the path when it cannot. Whether it opened.
    VZCBool Load(VZCAction* user) override;
    VZCBool ReportsReady() override;
    // The range from the start to the end time (-1: the whole movie).
    VZCBool Play(VZCAction* user) override;
    // Stops, lets the ambient sound play again, clears the video flag and
    // waits 500 ms.
    VZCBool Stop() override;
    // Goes to the frame; frame 0 also stops and detaches the movie, and the
    // user's panel draws the movie's area again.
    VZCBool Rewind(int16_t frame) override;
    // A poll of the listener: while the movie is done, it stops and the
    // current user finishes.
    VZCBool OnWaveDone(VZCMessageRecord* message, VZCAction* user) override;
    // A title timer of 100 ms polls for the listener.
    VZCBool SetWaveListener(VZCEntity* listener) override;
    VZCBool ClearWaveListener(VZCEntity* listener) override;
    VZCBool IsPlaying() override;
    VZCBool IsPaused() override;
    VZCBool IsAtStart() override;
    VZCBool IsAtEnd() override;
    VZCBool IsLoaded() override;
    void SetOption(int32_t value) override;

    // ---- the movie clip's own operations ----
    // Stops where it is, the ambient sound on again, without the wait.
    virtual VZCBool Pause();
    // Plays on from the current time to the end time (moved up to the
    // current time when it lies before it).
    virtual VZCBool Resume();
    virtual VZCBool Task();
    virtual int32_t GetFrameCount();
    virtual int32_t GetCurrentFrame();

    // Places the movie, quiets the ambient sound and plays from the time to
    // the end time on the user's window; whether it started.
    VZCBool PlayFrom(int32_t time);
    // A negative frame starts at 0.
    void SetStartFrame(int32_t frame);
    // A negative frame plays to the end.
    void SetEndFrame(int32_t frame);
    // Shows the next (direction 1) or the previous frame by playing the one
    // frame's range, then holds there paused; nothing past either end.
    VZCBool Step(int32_t frame, int32_t direction);
    void SetAnchor(int32_t objectId) { m_AnchorId = objectId; }

    // What the movie actions hand it: times (negative: from the start, to
    // the end), a loop count, where the movie shows (negative: over its anchor).
    void SetStartTime(int32_t time) { m_StartTime = time < 0 ? 0 : time; }
    void SetEndTime(int32_t time) { m_EndTime = time < 0 ? -1 : time; }
    void SetLoopCount(int32_t count) { m_LoopCount = count; }
    void SetPosition(const VZCPoint& point);
    // SEEKQTVIDEO: the frame to go back to, and the time the movie had.
    void SetSeekPosition(int32_t frame) { m_SeekPosition = frame < 0 ? 0 : frame; }
    void RecordTime() { m_RecordedTime = m_Movie.GetTime(); }

    int32_t GetStartTime() const { return m_StartTime; }
    int32_t GetEndTime() const { return m_EndTime; }
    int32_t GetLoopCount() const { return m_LoopCount; }
    int32_t GetAnchor() const { return m_AnchorId; }
    int32_t GetSeekPosition() const { return m_SeekPosition; }
    int32_t GetRecordedTime() const { return m_RecordedTime; }
    const VZCString& GetMovieName() const { return m_MovieName; }
    VZCQtMovie& GetMovie() { return m_Movie; }

private:
    VZCPanel* UserPanel() const;
    HWND UserWindow() const;
    // Over the anchor object of the user's panel, while the movie has no place yet.
    void PlaceOverAnchor();
    // Stops without the wait.
    void Halt();

    VZCQtMovie m_Movie;
    int32_t m_StartTime = 0;
    int32_t m_EndTime = -1;
    int32_t m_LoopCount = 0;
    VZCString m_MovieName;
    VZCBool m_Paused = 0;
    int32_t m_AnchorId = -1;
    int32_t m_SeekPosition = 0;
    int32_t m_RecordedTime = 0;
};
