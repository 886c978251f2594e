// The open wave-out devices' sound, mixed, each device at its own volume.
// Either the backend's audio thread pulls it through Render, and buffers
// finish as their last frame is mixed; or the devices play silently on the
// clock, each buffer finishing when its frames have had their time at the
// device's rate. Internal to platform/.
#pragma once

#include "platform/backend.h"
#include "platform/winmm/WaveStream.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::wave {

struct Completion {
    uintptr_t device = 0;
    uintptr_t tag = 0;
};

class WaveMixer final : public AudioSource {
public:
    // Clocked (the start) or pulled by Render. Switching restarts the clocked
    // runs at the next call's time, as after a new backend.
    void SetClocked(bool clocked);
    // Called on the audio thread after Render finished a buffer.
    void SetWake(std::function<void()> wake);

    // Devices are known by a value of the caller's; `now` is the clock's time.
    // False when the format cannot be decoded or memory runs out.
    bool Add(uintptr_t device, WaveFormat format);
    void Remove(uintptr_t device);
    // Queues the bytes as the device's next buffer; false when memory runs out.
    bool Write(uintptr_t device, uintptr_t tag, std::span<const uint8_t> bytes, uint32_t now);
    void Pause(uintptr_t device, uint32_t now);
    void Restart(uintptr_t device, uint32_t now);
    // Drops the device's buffers; answers their tags in write order.
    std::vector<uintptr_t> Reset(uintptr_t device, uint32_t now);
    void Clear();

    // The buffers finished by now, in the order they finished.
    std::vector<Completion> Collect(uint32_t now);
    // Clocked: when the next buffer finishes (now, when one has finished
    // already); nothing when no device is playing.
    std::optional<uint32_t> NextDue(uint32_t now);
    bool Idle();
    // Frames of the device's own rate played since it was added or last
    // reset; nothing for an unknown device.
    std::optional<uint64_t> Played(uintptr_t device, uint32_t now);

    // Left in the low word, right in the high word, 0xFFFF full: the
    // output's volume over every device, and one device's own (full when it
    // is added).
    void SetVolume(uint32_t volume);
    uint32_t Volume();
    bool SetVolume(uintptr_t device, uint32_t volume);
    std::optional<uint32_t> Volume(uintptr_t device);

    void Render(int16_t* samples, size_t frames) override;

private:
    struct Voice {
        uintptr_t device = 0;
        std::unique_ptr<WaveStream> stream;
        bool running = true;
        uint32_t volume = 0xFFFFFFFFu;
        // Clocked: the run of playing without a gap that began at runStart,
        // and the frames it has played.
        bool inRun = false;
        uint32_t runStart = 0;
        uint64_t runFrames = 0;
        // Played since the device was added or reset: device frames on the
        // clock, output frames when pulled.
        uint64_t playedIn = 0;
        uint64_t playedOut = 0;
    };
    Voice* Find(uintptr_t device);
    void StartRun(Voice& v, uint32_t now);
    void Service(uint32_t now);
    void MixVoice(Voice& v, size_t frames, std::vector<std::pair<size_t, Completion>>& done);

    std::mutex m_Mutex;
    std::vector<Voice> m_Voices;
    std::vector<Completion> m_Done;
    bool m_Clocked = true;
    uint32_t m_Volume = 0xFFFFFFFFu;
    std::function<void()> m_Wake;
    std::vector<int32_t> m_Mix;
};

} // namespace platform::wave
