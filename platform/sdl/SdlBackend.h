// The backend of real use: one SDL window shows the emulated screen, scaled
// by a whole factor; mouse, keys, clipboard text and message boxes are SDL's.
// Pictures copied to the clipboard are offered as PNG under X11.
#pragma once

#include "platform/backend.h"
#include "platform/sdl/SdlAudio.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;

namespace platform {

namespace x11 {
class ImageSelection;
}

class SdlBackend final : public Backend {
public:
    // Null when SDL cannot open a display or show the window in it; error
    // then names the step that failed and SDL's reason.
    static std::unique_ptr<SdlBackend> Create(int scale, std::string& error);
    ~SdlBackend() override;

    uint32_t Now() override;
    bool Wait(std::optional<uint32_t> deadline) override;
    void Wake() override;
    void Sleep(uint32_t milliseconds) override;
    bool PollInput(InputEvent& event) override;
    void Present(const ScreenFrame& frame) override;
    void SetHostTitle(const std::string& utf8) override;
    void RaiseHostWindow() override;
    int ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxButtons buttons,
                       int defaultButton) override;
    void SetClipboardText(const std::string& utf8) override;
    void SetClipboardImage(const ClipboardImage& image) override;
    void SetCursorShape(const CursorShape& shape) override;
    unsigned ShowMenu(const std::string& title, const std::vector<MenuChoice>& choices) override;
    bool StartAudio(AudioSource& source) override;
    void StopAudio() override;

private:
    SdlBackend() = default;
    void Redraw();

    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Texture = nullptr;
    int m_Scale = 1;
    int m_Width = 0;
    int m_Height = 0;
    uint32_t m_WakeEvent = 0;
    std::vector<uint32_t> m_Rgb;
    std::vector<InputEvent> m_Pending; // several events from one SDL event (text)
    uint8_t m_Palette[256 * 3] = {};   // of the last frame shown: cursor pictures use it
    bool m_Shown = false;              // m_Rgb holds a frame in m_Palette's colours
    std::map<int, SDL_Cursor*> m_Cursors; // by shape kind, or 1000 + a picture's id
    bool m_SkipSpaceText = false;
    std::unique_ptr<x11::ImageSelection> m_ImageSelection; // made at the first picture under X11

    // ---- audio ----
    SdlAudio m_Audio;
};

} // namespace platform
