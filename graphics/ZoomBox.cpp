/*
 * Plays the zoom of a pop-up page: ZoomIn and ZoomOut look up the zoom keyword's kind and sound
 * prefix, play the navigation sound, and for kind 1 run AnimateZoomRect between the last mouse
 * point and the window rectangle. AnimateZoomRect draws precomputed outlines straight on the
 * screen DC with an inverting raster operation, one per 50 ms tick, erasing each three ticks
 * later. Between ticks it keeps dispatching most messages, so other windows still run during the
 * animation. While a transition runs, both entry points skip sound and animation.
 */
#include "graphics/ZoomBox.h"

#include "foundation/ErrorReporter.h"
#include "foundation/FileAccess.h"
#include "foundation/VZCDispatchGuard.h"
#include "foundation/VZCPoint.h"
#include "graphics/GraphicsPageServices.h"
#include "graphics/GraphicsScriptServices.h"
#include "platform/win.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleMediaState.h"
#include "shell/VZCWindowObject.h"
#include "shell/WindowClasses.h"

#include <algorithm>
#include <new>

namespace {

// The last entry, with a null keyword, ends the table and lies outside kZoomEffectCount, so
// lookups never reach it.
const struct ZoomEffect {
    const char* keyword;
    int32_t kind;
    const char* prefix;
} kZoomEffects[] = {{"none", 0, ""}, {"zoom", 1, "zm"}, {"mutt", 1, "muttley"}, {nullptr, 100, ""}};
constexpr int32_t kZoomEffectCount = 3;

// The share, in percent, of the way from the first rectangle to the second for each outline; steps
// are small near 0 and grow toward 100.
constexpr int32_t kPercentages[ZoomBox::kOutlineCount] = {0, 1, 3, 10, 17, 25, 33, 50, 70, 100};

// Messages handled in one tick at most; past them the tick waits out its time,
// so that a storm of messages cannot hold the animation.
constexpr int32_t kMessagesPerTick = 64;

int16_t Between(int16_t a, int16_t b, int32_t q) {
    // Linear interpolation by percentage: a 0, b 200 and q 25 give 0 + 50 = 50.
    return static_cast<int16_t>((100 - q) * a / 100 + b * q / 100);
}

VZCRect Outline(const VZCRect& a, const VZCRect& b, int32_t q) {
    return VZCRect(Between(a.m_Left, b.m_Left, q), Between(a.m_Top, b.m_Top, q), Between(a.m_Right, b.m_Right, q),
                   Between(a.m_Bottom, b.m_Bottom, q));
}

void DrawOutline(HDC dc, const VZCRect& r) {
    // Four lines close the outline; under R2_NOT, drawing the same outline again inverts its
    // pixels back.
    MoveToEx(dc, r.m_Left, r.m_Top, nullptr);
    LineTo(dc, r.m_Right, r.m_Top);
    LineTo(dc, r.m_Right, r.m_Bottom);
    LineTo(dc, r.m_Left, r.m_Bottom);
    LineTo(dc, r.m_Left, r.m_Top);
}

bool IsDroppedDuringZoom(UINT message) {
    // These messages are removed and thrown away during the animation, so clicks, keys and close
    // requests made meanwhile are lost.
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_KEYFIRST && message <= WM_KEYLAST) || message == WM_CLOSE;
}

// The sound of a zoom in either direction, when the keyword has one and the
// title's sounds are not off.
void PlayZoomSound(int32_t zoomIndex, bool zoomIn) {
    int32_t kind = 0;
    const char* prefix = "";
    LookupZoomEffect(zoomIndex, &kind, &prefix);
    VZCTitleMediaState* title = GetTitleMediaState();
    // No prefix, or a title media state that reports IsZoomed, means no sound.
    if (prefix[0] == 0 || (title != nullptr && title->IsZoomed()))
        return;
    VZCString name;
    // An '@' prefix names a sound by its own text and is not looked for on disk; other prefixes
    // become a name under nav, e.g. zooming out with "zm" gives "nav\rzm", played only when that
    // .wav file exists.
    if (prefix[0] == '@') {
        name.Assign(zoomIn ? "@" : "@r");
        name.Append(prefix + 1);
    } else {
        name.Assign(zoomIn ? "nav\\" : "nav\\r");
        name.Append(prefix);
        if (!FileExists(NavigationSoundPath(name.Text()).Text()))
            return;
    }
    if (GraphicsScriptServices* script = GetGraphicsScriptServices())
        script->PlayNavigationSound(name);
}

POINT ParentClientOrigin(HWND parent) {
    POINT origin{0, 0};
    // Screen coordinates of the parent's client origin, or (0, 0) with no parent.
    if (parent != nullptr)
        ClientToScreen(parent, &origin);
    return origin;
}

