// Test support for window tests: a class whose procedure logs the messages it
// gets and lets a test answer some of them itself.
#pragma once

#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace windowtesting {

struct Logged {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<Logged>& Log() {
    static std::vector<Logged> log;
    return log;
}

// Answers a message instead of the default procedure when it gives a value.
inline std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>& Hook() {
    static std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> hook;
    return hook;
}

inline LRESULT CALLBACK LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Log().push_back(Logged{hwnd, msg, wParam, lParam});
    if (Hook())
        if (std::optional<LRESULT> r = Hook()(hwnd, msg, wParam, lParam))
            return *r;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The messages logged among the ones asked for, in order, as (window, message).
inline std::vector<std::pair<HWND, UINT>> Sequence(std::initializer_list<UINT> only) {
    std::vector<std::pair<HWND, UINT>> out;
    for (const Logged& l : Log())
        if (std::find(only.begin(), only.end(), l.msg) != only.end())
            out.emplace_back(l.hwnd, l.msg);
    return out;
}

inline const Logged* Last(HWND hwnd, UINT msg) {
    for (auto it = Log().rbegin(); it != Log().rend(); ++it)
        if (it->hwnd == hwnd && it->msg == msg)
            return &*it;
    return nullptr;
}

inline int Count(HWND hwnd, UINT msg) {
    return static_cast<int>(
        std::count_if(Log().begin(), Log().end(), [&](const Logged& l) { return l.hwnd == hwnd && l.msg == msg; }));
}

// Takes and dispatches every message that waits, without waiting.
inline void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// A fresh layer with the logging classes "Logged" (double-clicks) and "Plain".
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_Backend = &platform::ResetForTesting();
        Log().clear();
        Hook() = nullptr;
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = LoggingProc;
        wc.cbWndExtra = sizeof(LONG_PTR);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = "Logged";
        ASSERT_TRUE(RegisterClassA(&wc));
        wc.style = 0;
        wc.lpszClassName = "Plain";
        ASSERT_TRUE(RegisterClassA(&wc));
    }
    void TearDown() override {
        Hook() = nullptr;
        Log().clear();
    }

    HWND Popup(int x, int y, int w, int h, DWORD extraStyle = 0, HWND owner = nullptr, const char* cls = "Logged") {
        return CreateWindowExA(0, cls, "", WS_POPUP | WS_VISIBLE | extraStyle, x, y, w, h, owner, nullptr, nullptr,
                               nullptr);
    }
    HWND Child(HWND parent, int id, int x, int y, int w, int h, DWORD extraStyle = 0) {
        return CreateWindowExA(0, "Logged", "", WS_CHILD | WS_VISIBLE | extraStyle, x, y, w, h, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    // Clears every pending paint so that a test sees only what it causes.
    void ValidateAll() {
        EnumWindows(
            [](HWND h, LPARAM) -> BOOL {
                ValidateRect(h, nullptr);
                EnumChildWindows(
                    h, [](HWND c, LPARAM) -> BOOL { return ValidateRect(c, nullptr); }, 0);
                return TRUE;
            },
            0);
    }
    void Queue(platform::InputEvent::Kind kind, int x = 0, int y = 0, int button = 0) {
        platform::InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.button = button;
        m_Backend->QueueInput(e);
    }
    void Click(int x, int y, int button = 0) {
        Queue(platform::InputEvent::Kind::MouseDown, x, y, button);
        Queue(platform::InputEvent::Kind::MouseUp, x, y, button);
    }
    void Key(int vk, bool down, bool alt = false) {
        platform::InputEvent e;
        e.kind = down ? platform::InputEvent::Kind::KeyDown : platform::InputEvent::Kind::KeyUp;
        e.vk = vk;
        e.alt = alt;
        m_Backend->QueueInput(e);
    }

    platform::HeadlessBackend* m_Backend = nullptr;
};

} // namespace windowtesting
