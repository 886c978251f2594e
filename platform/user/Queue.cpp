// The message queue of the one user-interface thread.
//
// Retrieval order: posted messages in post order, input, WM_QUIT, WM_PAINT,
// WM_TIMER. Sent messages are plain calls: everything runs on one thread.
// Only posting may come from another thread (sound completions).
#include "platform/user/Queue.h"

#include "platform/Screen.h"
#include "platform/backend.h"
#include "platform/kernel.h"
#include "platform/kernel/Instance.h"
#include "platform/movie/Movies.h"
#include "platform/user/Caret.h"
#include "platform/user/Input.h"
#include "platform/user/Window.h"
#include "platform/winmm/WaveOut.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {
namespace {

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT period;
    uint32_t due;
    TIMERPROC proc;
};

struct QueueState {
    std::mutex postMutex; // guards posted, quit and quitCode
    std::deque<MSG> posted;
    bool quit = false;
    int quitCode = 0;
    std::deque<MSG> input;
    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 0x7000;
    LONG lastMessageTime = 0;
    POINT cursor{};
    HWND capture = nullptr;
    std::function<void()> starved;
    // Messages put on the queue so far (from any thread), and how many of
    // them, and the time, when the queue was last looked at: a wait for
    // messages ends only for what came after, so that a message its caller
    // leaves in the queue does not end every wait at once.
    std::atomic<uint64_t> arrivals{0};
    uint64_t seenArrivals = 0;
    uint32_t seenAt = 0;
};

QueueState& Q() {
    static QueueState q;
    return q;
}

bool InRange(UINT m, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (m >= lo && m <= hi); }

bool ForWindow(HWND h, HWND filter) {
    if (filter == nullptr)
        return true;
    if (filter == reinterpret_cast<HWND>(-1))
        return h == nullptr;
    return h == filter;
}

void DrainSignals() {
    if (instance::TakeRaiseRequest())
        windows::ComeForward();
    caret::Tick(CurrentBackend().Now());
}

// When the next timer of the window falls due (now for one that is due);
// with yetToFall, only those that are not due yet count.
std::optional<uint32_t> NextTimerDue(HWND filter, bool yetToFall = false) {
    std::optional<uint32_t> best;
    const uint32_t now = CurrentBackend().Now();
    for (const Timer& t : Q().timers) {
        if (!ForWindow(t.hwnd, filter) || (yetToFall && static_cast<int32_t>(t.due - now) <= 0))
            continue;
        // Tick comparisons are done on the signed difference, so the clock may wrap.
        const uint32_t due = static_cast<int32_t>(t.due - now) <= 0 ? now : t.due;
        if (!best || static_cast<int32_t>(due - *best) < 0)
            best = due;
    }
    // A wave-out buffer finishing on the clock ends the wait as a timer would.
    if (const std::optional<uint32_t> sound = CurrentBackend().WaitsForSound() ? wave::NextCompletionDue() : std::nullopt)
        if (!best || static_cast<int32_t>(*sound - *best) < 0)
            best = sound;
    // So does a movie's next frame or the end of its play.
    if (const std::optional<uint32_t> frame = movie::NextDue())
        if (!best || static_cast<int32_t>(*frame - *best) < 0)
            best = frame;
    return best;
}

bool TakeFrom(LPMSG out, HWND hwnd, UINT lo, UINT hi, bool remove) {
    auto& q = Q();
    wave::PostDueCompletions();
    movie::TaskAll();
    {
        std::lock_guard<std::mutex> lock(q.postMutex);
        for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
            if (ForWindow(it->hwnd, hwnd) && InRange(it->message, lo, hi)) {
                *out = *it;
                if (remove)
                    q.posted.erase(it);
                return true;
            }
        }
    }
    DrainSignals();
    // Host input becomes messages one event at a time, when the queue gets to
    // it: each click is routed with the capture, the windows and the activation
    // that the messages before it left.
    for (;;) {
        for (auto it = q.input.begin(); it != q.input.end(); ++it) {
            if (ForWindow(it->hwnd, hwnd) && InRange(it->message, lo, hi)) {
                *out = *it;
                if (remove)
                    q.input.erase(it);
                return true;
            }
        }
        if (!input::TranslateNext())
            break;
        std::lock_guard<std::mutex> lock(q.postMutex);
        for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
            if (ForWindow(it->hwnd, hwnd) && InRange(it->message, lo, hi)) {
                *out = *it;
                if (remove)
                    q.posted.erase(it);
                return true;
            }
        }
    }
    const uint32_t now = CurrentBackend().Now();
    {
        std::lock_guard<std::mutex> lock(q.postMutex);
        if (q.quit) {
            // WM_QUIT comes whatever the filter asks for.
            *out = MSG{};
            out->message = WM_QUIT;
            out->wParam = static_cast<WPARAM>(q.quitCode);
            out->time = now;
            out->pt = q.cursor;
            if (remove)
                q.quit = false;
            return true;
        }
    }
    if (InRange(WM_PAINT, lo, hi)) {
        if (HWND h = windows::FindWindowWithPendingPaint(hwnd == reinterpret_cast<HWND>(-1) ? nullptr : hwnd)) {
            *out = MSG{h, WM_PAINT, 0, 0, now, q.cursor};
            return true; // WM_PAINT stays until the window is validated
        }
    }
    if (InRange(WM_TIMER, lo, hi)) {
        Timer* due = nullptr;
        for (Timer& t : q.timers)
            if (ForWindow(t.hwnd, hwnd) && static_cast<int32_t>(t.due - now) <= 0 &&
                (due == nullptr || static_cast<int32_t>(t.due - due->due) < 0))
                due = &t;
        if (due != nullptr) {
            *out = MSG{due->hwnd, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc), now, q.cursor};
            if (remove)
                due->due = now + due->period;
            return true;
        }
    }
    return false;
}

