// Wave-out devices. Every device plays through the one mixer; the wave mapper
// and device 0 are the same output. Headers are marked done and their
// MM_WOM_DONE posted on the user-interface thread only, from the message
// pump, so the audio thread never touches the program's memory.
#include "platform/winmm/WaveOut.h"

#include "platform/backend.h"
#include "platform/user.h"
#include "platform/winmm.h"
#include "platform/winmm/WaveMixer.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

namespace platform::wave {
namespace {

// A device's state outside the mixer: the window that gets its messages, and the headers written
// to it in write order. A header leaves `queued` one at a time only in Finish, which is also where
// it is marked done.
struct Device {
    HWND window = nullptr; // CALLBACK_WINDOW: where the messages go
    std::deque<WAVEHDR*> queued; // written and not yet reported done
};

// Undecided until the first waveOutOpen or OpenOutput, and again after DetachAudio. Host means the
// backend's audio thread pulls the mixer through Render; Clock means the devices play silently on
// the timer.
enum class Output { Undecided, Clock, Host };

struct State {
    WaveMixer mixer;
    std::map<uintptr_t, Device> devices;
    // Handle values are never given twice, so a message of a closed device is
    // never taken for one of a later device.
    uintptr_t nextHandle = 0x10000;
    Output output = Output::Undecided;
    Backend* audioBackend = nullptr;
};

// Never destroyed: a backend's audio thread may outlive the statics' order.
State& S() {
    static State* state = new State;
    return *state;
}

// A handle is only its key cast to a pointer type; the code here compares it and never reads
// through it.
uintptr_t Key(HWAVEOUT h) { return reinterpret_cast<uintptr_t>(h); }
HWAVEOUT HandleOf(uintptr_t key) { return reinterpret_cast<HWAVEOUT>(key); }

Device* FindDevice(HWAVEOUT h) {
    auto it = S().devices.find(Key(h));
    return it == S().devices.end() ? nullptr : &it->second;
}

// Searches the queues of every open device, so a header still queued on one device is refused by
// Write and Unprepare on any other device too.
bool IsQueued(const WAVEHDR* header) {
    for (const auto& [key, d] : S().devices)
        if (std::find(d.queued.begin(), d.queued.end(), header) != d.queued.end())
            return true;
    return false;
}

// With no window (CALLBACK_NULL, or a null window under CALLBACK_WINDOW) the message is dropped.
// PostMessageA queues it and returns without waiting for the window.
void Post(HWND window, UINT message, uintptr_t device, LPARAM lParam) {
    if (window != nullptr)
        PostMessageA(window, message, static_cast<WPARAM>(device), lParam);
}

// A tag whose device has closed, or whose header is no longer queued, is ignored, so each write is
// marked done and posted at most once. WHDR_DONE is set and WHDR_INQUEUE cleared, while
// WHDR_PREPARED stays as it was.
void Finish(uintptr_t device, WAVEHDR* header) {
    auto it = S().devices.find(device);
    if (it == S().devices.end())
        return;
    auto& q = it->second.queued;
    auto queued = std::find(q.begin(), q.end(), header);
    if (queued == q.end())
        return;
    q.erase(queued);
    header->dwFlags = (header->dwFlags | WHDR_DONE) & ~static_cast<DWORD>(WHDR_INQUEUE);
    Post(it->second.window, MM_WOM_DONE, device, reinterpret_cast<LPARAM>(header));
}

// Decided once, by the first caller; later calls return at once until DetachAudio makes it
// Undecided again. In Host mode the wake callback holds the backend by reference, so that backend
// must stay alive until DetachAudio clears the wake.
void EnsureOutput() {
    State& s = S();
    if (s.output != Output::Undecided)
        return;
    Backend& backend = CurrentBackend();
    if (backend.StartAudio(s.mixer)) {
        s.output = Output::Host;
        s.audioBackend = &backend;
        s.mixer.SetWake([&backend] { backend.Wake(); });
        s.mixer.SetClocked(false);
    } else {
        // No host output: the devices play silently on the clock.
        s.output = Output::Clock;
        s.mixer.SetClocked(true);
    }
}

// A zero-length buffer may have a null lpData, but any other length needs data. The size is
// checked before any field is read.
bool HeaderUsable(const WAVEHDR* header, UINT size) {
    return header != nullptr && size >= sizeof(WAVEHDR) && (header->lpData != nullptr || header->dwBufferLength == 0);
}

uint32_t Now() { return CurrentBackend().Now(); }

constexpr uint32_t kHostPollMilliseconds = 50;

} // namespace

// Host mode answers a poll time while any device has a header queued: with Now() at 1000 it
// returns 1050. Clock and Undecided modes both ask the mixer, which is clocked in both.
std::optional<uint32_t> NextCompletionDue() {
    State& s = S();
    if (s.devices.empty())
        return std::nullopt;
    if (s.output == Output::Host) {
        // The audio thread wakes the queue when a buffer finishes; a wait
        // still ends now and then while sound is queued, so that a backend
        // that would otherwise find nothing to wait for keeps waiting.
        for (const auto& [key, d] : s.devices)
            if (!d.queued.empty())
                return Now() + kHostPollMilliseconds;
        return std::nullopt;
    }
    return s.mixer.NextDue(Now());
}

void OpenOutput() { EnsureOutput(); }

// Completions of devices closed meanwhile are dropped by Finish. The entry points below call this
// first, so the buffers finished by now are reported before the call itself acts.
void PostDueCompletions() {
    State& s = S();
    if (s.devices.empty())
        return;
    for (const Completion& c : s.mixer.Collect(Now()))
        Finish(c.device, reinterpret_cast<WAVEHDR*>(c.tag));
}

// The mixer goes back to the clock, so open devices keep finishing buffers while there is no
// backend. The next EnsureOutput chooses the output again.
void DetachAudio() {
    State& s = S();
    if (s.output == Output::Host && s.audioBackend != nullptr)
        s.audioBackend->StopAudio();
    s.audioBackend = nullptr;
    s.output = Output::Undecided;
    s.mixer.SetWake(nullptr);
    s.mixer.SetClocked(true);
}

// The handle must be open in this file's map before the mixer is asked.
std::optional<uint64_t> PlayedFrames(uintptr_t device) {
    if (S().devices.find(device) == S().devices.end())
        return std::nullopt;
    return S().mixer.Played(device, Now());
}

// No MM_WOM_CLOSE is posted. The output is detached before the mixer and the device map are
// emptied.
void ResetForTesting() {
    DetachAudio();
    S().mixer.Clear();
    S().devices.clear();
}

} // namespace platform::wave

