/*
 * Runs the waveOut calls over the headless backend, whose clock counts milliseconds as the tests
 * pump messages. A test opens devices with a window callback, queues prepared headers and pumps
 * until a clock time. It then checks the MM_WOM_OPEN, MM_WOM_DONE and MM_WOM_CLOSE messages the
 * window recorded, with their times and header flags. A buffer's done time is where its bytes end
 * in the format's playing time, so expected times follow from sizes and byte rates. Other tests
 * cover pause, reset, close, handle reuse, several devices at once, which formats open, and
 * volumes.
 */
#include "media/MediaServices.h"
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {

// One recorded message, with the backend clock at the moment it was dispatched.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    uint32_t time;
    bool doneFlag; // WHDR_DONE was set when MM_WOM_DONE arrived
};

// These are globals because the window procedure is a plain function. Start sets them and TearDown
// clears them, after which any late message goes to DefWindowProcA.
std::vector<Seen>* g_Seen = nullptr;
platform::HeadlessBackend* g_Backend = nullptr;

LRESULT CALLBACK SoundProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The three wave-out messages are consecutive, so one range test catches open, close and done.
    if (g_Seen && msg >= MM_WOM_OPEN && msg <= MM_WOM_DONE) {
        // The flag is read as the message is handled, which shows WHDR_DONE is already set when
        // the window hears of it. lParam is checked for zero before it is read as a header.
        const bool done = msg == MM_WOM_DONE && lParam != 0 &&
                          (reinterpret_cast<WAVEHDR*>(lParam)->dwFlags & WHDR_DONE) != 0;
        g_Seen->push_back(Seen{msg, wParam, lParam, g_Backend->Now(), done});
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

WAVEFORMATEX Pcm(WORD channels, DWORD rate, WORD bits) {
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = channels;
    f.nSamplesPerSec = rate;
    f.wBitsPerSample = bits;
    // The frame size follows from channels and bits; for example, stereo 16-bit at 22050 is 4
    // bytes a frame and 88200 bytes a second.
    f.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    f.nAvgBytesPerSec = rate * f.nBlockAlign;
    return f;
}

// The record the start-up probe opens.
ADPCMWAVEFORMAT ProbeFormat() { return ProbeWaveFormat(); }

template <typename T>
std::vector<uint8_t> Record(const T& value) {
    // Copies the record byte for byte, so cases can hold records of different lengths and pass
    // them on as WAVEFORMATEX.
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    return std::vector<uint8_t>(p, p + sizeof(T));
}

// A compressed format of one channel: the record and, with extraSize 2, the
// samples per block behind it.
std::vector<uint8_t> Compressed(WORD tag, DWORD rate, WORD blockAlign, WORD bits, WORD samplesPerBlock,
                                WORD extraSize = 2) {
    WAVEFORMATEX f{};
    f.wFormatTag = tag;
    f.nChannels = 1;
    f.nSamplesPerSec = rate;
    f.nBlockAlign = blockAlign;
    // Bytes a second come from whole blocks: IMA at 8000 with 256-byte blocks of 505 samples gives
    // 8000 × 256 / 505 = 4055 after truncation.
    f.nAvgBytesPerSec = samplesPerBlock != 0 ? rate * blockAlign / samplesPerBlock : rate * blockAlign;
    f.wBitsPerSample = bits;
    f.cbSize = extraSize;
    std::vector<uint8_t> bytes = Record(f);
    // The samples per block always follow the record, little-endian; extraSize decides whether
    // cbSize counts them.
    bytes.push_back(static_cast<uint8_t>(samplesPerBlock & 0xFF));
    bytes.push_back(static_cast<uint8_t>(samplesPerBlock >> 8));
    return bytes;
}
std::vector<uint8_t> Ima(DWORD rate, WORD blockAlign) {
    // The 4-byte header holds the first sample and each later byte holds two codes, so 256 bytes
    // give 252 × 2 + 1 = 505 samples.
    return Compressed(WAVE_FORMAT_DVI_ADPCM, rate, blockAlign, 4, static_cast<WORD>((blockAlign - 4) * 2 + 1));
}
// Blocks of 65 bytes carrying 320 samples, with no bits per sample given.
std::vector<uint8_t> Gsm(DWORD rate) { return Compressed(WAVE_FORMAT_GSM610, rate, 65, 0, 320); }
std::vector<uint8_t> Companded(WORD tag, WORD channels, DWORD rate) {
    WAVEFORMATEX f = Pcm(channels, rate, 8);
    // An 8-bit PCM record with its tag replaced: one byte per sample per channel.
    f.wFormatTag = tag;
    return Record(f);
}

// A header and its bytes.
struct Buffer {
    explicit Buffer(size_t size) : bytes(size, 0) {
        // An empty buffer gets no data pointer and a length of zero.
        header.lpData = bytes.empty() ? nullptr : reinterpret_cast<LPSTR>(bytes.data());
        header.dwBufferLength = static_cast<DWORD>(size);
    }
    std::vector<uint8_t> bytes;
    WAVEHDR header{};
};

class WaveOutTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    // A fresh layer with one window that records the wave-out messages.
    void Start() {
        // Each Start resets the layer, so every case of the looped tests counts its times from the
        // same start. RegisterClassA is asserted to succeed on each of these calls.
        m_Backend = &platform::ResetForTesting();
        g_Backend = m_Backend;
        m_Seen.clear();
        g_Seen = &m_Seen;
        WNDCLASSA wc{};
        wc.lpfnWndProc = SoundProc;
        wc.lpszClassName = "SoundTest";
        ASSERT_TRUE(RegisterClassA(&wc));
        m_Window = CreateWindowExA(0, "SoundTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_Window, nullptr);
    }
    void TearDown() override {
        // Cleared so the window procedure stops recording into this fixture's vector once it is
        // gone.
        g_Seen = nullptr;
        g_Backend = nullptr;
    }

    HWAVEOUT Open(const WAVEFORMATEX& format) {
        HWAVEOUT h = nullptr;
        // Messages for the handle are posted to m_Window through CALLBACK_WINDOW.
        EXPECT_EQ(waveOutOpen(&h, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(m_Window), 0, CALLBACK_WINDOW),
                  static_cast<MMRESULT>(MMSYSERR_NOERROR));
        return h;
    }
    void Write(HWAVEOUT h, Buffer& b) {
        // waveOutWrite accepts only prepared headers, as WritingNeedsAPreparedHeader checks.
        ASSERT_EQ(waveOutPrepareHeader(h, &b.header, sizeof(WAVEHDR)), static_cast<MMRESULT>(MMSYSERR_NOERROR));
        ASSERT_EQ(waveOutWrite(h, &b.header, sizeof(WAVEHDR)), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    }
    // Runs the message pump as the program does, until the clock reaches `until`.
    void PumpUntil(uint32_t until) {
        for (;;) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            // The unsigned difference is cast to signed, so a clock already past until gives a
            // negative count (until 100 at 101 gives -1) and the loop ends.
            const int32_t left = static_cast<int32_t>(until - m_Backend->Now());
            if (left <= 0)
                break;
            // Waits no longer than the time left, and wakes for any posted message so it is
            // dispatched on the next pass.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
        }
    }
    // The times of the MM_WOM_DONE messages seen, checking each one's handle,
    // header and done flag against the buffers in the order given.
    std::vector<uint32_t> DoneTimes(HWAVEOUT h, const std::vector<Buffer*>& order) {
        std::vector<uint32_t> times;
        size_t next = 0;
        for (const Seen& s : m_Seen) {
            // Messages of other handles are skipped, so each device can be checked on its own.
            if (s.message != MM_WOM_DONE || s.wParam != reinterpret_cast<WPARAM>(h))
                continue;
            // A done message beyond the expected buffers fails here. next still advances, so the
            // returned times show how many there were.
            EXPECT_LT(next, order.size());
            if (next < order.size()) {
                EXPECT_EQ(s.lParam, reinterpret_cast<LPARAM>(&order[next]->header));
            }
            ++next;
            EXPECT_TRUE(s.doneFlag);
            times.push_back(s.time);
        }
        return times;
    }

    platform::HeadlessBackend* m_Backend = nullptr;
    HWND m_Window = nullptr;
    std::vector<Seen> m_Seen;
};

TEST_F(WaveOutTest, BuffersFinishInWriteOrderAfterTheirPlayingTime) {
    // For 8-bit mono at 8000 bytes a second, 800, 400 and 1600 bytes end at 100, 150 and 350 ms.
    // Stereo mu-law takes 16000 bytes a second, so 400 bytes add 25 ms. Compressed times are the
    // exact ends rounded up to the next millisecond.
    const struct {
        const char* why;
        std::vector<uint8_t> format;
        std::vector<size_t> sizes;
        std::vector<uint32_t> times;
    } cases[] = {
        {"8-bit mono", Record(Pcm(1, 8000, 8)), {800, 400, 1600}, {100, 150, 350}},
        {"16-bit stereo, 400 ms headers", Record(Pcm(2, 22050, 16)), {35280, 35280}, {400, 800}},
        // A frame cut between two buffers belongs to the second.
        {"frame cut between buffers", Record(Pcm(1, 1000, 16)), {201, 199}, {100, 200}},
        // 1012 samples a block at 22050 per second: 2 blocks end at 91.8 ms.
        {"MS ADPCM", Record(ProbeFormat()), {1024, 512}, {92, 138}},
        {"empty buffer between others", Record(Pcm(1, 8000, 8)), {800, 0, 800}, {100, 100, 200}},
        // 505 samples a block at 8000 per second: 2 blocks end at 126.25 ms,
        // the third at 189.4 ms.
        {"IMA ADPCM", Ima(8000, 256), {512, 256}, {127, 190}},
        {"A-law", Companded(WAVE_FORMAT_ALAW, 1, 8000), {800, 400}, {100, 150}},
        {"mu-law stereo", Companded(WAVE_FORMAT_MULAW, 2, 8000), {1600, 400}, {100, 125}},
        // 320 samples a block of 65 bytes: 40 ms each at 8000 per second.
        {"GSM 6.10", Gsm(8000), {260, 65}, {160, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh layer per case, so every case's times count from the same start.
        Start();
        // The record's bytes are passed as a WAVEFORMATEX; the compressed ones carry their extra
        // bytes after it.
        HWAVEOUT h = Open(*reinterpret_cast<const WAVEFORMATEX*>(c.format.data()));
        std::vector<std::unique_ptr<Buffer>> buffers;
        std::vector<Buffer*> order;
        // In the frame cut case there are 1000 frames of 2 bytes a second. The first buffer's 100
        // whole frames end at 100 ms, and its odd byte joins the second's 199 to make 100 more
        // frames, ending at 200.
        for (size_t size : c.sizes) {
            // Buffers live behind unique_ptr so their headers keep their addresses while the
            // vector grows; DoneTimes compares those addresses.
            buffers.push_back(std::make_unique<Buffer>(size));
            order.push_back(buffers.back().get());
            Write(h, *buffers.back());
        }
        // Pumps well past every expected done time.
        PumpUntil(1000);
        ASSERT_FALSE(m_Seen.empty());
        EXPECT_EQ(m_Seen.front().message, static_cast<UINT>(MM_WOM_OPEN));
        EXPECT_EQ(m_Seen.front().wParam, reinterpret_cast<WPARAM>(h));
        EXPECT_EQ(DoneTimes(h, order), c.times);
        for (Buffer* b : order)
            EXPECT_EQ(b->header.dwFlags & (WHDR_DONE | WHDR_PREPARED), static_cast<DWORD>(WHDR_DONE | WHDR_PREPARED));
        EXPECT_EQ(waveOutClose(h), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    }
}

TEST_F(WaveOutTest, PausedBuffersWaitAndResumeWhereTheyStopped) {
    HWAVEOUT h = Open(Pcm(1, 8000, 8));
    // The first bank goes out as one: paused, written, then restarted.
    ASSERT_EQ(waveOutPause(h), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    Buffer a(800), b(800);
    Write(h, a);
    Write(h, b);
    PumpUntil(500);
    // Paused from the start, nothing plays in the first 500 ms.
    EXPECT_TRUE(DoneTimes(h, {}).empty());
    ASSERT_EQ(waveOutRestart(h), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    // From the restart at 500, a ends at 600 and b plays on from there.
    PumpUntil(640);
    // Paused 40 ms into the second buffer, which then has 60 ms to go.
    ASSERT_EQ(waveOutPause(h), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    PumpUntil(1000);
    ASSERT_EQ(waveOutRestart(h), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    PumpUntil(2000);
    // The remaining 60 ms of b run from the restart at 1000 to 1060.
    EXPECT_EQ(DoneTimes(h, {&a, &b}), (std::vector<uint32_t>{600, 1060}));
}

TEST_F(WaveOutTest, TheMessageLoopWaitsForTheNextCompletion) {
    // With no timer and no input, a playing sound is still something to wait for.
    HWAVEOUT h = Open(Pcm(1, 8000, 8));
    Buffer a(800);
    Write(h, a);
    MSG msg;
    // GetMessageA blocks with nothing else posted until the clock reaches the buffer's end: 800
    // bytes at 8000 a second is 100 ms.
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(MM_WOM_OPEN));
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(MM_WOM_DONE));
    EXPECT_EQ(msg.lParam, reinterpret_cast<LPARAM>(&a.header));
    EXPECT_EQ(m_Backend->Now(), 100u);
}

TEST_F(WaveOutTest, AGapWithNothingQueuedIsNotMadeUpLater) {
    HWAVEOUT h = Open(Pcm(1, 8000, 8));
    Buffer a(800), b(800);
    Write(h, a);
    PumpUntil(300);
    Write(h, b);
    PumpUntil(1000);
    // a ends at 100 and nothing plays until b is written at 300, so b ends 100 ms later, at 400
    // rather than 200.
    EXPECT_EQ(DoneTimes(h, {&a, &b}), (std::vector<uint32_t>{100, 400}));
}

TEST_F(WaveOutTest, ResetReportsEveryQueuedBufferDoneAtOnce) {
    HWAVEOUT h = Open(Pcm(1, 8000, 8));
    Buffer a(800), b(800), c(800);
    Write(h, a);
    Write(h, b);
    Write(h, c);
    PumpUntil(150);
    // At 150, a has finished and b is halfway through; the reset reports b and c done at once.
    ASSERT_EQ(waveOutReset(h), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    PumpUntil(1000);
    // Once reported done, the headers can be unprepared and the device closed.
    EXPECT_EQ(DoneTimes(h, {&a, &b, &c}), (std::vector<uint32_t>{100, 150, 150}));
    for (Buffer* x : {&a, &b, &c})
        EXPECT_EQ(waveOutUnprepareHeader(h, &x->header, sizeof(WAVEHDR)), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_EQ(waveOutClose(h), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    PumpUntil(1001);
    // MM_WOM_CLOSE arrives on the pump after the close.
    EXPECT_EQ(m_Seen.back().message, static_cast<UINT>(MM_WOM_CLOSE));
}

TEST_F(WaveOutTest, CloseWaitsUntilNothingIsQueuedAndTheHandleDies) {
    HWAVEOUT h = Open(Pcm(1, 8000, 8));
    Buffer a(800);
    Write(h, a);
    // While a is queued, the device refuses to close, to unprepare a, or to take a again.
    EXPECT_EQ(waveOutClose(h), static_cast<MMRESULT>(WAVERR_STILLPLAYING));
    EXPECT_EQ(waveOutUnprepareHeader(h, &a.header, sizeof(WAVEHDR)), static_cast<MMRESULT>(WAVERR_STILLPLAYING));
    EXPECT_EQ(waveOutWrite(h, &a.header, sizeof(WAVEHDR)), static_cast<MMRESULT>(WAVERR_STILLPLAYING));
    PumpUntil(100);
    // At 100 ms a is done, so unprepare and close now succeed.
    EXPECT_EQ(waveOutUnprepareHeader(h, &a.header, sizeof(WAVEHDR)), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_EQ(waveOutClose(h), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    PumpUntil(101);
    std::vector<UINT> messages;
    for (const Seen& s : m_Seen)
        messages.push_back(s.message);
    EXPECT_EQ(messages, (std::vector<UINT>{MM_WOM_OPEN, MM_WOM_DONE, MM_WOM_CLOSE}));
    // The close message still names the handle that was closed.
    EXPECT_EQ(m_Seen.back().wParam, reinterpret_cast<WPARAM>(h));

    // Once closed, the handle is invalid for every call.
    EXPECT_EQ(waveOutPrepareHeader(h, &a.header, sizeof(WAVEHDR)), static_cast<MMRESULT>(MMSYSERR_INVALHANDLE));
    EXPECT_EQ(waveOutWrite(h, &a.header, sizeof(WAVEHDR)), static_cast<MMRESULT>(MMSYSERR_INVALHANDLE));
    EXPECT_EQ(waveOutReset(h), static_cast<MMRESULT>(MMSYSERR_INVALHANDLE));
    EXPECT_EQ(waveOutClose(h), static_cast<MMRESULT>(MMSYSERR_INVALHANDLE));
}

TEST_F(WaveOutTest, ABufferFinishingAfterItsWindowIsGoneIsStillDone) {
    HWAVEOUT h = Open(Pcm(1, 8000, 8));
    Buffer a(800);
    Write(h, a);
    // With the window gone there is nowhere to post MM_WOM_DONE, yet by 200 the header is still
    // marked done.
    DestroyWindow(m_Window);
    PumpUntil(200);
    EXPECT_TRUE(a.header.dwFlags & WHDR_DONE);
    EXPECT_EQ(waveOutClose(h), static_cast<MMRESULT>(MMSYSERR_NOERROR));
}

TEST_F(WaveOutTest, HandlesAreNeverGivenTwice) {
    std::set<HWAVEOUT> seen;
    for (int i = 0; i < 5; ++i) {
        HWAVEOUT h = Open(Pcm(1, 8000, 8));
        // Each open returns a handle not seen before, even though the previous one was closed
        // first.
        EXPECT_TRUE(seen.insert(h).second);
        EXPECT_EQ(waveOutClose(h), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    }
    // Not even after the layer is reset.
    platform::ResetForTesting();
    HWAVEOUT h = nullptr;
    const WAVEFORMATEX f = Pcm(1, 8000, 8);
    ASSERT_EQ(waveOutOpen(&h, WAVE_MAPPER, &f, 0, 0, CALLBACK_NULL), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    // The handle opened after the reset is also new.
    EXPECT_EQ(seen.count(h), 0u);
}

TEST_F(WaveOutTest, WritingNeedsAPreparedHeader) {
    HWAVEOUT h = Open(Pcm(1, 8000, 8));
    Buffer a(80);
    // An unprepared header is refused, a null header is an invalid parameter, and prepare refuses
    // a size one byte short.
    EXPECT_EQ(waveOutWrite(h, &a.header, sizeof(WAVEHDR)), static_cast<MMRESULT>(WAVERR_UNPREPARED));
    EXPECT_EQ(waveOutWrite(h, nullptr, sizeof(WAVEHDR)), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
    EXPECT_EQ(waveOutPrepareHeader(h, &a.header, sizeof(WAVEHDR) - 1), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
    EXPECT_EQ(waveOutPrepareHeader(nullptr, &a.header, sizeof(WAVEHDR)), static_cast<MMRESULT>(MMSYSERR_INVALHANDLE));
    ASSERT_EQ(waveOutPrepareHeader(h, &a.header, sizeof(WAVEHDR)), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    // Preparing sets exactly WHDR_PREPARED and unpreparing clears every flag, after which the
    // header must be prepared again before it can be written.
    EXPECT_EQ(a.header.dwFlags, static_cast<DWORD>(WHDR_PREPARED));
    EXPECT_EQ(waveOutUnprepareHeader(h, &a.header, sizeof(WAVEHDR)), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_EQ(a.header.dwFlags, 0u);
    EXPECT_EQ(waveOutWrite(h, &a.header, sizeof(WAVEHDR)), static_cast<MMRESULT>(WAVERR_UNPREPARED));
}

TEST_F(WaveOutTest, SeveralDevicesPlayTogether) {
    HWAVEOUT ambient = Open(Pcm(1, 8000, 8));
    HWAVEOUT narration = Open(Pcm(2, 11025, 16));
    Buffer a1(800), a2(800), a3(800);     // 100 ms each
    // Stereo 16-bit at 11025 is 44100 bytes a second, so 6615 bytes last 150 ms.
    Buffer n1(6615), n2(6615);            // 150 ms each
    for (Buffer* b : {&a1, &a2, &a3})
        Write(ambient, *b);
    // Narration starts 20 ms in, so its buffers end at 170 and 320.
    PumpUntil(20);
    for (Buffer* b : {&n1, &n2})
        Write(narration, *b);
    PumpUntil(1000);
    EXPECT_EQ(DoneTimes(ambient, {&a1, &a2, &a3}), (std::vector<uint32_t>{100, 200, 300}));
    EXPECT_EQ(DoneTimes(narration, {&n1, &n2}), (std::vector<uint32_t>{170, 320}));
    // One queue, in time order.
    std::vector<WPARAM> order;
    for (const Seen& s : m_Seen)
        if (s.message == MM_WOM_DONE)
            order.push_back(s.wParam);
    const WPARAM A = reinterpret_cast<WPARAM>(ambient), N = reinterpret_cast<WPARAM>(narration);
    // Merged by time: ambient at 100, narration at 170, ambient at 200 and 300, narration at 320.
    EXPECT_EQ(order, (std::vector<WPARAM>{A, N, A, A, N}));
}

TEST_F(WaveOutTest, ResettingOneDeviceLeavesTheOtherPlaying) {
    HWAVEOUT a = Open(Pcm(1, 8000, 8));
    HWAVEOUT b = Open(Pcm(1, 8000, 8));
    Buffer a1(800), b1(800);
    Write(a, a1);
    Write(b, b1);
    PumpUntil(50);
    // The reset at 50 reports a1 done at once, while b1 keeps its own time of 100.
    ASSERT_EQ(waveOutReset(a), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    PumpUntil(500);
    EXPECT_EQ(DoneTimes(a, {&a1}), (std::vector<uint32_t>{50}));
    EXPECT_EQ(DoneTimes(b, {&b1}), (std::vector<uint32_t>{100}));
}

TEST_F(WaveOutTest, FormatsTheDeviceTakes) {
    // Copies the start-up probe's ADPCM record and applies one change to it.
    auto adpcm = [](auto change) {
        ADPCMWAVEFORMAT f = ProbeFormat();
        change(f);
        return Record(f);
    };
    auto pcm = [](WORD channels, DWORD rate, WORD bits, auto change) {
        WAVEFORMATEX f = Pcm(channels, rate, bits);
        change(f);
        return Record(f);
    };
    // A change that leaves the record as built.
    auto same = [](auto&) {};
    // Each case gives the format's bytes and the result both a query and an open must give. A
    // 258-byte IMA block leaves 254 bytes after its header, half a word short of whole words. A
    // 4-byte block holds only the header, 500 samples fall short of the 505 that 256 bytes hold,
    // and 1013 ADPCM samples exceed the probe block's 1012.
    const struct {
        const char* why;
        std::vector<uint8_t> format;
        MMRESULT expected;
    } cases[] = {
        {"8-bit mono", pcm(1, 11025, 8, same), MMSYSERR_NOERROR},
        {"16-bit stereo", pcm(2, 44100, 16, same), MMSYSERR_NOERROR},
        {"an unusual rate", pcm(1, 17734, 16, same), MMSYSERR_NOERROR},
        // The frame size follows from channels and bits.
        {"stored block alignment wrong", pcm(2, 44100, 16, [](WAVEFORMATEX& f) { f.nBlockAlign = 3; }),
         MMSYSERR_NOERROR},
        {"MS ADPCM", adpcm(same), MMSYSERR_NOERROR},
        {"IMA ADPCM", Ima(22050, 512), MMSYSERR_NOERROR},
        {"IMA ADPCM, samples per block not given", Compressed(WAVE_FORMAT_DVI_ADPCM, 8000, 256, 4, 505, 0),
         MMSYSERR_NOERROR},
        {"A-law", Companded(WAVE_FORMAT_ALAW, 1, 8000), MMSYSERR_NOERROR},
        {"mu-law stereo", Companded(WAVE_FORMAT_MULAW, 2, 11025), MMSYSERR_NOERROR},
        {"GSM 6.10", Gsm(8000), MMSYSERR_NOERROR},
        {"another compression", pcm(1, 8000, 8, [](WAVEFORMATEX& f) { f.wFormatTag = 0x55; }), WAVERR_BADFORMAT},
        // Blocks of whole words of eight codes, as many samples as they hold.
        {"IMA ADPCM block of half a word", Compressed(WAVE_FORMAT_DVI_ADPCM, 8000, 258, 4, 509), WAVERR_BADFORMAT},
        {"IMA ADPCM block of its header only", Compressed(WAVE_FORMAT_DVI_ADPCM, 8000, 4, 4, 1), WAVERR_BADFORMAT},
        {"IMA ADPCM samples per block short", Compressed(WAVE_FORMAT_DVI_ADPCM, 8000, 256, 4, 500),
         WAVERR_BADFORMAT},
        {"IMA ADPCM of 3 bits", Compressed(WAVE_FORMAT_DVI_ADPCM, 8000, 256, 3, 505), WAVERR_BADFORMAT},
        {"A-law of 16 bits", pcm(1, 8000, 16, [](WAVEFORMATEX& f) { f.wFormatTag = WAVE_FORMAT_ALAW; }),
         WAVERR_BADFORMAT},
        {"GSM 6.10 in stereo", pcm(2, 8000, 8, [](WAVEFORMATEX& f) {
             // The block size GSM uses, on a record of two channels.
             f.wFormatTag = WAVE_FORMAT_GSM610;
             f.nBlockAlign = 65;
         }),
         WAVERR_BADFORMAT},
        {"GSM 6.10 in blocks of 64", Compressed(WAVE_FORMAT_GSM610, 8000, 64, 0, 320), WAVERR_BADFORMAT},
        {"GSM 6.10 of 160 samples a block", Compressed(WAVE_FORMAT_GSM610, 8000, 65, 0, 160), WAVERR_BADFORMAT},
        {"12-bit", pcm(1, 8000, 12, same), WAVERR_BADFORMAT},
        {"no channels", pcm(0, 8000, 8, same), WAVERR_BADFORMAT},
        {"three channels", pcm(3, 8000, 8, same), WAVERR_BADFORMAT},
        {"no rate", pcm(1, 0, 8, same), WAVERR_BADFORMAT},
        {"ADPCM samples beyond the block", adpcm([](ADPCMWAVEFORMAT& f) { f.wSamplesPerBlock = 1013; }),
         WAVERR_BADFORMAT},
        {"ADPCM without coefficients", adpcm([](ADPCMWAVEFORMAT& f) { f.wNumCoef = 0; }), WAVERR_BADFORMAT},
        {"ADPCM coefficients cut", adpcm([](ADPCMWAVEFORMAT& f) { f.wfx.cbSize = 20; }), WAVERR_BADFORMAT},
        {"ADPCM block smaller than its header", adpcm([](ADPCMWAVEFORMAT& f) { f.wfx.nBlockAlign = 6; }),
         WAVERR_BADFORMAT},
        {"ADPCM of 8 bits", adpcm([](ADPCMWAVEFORMAT& f) { f.wfx.wBitsPerSample = 8; }), WAVERR_BADFORMAT},
        // The decoder predicts with the published pairs only.
        {"ADPCM with pairs of its own", adpcm([](ADPCMWAVEFORMAT& f) { f.aCoef[3].iCoef1 = 200; }),
         WAVERR_BADFORMAT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto* format = reinterpret_cast<const WAVEFORMATEX*>(c.format.data());
        // WAVE_FORMAT_QUERY only checks the format, so no handle pointer is needed.
        EXPECT_EQ(waveOutOpen(nullptr, WAVE_MAPPER, format, 0, 0, WAVE_FORMAT_QUERY), c.expected);
        HWAVEOUT h = nullptr;
        EXPECT_EQ(waveOutOpen(&h, WAVE_MAPPER, format, 0, 0, 0), c.expected);
        // Only opens that produced a handle are closed.
        if (h != nullptr) {
            EXPECT_EQ(waveOutClose(h), static_cast<MMRESULT>(MMSYSERR_NOERROR));
        }
    }
    // A query opens nothing, so nothing is posted.
    const WAVEFORMATEX f = Pcm(1, 8000, 8);
    HWAVEOUT h = nullptr;
    EXPECT_EQ(waveOutOpen(&h, WAVE_MAPPER, &f, reinterpret_cast<DWORD_PTR>(m_Window), 0,
                          CALLBACK_WINDOW | WAVE_FORMAT_QUERY),
              static_cast<MMRESULT>(MMSYSERR_NOERROR));
    // A query with a window callback hands back no handle and posts no MM_WOM_OPEN.
    EXPECT_EQ(h, nullptr);
    PumpUntil(10);
    EXPECT_TRUE(m_Seen.empty());
    EXPECT_EQ(waveOutOpen(&h, 5, &f, 0, 0, 0), static_cast<MMRESULT>(MMSYSERR_BADDEVICEID));
}

TEST_F(WaveOutTest, EachHandleHasItsOwnVolumeBesideTheOutputs) {
    DWORD volume = 0;
    // A null handle reads the output's volume, full on both sides before anything is set.
    ASSERT_EQ(waveOutGetVolume(nullptr, &volume), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_EQ(volume, 0xFFFFFFFFu);
    HWAVEOUT h = Open(Pcm(1, 8000, 8));
    HWAVEOUT other = Open(Pcm(1, 8000, 8));
    WAVEOUTCAPSA caps{};
    ASSERT_EQ(waveOutGetDevCapsA(reinterpret_cast<UINT_PTR>(h), &caps, sizeof(caps)),
              static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_TRUE(caps.dwSupport & WAVECAPS_VOLUME);
    // Left at full and right at about a quarter, on h alone.
    ASSERT_EQ(waveOutSetVolume(h, 0x4000FFFF), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    ASSERT_EQ(waveOutGetVolume(h, &volume), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_EQ(volume, 0x4000FFFFu);
    ASSERT_EQ(waveOutGetVolume(other, &volume), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_EQ(volume, 0xFFFFFFFFu) << "a fade of one sound leaves the other alone";
    ASSERT_EQ(waveOutGetVolume(nullptr, &volume), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    // The output's volume is kept apart from the handles'.
    EXPECT_EQ(volume, 0xFFFFFFFFu);
    ASSERT_EQ(waveOutClose(h), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    // A closed handle has no volume to read or set.
    EXPECT_EQ(waveOutGetVolume(h, &volume), static_cast<MMRESULT>(MMSYSERR_INVALHANDLE));
    EXPECT_EQ(waveOutSetVolume(h, 0), static_cast<MMRESULT>(MMSYSERR_INVALHANDLE));
    ASSERT_EQ(waveOutSetVolume(nullptr, 0x8000FFFF), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    ASSERT_EQ(waveOutGetVolume(nullptr, &volume), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_EQ(volume, 0x8000FFFFu);
    ASSERT_EQ(waveOutClose(other), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    WAVEOUTCAPSA byId{};
    // Device id 0 reports the volume capability too, but a closed handle passed as an id is a bad
    // device id.
    EXPECT_EQ(waveOutGetDevCapsA(0, &byId, sizeof(byId)), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_TRUE(byId.dwSupport & WAVECAPS_VOLUME);
    EXPECT_EQ(waveOutGetDevCapsA(reinterpret_cast<UINT_PTR>(h), &byId, sizeof(byId)),
              static_cast<MMRESULT>(MMSYSERR_BADDEVICEID));
}

} // namespace
