/*
 * Turns the SDL window, events, message boxes and cursors into the layer's backend, and hands its
 * audio to SdlAudio. Create opens SDL's video, refuses a driver that shows nothing unless it was
 * named, and builds the window, a renderer and a streaming texture the size of the emulated
 * screen. Present converts the 8-bit frame through its palette into m_Rgb, and Redraw stretches
 * that buffer over the window, also on every expose. PollInput maps SDL events to InputEvents in
 * screen pixels, queuing extra ones from typed text in m_Pending. Picture cursors take their
 * colours from the palette of the last frame presented, so a frame should come before them.
 */
#include "platform/sdl/SdlBackend.h"

#include "platform/headless/PngWriter.h"
#include "platform/text/Cp1253.h"
#include "platform/x11/ImageSelection.h"
#include "platform/user.h"
#include "platform/user/Metrics.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

// The letter keys of a layout whose letters are not Latin (Greek) keep the
// virtual-key codes of their places, as the platform's keyboards give them,
// so that Ctrl+C and the like work under any layout.
int LetterKeyByPlace(SDL_Scancode place) {
    // SDL numbers the letter scancodes A to Z in a row, so SDL_SCANCODE_C gives 'C'.
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z)
        return 'A' + (place - SDL_SCANCODE_A);
    // 0 tells PollInput the key has no code of its own, and the event is dropped.
    return 0;
}

// Letters answer their capitals and digits their characters, as the platform's virtual keys of
// letters and digits are; SDLK_q gives 'Q'.
int VirtualKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + (key - SDLK_F1);
    // SDL numbers F13 to F24 apart from F1 to F12, so a second range carries on after F12:
    // SDLK_F13 gives VK_F1 + 12.
    if (key >= SDLK_F13 && key <= SDLK_F24)
        return VK_F1 + 12 + (key - SDLK_F13);
    // Keypad Enter counts as Return, and the left and right modifier keys share one code; any
    // other key answers 0.
    switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    default: return 0;
    }
}

// Left and every other button (side buttons too) answer 0, right 1, middle 2.
int Button(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return 0;
    }
}

// Case is ignored, so "Dummy" matches as well as "dummy".
bool ShowsNothing(const char* videoDriver) {
    for (const char* none : {"offscreen", "dummy", "evdev"})
        if (SDL_strcasecmp(videoDriver, none) == 0)
            return true;
    return false;
}

// A variable that is set but empty counts as not asked for.
bool IsAskedFor(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != 0;
}

// "DISPLAY=:0", or "DISPLAY not set".
std::string Described(const char* variable) {
    return IsAskedFor(variable) ? std::string(variable) + "=" + std::getenv(variable)
                                : std::string(variable) + " not set";
}

} // namespace

// Until the backend exists a failure must call SDL_Quit itself; after that, returning null
// destroys b, whose destructor releases what was made and quits SDL.
std::unique_ptr<SdlBackend> SdlBackend::Create(int scale, std::string& error) {
    // What failed, in SDL's words, for the one who started the program.
    auto fail = [&error](const char* step) {
        error = std::string(step) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fail("SDL_Init");
        SDL_Quit();
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend);
    // When no display can be opened SDL falls back to a driver that shows
    // nothing, and the program would run where nobody sees it. Only one who
    // names such a driver gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    // Setting SDL_VIDEODRIVER to any non-empty value lets a driver that shows nothing through.
    if (driver != nullptr && !IsAskedFor("SDL_VIDEODRIVER") && ShowsNothing(driver)) {
        error = std::string("no display could be opened (") + Described("DISPLAY") + ", " +
                Described("WAYLAND_DISPLAY") + "; SDL has only its " + driver + " driver, which shows nothing)";
        return nullptr;
    }
    b->m_Width = metrics::kScreenWidth;
    b->m_Height = metrics::kScreenHeight;
    // With a 640 by 480 screen and usable bounds of 2560 by 1400, (2544 / 640, 1352 / 480) = (3,
    // 2) gives 2; a small display still gives 1, and failing bounds keep 1.
    if (scale <= 0) {
        // The largest whole factor that fits the display.
        scale = 1;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
            scale = std::max(1, std::min((usable.w - 16) / b->m_Width, (usable.h - 48) / b->m_Height));
    }
    b->m_Scale = scale;
    b->m_Window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, b->m_Width * scale,
                                   b->m_Height * scale, 0);
    if (b->m_Window == nullptr)
        return fail("SDL_CreateWindow");
    // A host without an accelerated renderer still gets a window through SDL's software one.
    b->m_Renderer = SDL_CreateRenderer(b->m_Window, -1, 0);
    if (b->m_Renderer == nullptr)
        b->m_Renderer = SDL_CreateRenderer(b->m_Window, -1, SDL_RENDERER_SOFTWARE);
    if (b->m_Renderer == nullptr)
        return fail("SDL_CreateRenderer");
    // The texture has the unscaled size; Redraw stretches it to the window's scaled size.
    b->m_Texture = SDL_CreateTexture(b->m_Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     b->m_Width, b->m_Height);
    if (b->m_Texture == nullptr)
        return fail("SDL_CreateTexture");
    b->m_WakeEvent = SDL_RegisterEvents(1);
    // Starts black, one 0x00RRGGBB word per pixel, rows m_Width apart.
    b->m_Rgb.assign(static_cast<size_t>(b->m_Width) * b->m_Height, 0);
    // Without it SDL sends no SDL_TEXTINPUT events, and typed characters would never reach the
    // program.
    SDL_StartTextInput();
    return b;
}

