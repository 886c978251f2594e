/*
 * Three separate services share this file. A 20480-byte reserve works with the allocator's failure
 * handler. A probe opens the default wave-out device with an ADPCM format and turns each failure
 * into a message or a question. Two functions take wave-out messages off the thread's queue. The
 * reserve lives in g_Reserve, and the handler stays installed once ReserveEmergencyMemory has run.
 */
#include "media/MediaServices.h"

#include "foundation/ErrorReporter.h"
#include "platform/win.h"
#include "shell/LowMemory.h"

#include <new>
#include <vector>

namespace {

constexpr size_t kReserveSize = 20480;
char* g_Reserve = nullptr;

// operator new runs this each time an allocation fails. When OnAllocationFailure(0) answers
// nonzero, the handler returns and new tries again; otherwise the throw ends the attempt.
void OnNewFailure() {
    if (!OnAllocationFailure(0))
        throw std::bad_alloc(); // ends the allocation: new (std::nothrow) answers null
}

} // namespace

void ReserveEmergencyMemory() {
    // A second call keeps the reserve it already has but installs the handler again.
    if (g_Reserve == nullptr)
        g_Reserve = new (std::nothrow) char[kReserveSize];
    std::set_new_handler(OnNewFailure);
}

void FreeEmergencyMemory() {
    delete[] g_Reserve;
    g_Reserve = nullptr;
}

VZCBool HasEmergencyMemory() { return g_Reserve != nullptr; }

ADPCMWAVEFORMAT ProbeWaveFormat() {
    ADPCMWAVEFORMAT f{};
    f.wfx.wFormatTag = WAVE_FORMAT_ADPCM;
    f.wfx.nChannels = 1;
    f.wfx.nSamplesPerSec = 22050;
    f.wfx.nAvgBytesPerSec = 11025;
    f.wfx.nBlockAlign = 512;
    f.wfx.wBitsPerSample = 4;
    f.wfx.cbSize = 32;
    // (512 - 7) * 8 / 4 + 2 = 1012 samples: the 7-byte block header of the single channel comes
    // off, then two 4-bit samples per byte, plus the 2 samples the header holds.
    f.wSamplesPerBlock = static_cast<WORD>((512 - 7 * 1) * 8 / (4 * 1) + 2);
    f.wNumCoef = 7;
    const ADPCMCOEFSET pairs[7] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    for (int i = 0; i < 7; ++i)
        f.aCoef[i] = pairs[i];
    return f;
}

VZCBool ProbeWaveDevice() {
    auto* format = new (std::nothrow) ADPCMWAVEFORMAT(ProbeWaveFormat());
    if (format == nullptr)
        return 0;
    VZCBool ok = 0;
    int badFormats = 0;
    // Only Retry or a bad format runs the loop again, and a bad format at most five more times:
    // the sixth WAVERR_BADFORMAT reports 1058 and ends the loop.
    for (bool again = true; again;) {
        again = false;
        HWAVEOUT device = nullptr;
        // The device is opened only as a test; a successful open is closed again at once.
        const MMRESULT result = waveOutOpen(&device, WAVE_MAPPER, &format->wfx, 0, 0, 0);
        if (result == MMSYSERR_NOERROR)
            waveOutClose(device);
        switch (result) {
        case MMSYSERR_NOERROR: ok = 1; break;
        case MMSYSERR_BADDEVICEID: ReportMessage(1089); break;
        case MMSYSERR_ALLOCATED:
        case MMSYSERR_NOTSUPPORTED: {
            // Ignore lets start-up go on without the device; Abort answers 0; Retry opens again.
            const int32_t answer = AskAbortRetryIgnore(1087);
            again = answer == kAnswerRetry;
            ok = answer == kAnswerIgnore ? 1 : 0;
            break;
        }
        case MMSYSERR_NODRIVER: ReportMessage(1088); break;
        case WAVERR_BADFORMAT:
            if (++badFormats <= 5)
                again = true;
            else
                ReportMessage(1058);
            break;
        default: ReportMessage(1090); break;
        }
    }
    delete format;
    return ok;
}

void PumpWaveDoneMessages() {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, MM_WOM_DONE, MM_WOM_DONE, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The quit comes whatever the filter; it stays for the program's own loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void RemoveWaveMessages(HWAVEOUT device) {
    // Taken off in order; those of other devices go back behind, in the same order.
    std::vector<MSG> others;
    bool quit = false;
    int quitCode = 0;
    MSG msg{};
    // This range takes all three wave-out notifications; those of the given device are dropped.
    while (PeekMessageA(&msg, nullptr, MM_WOM_OPEN, MM_WOM_DONE, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quit = true;
            quitCode = static_cast<int>(msg.wParam);
            continue;
        }
        // A wave-out notification carries its device handle in wParam.
        if (reinterpret_cast<HWAVEOUT>(msg.wParam) != device)
            others.push_back(msg);
    }
    // Reposted only after the loop has ended, so the loop never picks them up again.
    for (const MSG& m : others)
        PostMessageA(m.hwnd, m.message, m.wParam, m.lParam);
    // The quit is posted last, behind the reposted messages.
    if (quit)
        PostQuitMessage(quitCode);
}
