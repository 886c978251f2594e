/*
 * Plays an action's animation as a modal popup. Setup builds the action through the registered
 * PICS action maker. RunModal performs it and runs its own message loop until the clip ends, the
 * popup is stopped or destroyed, or a deadline passes. Wave completions reach HandleMessage, as
 * the title timers' wave notify target, and stop the loop once the clip is finished. A flag on
 * RunModal's stack tells the loop when the popup was destroyed during a dispatch.
 */
#include "shell/VZCModalPopup.h"

#include "foundation/TitleGlobals.h"
#include "platform/win.h"
#include "shell/ShellScriptServices.h"
#include "shell/VZCMediaClipBase.h"
#include "shell/VZCMessageRecord.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleTimers.h"

#include <algorithm>
#include <vector>

namespace {

PicsActionMaker g_PicsActionMaker = nullptr;

// The longest the popup waits for its animation, in milliseconds.
constexpr int64_t kMaxAnimationMilliseconds = 10 * 60 * 1000;

// A missing clip counts as finished, so the loop never waits on an action whose clip is gone.
bool IsFinished(VZCMediaClipBase* clip) { return clip == nullptr || clip->IsAtEnd(); }

} // namespace

void SetPicsActionMaker(PicsActionMaker maker) { g_PicsActionMaker = maker; }

VZCModalPopup::~VZCModalPopup() {
    // Tells a RunModal still on the stack that this object is gone, so it touches no more members.
    if (m_Alive != nullptr)
        *m_Alive = false;
    if (VZCTitleTimers* timers = GetTitleTimers())
        timers->ClearWaveNotifyTarget(this);
    GetShellScriptServices()->DeleteAction(m_Action);
    m_Action = nullptr;
}

VZCBool VZCModalPopup::Setup(const char* name, VZCComponent* owner) {
    if (g_PicsActionMaker == nullptr)
        return 0;
    VZCAction* action = g_PicsActionMaker(name, owner);
    if (action == nullptr)
        return 0;
    SetAction(action);
    return 1;
}

void VZCModalPopup::SetAction(VZCAction* action) {
    // Setting the same action again must not delete the action that is still held.
    if (action == m_Action)
        return;
    GetShellScriptServices()->DeleteAction(m_Action);
    m_Action = action;
}

VZCBool VZCModalPopup::RunModal() {
    ShellScriptServices* script = GetShellScriptServices();
    if (m_Action == nullptr || script->GetMediaClip(m_Action) == nullptr)
        return 0;
    if (script->Perform(m_Action) != 1)
        return 0;
    VZCTitleBusy* title = GetTitleBusy();
    VZCTitleTimers* timers = GetTitleTimers();
    bool alive = true;
    m_Alive = &alive;
    if (timers != nullptr)
        timers->SetWaveNotifyTarget(this);
    // Only the call that started the busy state ends it; inside an already busy title, busy is
    // left alone.
    const bool beganBusy = title != nullptr && !title->IsBusy();
    if (beganBusy)
        title->BeginBusy();
    m_Running = 1;
    HWND previousCapture = SetCapture(GetMainWindow());

    // The clip's length (milliseconds) and a grace period: the loop ends even
    // when no completion comes (no sound device, an animation without sound).
    VZCMediaClipBase* clip = script->GetMediaClip(m_Action);
    // For example, a 12000 ms clip gives a deadline of 12000 plus kGraceMilliseconds from now. A
    // negative length counts as 0, and anything over ten minutes counts as ten minutes.
    const int64_t length = std::clamp<int64_t>(clip != nullptr ? clip->GetLength() : 0, 0,
                                               kMaxAnimationMilliseconds);
    const DWORD deadline = timeGetTime() + static_cast<DWORD>(length + kGraceMilliseconds);
    std::vector<MSG> kept;
    while (alive && m_Running && !IsFinished(script->GetMediaClip(m_Action))) {
        MSG msg{};
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Casting the unsigned difference to signed keeps the result correct across
            // timeGetTime wraparound; once the deadline has passed, the result is zero or
            // negative.
            const int32_t left = static_cast<int32_t>(deadline - timeGetTime());
            if (left <= 0)
                break;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_QUIT) {
            // Posted again so that the outer loop still receives the quit.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == MM_WOM_DONE || msg.message == WM_PAINT) {
            // The main window serves a waiting mouse message with each
            // completion; during the animation clicks are lost instead.
            MSG mouse{};
            while (PeekMessageA(&mouse, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else if (msg.message == WM_USER || msg.message == WM_USER + 1) {
            // The deferred queue and the refresh request wait for the loop's end.
            kept.push_back(msg);
        }
        // Mouse, keyboard, timer and every other message are dropped.
    }
    for (const MSG& msg : kept)
        PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam);

    // The earlier capture window may have been destroyed during the loop.
    if (previousCapture != nullptr && IsWindow(previousCapture))
        SetCapture(previousCapture);
    else
        ReleaseCapture();
    if (beganBusy && GetTitleBusy() == title)
        title->EndBusy();
    if (!alive)
        return 1;
    m_Alive = nullptr;
    m_Running = 0;
    if (timers != nullptr && GetTitleTimers() == timers)
        timers->ClearWaveNotifyTarget(this);
    return 1;
}

void VZCModalPopup::HandleMessage(VZCMessageRecord* message) {
    if (m_Action != nullptr) {
        ShellScriptServices* script = GetShellScriptServices();
        script->HandleMessage(m_Action, message);
        // Until the clip is finished the loop keeps running; without an action the loop stops at
        // once.
        if (!IsFinished(script->GetMediaClip(m_Action)))
            return;
    }
    if (VZCTitleTimers* timers = GetTitleTimers())
        timers->ClearWaveNotifyTarget(this);
    m_Running = 0;
}