using namespace platform::wave;

// One device is reported; device 0 and the wave mapper both open it.
UINT waveOutGetNumDevs() { return 1; }

MMRESULT waveOutGetDevCapsA(UINT_PTR device, LPWAVEOUTCAPSA caps, UINT size) {
    if (caps == nullptr)
        return MMSYSERR_INVALPARAM;
    // An open handle is accepted as a device id, as are 0, WAVE_MAPPER and (UINT_PTR)-1.
    const bool known = device == 0 || device == WAVE_MAPPER || device == static_cast<UINT_PTR>(-1) ||
                       FindDevice(HandleOf(device)) != nullptr;
    if (!known)
        return MMSYSERR_BADDEVICEID;
    WAVEOUTCAPSA c{};
    c.vDriverVersion = 0x0100;
    std::strncpy(c.szPname, "Wave output", sizeof(c.szPname) - 1);
    c.dwFormats = 0x00000FFF; // every standard PCM rate, width and channel count
    c.wChannels = 2;
    c.dwSupport = WAVECAPS_VOLUME | WAVECAPS_LRVOLUME;
    // At most `size` bytes are copied, so a caller with a shorter structure gets only its leading
    // fields.
    std::memcpy(caps, &c, std::min<size_t>(size, sizeof(c)));
    return MMSYSERR_NOERROR;
}

// The format is checked before the handle, so WAVE_FORMAT_QUERY works with a null handle and opens
// nothing. The callback instance argument is unused.
MMRESULT waveOutOpen(LPHWAVEOUT handle, UINT deviceId, LPCWAVEFORMATEX format, DWORD_PTR callback, DWORD_PTR,
                     DWORD flags) {
    if (deviceId != WAVE_MAPPER && deviceId != 0)
        return MMSYSERR_BADDEVICEID;
    if (format == nullptr)
        return MMSYSERR_INVALPARAM;
    std::optional<WaveFormat> parsed = ParseWaveFormat(*format);
    if (!parsed)
        return WAVERR_BADFORMAT;
    if (flags & WAVE_FORMAT_QUERY)
        return MMSYSERR_NOERROR;
    if (handle == nullptr)
        return MMSYSERR_INVALPARAM;
    HWND window = nullptr;
    switch (flags & CALLBACK_TYPEMASK) {
    case CALLBACK_NULL: break;
    case CALLBACK_WINDOW:
        window = reinterpret_cast<HWND>(callback);
        if (window != nullptr && !IsWindow(window))
            return MMSYSERR_INVALPARAM;
        break;
    default: return MMSYSERR_INVALFLAG; // functions, threads and events are not offered
    }
    State& s = S();
    // The output is chosen before Add, so the device joins a mixer that is already clocked or
    // pulled.
    EnsureOutput();
    // The key is used up even when Add fails, so no handle value is ever handed out twice.
    const uintptr_t key = s.nextHandle++;
    if (!s.mixer.Add(key, std::move(*parsed)))
        return MMSYSERR_NOMEM; // the decoder or the converter could not be set up
    // The entry is made only after the mixer has accepted the device. MM_WOM_OPEN is posted after
    // the handle has been written back.
    s.devices[key].window = window;
    *handle = HandleOf(key);
    Post(window, MM_WOM_OPEN, key, 0);
    return MMSYSERR_NOERROR;
}

