/*
 * Exercises WQ, a fixed set of wave buffers filled from a VZCWaveSliceSource and played on a
 * device that posts MM_WOM_DONE to a window. Slices serves bytes from memory, and AnimationProc
 * records each completed header's dwUser, which counts the slices from 1. The tests fill buffers
 * with Queue and then open the device with Start, which sends what was queued. Then Tick, Queue
 * and Play refill and resend a played buffer, and Stop closes the device and drains pending
 * completions.
 */
#include "media/WQ.h"

#include "tests/media/SoundFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Slices read one after the other from bytes in memory.
class Slices : public VZCWaveSliceSource {
public:
    // Every byte is 0x40, so the content is never checked, only the counts.
    explicit Slices(size_t size) : m_Bytes(size, 0x40) {}
    VZCBool IsReady() override { return m_At < m_Bytes.size() ? 1 : 0; }
    VZCBool Read(void* into, uint32_t bytes) override {
        // A read larger than what remains fails and consumes nothing. With 1000 bytes, two
        // 400-byte reads leave 200, so a third fails.
        if (m_Bytes.size() - m_At < bytes)
            return 0;
        std::memcpy(into, m_Bytes.data() + m_At, bytes);
        m_At += bytes;
        return 1;
    }
    std::vector<uint8_t> m_Bytes;
    size_t m_At = 0;
};

// Notes the sequence numbers of the completed slices, as an animation's window would.
std::vector<DWORD_PTR> g_Done;
LRESULT CALLBACK AnimationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MM_WOM_DONE) {
        // For MM_WOM_DONE, lParam is the finished WAVEHDR.
        g_Done.push_back(reinterpret_cast<WAVEHDR*>(lParam)->dwUser);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

class WQTest : public soundtesting::SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        g_Done.clear();
        WNDCLASSA wc{};
        wc.lpfnWndProc = AnimationProc;
        wc.lpszClassName = "WQTestAnimation";
        RegisterClassA(&wc);
        m_Window = CreateWindowExA(0, "WQTestAnimation", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                   nullptr);
        ASSERT_NE(m_Window, nullptr);
        // 8-bit mono at 8000 Hz: a 400-byte slice lasts 50 ms.
        m_Format = GlobalAlloc(GMEM_MOVEABLE, sizeof(WAVEFORMATEX));
        auto* f = static_cast<WAVEFORMATEX*>(GlobalLock(m_Format));
        *f = WAVEFORMATEX{WAVE_FORMAT_PCM, 1, 8000, 8000, 1, 8, 0};
        GlobalUnlock(m_Format);
    }
    void TearDown() override {
        // The format handle is freed only here, so it stays valid for every Start in a test.
        GlobalFree(m_Format);
        DestroyWindow(m_Window);
        SoundFixture::TearDown();
    }
    HWND m_Window = nullptr;
    HGLOBAL m_Format = nullptr;
};

TEST_F(WQTest, PreRolledSlicesPlayInOrderAndPlayedBuffersAreRefilled) {
    Slices source(400 * 8);
    WQ queue(3);
    EXPECT_EQ(queue.Count(), 3);
    // Play is refused before Start has opened a device.
    EXPECT_EQ(queue.Play(), kWaveQueueRefused) << "closed";
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(queue.Queue(&source, 400), kWaveQueueOk);
    EXPECT_FALSE(queue.IsBusy()) << "closed";
    ASSERT_EQ(queue.Start(m_Window, m_Format), kWaveQueueOk);
    EXPECT_TRUE(queue.IsBusy());
    // 60 ms covers the first 50 ms slice only.
    RunFor(60);
    EXPECT_EQ(g_Done, (std::vector<DWORD_PTR>{1}));
    // The buffer that played is unprepared and filled again, then sent.
    queue.Tick();
    // Tick has released buffer 0, so it takes the fourth slice.
    ASSERT_EQ(queue.Queue(&source, 400), kWaveQueueOk);
    EXPECT_EQ(queue.Buffer(0)->Header().dwFlags & WHDR_PREPARED, 0u);
    ASSERT_EQ(queue.Play(), kWaveQueueOk);
    // Buffer 1, the next to fill, is still queued on the device.
    EXPECT_EQ(queue.Queue(&source, 400), kWaveQueueRefused) << "the next buffer still plays";
    RunFor(300);
    // 300 ms covers the three remaining 50 ms slices.
    EXPECT_EQ(g_Done, (std::vector<DWORD_PTR>{1, 2, 3, 4}));
    EXPECT_FALSE(queue.IsBusy());
    ASSERT_TRUE(queue.Stop());
    EXPECT_EQ(queue.Device(), nullptr);
    EXPECT_TRUE(queue.Stop()) << "closed already";
}

TEST_F(WQTest, StoppingDrainsThePendingCompletionsAndReadFailuresAreReported) {
    Slices source(1000);
    WQ queue(4);
    ASSERT_EQ(queue.Queue(&source, 400), kWaveQueueOk);
    ASSERT_EQ(queue.Queue(&source, 400), kWaveQueueOk);
    // With 1000 bytes, the third 400-byte read fails, and its buffer is left without data.
    EXPECT_EQ(queue.Queue(&source, 400), kWaveQueueReadFailed);
    EXPECT_EQ(queue.Buffer(2)->Header().lpData, nullptr);
    // Without a source, nothing is queued.
    EXPECT_EQ(queue.Queue(nullptr, 400), kWaveQueueRefused);
    ASSERT_EQ(queue.Start(m_Window, m_Format), kWaveQueueOk) << "the two slices read are sent";
    EXPECT_TRUE(queue.IsBusy());
    Sleep(200);
    ASSERT_TRUE(queue.Stop());
    Pump();
    // Pump dispatches whatever was posted; nothing reaches the window, because Stop removed the
    // pending completions.
    EXPECT_TRUE(g_Done.empty()) << "no completion arrives for a closed queue";
    // A queue with no buffers still opens successfully.
    EXPECT_EQ(WQ(0).Start(m_Window, m_Format), kWaveQueueOk);
    HGLOBAL bad = nullptr;
    WQ other(2);
    // A null format handle makes Start fail with kWaveQueueNoMemory.
    EXPECT_EQ(other.Start(m_Window, bad), kWaveQueueNoMemory);
}

} // namespace