bool Take(LPMSG out, HWND hwnd, UINT lo, UINT hi, bool remove) {
    const bool taken = TakeFrom(out, hwnd, lo, hi, remove);
    auto& q = Q();
    q.seenArrivals = q.arrivals;
    q.seenAt = CurrentBackend().Now();
    return taken;
}

// Whether a message came, or a timer fell due, since the queue was last looked at.
bool SomethingNew() {
    auto& q = Q();
    if (q.arrivals != q.seenArrivals)
        return true;
    const uint32_t now = CurrentBackend().Now();
    for (const Timer& t : q.timers)
        if (static_cast<int32_t>(t.due - q.seenAt) > 0 && static_cast<int32_t>(t.due - now) <= 0)
            return true;
    return false;
}

} // namespace

namespace queue {

void OnWindowDestroyed(HWND hwnd) {
    auto& q = Q();
    {
        std::lock_guard<std::mutex> lock(q.postMutex);
        q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                       q.posted.end());
    }
    q.input.erase(std::remove_if(q.input.begin(), q.input.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                  q.input.end());
    q.timers.erase(std::remove_if(q.timers.begin(), q.timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                   q.timers.end());
    if (q.capture == hwnd)
        q.capture = nullptr;
    input::OnWindowDestroyed(hwnd);
}

void PushInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& q = Q();
    MSG m{};
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = CurrentBackend().Now();
    m.pt = q.cursor;
    // Mouse moves not yet taken collapse into the latest, as the platform's do.
    if ((msg == WM_MOUSEMOVE || msg == WM_NCMOUSEMOVE) && !q.input.empty() && q.input.back().message == msg &&
        q.input.back().hwnd == hwnd) {
        q.input.back() = m;
        ++q.arrivals;
        return;
    }
    q.input.push_back(m);
    ++q.arrivals;
}

POINT CursorPosition() { return Q().cursor; }
void SetCursorPosition(POINT p) { Q().cursor = p; }

void SetStarvationHandler(std::function<void()> handler) { Q().starved = std::move(handler); }

void ResetForTesting() {
    auto& q = Q();
    {
        std::lock_guard<std::mutex> lock(q.postMutex);
        q.posted.clear();
        q.quit = false;
        q.quitCode = 0;
    }
    q.input.clear();
    q.timers.clear();
    q.capture = nullptr;
    q.cursor = POINT{};
    q.lastMessageTime = 0;
    q.starved = nullptr;
    // What the cleared queue held is not news to the next wait.
    q.seenArrivals = q.arrivals;
    q.seenAt = CurrentBackend().Now();
}

bool PostFromAnyThread(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd != nullptr && !windows::IsLive(hwnd))
        return false;
    MSG m{};
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = CurrentBackend().Now();
    {
        std::lock_guard<std::mutex> lock(Q().postMutex);
        m.pt = Q().cursor;
        Q().posted.push_back(m);
        ++Q().arrivals;
    }
    CurrentBackend().Wake();
    return true;
}

} // namespace queue
} // namespace platform

using platform::Q;

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    MSG local{};
    if (!platform::Take(&local, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0))
        return FALSE;
    if (removeFlags & PM_REMOVE) {
        Q().lastMessageTime = static_cast<LONG>(local.time);
        platform::input::OnMessageRemoved(local);
    }
    if (msg != nullptr)
        *msg = local;
    return TRUE;
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    MSG local{};
    for (;;) {
        if (PeekMessageA(&local, hwnd, filterMin, filterMax, PM_REMOVE))
            break;
        platform::screen::PresentIfDirty();
        if (!platform::CurrentBackend().Wait(platform::NextTimerDue(hwnd))) {
            // Nothing can ever arrive: let the owner of the run decide, and quit otherwise.
            if (Q().starved)
                Q().starved();
            if (!PeekMessageA(nullptr, hwnd, filterMin, filterMax, PM_NOREMOVE)) {
                std::fprintf(stderr, "platform: nothing left to wait for; quitting\n");
                PostQuitMessage(0);
            }
        }
    }
    if (msg != nullptr)
        *msg = local;
    return local.message == WM_QUIT ? FALSE : TRUE;
}

