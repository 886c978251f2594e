// Small pictures for the GDI tests: 8-bit DIB sections selected into memory DCs.
#pragma once

#include "platform/Screen.h"
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace gditest {

// A colour table where entry i is grey (i, i, i): index and colour agree.
inline std::vector<RGBQUAD> GreyRamp() {
    std::vector<RGBQUAD> t(256);
    for (int i = 0; i < 256; ++i)
        t[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    return t;
}

// The BITMAPINFO of an 8-bit DIB with a full colour table.
struct Info8 {
    BITMAPINFOHEADER header{};
    RGBQUAD colors[256]{};
    Info8(int width, int height, const std::vector<RGBQUAD>& table = GreyRamp()) {
        header.biSize = sizeof header;
        header.biWidth = width;
        header.biHeight = height;
        header.biPlanes = 1;
        header.biBitCount = 8;
        for (size_t i = 0; i < 256 && i < table.size(); ++i)
            colors[i] = table[i];
    }
    BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

// An 8-bit DIB section in a memory DC, addressed by picture row (0 at the top)
// whatever its storage order.
struct Dib {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool topDown = false;

    Dib(int w, int h, bool td, const std::vector<RGBQUAD>& table = GreyRamp()) : width(w), height(h), topDown(td) {
        Info8 info(w, td ? -h : h, table);
        void* p = nullptr;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, info.get(), DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<uint8_t*>(p);
        stride = (w + 3) & ~3;
        previous = SelectObject(dc, bitmap);
    }
    ~Dib() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;

    uint8_t& At(int x, int y) { return bits[(topDown ? y : height - 1 - y) * stride + x]; }
    // Every pixel a distinct-enough value: 1 + x + width * y (mod 256, never 0).
    void FillNumbered() {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                At(x, y) = static_cast<uint8_t>(1 + (x + width * y) % 255);
    }
    void Fill(uint8_t v) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                At(x, y) = v;
    }
    std::vector<uint8_t> Picture() {
        std::vector<uint8_t> out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(At(x, y));
        return out;
    }
};

// A top-level window with a class of its own and the given background brush.
inline LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

inline HWND MakeWindow(const char* className, int x, int y, int w, int h, HBRUSH brush = nullptr,
                       WNDPROC proc = PlainProc, DWORD style = WS_POPUP | WS_VISIBLE, HWND parent = nullptr) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.hbrBackground = brush;
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowExA(0, className, "", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
}

inline uint8_t ScreenAt(int x, int y) {
    return platform::screen::Pixels()[y * platform::screen::Stride() + x];
}

} // namespace gditest
