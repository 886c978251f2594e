// The backend of tests and scripted runs: a virtual clock that moves only when
// the program waits, input queued by the test at virtual times, the screen kept
// in memory and message boxes answered from a queue.
#pragma once

#include "platform/backend.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class HeadlessBackend final : public Backend {
public:
    struct ShownBox {
        std::string text;
        std::string caption;
        MessageBoxButtons buttons;
        int answer;
        int defaultButton = 0; // index of the default button
    };

    uint32_t Now() override;
    bool Wait(std::optional<uint32_t> deadline) override;
    void Wake() override;
    void Sleep(uint32_t milliseconds) override;
    bool PollInput(InputEvent& event) override;
    void Present(const ScreenFrame& frame) override;
    void SetHostTitle(const std::string& utf8) override { m_Title = utf8; }
    void RaiseHostWindow() override { ++m_Raises; }
    int ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxButtons buttons,
                       int defaultButton) override;
    void SetClipboardText(const std::string& utf8) override {
        m_Clipboard = utf8;
        m_ClipboardImage = ClipboardImage();
    }
    void SetClipboardImage(const ClipboardImage& image) override {
        m_ClipboardImage = image;
        m_Clipboard.clear();
    }
    void SetCursorShape(const CursorShape& shape) override { m_Cursor = shape; }
    unsigned ShowMenu(const std::string& title, const std::vector<MenuChoice>& choices) override;
    // No sound leaves a headless run unless UseHostAudio gave it an output:
    // the wave-out devices play on the virtual clock, finishing each buffer
    // after its time at the format's byte rate.
    bool StartAudio(AudioSource& source) override;
    void StopAudio() override;

    // A run that plays (or records) its sound through the host's output: the
    // clock follows the wall clock from now on, so that waits last as long as
    // the sound they wait for, and the output is started and stopped by the
    // calls given.
    void UseHostAudio(std::function<bool(AudioSource&)> start, std::function<void()> stop);
    // A scripted run of the program: once its input is over, the waits no
    // longer last for sound, so that the run ends though a sound loops.
    void SetEndsWithInput(bool ends) { m_EndsWithInput = ends; }
    bool WaitsForSound() override { return !m_EndsWithInput || !m_Input.empty(); }

    // Test controls.
    void SetNow(uint32_t now) { m_Now = now; }
    void Advance(uint32_t milliseconds) { m_Now += milliseconds; }
    // Queues an input event at a virtual time (absolute, on the Now clock).
    void QueueInputAt(uint32_t when, const InputEvent& event);
    // Queues a call made when the clock reaches the time (screenshots of a script).
    void QueueCallAt(uint32_t when, std::function<void()> call);
    // Writes the last presented frame as a PNG; false when there is none or the file fails.
    bool SaveFramePng(const std::string& path) const;
    // A screenshot of a script that could not be written: told on standard
    // error, and to the handler when one is set (a scripted run fails by it).
    void ScreenshotFailed(const std::string& path);
    void SetScreenshotFailedHandler(std::function<void()> handler) { m_ScreenshotFailed = std::move(handler); }
    // Queues an input event due now.
    void QueueInput(const InputEvent& event) { QueueInputAt(m_Now, event); }
    size_t PendingInput() const { return m_Input.size(); }
    // Answers for the next message boxes, in order.
    void QueueMessageBoxAnswer(int answer) { m_BoxAnswers.push_back(answer); }
    size_t PendingMessageBoxAnswers() const { return m_BoxAnswers.size(); }
    const std::vector<ShownBox>& ShownBoxes() const { return m_Boxes; }
    // Long runs (the fuzz targets) let go of the boxes shown so far.
    void ForgetShownBoxes() { m_Boxes.clear(); }
    // Called when a box comes with no answer queued. The default reports it on
    // standard error and aborts: an unexpected box is a failure.
    void SetUnexpectedBoxHandler(std::function<int(const ShownBox&)> handler) { m_Unexpected = std::move(handler); }

    // The last presented frame: 8-bit indices and the 256 r, g, b entries.
    const std::vector<uint8_t>& FramePixels() const { return m_Frame; }
    const std::vector<uint8_t>& FramePalette() const { return m_Palette; }
    int FrameWidth() const { return m_Width; }
    int FrameHeight() const { return m_Height; }
    // The boxes the last present said had changed.
    const std::vector<ScreenFrame::Box>& FrameChanged() const { return m_Changed; }
    int PresentCount() const { return m_Presents; }
    int RaiseCount() const { return m_Raises; }
    const std::string& HostTitle() const { return m_Title; }
    const std::string& ClipboardText() const { return m_Clipboard; }
    // The picture the host was offered last (none after text).
    const ClipboardImage& ClipboardPicture() const { return m_ClipboardImage; }

    // Web addresses: the opener the host is said to have (default
    // "xdg-open"; "" for none), and every address asked for, with the
    // program asked to open it; none is opened. SetOpenAddressFails makes
    // the programs fail to start.
    std::string AddressOpener() override { return m_Opener; }
    bool OpenAddress(const std::string& program, const std::string& utf8Address) override {
        m_Opened.push_back(OpenedAddress{program, utf8Address});
        return !m_OpenFails;
    }
    struct OpenedAddress {
        std::string program;
        std::string address;
    };
    void SetAddressOpener(const std::string& opener) { m_Opener = opener; }
    void SetOpenAddressFails(bool fails) { m_OpenFails = fails; }
    const std::vector<OpenedAddress>& OpenedAddresses() const { return m_Opened; }

    // Windows: the cursor shown, and menus answered from a queue of ids (a
    // menu with none queued is dismissed).
    const CursorShape& Cursor() const { return m_Cursor; }
    struct ShownMenu {
        std::string title;
        std::vector<MenuChoice> choices;
        unsigned answer;
    };
    void QueueMenuChoice(unsigned id) { m_MenuChoices.push_back(id); }
    const std::vector<ShownMenu>& ShownMenus() const { return m_Menus; }

private:
    struct Timed {
        uint32_t when;
        InputEvent event;
        std::function<void()> call; // when set, a call instead of an event
    };
    void Schedule(Timed timed);
    uint32_t WallNow() const;
    uint32_t m_Now = 0;
    // Wall-clock runs: m_Now at the moment the wall clock was taken up.
    bool m_RealTime = false;
    bool m_EndsWithInput = false;
    std::chrono::steady_clock::time_point m_WallStart;
    std::function<bool(AudioSource&)> m_StartAudio;
    std::function<void()> m_StopAudio;
    std::deque<Timed> m_Input;
    std::mutex m_WakeMutex;
    std::condition_variable m_WakeCv;
    bool m_Woken = false;
    std::deque<int> m_BoxAnswers;
    std::vector<ShownBox> m_Boxes;
    std::function<int(const ShownBox&)> m_Unexpected;
    std::function<void()> m_ScreenshotFailed;
    std::vector<uint8_t> m_Frame;
    std::vector<uint8_t> m_Palette;
    std::vector<ScreenFrame::Box> m_Changed;
    int m_Width = 0;
    int m_Height = 0;
    int m_Presents = 0;
    int m_Raises = 0;
    std::string m_Title;
    std::string m_Clipboard;
    ClipboardImage m_ClipboardImage;
    CursorShape m_Cursor;
    std::deque<unsigned> m_MenuChoices;
    std::string m_Opener = "xdg-open";
    bool m_OpenFails = false;
    std::vector<OpenedAddress> m_Opened;
    std::vector<ShownMenu> m_Menus;
};

} // namespace platform
