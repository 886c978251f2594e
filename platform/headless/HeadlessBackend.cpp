/*
 * Runs the program without a host. Time is either a virtual counter moved only by Wait and Sleep,
 * or, after UseHostAudio, that counter plus the wall-clock time elapsed since. Input events and
 * deferred calls share one deque that Schedule keeps in time order, and PollInput hands out those
 * that are due, running calls in place. Wake, which may come from another thread, sets a flag
 * under m_WakeMutex that the next Wait consumes. Present keeps a whole copy of the last frame, and
 * message boxes and menus are answered from queues and recorded.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/headless/PngWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <thread>

namespace platform {

// With m_Now at 1000 and 250 ms passed since m_WallStart, this gives 1250; the sum wraps like
// every time here.
uint32_t HeadlessBackend::WallNow() const {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_WallStart);
    return m_Now + static_cast<uint32_t>(elapsed.count());
}

uint32_t HeadlessBackend::Now() { return m_RealTime ? WallNow() : m_Now; }

// Taking m_WallStart now makes WallNow start from the current m_Now, so the switch of clocks
// causes no jump.
void HeadlessBackend::UseHostAudio(std::function<bool(AudioSource&)> start, std::function<void()> stop) {
    m_StartAudio = std::move(start);
    m_StopAudio = std::move(stop);
    m_WallStart = std::chrono::steady_clock::now();
    m_RealTime = true;
}

bool HeadlessBackend::StartAudio(AudioSource& source) { return m_StartAudio ? m_StartAudio(source) : false; }

void HeadlessBackend::StopAudio() {
    if (m_StopAudio)
        m_StopAudio();
}

// Waits until the earlier of the deadline and the first queued entry. Times are compared by their
// signed 32-bit difference, so the order survives the counter wrapping. It returns false only when
// no wake is pending and nothing could end the wait.
bool HeadlessBackend::Wait(std::optional<uint32_t> deadline) {
    if (m_RealTime) {
        const uint32_t now = WallNow();
        std::optional<uint32_t> next = deadline;
        if (!m_Input.empty() && (!next || static_cast<int32_t>(m_Input.front().when - *next) < 0))
            next = m_Input.front().when;
        std::unique_lock<std::mutex> lock(m_WakeMutex);
        if (!m_Woken && !next)
            return false; // nothing can ever arrive
        // A target already reached skips the wait; otherwise the condition variable sleeps for the
        // remaining milliseconds or until Wake sets m_Woken.
        if (!m_Woken && static_cast<int32_t>(*next - now) > 0)
            m_WakeCv.wait_for(lock, std::chrono::milliseconds(static_cast<int32_t>(*next - now)),
                              [this] { return m_Woken; });
        m_Woken = false;
        return true;
    }
    {
        // A post from another thread (a sound completion) ends the wait at once.
        std::lock_guard<std::mutex> lock(m_WakeMutex);
        if (m_Woken) {
            m_Woken = false;
            return true;
        }
    }
    // With an entry already due, the virtual clock stays put, so PollInput can take the entry at
    // the same time.
    if (!m_Input.empty() && static_cast<int32_t>(m_Input.front().when - m_Now) <= 0)
        return true;
    std::optional<uint32_t> next = deadline;
    if (!m_Input.empty() && (!next || static_cast<int32_t>(m_Input.front().when - *next) < 0))
        next = m_Input.front().when;
    if (!next)
        return false; // nothing can ever arrive
    // The clock jumps straight to the target and never moves backwards: a past deadline leaves
    // m_Now unchanged.
    if (static_cast<int32_t>(*next - m_Now) > 0)
        m_Now = *next;
    return true;
}

void HeadlessBackend::Wake() {
    std::lock_guard<std::mutex> lock(m_WakeMutex);
    m_Woken = true;
    m_WakeCv.notify_all();
}

void HeadlessBackend::Sleep(uint32_t milliseconds) {
    if (m_RealTime)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    else
        m_Now += milliseconds;
}

// Due calls are popped before they run, so a call may queue more entries. Calls are run, not
// returned; the loop ends at the first due event, or with false, leaving event untouched.
bool HeadlessBackend::PollInput(InputEvent& event) {
    const uint32_t now = Now();
    while (!m_Input.empty() && static_cast<int32_t>(m_Input.front().when - now) <= 0) {
        Timed next = std::move(m_Input.front());
        m_Input.pop_front();
        if (next.call) {
            next.call();
            continue;
        }
        event = next.event;
        return true;
    }
    return false;
}

// With entries at 100, 100 and 200, a new entry at 100 goes third, ahead of the 200.
void HeadlessBackend::Schedule(Timed timed) {
    // Keep the queue in time order; entries at the same time keep their order.
    auto it = std::upper_bound(m_Input.begin(), m_Input.end(), timed.when, [](uint32_t w, const Timed& t) {
        return static_cast<int32_t>(w - t.when) < 0;
    });
    m_Input.insert(it, std::move(timed));
}

void HeadlessBackend::QueueInputAt(uint32_t when, const InputEvent& event) { Schedule(Timed{when, event, {}}); }

void HeadlessBackend::QueueCallAt(uint32_t when, std::function<void()> call) {
    Schedule(Timed{when, InputEvent{}, std::move(call)});
}

bool HeadlessBackend::SaveFramePng(const std::string& path) const {
    errno = 0; // what is set after tells why the file failed
    if (m_Frame.empty())
        return false;
    // The kept frame has no row padding, so its width is also its stride.
    return WritePng8(path, m_Frame.data(), m_Width, m_Height, m_Width, m_Palette.data());
}

void HeadlessBackend::ScreenshotFailed(const std::string& path) {
    // errno is read first, since the formatted output below could change it.
    const int error = errno;
    const char* why = m_Frame.empty() ? "nothing has been shown yet"
                      : error != 0    ? std::strerror(error)
                                      : "the picture could not be encoded";
    std::fprintf(stderr, "headless: could not write the screenshot %s: %s\n", path.c_str(), why);
    if (m_ScreenshotFailed)
        m_ScreenshotFailed();
}

void HeadlessBackend::Present(const ScreenFrame& frame) {
    // The frame kept is whole: only what changed since the last present is
    // copied into it, unless it is new or of another size.
    const size_t size = static_cast<size_t>(frame.width) * frame.height;
    const ScreenFrame::Box whole{0, 0, frame.width, frame.height};
    std::span<const ScreenFrame::Box> areas = frame.changed;
    // An empty kept frame, as before the first present, also counts as a new size and is copied
    // whole.
    if (m_Width != frame.width || m_Height != frame.height || m_Frame.size() != size)
        areas = std::span(&whole, 1);
    m_Width = frame.width;
    m_Height = frame.height;
    m_Frame.resize(size);
    for (const ScreenFrame::Box& box : areas) {
        // Each box is clipped to the frame, with right and bottom exclusive: a box from left -5 to
        // right 3 copies columns 0 to 2.
        const int left = std::max(box.left, 0), right = std::min(box.right, frame.width);
        for (int y = std::max(box.top, 0); left < right && y < std::min(box.bottom, frame.height); ++y)
            std::copy_n(frame.pixels + static_cast<size_t>(y) * frame.stride + left, right - left,
                        m_Frame.begin() + static_cast<ptrdiff_t>(y) * frame.width + left);
    }
    // The palette is always 256 r, g, b triples, so frame.palette must hold 768 bytes.
    m_Palette.assign(frame.palette, frame.palette + 256 * 3);
    // The boxes are recorded as given and unclipped, even when the whole frame was copied.
    m_Changed.assign(frame.changed.begin(), frame.changed.end());
    ++m_Presents;
}

int HeadlessBackend::ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxButtons buttons,
                                    int defaultButton) {
    // The answer comes from the queue first, then from the handler; with neither, the run aborts.
    // The box is recorded only once it is answered.
    ShownBox box{text, caption, buttons, 0, defaultButton};
    if (!m_BoxAnswers.empty()) {
        box.answer = m_BoxAnswers.front();
        m_BoxAnswers.pop_front();
    } else if (m_Unexpected) {
        box.answer = m_Unexpected(box);
    } else {
        std::fprintf(stderr, "headless: unexpected message box \"%s\": \"%s\"\n", caption.c_str(), text.c_str());
        std::abort();
    }
    m_Boxes.push_back(box);
    return box.answer;
}

unsigned HeadlessBackend::ShowMenu(const std::string& title, const std::vector<MenuChoice>& choices) {
    // With no choice queued, the menu answers 0.
    unsigned answer = 0;
    if (!m_MenuChoices.empty()) {
        answer = m_MenuChoices.front();
        m_MenuChoices.pop_front();
    }
    m_Menus.push_back(ShownMenu{title, choices, answer});
    return answer;
}

} // namespace platform