// Audio stops first so that no callback runs during teardown; the texture goes before its
// renderer, the renderer before the window, and SDL_Quit comes last.
SdlBackend::~SdlBackend() {
    StopAudio();
    for (auto& [key, cursor] : m_Cursors)
        SDL_FreeCursor(cursor);
    if (m_Texture)
        SDL_DestroyTexture(m_Texture);
    if (m_Renderer)
        SDL_DestroyRenderer(m_Renderer);
    if (m_Window)
        SDL_DestroyWindow(m_Window);
    SDL_Quit();
}

uint32_t SdlBackend::Now() { return SDL_GetTicks(); }

bool SdlBackend::Wait(std::optional<uint32_t> deadline) {
    // Never sleep long: a raise request from a second instance arrives as a signal.
    int timeout = 250;
    if (deadline)
        timeout = std::clamp(static_cast<int>(static_cast<int32_t>(*deadline - Now())), 0, timeout);
    // Queued text events are ready at once, so there is no wait; the answer is true in every case.
    if (!m_Pending.empty())
        return true;
    SDL_WaitEventTimeout(nullptr, timeout);
    return true;
}

// The registered event ends a SDL_WaitEventTimeout in Wait early; PollInput skips it as an unknown
// type.
void SdlBackend::Wake() {
    SDL_Event e{};
    e.type = m_WakeEvent;
    SDL_PushEvent(&e);
}

void SdlBackend::Sleep(uint32_t milliseconds) { SDL_Delay(milliseconds); }

bool SdlBackend::PollInput(InputEvent& out) {
    // Queued events come out in the order TypedTextEvents gave them, before any new SDL event is
    // read.
    if (!m_Pending.empty()) {
        out = m_Pending.front();
        m_Pending.erase(m_Pending.begin());
        return true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent ev;
        switch (e.type) {
        case SDL_QUIT: ev.kind = InputEvent::Kind::CloseHost; break;
        case SDL_MOUSEMOTION:
            ev.kind = InputEvent::Kind::MouseMove;
            // Window pixels map to screen pixels by whole division: x 301 at scale 2 gives 150.
            ev.x = e.motion.x / m_Scale;
            ev.y = e.motion.y / m_Scale;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
            ev.x = e.button.x / m_Scale;
            ev.y = e.button.y / m_Scale;
            ev.button = Button(e.button.button);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            ev.vk = VirtualKey(e.key.keysym.sym);
            // A key whose keycode is not known, such as a Greek letter, still gets the code of its
            // place.
            if (ev.vk == 0)
                ev.vk = LetterKeyByPlace(e.key.keysym.scancode);
            ev.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            ev.repeat = e.key.repeat != 0;
            // Each key press clears the flag, so only the text that follows Alt+Space itself is
            // dropped.
            if (e.type == SDL_KEYDOWN)
                m_SkipSpaceText = false;
            // Only the press becomes SystemMenu; the release of that Space still goes out as a
            // KeyUp of VK_SPACE.
            if (ev.vk == VK_SPACE && ev.alt && e.type == SDL_KEYDOWN) {
                ev.kind = InputEvent::Kind::SystemMenu;
                m_SkipSpaceText = true; // the blank it also types is not the program's
                break;
            }
            if (ev.vk == 0)
                continue;
            ev.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            break;
        }
        case SDL_TEXTINPUT: {
            if (m_SkipSpaceText && std::string(e.text.text) == " ") {
                m_SkipSpaceText = false;
                continue;
            }
            // One text event can give several InputEvents or none; the first is answered now, the
            // rest on later calls.
            for (const InputEvent& t : TypedTextEvents(e.text.text))
                m_Pending.push_back(t);
            if (m_Pending.empty())
                continue;
            out = m_Pending.front();
            m_Pending.erase(m_Pending.begin());
            return true;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: ev.kind = InputEvent::Kind::FocusGained; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: ev.kind = InputEvent::Kind::FocusLost; break;
            case SDL_WINDOWEVENT_MINIMIZED: ev.kind = InputEvent::Kind::Minimized; break;
            case SDL_WINDOWEVENT_RESTORED: ev.kind = InputEvent::Kind::Restored; break;
            // The last converted frame is shown again without asking the program, and no event is
            // reported.
            case SDL_WINDOWEVENT_EXPOSED: Redraw(); continue;
            default: continue;
            }
            break;
        default: continue;
        }
        out = ev;
        return true;
    }
    return false;
}

