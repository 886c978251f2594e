#include "tools/titlekit/DemoAnimations.h"

#include "tools/titlekit/Picture.h"
#include "tools/titlekit/Sounds.h"
#include "tools/titlekit/TitleWriter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace titlekit {
namespace {

constexpr uint32_t kRate = 11025;

// Adds a sound into a track at a sample offset.
void Mix(std::vector<int16_t>& track, const std::vector<int16_t>& sound, size_t at) {
    for (size_t i = 0; i < sound.size() && at + i < track.size(); ++i)
        track[at + i] = static_cast<int16_t>(std::clamp(track[at + i] + sound[i], -32768, 32767));
}

// A rectangle of a picture as a frame.
PicsFrame Strip(const Picture& p, int left, int top, int right, int bottom) {
    PicsFrame f;
    f.left = static_cast<int16_t>(left);
    f.top = static_cast<int16_t>(top);
    f.right = static_cast<int16_t>(right);
    f.bottom = static_cast<int16_t>(bottom);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            f.pixels.push_back(p.At(x, y));
    return f;
}

// The part of a picture that is not transparent, as a frame; the whole
// rectangle when everything is.
PicsFrame Cropped(const Picture& p, uint8_t transparent) {
    int left = p.Width(), top = p.Height(), right = 0, bottom = 0;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.At(x, y) != transparent) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    if (right <= left) {
        left = top = 0;
        right = p.Width();
        bottom = p.Height();
    }
    return Strip(p, left, top, right, bottom);
}

uint8_t C(uint8_t r, uint8_t g, uint8_t b) { return PaletteIndex(r, g, b); }

// The ECG's line through the sweep: a flat line with a P wave, a spike and a
// T wave after each of two beats.
int TraceY(int x) {
    constexpr int kBase = 95;
    int y = kBase;
    for (const int beat : {50, 140}) {
        const int d = x - beat;
        if (d >= -18 && d < -8)
            y -= static_cast<int>(6 * std::sin((d + 18) * 3.14159 / 10));
        else if (d >= -3 && d < -1)
            y = kBase + 8;
        else if (d >= -1 && d <= 1)
            y = 30;
        else if (d > 1 && d <= 3)
            y = kBase + 18;
        else if (d >= 14 && d < 30)
            y -= static_cast<int>(12 * std::sin((d - 14) * 3.14159 / 16));
    }
    return y;
}

} // namespace

const std::vector<DemoAnimationButton>& DemoAnimationButtons() {
    using namespace DemoAnimations;
    static const std::vector<DemoAnimationButton> buttons = {
        {34, "beat", "BEAT", {10, 196, 110, 232}, Heart, HeartX, HeartY, 1},
        {35, "ecg", "ECG", {118, 196, 218, 232}, Ecg, EcgX, EcgY, 0},
    };
    return buttons;
}

PicsAnimation HeartAnimation() {
    using namespace DemoAnimations;
    // The heart swells with each of its two sounds and comes back to rest,
    // as the picture under it shows it.
    const double swell[FrameCount] = {1.05, 1.10, 1.05, 1.07, 1.13, 1.08, 1.05, 1.03, 1.01, 1.0, 1.0, 1.0};
    std::vector<PicsFrame> frames;
    for (double s : swell) {
        Picture p(150, 150, Transparent);
        const int side = static_cast<int>(std::lround(142 * s));
        DrawTopicDrawing(Topic, p, 75 - side / 2, 75 - side / 2, side, side);
        frames.push_back(Cropped(p, Transparent));
    }
    // Slices of 770 samples (70 ms): "lub" with the first frame, "dub" with the fourth.
    constexpr size_t kSlice = 770;
    std::vector<int16_t> track((HeartPreroll + FrameCount) * kSlice, 0);
    Mix(track, Tone(kRate, 0.16, {55.0, 82.5}, 24000, 16.0), 0);
    Mix(track, Tone(kRate, 0.12, {70.0, 105.0}, 18000, 20.0), 3 * kSlice);
    return PicsWithSound(std::move(frames), PcmWave(track, kRate, 16), 1, HeartPreroll, kSlice * 2);
}

PicsAnimation EcgAnimation() {
    using namespace DemoAnimations;
    // The monitor's screen with its grid, then strips of it with the trace
    // drawn, left to right.
    constexpr int kWidth = 185, kHeight = 150, kStrip = 15, kFirst = 10;
    Picture screen(kWidth, kHeight, C(0, 51, 0));
    for (int x = 0; x < kWidth; x += 20)
        screen.Fill(x, 0, x + 1, kHeight, C(0, 102, 0));
    for (int y = 15; y < kHeight; y += 20)
        screen.Fill(0, y, kWidth, y + 1, C(0, 102, 0));
    screen.Frame(0, 0, kWidth, kHeight, 2, C(153, 153, 204));
    Picture traced = screen;
    for (int x = kFirst; x < kFirst + (FrameCount - 1) * kStrip; ++x)
        traced.Line(x, TraceY(x), x + 1, TraceY(x + 1), 2, C(102, 255, 102));
    std::vector<PicsFrame> frames{Strip(screen, 0, 0, kWidth, kHeight)};
    for (int k = 0; k + 1 < FrameCount; ++k)
        frames.push_back(Strip(traced, kFirst + k * kStrip, 0, kFirst + (k + 1) * kStrip, kHeight));
    // MS ADPCM slices of two 500-sample blocks; a beep as the sweep passes each spike.
    constexpr size_t kSlice = 1000;
    std::vector<int16_t> track((EcgPreroll + FrameCount) * kSlice, 0);
    for (const int beat : {50, 140}) {
        const size_t frame = static_cast<size_t>((beat - kFirst) / kStrip + 1);
        Mix(track, Tone(kRate, 0.08, {988.0}, 9000), frame * kSlice);
    }
    return PicsWithSound(std::move(frames), AdpcmWave(track, kRate, 256), 2, EcgPreroll / 2, 512);
}

std::map<std::string, std::string> DemoAnimationFiles() {
    return {{std::string(DemoAnimations::Heart) + ".ani", PicsFile(HeartAnimation())}};
}

bool WriteLibraryAnimations(const std::string& folder) {
    const std::string name = std::string(DemoAnimations::Ecg + 1) + ".ani";
    return WriteBytes(folder + "/" + name, PicsFile(EcgAnimation()));
}

} // namespace titlekit
