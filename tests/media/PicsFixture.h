// Test support for the PICS player: animations of titlekit's making (solid
// frames, 8-bit sound at 8000 Hz in slices of 50 ms), an off-screen canvas in
// a title palette to draw them on, and a window whose completions step the
// animation, noting the answer and the frames shown after each.
#pragma once

#include "graphics/VZCDCPool.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "media/VZCBuffer.h"
#include "media/VZCPicsAnimation.h"
#include "media/VZCPicsFrame.h"
#include "tests/graphics/GraphicsFixture.h"
#include "tests/media/SoundFixture.h"
#include "tools/titlekit/Animations.h"
#include "tools/titlekit/Sounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace picstesting {

// Slices of 400 bytes: 50 ms of 8-bit mono sound at 8000 Hz.
constexpr uint32_t kSliceBytes = 400;
constexpr uint32_t kSliceMs = 50;

// One solid frame of the colour over the rectangle.
inline titlekit::PicsFrame Solid(uint8_t colour, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    titlekit::PicsFrame f{left, top, right, bottom, {}, {}};
    f.pixels.assign(static_cast<size_t>(right - left) * static_cast<size_t>(bottom - top), colour);
    return f;
}

// Frames of colours 20, 21, ... over (0, 0, 4, 3), with the pre-roll and a
// slice for every record; withSound false leaves every slice empty.
inline titlekit::PicsAnimation Frames(int count, uint16_t preroll, bool withSound = true) {
    std::vector<titlekit::PicsFrame> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(Solid(static_cast<uint8_t>(20 + i), 0, 0, 4, 3));
    const size_t samples = withSound ? (preroll + count) * kSliceBytes : 0;
    const std::string wave =
        titlekit::PcmWave(titlekit::Tone(8000, static_cast<double>(samples) / 8000, {440.0}, 8000), 8000, 8);
    return titlekit::PicsWithSound(std::move(frames), wave, 1, preroll, kSliceBytes);
}

inline std::vector<uint8_t> FileBytes(const titlekit::PicsAnimation& a) {
    const std::string file = titlekit::PicsFile(a);
    return std::vector<uint8_t>(file.begin(), file.end());
}

// What the animation's window was told of each completion.
struct Step {
    int32_t answer;
    uint32_t shown;
};

class PicsFixture : public soundtesting::SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        s_Fixture = this;
        m_Palette = gfxtest::UseTitlePalette();
        WNDCLASSA wc{};
        wc.lpfnWndProc = &PicsFixture::AnimationProc;
        wc.lpszClassName = "PicsTestAnimation";
        RegisterClassA(&wc);
        m_Window =
            CreateWindowExA(0, "PicsTestAnimation", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_Window, nullptr);
        m_Canvas.reset(VZCOffscreenCanvas::Create(64, 48, 0));
        ASSERT_TRUE(m_Canvas != nullptr && m_Canvas->IsValid());
        Paint(VZCRect(0, 0, 64, 48), 50);
    }
    void TearDown() override {
        ClosePicsAnimation(m_Animation);
        m_Animation = nullptr;
        m_Canvas.reset();
        DestroyWindow(m_Window);
        GetDCPool().Destroy();
        SetCurrentPalette(nullptr, 1);
        DeleteObject(m_Palette);
        s_Fixture = nullptr;
        SoundFixture::TearDown();
    }

    // Opens the bytes as a resource's, for the test's window.
    int32_t OpenBytes(const std::vector<uint8_t>& bytes, VZCBool decodeAtOpen = 0, int32_t x = 0, int32_t y = 0) {
        m_Bytes = bytes;
        int32_t status = -1;
        m_Animation = OpenPicsAnimationFrom(VZCBuffer::OverBytes(m_Bytes.data(), m_Bytes.size()), m_Window,
                                            m_Palette, status, decodeAtOpen, x, y);
        EXPECT_EQ(m_Animation != nullptr, status == kPicsOk);
        return status;
    }
    int32_t Start(int16_t overlay = 0, VZCPicsTarget* target = nullptr) {
        return StartPicsAnimation(m_Animation, m_Canvas.get(), target, 0, overlay, 0, m_X, m_Y);
    }
    // Lets the sound play until the animation is no longer playing (or the time is up).
    void PlayOut(uint32_t limitMs = 3000) {
        for (uint32_t t = 0; t < limitMs && GetPicsState(m_Animation) == kPicsPlaying; t += 10)
            RunFor(10);
        RunFor(20);
    }
    // The canvas's pixel.
    uint8_t At(int x, int y) {
        gfxtest::ImageView view(m_Canvas->GetImage());
        return view.Row(y)[x];
    }
    void Paint(const VZCRect& rect, uint8_t colour) {
        gfxtest::ImageView view(m_Canvas->GetImage());
        for (int y = rect.m_Top; y < rect.m_Bottom; ++y)
            for (int x = rect.m_Left; x < rect.m_Right; ++x)
                view.Row(y)[x] = colour;
    }

    static LRESULT CALLBACK AnimationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != MM_WOM_DONE || s_Fixture == nullptr)
            return DefWindowProcA(hwnd, message, wParam, lParam);
        PicsFixture& f = *s_Fixture;
        ++f.m_Completions;
        if (GetPicsState(f.m_Animation) == kPicsPlaying) {
            const int32_t answer = AdvancePicsAnimation(f.m_Animation, f.m_Canvas.get(), f.m_X, f.m_Y);
            f.m_Steps.push_back({answer, f.m_Animation->m_FramesShown});
        }
        return 0;
    }

    static inline PicsFixture* s_Fixture = nullptr;
    HPALETTE m_Palette = nullptr;
    HWND m_Window = nullptr;
    std::unique_ptr<VZCOffscreenCanvas> m_Canvas;
    std::vector<uint8_t> m_Bytes;
    VZCPicsAnimation* m_Animation = nullptr;
    int32_t m_X = 0, m_Y = 0;
    int m_Completions = 0;
    std::vector<Step> m_Steps;
};

} // namespace picstesting