// Completions due now are posted first, so a buffer that has just finished does not make the close
// fail with WAVERR_STILLPLAYING.
MMRESULT waveOutClose(HWAVEOUT handle) {
    PostDueCompletions();
    Device* d = FindDevice(handle);
    if (d == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (!d->queued.empty())
        return WAVERR_STILLPLAYING;
    // The window is copied because `d` points into the map and dangles after the erase.
    const HWND window = d->window;
    S().mixer.Remove(Key(handle));
    S().devices.erase(Key(handle));
    Post(window, MM_WOM_CLOSE, Key(handle), 0);
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutPrepareHeader(HWAVEOUT handle, LPWAVEHDR header, UINT size) {
    if (FindDevice(handle) == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (!HeaderUsable(header, size))
        return MMSYSERR_INVALPARAM;
    // Preparing only sets the flag; nothing is locked or copied.
    header->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT handle, LPWAVEHDR header, UINT size) {
    PostDueCompletions();
    if (FindDevice(handle) == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (header == nullptr || size < sizeof(WAVEHDR))
        return MMSYSERR_INVALPARAM;
    if (IsQueued(header))
        return WAVERR_STILLPLAYING;
    header->dwFlags &= ~static_cast<DWORD>(WHDR_PREPARED);
    return MMSYSERR_NOERROR;
}

// The header's flags and the queue change only after the mixer has taken the bytes, so a
// MMSYSERR_NOMEM leaves the header as it was. The header's address is the mixer's tag; Collect
// returns it and Finish casts it back.
MMRESULT waveOutWrite(HWAVEOUT handle, LPWAVEHDR header, UINT size) {
    PostDueCompletions();
    Device* d = FindDevice(handle);
    if (d == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (!HeaderUsable(header, size))
        return MMSYSERR_INVALPARAM;
    if (!(header->dwFlags & WHDR_PREPARED))
        return WAVERR_UNPREPARED;
    if (IsQueued(header))
        return WAVERR_STILLPLAYING;
    const auto* bytes = reinterpret_cast<const uint8_t*>(header->lpData);
    if (!S().mixer.Write(Key(handle), reinterpret_cast<uintptr_t>(header),
                         std::span<const uint8_t>(bytes, header->dwBufferLength), Now()))
        return MMSYSERR_NOMEM;
    header->dwFlags = (header->dwFlags & ~static_cast<DWORD>(WHDR_DONE)) | WHDR_INQUEUE;
    d->queued.push_back(header);
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutPause(HWAVEOUT handle) {
    PostDueCompletions();
    if (FindDevice(handle) == nullptr)
        return MMSYSERR_INVALHANDLE;
    S().mixer.Pause(Key(handle), Now());
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutRestart(HWAVEOUT handle) {
    PostDueCompletions();
    if (FindDevice(handle) == nullptr)
        return MMSYSERR_INVALHANDLE;
    S().mixer.Restart(Key(handle), Now());
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutReset(HWAVEOUT handle) {
    PostDueCompletions();
    if (FindDevice(handle) == nullptr)
        return MMSYSERR_INVALHANDLE;
    const std::vector<uintptr_t> dropped = S().mixer.Reset(Key(handle), Now());
    // What finished before the reset is reported first.
    PostDueCompletions();
    // The dropped buffers are finished in write order, after those that were already due. Finish
    // skips any that were reported just above.
    for (uintptr_t tag : dropped)
        Finish(Key(handle), reinterpret_cast<WAVEHDR*>(tag));
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutGetVolume(HWAVEOUT handle, LPDWORD volume) {
    if (volume == nullptr)
        return MMSYSERR_INVALPARAM;
    // A null handle reads the output's volume over every device.
    if (handle == nullptr) {
        *volume = S().mixer.Volume();
        return MMSYSERR_NOERROR;
    }
    const std::optional<uint32_t> own = FindDevice(handle) != nullptr ? S().mixer.Volume(Key(handle)) : std::nullopt;
    if (!own)
        return MMSYSERR_INVALHANDLE;
    *volume = *own;
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutSetVolume(HWAVEOUT handle, DWORD volume) {
    // A null handle sets the output's volume over every device; a device's own volume goes through
    // the mixer below.
    if (handle == nullptr) {
        S().mixer.SetVolume(volume);
        return MMSYSERR_NOERROR;
    }
    if (FindDevice(handle) == nullptr || !S().mixer.SetVolume(Key(handle), volume))
        return MMSYSERR_INVALHANDLE;
    return MMSYSERR_NOERROR;
}