void SdlBackend::Present(const ScreenFrame& frame) {
    // Under the same palette only what changed is converted again.
    const ScreenFrame::Box whole{0, 0, frame.width, frame.height};
    std::span<const ScreenFrame::Box> areas = frame.changed;
    // A new palette can change every pixel's colour, so then, and before the first frame, the
    // whole frame is converted.
    if (!m_Shown || !std::equal(frame.palette, frame.palette + sizeof m_Palette, m_Palette))
        areas = std::span(&whole, 1);
    m_Shown = true;
    // Saved before any conversion so picture cursors made later use this frame's colours.
    std::copy_n(frame.palette, sizeof m_Palette, m_Palette);
    uint32_t lut[256];
    // Each palette entry packs its RGB triple as 0x00RRGGBB, the layout of SDL_PIXELFORMAT_RGB888.
    for (int i = 0; i < 256; ++i)
        lut[i] = (uint32_t{frame.palette[i * 3]} << 16) | (uint32_t{frame.palette[i * 3 + 1]} << 8) |
                 frame.palette[i * 3 + 2];
    const int w = std::min(frame.width, m_Width), h = std::min(frame.height, m_Height);
    for (const ScreenFrame::Box& box : areas) {
        // Boxes are clipped to both the frame and the texture, right and bottom exclusive: left -4
        // and right 700 with w 640 convert columns 0 to 639.
        const int left = std::max(box.left, 0), right = std::min(box.right, w);
        for (int y = std::max(box.top, 0); y < std::min(box.bottom, h); ++y) {
            const uint8_t* src = frame.pixels + static_cast<size_t>(y) * frame.stride;
            uint32_t* dst = m_Rgb.data() + static_cast<size_t>(y) * m_Width;
            for (int x = left; x < right; ++x)
                dst[x] = lut[src[x]];
        }
    }
    Redraw();
}

// The whole buffer is uploaded every time, whatever changed, with rows of m_Width * 4 bytes.
void SdlBackend::Redraw() {
    SDL_UpdateTexture(m_Texture, nullptr, m_Rgb.data(), m_Width * 4);
    SDL_RenderClear(m_Renderer);
    SDL_RenderCopy(m_Renderer, m_Texture, nullptr, nullptr);
    SDL_RenderPresent(m_Renderer);
}

void SdlBackend::SetHostTitle(const std::string& utf8) { SDL_SetWindowTitle(m_Window, utf8.c_str()); }

void SdlBackend::RaiseHostWindow() {
    // A minimized window is restored first, so that raising it shows it.
    SDL_RestoreWindow(m_Window);
    SDL_RaiseWindow(m_Window);
}

int SdlBackend::ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxButtons buttons,
                               int defaultButton) {
    struct Choice {
        int id;
        const char* label;
    };
    std::vector<Choice> choices;
    switch (buttons) {
    // The ids are the platform's answers: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No.
    case MessageBoxButtons::Ok: choices = {{1, "OK"}}; break;
    case MessageBoxButtons::YesNo: choices = {{6, "Ναι"}, {7, "Όχι"}}; break;
    case MessageBoxButtons::RetryCancel: choices = {{4, "Επανάληψη"}, {2, "Άκυρο"}}; break;
    case MessageBoxButtons::AbortRetryIgnore:
        choices = {{3, "Τερματισμός"}, {4, "Επανάληψη"}, {5, "Παράλειψη"}};
        break;
    }
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < choices.size(); ++i) {
        SDL_MessageBoxButtonData d{};
        d.buttonid = choices[i].id;
        d.text = choices[i].label;
        // defaultButton is a zero-based index into the buttons: 1 under YesNo marks the second;
        // one out of range marks none.
        if (static_cast<int>(i) == defaultButton)
            d.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        data.push_back(d);
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_WARNING;
    box.window = m_Window;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0 || chosen < 0) {
        // Closed without a choice: the platform answers Cancel where there is one;
        // Abort/Retry/Ignore has none, and Ignore goes on without ending anything.
        switch (buttons) {
        case MessageBoxButtons::Ok: return 1;
        case MessageBoxButtons::YesNo: return 7;
        case MessageBoxButtons::AbortRetryIgnore: return 5;
        case MessageBoxButtons::RetryCancel: return 2;
        }
    }
    return chosen;
}

void SdlBackend::SetClipboardText(const std::string& utf8) { SDL_SetClipboardText(utf8.c_str()); }