VZCPoint ZoomOrigin(HWND parent) {
    const POINT origin = ParentClientOrigin(parent);
    VZCTitleWindows* title = GetTitleWindows();
    const VZCPoint mouse = title != nullptr ? title->GetLastMousePoint() : VZCPoint();
    // The last mouse point, treated as relative to the parent's client area, moved into screen
    // coordinates.
    return VZCPoint(static_cast<int16_t>(mouse.m_X + origin.x), static_cast<int16_t>(mouse.m_Y + origin.y));
}

} // namespace

void LookupZoomEffect(int32_t index, int32_t* outKind, const char** outPrefix) {
    int32_t kind = 0;
    const char* prefix = "";
    // A negative index reads as 0, the "none" entry; an index such as 5, past the table, gives
    // kind 0 and an empty prefix.
    if (index < 0)
        index = 0;
    if (index < kZoomEffectCount) {
        kind = kZoomEffects[index].kind;
        prefix = kZoomEffects[index].prefix;
    }
    if (outKind != nullptr)
        *outKind = kind;
    if (outPrefix != nullptr)
        *outPrefix = prefix;
}

int32_t ZoomEffectCount() { return kZoomEffectCount; }

VZCString NavigationSoundPath(const char* name) {
    VZCTemplateSet* set = GetTitleTemplateSet();
    GraphicsPageServices* pages = GetGraphicsPageServices();
    if (set == nullptr || name == nullptr || pages == nullptr)
        return VZCString();
    VZCString path = pages->DataRoot(*set);
    // A separator is added only between a non-empty root and the name.
    if (!path.IsEmpty() && path.Text()[path.Length() - 1] != '\\')
        path.Append("\\");
    path.Append(name);
    path.Append(".wav");
    return path;
}

ZoomBox::~ZoomBox() {
    // Released with a null window, matching the GetDC(nullptr) that took the screen DC.
    if (m_ScreenDC != nullptr)
        ::ReleaseDC(nullptr, m_ScreenDC);
    m_ScreenDC = nullptr;
}