DWORD MsgWaitForMultipleObjects(DWORD, const HANDLE*, BOOL, DWORD milliseconds, DWORD) {
    auto& backend = platform::CurrentBackend();
    const uint32_t start = backend.Now();
    for (;;) {
        // As the platform's: only input that came since the queue was last
        // looked at ends the wait; what the caller left there does not.
        platform::wave::PostDueCompletions();
        platform::movie::TaskAll();
        platform::input::TranslateNext();
        if (platform::SomethingNew())
            return WAIT_OBJECT_0;
        platform::screen::PresentIfDirty();
        // The timers due already were there when the queue was looked at.
        std::optional<uint32_t> deadline = platform::NextTimerDue(nullptr, true);
        if (milliseconds != INFINITE) {
            const uint32_t end = start + milliseconds;
            if (static_cast<int32_t>(backend.Now() - end) >= 0)
                return WAIT_TIMEOUT;
            if (!deadline || static_cast<int32_t>(end - *deadline) < 0)
                deadline = end;
        }
        if (!backend.Wait(deadline) && milliseconds == INFINITE)
            return WAIT_TIMEOUT;
    }
}

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    const WPARAM vk = msg->wParam;
    int ch = 0;
    if (msg->message == WM_SYSKEYDOWN) {
        // Alt+Space opens the system menu; other typed characters come from the
        // backend's text input, as system characters while Alt is down.
        if (vk == VK_SPACE && (msg->lParam & (1 << 29)))
            ch = ' ';
    } else if ((GetKeyState(VK_CONTROL) & 0x8000) && vk >= 'A' && vk <= 'Z') {
        ch = static_cast<int>(vk - 'A' + 1); // control characters, which the host types no text for
    } else {
        switch (vk) {
        case VK_BACK: ch = 8; break;
        case VK_TAB: ch = 9; break;
        case VK_RETURN: ch = 13; break;
        case VK_ESCAPE: ch = 27; break;
        default: break; // typed characters arrive from the backend's text input
        }
    }
    if (ch == 0)
        return FALSE;
    MSG m = *msg;
    m.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    m.wParam = static_cast<WPARAM>(ch);
    std::lock_guard<std::mutex> lock(Q().postMutex);
    Q().posted.push_front(m);
    ++Q().arrivals;
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (msg == nullptr)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    platform::Window* w = platform::windows::Find(msg->hwnd);
    if (w == nullptr || w->proc == nullptr)
        return 0;
    const LRESULT r = w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    return r;
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return platform::queue::PostFromAnyThread(hwnd, msg, wParam, lParam) ? TRUE : FALSE;
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    platform::Window* w = platform::windows::Find(hwnd);
    if (w == nullptr || w->proc == nullptr)
        return 0;
    return w->proc(hwnd, msg, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
    {
        std::lock_guard<std::mutex> lock(Q().postMutex);
        Q().quit = true;
        Q().quitCode = exitCode;
        ++Q().arrivals;
    }
    platform::CurrentBackend().Wake();
}

LONG GetMessageTime() { return Q().lastMessageTime; }

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    if (hwnd != nullptr && !IsWindow(hwnd))
        return 0;
    auto& q = Q();
    if (hwnd == nullptr)
        id = q.nextTimerId++;
    if (elapse < 10)
        elapse = 10; // the platform's shortest period
    const uint32_t due = platform::CurrentBackend().Now() + elapse;
    for (auto& t : q.timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.period = elapse;
            t.due = due;
            t.proc = proc;
            return id ? id : 1;
        }
    }
    q.timers.push_back(platform::Timer{hwnd, id, elapse, due, proc});
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto& t = Q().timers;
    auto it = std::find_if(t.begin(), t.end(), [&](const platform::Timer& x) { return x.hwnd == hwnd && x.id == id; });
    if (it == t.end())
        return FALSE;
    t.erase(it);
    return TRUE;
}

HWND SetCapture(HWND hwnd) {
    HWND old = Q().capture;
    Q().capture = IsWindow(hwnd) ? hwnd : nullptr;
    if (old != nullptr && old != hwnd)
        SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

HWND GetCapture() {
    if (Q().capture != nullptr && !IsWindow(Q().capture))
        Q().capture = nullptr;
    return Q().capture;
}

BOOL ReleaseCapture() {
    HWND old = Q().capture;
    Q().capture = nullptr;
    if (old != nullptr)
        SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

BOOL GetCursorPos(LPPOINT point) {
    if (point == nullptr)
        return FALSE;
    *point = Q().cursor;
    return TRUE;
}