void SdlBackend::SetClipboardImage(const ClipboardImage& image) {
    const char* driver = SDL_GetCurrentVideoDriver();
    // Under any driver but x11 the picture is dropped without a word.
    if (driver == nullptr || std::strcmp(driver, "x11") != 0)
        return;
    if (m_ImageSelection == nullptr)
        m_ImageSelection = x11::ImageSelection::Open();
    // A failed Open leaves the pointer null, so the next picture tries again.
    if (m_ImageSelection == nullptr)
        return;
    std::vector<uint8_t> png = EncodePng24(image.rgb.data(), image.width, image.height);
    if (!png.empty())
        m_ImageSelection->Offer(std::move(png));
}

void SdlBackend::SetCursorShape(const CursorShape& shape) {
    using Kind = CursorShape::Kind;
    if (shape.kind == Kind::Hidden) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    // Pictures are keyed 1000 + id, apart from the kinds' own values; a cursor once made is reused
    // for its key, and one that failed stays null and is tried again.
    const int key = shape.kind == Kind::Image ? 1000 + shape.id : static_cast<int>(shape.kind);
    SDL_Cursor*& cursor = m_Cursors[key];
    if (cursor == nullptr) {
        if (shape.kind == Kind::Image && shape.mask != nullptr && shape.width > 0 && shape.height > 0) {
            // The program's picture, scaled as the screen is; inverting pixels show black.
            const int w = shape.width * m_Scale, h = shape.height * m_Scale;
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (surface != nullptr) {
                for (int y = 0; y < h; ++y) {
                    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
                    for (int x = 0; x < w; ++x) {
                        // Each scaled pixel reads the source pixel it covers: at scale 2, x 5
                        // reads column 2. Mask 0 is transparent, 2 opaque black, any other value
                        // the palette colour.
                        const size_t i = static_cast<size_t>(y / m_Scale) * shape.width + static_cast<size_t>(x / m_Scale);
                        const uint8_t* rgb = m_Palette + shape.colors[i] * 3;
                        row[x] = shape.mask[i] == 0 ? 0u
                                 : shape.mask[i] == 2
                                     ? 0xFF000000u
                                     : 0xFF000000u | (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
                    }
                }
                // The hot spot is scaled with the picture so the click lands on the same source
                // pixel.
                cursor = SDL_CreateColorCursor(surface, shape.hotX * m_Scale, shape.hotY * m_Scale);
                SDL_FreeSurface(surface);
            }
        } else {
            // Kinds without an SDL cursor of their own keep the arrow; UpArrow shows as the
            // north-south sizing cursor.
            SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
            switch (shape.kind) {
            case Kind::Wait: id = SDL_SYSTEM_CURSOR_WAIT; break;
            case Kind::IBeam: id = SDL_SYSTEM_CURSOR_IBEAM; break;
            case Kind::Cross: id = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
            case Kind::UpArrow: id = SDL_SYSTEM_CURSOR_SIZENS; break;
            case Kind::Hand: id = SDL_SYSTEM_CURSOR_HAND; break;
            default: break;
            }
            cursor = SDL_CreateSystemCursor(id);
        }
    }
    // When no cursor could be made the one set before stays, though the cursor is shown either
    // way.
    if (cursor != nullptr)
        SDL_SetCursor(cursor);
    SDL_ShowCursor(SDL_ENABLE);
}

unsigned SdlBackend::ShowMenu(const std::string& title, const std::vector<MenuChoice>& choices) {
    // The host has no menu to hang it on: the entries become the buttons of a box.
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (const MenuChoice& c : choices) {
        // Separators and disabled entries cannot be buttons, so they are left out.
        if (c.separator || !c.enabled)
            continue;
        SDL_MessageBoxButtonData b{};
        b.buttonid = static_cast<int>(c.id);
        b.text = c.label.c_str();
        buttons.push_back(b);
    }
    // Cancel comes last with id 0 and answers Escape; closing the box or a failure also answers 0.
    SDL_MessageBoxButtonData cancel{};
    cancel.flags = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    cancel.buttonid = 0;
    cancel.text = "Άκυρο";
    buttons.push_back(cancel);
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = m_Window;
    box.title = title.c_str();
    // The title serves as the message too, since a box needs both.
    box.message = title.c_str();
    box.numbuttons = static_cast<int>(buttons.size());
    box.buttons = buttons.data();
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) != 0 || chosen < 0)
        return 0;
    return static_cast<unsigned>(chosen);
}

// ---- audio ----

bool SdlBackend::StartAudio(AudioSource& source) { return m_Audio.Start(source); }

// The destructor calls this as well; a second Stop does nothing.
void SdlBackend::StopAudio() { m_Audio.Stop(); }

} // namespace platform