void AnimateZoomRect(const VZCRect& from, const VZCRect& to, VZCBool zoomIn) {
    // A failed allocation is reported and the animation is skipped.
    ZoomBox* box = new (std::nothrow) ZoomBox();
    if (box == nullptr) {
        OhNoItsAnError(1002, "ZoomBox memory allocation error");
        return;
    }
    // Both directions run from 'from' to 'to'. Zooming in takes the shares 0, 1, 3, 10 ... 100
    // toward 'to'; zooming out walks the table backwards, giving 0, 30, 50, 67, 75, 83, 90, 97,
    // 99, 100, so in both cases the outlines crowd near the zoom point.
    for (int32_t i = 0; i < ZoomBox::kOutlineCount; ++i)
        box->m_Outlines[i] = zoomIn ? Outline(from, to, kPercentages[i])
                                    : Outline(to, from, kPercentages[ZoomBox::kOutlineCount - 1 - i]);
    box->m_ScreenDC = GetDC(nullptr);
    HDC dc = box->m_ScreenDC;
    // R2_NOT inverts whatever lies under each line, so every outline is erased by drawing it
    // again; the old mode is restored at the end.
    const int previousRop = SetROP2(dc, R2_NOT);
    DWORD next = timeGetTime();
    int32_t handled = 0;
    bool quit = false;
    // A window that zooms out from its destructor leaves the queue alone:
    // what waits there runs once the window has gone.
    const bool takesMessages = !VZCDispatchGuard::Deleting();
    while (box->m_Tick < ZoomBox::kTicks && !quit) {
        MSG msg{};
        const DWORD now = timeGetTime();
        // The signed difference stays right across timeGetTime wraparound: next 0xFFFFFFF0 and now
        // 0x10 give 0x20, so the tick is due.
        const bool due = static_cast<int32_t>(now - next) >= 0;
        // Messages are taken only while the tick is not due, and at most kMessagesPerTick of them
        // per tick.
        if (!due && takesMessages && handled < kMessagesPerTick && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ++handled;
            if (msg.message == WM_QUIT) {
                // The quit message is posted again so the application's own loop still sees it,
                // and the animation stops.
                PostQuitMessage(static_cast<int>(msg.wParam));
                quit = true;
            } else if (!IsDroppedDuringZoom(msg.message)) {
                // The main window serves a waiting mouse message with each
                // wave-out completion; mouse input is lost during the zoom.
                MSG mouse{};
                while (msg.message == MM_WOM_DONE &&
                       PeekMessageA(&mouse, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
                }
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            continue;
        }
        if (!due) {
            // The time to the next tick, positive here because the tick is not yet due.
            const DWORD left = static_cast<DWORD>(static_cast<int32_t>(next - now));
            // Past its message budget the tick sleeps out its time; otherwise it
            // waits for the time or the next message, whichever comes first.
            if (handled >= kMessagesPerTick || !takesMessages)
                Sleep(left);
            else
                MsgWaitForMultipleObjects(0, nullptr, FALSE, left, QS_ALLINPUT);
            continue;
        }
        // Ticks 0 to 9 each draw their outline; from tick 3 on, the outline drawn three ticks
        // earlier is inverted away, so ticks 10 and 11 only erase.
        if (box->m_Tick < ZoomBox::kOutlineCount)
            DrawOutline(dc, box->m_Outlines[box->m_Tick]);
        if (box->m_Tick >= 3)
            DrawOutline(dc, box->m_Outlines[box->m_Tick - 3]);
        ++box->m_Tick;
        // Advances from the scheduled time, not from now, so a late tick makes the following ones
        // come sooner instead of stretching the animation.
        next += ZoomBox::kTickMilliseconds;
        handled = 0;
    }
    // Erase what is still drawn: outlines tick - 3 to tick - 1 (only outline 9
    // after a whole animation).
    for (int32_t i = std::max(0, box->m_Tick - 3); i <= std::min(box->m_Tick - 1, ZoomBox::kOutlineCount - 1); ++i)
        DrawOutline(dc, box->m_Outlines[i]);
    SetROP2(dc, previousRop);
    delete box;
}

HWND ZoomBox::ZoomIn(const char* caption, int32_t x, int32_t y, int32_t width, int32_t height, HWND parent,
                     int32_t zoomIndex, VZCPoint* point, int32_t style) {
    TitleBusyScope busy;
    // During a transition nothing is drawn or played, but the zoom origin is still stored for
    // ZoomOut.
    if (TransitionRunning(GetTitleMediaState())) {
        if (point != nullptr)
            *point = ZoomOrigin(parent);
    } else {
        PlayZoomSound(zoomIndex, true);
        int32_t kind = 0;
        LookupZoomEffect(zoomIndex, &kind, nullptr);
        if (kind == 1) {
            const VZCPoint origin = ZoomOrigin(parent);
            if (point != nullptr)
                *point = origin;
            // From a single-point rectangle at the origin to the window rectangle, in screen
            // coordinates cut to int16_t.
            AnimateZoomRect(VZCRect(origin.m_X, origin.m_Y, origin.m_X, origin.m_Y),
                            VZCRect(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + width),
                                    static_cast<int16_t>(y + height)),
                            1);
        }
    }
    // The animation dispatched messages: the parent may have gone meanwhile.
    if (parent != nullptr && !IsWindow(parent))
        return nullptr;
    VZCWindowParams params;
    params.m_Caption.Assign(caption != nullptr ? caption : "");
    params.m_X = x;
    params.m_Y = y;
    params.m_Width = width;
    params.m_Height = height;
    params.m_Style = style;
    params.m_Parent = parent;
    // The window is created only after the animation, so no outline is drawn over it.
    return CreateObjectWindow("VZOrvik", params);
}

VZCBool ZoomBox::ZoomOut(HWND window, int32_t zoomIndex, const VZCPoint* point) {
    TitleBusyScope busy;
    if (!IsWindow(window))
        return 0;
    RECT r{};
    // Read before the window is hidden and destroyed; it is the animation's first outline.
    GetWindowRect(window, &r);
    ShowWindow(window, SW_HIDE);
    if (VZCTitleWindows* title = GetTitleWindows()) {
        VZCWindowList& windows = title->GetWindowList();
        // Every listed window is repainted now, so what the hidden window uncovered is painted
        // before the inverted outlines go over the screen.
        for (VZCWindowObject* w = windows.First(); w != nullptr; w = windows.Next(w))
            if (w->GetHwnd() != nullptr)
                UpdateWindow(w->GetHwnd());
    }
    // The window is gone before the sound and outline start; from here on the answer is 1.
    DestroyWindow(window);
    if (TransitionRunning(GetTitleMediaState()))
        return 1;
    PlayZoomSound(zoomIndex, false);
    int32_t kind = 0;
    LookupZoomEffect(zoomIndex, &kind, nullptr);
    if (kind == 1) {
        const VZCPoint p = point != nullptr ? *point : VZCPoint();
        AnimateZoomRect(VZCRect(r), VZCRect(p.m_X, p.m_Y, p.m_X, p.m_Y), 0);
    }
    return 1;
}
