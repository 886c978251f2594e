// The invisible video controller: a display object without a picture that
// plays its page's movie through a PLAYQTVIDEO request of its own (at once
// when its page shows, with AutoPlay), steps and rewinds it on object
// messages, and watches it once a second: a movie that stops short opens a
// pop-up page, one that has played closes the controller's own page.
#pragma once

#include "foundation/VZCString.h"
#include "objects/VZCDisplayObject.h"
#include "script/actions/VZCPlayQTVideoAction.h"
#include "script/actions/VZCStopQTVideoAction.h"

#include <cstdint>

class VZCQtMoviePlayer;

class VZCInvisibleVideoController : public VZCDisplayObject {
public:
    // How often the movie is looked at, in ms.
    static constexpr int32_t kWatchPeriod = 1000;

    VZCInvisibleVideoController() = default;
    // Stops the watch; the two requests go with the object.
    ~VZCInvisibleVideoController() override;

    // The common record, then the movie name (pooled), the restart, poll,
    // next-frame, previous-frame and rewind message ids (16-bit each) and the
    // pop-up page (32-bit). 0 when the record is cut short.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Binds the play and stop requests and finds the movie; 0 when any step fails.
    VZCBool AcquireResources() override;
    // With AutoPlay the movie plays at once and the watch starts. Answers 1.
    VZCBool Refresh() override;
    // The five messages by their ids. Answers 1.
    VZCBool ReceiveMessage(const VZCScriptMessage* message) override;
    // The watch step.
    void OnTimer(int32_t tick) override;

    VZCPlayQTVideoAction& PlayRequest() { return m_PlayAction; }
    VZCStopQTVideoAction& StopRequest() { return m_StopAction; }
    VZCQtMoviePlayer* Player() const { return m_Player; }
    VZCBool IsWatching() const { return m_Watching; }

    VZCPlayQTVideoAction m_PlayAction;
    VZCStopQTVideoAction m_StopAction;
    VZCQtMoviePlayer* m_Player = nullptr;
    VZCString m_MovieName;
    int32_t m_MovieLength = 0;
    int32_t m_RestartMessage = 0;
    int32_t m_PollMessage = 0;
    int32_t m_NextFrameMessage = 0;
    int32_t m_PreviousFrameMessage = 0;
    int32_t m_RewindMessage = 0;
    int32_t m_PopupPage = 0;

private:
    void StartWatch();
    void StopWatch();
    // Performs CLOSEPAGE for the page when a window shows it.
    void ClosePage(int32_t pageId);
    // The movie stopped short: the pop-up page opens near the mouse.
    void OpenPopupPage();

    VZCBool m_Watching = 0;
};
