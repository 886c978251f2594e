/*
 * Mixes the wave-out devices' queued buffers into one 16-bit stereo output, and reports when each
 * buffer is done. Each device is a voice holding a WaveStream that decodes to the output rate
 * kRate. Two modes exist: unclocked, Render pulls frames and a buffer finishes when its last frame
 * is mixed; clocked, Service retires buffers by elapsed milliseconds. Either way completions queue
 * in m_Done until Collect takes them. One mutex guards everything; Find, StartRun, Service and
 * MixVoice expect it already held.
 */
#include "platform/winmm/WaveMixer.h"

#include <algorithm>

namespace platform::wave {
namespace {

// The time, on the clock, when `frames` frames of a run that began at `start` have played.
uint32_t TimeOfFrames(uint32_t start, uint64_t frames, uint32_t rate) {
    // Rounds up, so a buffer is never reported before its last frame: 1 frame at 44100 from start
    // 1000 gives 1001.
    return start + static_cast<uint32_t>((frames * 1000 + rate - 1) / rate);
}

} // namespace

void WaveMixer::SetClocked(bool clocked) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Dropping every run makes the next Service, Write or Restart begin a fresh run at its own
    // time.
    m_Clocked = clocked;
    for (Voice& v : m_Voices)
        v.inRun = false;
}

void WaveMixer::SetWake(std::function<void()> wake) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Wake = std::move(wake);
}

WaveMixer::Voice* WaveMixer::Find(uintptr_t device) {
    for (Voice& v : m_Voices)
        if (v.device == device)
            return &v;
    return nullptr;
}

bool WaveMixer::Add(uintptr_t device, WaveFormat format) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Allocation failure, or a stream that will not open, leaves the mixer unchanged.
    try {
        Voice v;
        v.device = device;
        v.stream = std::make_unique<WaveStream>(std::move(format), kRate);
        if (!v.stream->Open())
            return false;
        m_Voices.push_back(std::move(v));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void WaveMixer::Remove(uintptr_t device) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Voices.erase(std::remove_if(m_Voices.begin(), m_Voices.end(), [&](const Voice& v) { return v.device == device; }),
                   m_Voices.end());
}

void WaveMixer::Clear() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Voices.clear();
    m_Done.clear();
    // Both words full: the output volume returns to unattenuated.
    m_Volume = 0xFFFFFFFFu;
}

void WaveMixer::StartRun(Voice& v, uint32_t now) {
    // A run begins only when clocked, playing, and holding data; it measures time from now, so
    // time spent paused or empty is never counted.
    if (!m_Clocked || v.inRun || !v.running || v.stream->Empty())
        return;
    v.inRun = true;
    v.runStart = now;
    v.runFrames = 0;
}

void WaveMixer::Service(uint32_t now) {
    if (!m_Clocked)
        return;
    struct Timed {
        int32_t offset; // from now, never positive
        Completion completion;
    };
    std::vector<Timed> finished;
    for (Voice& v : m_Voices) {
        StartRun(v, now);
        if (!v.inRun)
            continue;
        const uint32_t rate = v.stream->Format().rate;
        // The signed difference tolerates clock wraparound and treats a now before the run's start
        // as zero elapsed.
        const int32_t elapsed = std::max<int32_t>(0, static_cast<int32_t>(now - v.runStart));
        // Frames the run should have played by now, floored: 50 ms at 22050 gives 1102.
        const uint64_t target = static_cast<uint64_t>(elapsed) * rate / 1000;
        while (!v.stream->Empty()) {
            const uint64_t left = v.stream->HeadRemaining();
            // The head outlives the target, so only part of it is consumed and the loop stops.
            if (v.runFrames + left > target) {
                v.stream->Skip(target - v.runFrames);
                v.playedIn += target - v.runFrames;
                v.runFrames = target;
                break;
            }
            v.stream->Skip(left);
            v.runFrames += left;
            v.playedIn += left;
            const uint32_t at = TimeOfFrames(v.runStart, v.runFrames, rate);
            // The offset is at or before now and orders completions across devices.
            finished.push_back(Timed{static_cast<int32_t>(at - now), Completion{v.device, v.stream->PopHead()}});
        }
        if (v.stream->Empty())
            v.inRun = false; // the next buffer starts a run of its own when it comes
    }
    // Devices finish in the order of their times; one device's in write order.
    std::stable_sort(finished.begin(), finished.end(),
                     [](const Timed& a, const Timed& b) { return a.offset < b.offset; });
    for (const Timed& t : finished)
        m_Done.push_back(t.completion);
}

bool WaveMixer::Write(uintptr_t device, uintptr_t tag, std::span<const uint8_t> bytes, uint32_t now) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    Voice* v = Find(device);
    if (v == nullptr)
        return false;
    // Retiring what has already played first means a voice that went empty starts its new run now,
    // not at a stale time.
    Service(now);
    if (!v->stream->Append(tag, bytes))
        return false;
    StartRun(*v, now);
    return true;
}

void WaveMixer::Pause(uintptr_t device, uint32_t now) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Counting played frames up to now before stopping keeps Played accurate across the pause.
    Service(now);
    if (Voice* v = Find(device)) {
        v->running = false;
        v->inRun = false;
    }
}

