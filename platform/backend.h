// The platform layer's only door to the outside world: clock, input, screen,
// message boxes, clipboard and the host window. Two implementations stand
// behind it: a headless one for tests and scripted runs, and an SDL one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One host input event, in emulated-screen coordinates.
struct InputEvent {
    enum class Kind {
        MouseMove,
        MouseDown,
        MouseUp,
        KeyDown,
        KeyUp,
        Text,        // one typed character in code page 1253 (ch)
        Unmapped,    // a typed character that code page 1253 lacks: refused with a beep
        CloseHost,   // the host window's close button
        FocusGained, // the host window became the foreground window
        FocusLost,
        Minimized,
        Restored,
        SystemMenu,  // the host's way of opening the main window's system menu
    };
    Kind kind = Kind::MouseMove;
    int x = 0;
    int y = 0;
    int button = 0;   // 0 left, 1 right, 2 middle
    int vk = 0;       // virtual-key code for key events
    bool alt = false; // Alt held with a key event
    uint8_t ch = 0;   // Text: the character
    bool repeat = false; // KeyDown: the key is held and repeats
};

// The screen the layer composites: 8-bit indices through a 256-entry palette.
struct ScreenFrame {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    const uint8_t* palette = nullptr; // 256 entries of r, g, b
    // Outside these boxes (left, top, right, bottom) the pixels are as the
    // last present gave them: one box of all the screen for the first present;
    // none when only the palette may differ. They are few and may overlap.
    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    std::span<const Box> changed;
};

// The mouse cursor shown over the screen: one of the host's own shapes, or an
// image of the program's.
struct CursorShape {
    enum class Kind { Hidden, Arrow, Wait, IBeam, Cross, UpArrow, Hand, Image };
    Kind kind = Kind::Arrow;
    int id = 0; // Image: the program's cursor resource
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    // Image: width * height bytes each, top row first. mask: 0 transparent,
    // 1 the colour, 2 inverts what is under it; colors: system palette indices.
    const uint8_t* mask = nullptr;
    const uint8_t* colors = nullptr;
};

// One entry of a menu the host shows (the system menu).
struct MenuChoice {
    unsigned id = 0;
    std::string label; // UTF-8, without mnemonic marks
    bool separator = false;
    bool enabled = true;
};

enum class MessageBoxButtons { Ok, YesNo, RetryCancel, AbortRetryIgnore };

// A picture the program put on the clipboard: rows from the top, 3 bytes
// (red, green, blue) a pixel.
struct ClipboardImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// ---- audio ------------------------------------------------------------------
// What the backend plays: the layer's wave-out devices mixed into one stream
// of interleaved 16-bit stereo frames.
class AudioSource {
public:
    // Frames per second of the stream; the backend's output converts from it
    // when the host's own rate differs.
    static constexpr int kRate = 44100;

    virtual ~AudioSource() = default;
    // Fills `frames` frames (2 × frames samples). Called on the backend's
    // audio thread.
    virtual void Render(int16_t* samples, size_t frames) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // The one millisecond clock behind GetTickCount, GetMessageTime and timeGetTime.
    virtual uint32_t Now() = 0;
    // Blocks until input may be waiting, Wake is called or the deadline (on the
    // Now clock) passes. Answers false when nothing can ever arrive (headless
    // with an empty script and no deadline).
    virtual bool Wait(std::optional<uint32_t> deadline) = 0;
    // Thread-safe: ends a Wait early.
    virtual void Wake() = 0;
    // Blocks for the time given (headless: moves the clock on).
    virtual void Sleep(uint32_t milliseconds) = 0;
    // Takes the next host input event, if any is due.
    virtual bool PollInput(InputEvent& event) = 0;

    // Shows the composited screen.
    virtual void Present(const ScreenFrame& frame) = 0;
    // The host window follows the main window's state.
    virtual void SetHostTitle(const std::string& utf8) = 0;
    virtual void RaiseHostWindow() = 0;

    // A modal message box; texts in UTF-8. Answers the platform's button id
    // (IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO).
    virtual int ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxButtons buttons,
                               int defaultButton) = 0;

    virtual void SetClipboardText(const std::string& utf8) = 0;
    // Offers the picture to the host where the host takes pictures; otherwise
    // it stays in the program's own clipboard.
    virtual void SetClipboardImage(const ClipboardImage& image) { (void)image; }

    // ---- audio ----
    // Starts pulling the source on an audio thread of the backend's own.
    // Answers false when the host has no audio output: the layer's devices
    // then play silently on the Now clock.
    virtual bool StartAudio(AudioSource& source) = 0;
    // Stops pulling: once it returns, Render is neither running nor called again.
    virtual void StopAudio() = 0;
    // Whether a wait lasts until the next sound buffer finishes; a run whose
    // input is over does not wait for sound that plays on (a looping one).
    virtual bool WaitsForSound() { return true; }

    // ---- web addresses ----
    // The host's own opener of addresses (a program name or path): "xdg-open"
    // when the host has it, "" when it has none.
    virtual std::string AddressOpener();
    // Opens the address with the program (a host path, or a name found on
    // PATH): the address is the program's one argument, and no shell reads
    // either. Answers whether the program started.
    virtual bool OpenAddress(const std::string& program, const std::string& utf8Address);

    // ---- windows: cursor and menus ----
    // The cursor to show while the mouse is over the screen.
    virtual void SetCursorShape(const CursorShape& shape) { (void)shape; }
    // A modal menu; answers the id of the entry chosen, 0 when dismissed.
    virtual unsigned ShowMenu(const std::string& title, const std::vector<MenuChoice>& choices) {
        (void)title;
        (void)choices;
        return 0;
    }
};

Backend& CurrentBackend();
// The events of typed text (UTF-8) as both backends deliver it: a Text event
// a character in code page 1253, an Unmapped event for each character that
// the code page lacks.
std::vector<InputEvent> TypedTextEvents(std::string_view utf8);
// Installs a backend; the layer starts with a headless one.
void SetBackend(std::unique_ptr<Backend> backend);

} // namespace platform