void WaveMixer::Restart(uintptr_t device, uint32_t now) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    Service(now);
    if (Voice* v = Find(device)) {
        v->running = true;
        StartRun(*v, now);
    }
}

std::vector<uintptr_t> WaveMixer::Reset(uintptr_t device, uint32_t now) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    Service(now);
    Voice* v = Find(device);
    if (v == nullptr)
        return {};
    v->inRun = false;
    v->playedIn = 0;
    v->playedOut = 0;
    // The played counters restart from zero along with the emptied stream.
    return v->stream->Clear();
}

std::optional<uint64_t> WaveMixer::Played(uintptr_t device, uint32_t now) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    Service(now);
    Voice* v = Find(device);
    if (v == nullptr)
        return std::nullopt;
    if (m_Clocked)
        return v->playedIn;
    // Unclocked, played frames are counted at the output rate and scaled back to the device's own
    // rate.
    return v->playedOut * v->stream->Format().rate / kRate;
}

std::vector<Completion> WaveMixer::Collect(uint32_t now) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    Service(now);
    std::vector<Completion> out;
    out.swap(m_Done);
    return out;
}

std::optional<uint32_t> WaveMixer::NextDue(uint32_t now) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Completions already waiting are due at once.
    if (!m_Done.empty())
        return now;
    if (!m_Clocked)
        return std::nullopt;
    std::optional<uint32_t> best;
    for (Voice& v : m_Voices) {
        if (!v.inRun || v.stream->Empty())
            continue;
        const uint32_t due =
            TimeOfFrames(v.runStart, v.runFrames + v.stream->HeadRemaining(), v.stream->Format().rate);
        // Compared through a signed difference so a time past the clock's wrap still counts as
        // later.
        if (!best || static_cast<int32_t>(due - *best) < 0)
            best = due;
    }
    return best;
}

bool WaveMixer::Idle() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Voices.empty() && m_Done.empty();
}

void WaveMixer::SetVolume(uint32_t volume) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Volume = volume;
}

uint32_t WaveMixer::Volume() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Volume;
}

bool WaveMixer::SetVolume(uintptr_t device, uint32_t volume) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    Voice* v = Find(device);
    if (v == nullptr)
        return false;
    v->volume = volume;
    return true;
}

std::optional<uint32_t> WaveMixer::Volume(uintptr_t device) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    Voice* v = Find(device);
    if (v == nullptr)
        return std::nullopt;
    return v->volume;
}

// Adds the device's frames into the mix at its volume; a buffer is done when
// its last frame is taken, an empty one as soon as the output reaches it.
void WaveMixer::MixVoice(Voice& v, size_t frames, std::vector<std::pair<size_t, Completion>>& done) {
    // Low word left, high word right; 0x8000 on a sample of 10000 gives about 5000.
    const int32_t gain[2] = {static_cast<int32_t>(v.volume & 0xFFFF), static_cast<int32_t>(v.volume >> 16)};
    size_t at = 0;
    while (!v.stream->Empty()) {
        // An empty head gives n of zero and is completed immediately below.
        const size_t n = std::min(frames - at, v.stream->HeadOutputRemaining());
        const int16_t* in = v.stream->HeadOutput();
        int32_t* mix = m_Mix.data() + at * 2;
        for (size_t i = 0; i < n * 2; i += 2) {
            mix[i] += in[i] * gain[0] / 0xFFFF;
            mix[i + 1] += in[i + 1] * gain[1] / 0xFFFF;
        }
        v.stream->TakeOutput(n);
        v.playedOut += n;
        at += n;
        // Output filled mid-buffer: the buffer stays queued and resumes next Render.
        if (v.stream->HeadOutputRemaining() != 0)
            break; // the output is full
        // The output position where it finished orders this completion against other voices'.
        done.emplace_back(at, Completion{v.device, v.stream->PopHead()});
    }
}

void WaveMixer::Render(int16_t* samples, size_t frames) {
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // m_Mix only grows, so later smaller renders reuse it.
        if (m_Mix.size() < frames * 2)
            m_Mix.resize(frames * 2);
        std::fill_n(m_Mix.begin(), frames * 2, 0);
        std::vector<std::pair<size_t, Completion>> done;
        for (Voice& v : m_Voices)
            if (v.running)
                MixVoice(v, frames, done);
        const int64_t volume[2] = {m_Volume & 0xFFFF, m_Volume >> 16};
        // Even indices are left, odd right; the master volume scales the summed mix, then it is
        // clamped to 16 bits.
        for (size_t i = 0; i < frames * 2; ++i)
            samples[i] = static_cast<int16_t>(std::clamp<int64_t>(m_Mix[i] * volume[i & 1] / 0xFFFF, -32768, 32767));
        if (!done.empty()) {
            std::stable_sort(done.begin(), done.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& d : done)
                m_Done.push_back(d.second);
            // Copied under the lock and called after it is released, so the callback may call back
            // into the mixer without deadlocking.
            wake = m_Wake;
        }
    }
    if (wake)
        wake();
}

} // namespace platform::wave
