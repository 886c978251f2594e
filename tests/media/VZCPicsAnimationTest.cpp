// The PICS player: opening (with the codes of its failures), the first frame
// drawn at the start, one frame for each completed slice of sound with the
// last slice heard, stop and resume, overlay mode, and animations that are
// damaged, cut or silent.
#include "media/VZCPicsAnimation.h"

#include "foundation/VZCDataStore.h"
#include "media/WQ.h"
#include "platform/kernel/ResourceModule.h"
#include "shell/Settings.h"
#include "tests/media/PicsFixture.h"
#include "tools/titlekit/DataStoreWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using picstesting::Frames;
using picstesting::FileBytes;
using picstesting::Solid;
using Bytes = std::vector<uint8_t>;

// Offsets in a file of Frames(...): header 10, format length 4 and 18 bytes
// of format, then the pre-roll records.
constexpr size_t kFormatLength = 10;
// 32: the first pre-roll record follows the 10-byte header, the 4-byte format length and the
// 18-byte format (a WAVEFORMATEX).
constexpr size_t kFirstRecord = 10 + 4 + 18;
// The fixed part of every record, before its sound and picture bytes.
constexpr size_t kRecord = 28;

// Writes v little-endian, low byte first.
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Where the frame record n (from 0) of Frames(count, preroll) starts.
size_t FrameRecord(const titlekit::PicsAnimation& a, int n) {
    // Skips each pre-roll record (28 plus its slice), then each earlier frame (28 plus its slice
    // plus its picture runs for 4 × 3). For example, Frames(2, 1) has one 400-byte pre-roll slice,
    // so frame 0 starts at 32 + 428 = 460.
    size_t at = kFirstRecord;
    for (const std::string& s : a.preroll)
        at += kRecord + s.size();
    for (int i = 0; i < n; ++i)
        at += kRecord + a.frames[static_cast<size_t>(i)].sound.size() +
              titlekit::PicsRuns(a.frames[static_cast<size_t>(i)].pixels, 4, 3).size();
    return at;
}

class VZCPicsAnimationTest : public picstesting::PicsFixture {};

TEST_F(VZCPicsAnimationTest, FramesAdvanceAsTheQueueCompletesItsBuffersAndTheLastSliceIsHeard) {
    // Five frames after two slices of pre-roll, so the queue has 2 + 2 buffers.
    const titlekit::PicsAnimation a = Frames(5, 2);
    m_X = 10;
    m_Y = 20;
    ASSERT_EQ(OpenBytes(FileBytes(a), 0, m_X, m_Y), kPicsOk);
    int32_t count = 0;
    EXPECT_EQ(GetPicsFrameCount(m_Animation, count), kPicsOk);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(GetPicsState(m_Animation), kPicsLoaded);
    EXPECT_EQ(m_Animation->m_Queue->Count(), 4) << "N + 2 buffers";
    EXPECT_EQ(m_Animation->m_FramesRead, 0u);

    ASSERT_EQ(Start(), kPicsOk);
    EXPECT_EQ(GetPicsState(m_Animation), kPicsPlaying);
    EXPECT_EQ(m_Animation->m_FramesShown, 1u);
    EXPECT_EQ(m_Animation->m_FramesRead, 2u) << "one frame ahead";
    // The 4 × 3 frame placed at (10, 20) covers x 10 to 13 and y 20 to 22; outside it the canvas
    // keeps its 50.
    EXPECT_EQ(At(10, 20), 20);
    EXPECT_EQ(At(13, 22), 20);
    EXPECT_EQ(At(14, 22), 50) << "the frame is 4 wide";

    // One 50 ms slice plus a 5 ms margin gives the first completion, which shows frame 2, colour
    // 21.
    RunFor(picstesting::kSliceMs + 5);
    ASSERT_EQ(m_Steps.size(), 1u);
    EXPECT_EQ(m_Steps[0].shown, 2u);
    EXPECT_EQ(At(10, 20), 21);

    PlayOut();
    EXPECT_EQ(GetPicsState(m_Animation), kPicsAtEnd);
    // Two slices of pre-roll and one for each of five frames: all seven are heard.
    EXPECT_EQ(m_Completions, 7);
    std::vector<uint32_t> shown;
    for (const auto& step : m_Steps) {
        EXPECT_EQ(step.answer, kPicsOk);
        shown.push_back(step.shown);
    }
    // The first four completions each show the next frame. The last three, for slices still queued
    // behind frame 5, show nothing new but still answer OK.
    EXPECT_EQ(shown, (std::vector<uint32_t>{2, 3, 4, 5, 5, 5, 5}));
    // The last frame's colour is 20 + 4.
    EXPECT_EQ(At(10, 20), 24);
}

TEST_F(VZCPicsAnimationTest, ARecordWithoutAPictureShowsNothingNewButPlaysItsSlice) {
    titlekit::PicsAnimation a = Frames(3, 1);
    // Frame 1 keeps its slice but loses its picture.
    a.frames[1].pixels.clear();
    ASSERT_EQ(OpenBytes(FileBytes(a)), kPicsOk);
    ASSERT_EQ(Start(), kPicsOk);
    RunFor(picstesting::kSliceMs + 5);
    // The record counts as shown though nothing was drawn.
    EXPECT_EQ(m_Animation->m_FramesShown, 2u);
    EXPECT_EQ(At(0, 0), 20) << "the first frame stays";
    PlayOut();
    EXPECT_EQ(At(0, 0), 22);
    // One pre-roll slice and three frame slices.
    EXPECT_EQ(m_Completions, 4);
    EXPECT_EQ(GetPicsState(m_Animation), kPicsAtEnd);
}

TEST_F(VZCPicsAnimationTest, AFramesRectangleIsMovedByThePositionOnce) {
    titlekit::PicsAnimation a = Frames(1, 0);
    // The rectangle (2, 3)-(6, 5) moved by (10, 20) covers x 12 to 15 and y 23 to 24. The checks
    // probe inside and one pixel past each side.
    a.frames[0] = Solid(30, 2, 3, 6, 5);
    m_X = 10;
    m_Y = 20;
    // decodeAtOpen 1 decodes the first frame at open, so the position is known before Start as
    // well.
    ASSERT_EQ(OpenBytes(FileBytes(a), 1, m_X, m_Y), kPicsOk);
    ASSERT_EQ(Start(), kPicsOk);
    EXPECT_EQ(At(12, 23), 30);
    EXPECT_EQ(At(15, 24), 30);
    EXPECT_EQ(At(11, 23), 50);
    EXPECT_EQ(At(16, 24), 50);
    EXPECT_EQ(At(12, 25), 50);
    EXPECT_EQ(At(14, 26), 50) << "not moved twice";
}

TEST_F(VZCPicsAnimationTest, OpenFailuresAnswerTheirCodes) {
    const titlekit::PicsAnimation a = Frames(2, 1);
    const Bytes good = FileBytes(a);
    const auto with = [&](auto change) {
        Bytes b = good;
        change(b);
        return b;
    };
    // Cases that damage the first frame use decodeAtOpen 1 so the open reads that record.
    const size_t first = FrameRecord(a, 0);
    const struct {
        const char* why;
        Bytes bytes;
        VZCBool decodeAtOpen;
        int32_t status;
    } cases[] = {
        {"empty", {}, 0, kPicsNoSource},
        {"a cut header", Bytes(good.begin(), good.begin() + 9), 0, kPicsNoSource},
        {"version 2", with([](Bytes& b) { b[0] = 2; }), 0, kPicsBadVersion},
        {"no format length", Bytes(good.begin(), good.begin() + 12), 0, kPicsReadError},
        {"a format past the end", with([](Bytes& b) { Put32(b, kFormatLength, 5000); }), 0, kPicsReadError},
        {"a format over 1024 bytes", with([](Bytes& b) {
             // The file is padded to 5000 bytes so that only the 1024-byte limit can fail.
             Put32(b, kFormatLength, 1025);
             b.resize(5000);
         }),
         0, kPicsReadError},
        {"no channels", with([](Bytes& b) { b[kFirstRecord - 18 + 2] = 0; }), 0, kPicsNoSound},
        // Not even as silence of its length: no device takes 8-bit samples that fast.
        {"a format the device does not play, at a byte rate beyond any device's", with([](Bytes& b) {
             // The byte at +8 of the format is the average byte rate, set to 2,000,000.
             b[kFirstRecord - 18] = 0x55;
             Put32(b, kFirstRecord - 18 + 8, 2000000);
         }),
         0, kPicsNoSound},
        {"a pre-roll record cut", Bytes(good.begin(), good.begin() + kFirstRecord + 20), 0, kPicsReadError},
        {"a pre-roll slice past the end", with([](Bytes& b) { Put32(b, kFirstRecord + 2, 1u << 30); }), 0,
         kPicsReadError},
        {"a first frame of another kind", with([&](Bytes& b) { b[first] = 2; }), 1, kPicsBadRecord},
        {"a first frame cut", Bytes(good.begin(), good.begin() + first + 40), 1, kPicsReadError},
        {"a first picture past the end", with([&](Bytes& b) { Put32(b, first + 18, 100000); }), 1, kPicsReadError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Every failure answers its code and leaves no animation behind.
        EXPECT_EQ(OpenBytes(c.bytes, c.decodeAtOpen), c.status);
        EXPECT_EQ(m_Animation, nullptr);
    }
    int32_t status = 0;
    // A name without the .ani extension is refused before any reading. The uppercase .ANI passes
    // that check and fails only because the file is missing.
    EXPECT_EQ(OpenPicsAnimation("C:\\anim.wav", m_Window, m_Palette, status, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(status, kPicsNotAni);
    EXPECT_EQ(OpenPicsAnimation("C:\\missing.ANI", m_Window, m_Palette, status, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(status, kPicsNoSource);
    // The sixth argument 1 asks for a resource, and no resource has that name.
    EXPECT_EQ(OpenPicsAnimation("MISSING", m_Window, m_Palette, status, 0, 1, 0, 0), nullptr);
    EXPECT_EQ(status, kPicsNoSource);
}

TEST_F(VZCPicsAnimationTest, ASoundTheDevicePlaysNotGoesOutAsSilenceOfItsLength) {
    const titlekit::PicsAnimation a = Frames(4, 2);
    Bytes bytes = FileBytes(a);
    bytes[kFirstRecord - 18] = 0x55; // the format's tag
    ASSERT_EQ(OpenBytes(bytes), kPicsOk);
    // The device refuses the format, so the player marks its sound off and still queues slices.
    EXPECT_TRUE(m_Animation->m_SoundOff);
    // 0x80 is the middle of unsigned 8-bit PCM, that is, silence, and each slice keeps its
    // 400-byte length so the timing holds.
    for (int32_t i = 0; i < 2; ++i) {
        const WAVEHDR& header = m_Animation->m_Queue->Buffer(i)->Header();
        ASSERT_EQ(header.dwBufferLength, picstesting::kSliceBytes);
        const auto* data = reinterpret_cast<const uint8_t*>(header.lpData);
        EXPECT_EQ(std::count(data, data + header.dwBufferLength, 0x80), static_cast<long>(header.dwBufferLength))
            << "the pre-roll is silent";
    }
    ASSERT_EQ(Start(), kPicsOk);
    RunFor(picstesting::kSliceMs + 5);
    EXPECT_EQ(m_Animation->m_FramesShown, 2u) << "the frames keep the sound's pace";
    PlayOut();
    EXPECT_EQ(GetPicsState(m_Animation), kPicsAtEnd);
    EXPECT_EQ(m_Completions, 6) << "two slices of pre-roll and four of frames";
    // The fourth frame's colour is 20 + 3.
    EXPECT_EQ(At(0, 0), 23);
}

TEST_F(VZCPicsAnimationTest, TheCountsProductIsTakenAs16Bits) {
    // 65535 x 65535 is 1 in 16 bits: one slice of pre-roll, three buffers.
    Bytes bytes = FileBytes(Frames(2, 1));
    // Header bytes 6 to 9 hold the two counts, both set to 65535.
    for (size_t at = 6; at < 10; ++at)
        bytes[at] = 0xFF;
    ASSERT_EQ(OpenBytes(bytes), kPicsOk);
    // A product of 1 means one pre-roll slice plus 2, three buffers.
    EXPECT_EQ(m_Animation->m_Queue->Count(), 3);
    ClosePicsAnimation(m_Animation);
    m_Animation = nullptr;
    // The file with which the fuzz target found the product overflowing.
    std::ifstream in(std::string(ORVIK_TEST_DATA) + "/pics/counts-past-16-bits.ani", std::ios::binary);
    const Bytes found((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(found.empty());
    // The status is not checked; the open only has to return.
    OpenBytes(found);
}

TEST_F(VZCPicsAnimationTest, AFailedStartClosesTheSoundItOpened) {
    const titlekit::PicsAnimation a = Frames(3, 1);
    // The second frame's record is of another kind: the start reads it ahead.
    Bytes bytes = FileBytes(a);
    // Start shows frame 0 and reads frame 1 ahead, so this bad kind fails the start.
    bytes[FrameRecord(a, 1)] = 7;
    ASSERT_EQ(OpenBytes(bytes), kPicsOk);
    // The failed read-ahead closes the sound device it had opened, so the state is stopped and no
    // completion arrives in the next 200 ms.
    EXPECT_EQ(Start(), kPicsBadRecord);
    EXPECT_EQ(GetPicsState(m_Animation), kPicsStopped);
    EXPECT_EQ(m_Animation->m_Queue->Device(), nullptr);
    RunFor(200);
    EXPECT_EQ(m_Completions, 0);

    // A first picture whose runs end early fails before the sound opens.
    ClosePicsAnimation(m_Animation);
    bytes = FileBytes(a);
    const size_t first = FrameRecord(a, 0);
    // +14 holds the decoded size. 52 exceeds the 12 pixels of a 4 × 3 frame, and the first frame
    // is decoded before the sound opens.
    Put32(bytes, first + 14, 4 * 3 + 40); // a decoded size beyond the frame's
    ASSERT_EQ(OpenBytes(bytes), kPicsOk);
    EXPECT_EQ(Start(), kPicsReadError);
    // The state stays loaded because nothing had started.
    EXPECT_EQ(GetPicsState(m_Animation), kPicsLoaded);
    EXPECT_EQ(m_Animation->m_Queue->Device(), nullptr);
}

TEST_F(VZCPicsAnimationTest, ADamagedRecordDuringPlaybackIsTheStepsAnswer) {
    const titlekit::PicsAnimation a = Frames(4, 1);
    const Bytes good = FileBytes(a);
    // After Start two frames are read, so the first completion reads the third record.
    const size_t third = FrameRecord(a, 2);
    const struct {
        const char* why;
        Bytes bytes;
        int32_t answer;
    } cases[] = {
        {"another kind", [&] {
             Bytes b = good;
             b[third] = 3;
             return b;
         }(),
         kPicsBadRecord},
        {"the file cut in it", Bytes(good.begin(), good.begin() + third + 30), kPicsReadError},
        {"a decoded size beyond the frame's", [&] {
             Bytes b = good;
             Put32(b, third + 14, 4 * 3 + 4);
             return b;
         }(),
         kPicsReadError},
        {"runs that end before the decoded size", [&] {
             Bytes b = good;
             // +10 is the rectangle's right edge.
             b[third + 10] = 8; // right: 8 wide, with the runs of a 4-wide frame
             Put32(b, third + 14, 8 * 3);
             return b;
         }(),
         kPicsReadError},
        {"a rectangle of no width", [&] {
             Bytes b = good;
             b[third + 10] = 0;
             return b;
         }(),
         kPicsReadError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ClosePicsAnimation(m_Animation);
        m_Steps.clear();
        ASSERT_EQ(OpenBytes(c.bytes), kPicsOk);
        ASSERT_EQ(Start(), kPicsOk);
        RunFor(picstesting::kSliceMs + 5);
        ASSERT_EQ(m_Steps.size(), 1u);
        EXPECT_EQ(m_Steps[0].answer, c.answer);
        EXPECT_EQ(m_Steps[0].shown, 2u) << "the frames read before are shown";
        EXPECT_EQ(GetPicsState(m_Animation), kPicsPlaying) << "the player keeps its state; its clip stops it";
        // Stops this case's playback before the next iteration closes it.
        StopPicsAnimation(m_Animation);
    }
}

TEST_F(VZCPicsAnimationTest, ASliceTheQueueRefusesFailsTheSource) {
    const titlekit::PicsAnimation a = Frames(4, 1);
    ASSERT_EQ(OpenBytes(FileBytes(a)), kPicsOk);
    ASSERT_EQ(Start(), kPicsOk);
    // A step before any slice completed: the buffer to fill still plays.
    EXPECT_EQ(AdvancePicsAnimation(m_Animation, m_Canvas.get(), 0, 0), kWaveQueueRefused);
    // The refusal fails the source: it is no longer ready and has nothing left to read.
    EXPECT_FALSE(m_Animation->m_Source->IsReady());
    EXPECT_EQ(m_Animation->m_Source->Remaining(), 0u);
    // Later steps read nothing more: no sound bytes are taken for a record.
    RunFor(picstesting::kSliceMs + 5);
    ASSERT_FALSE(m_Steps.empty());
    EXPECT_EQ(m_Steps.back().answer, kPicsReadError);
}

TEST_F(VZCPicsAnimationTest, StopAndResumeFollowTheStates) {
    ASSERT_EQ(OpenBytes(FileBytes(Frames(6, 1))), kPicsOk);
    // Loaded is not playing, so stop is refused; resume is refused too, since nothing was stopped.
    EXPECT_EQ(StopPicsAnimation(m_Animation), kPicsWrongState) << "not playing";
    EXPECT_EQ(ResumePicsAnimation(m_Animation), kPicsWrongState);
    ASSERT_EQ(Start(), kPicsOk);
    // Two slices of 50 ms plus a margin, so it stops with frames still to come.
    RunFor(2 * picstesting::kSliceMs + 5);
    ASSERT_EQ(StopPicsAnimation(m_Animation), kPicsOk);
    EXPECT_EQ(GetPicsState(m_Animation), kPicsStopped);
    const uint32_t shown = m_Animation->m_FramesShown;
    RunFor(300);
    EXPECT_EQ(m_Animation->m_FramesShown, shown) << "no completion comes after the stop";

    ASSERT_EQ(ResumePicsAnimation(m_Animation), kPicsOk);
    EXPECT_EQ(GetPicsState(m_Animation), kPicsPlaying);
    PlayOut();
    // All six frames show, the last in colour 20 + 5.
    EXPECT_EQ(m_Animation->m_FramesShown, 6u);
    EXPECT_EQ(GetPicsState(m_Animation), kPicsAtEnd);
    EXPECT_EQ(At(0, 0), 25);
    EXPECT_EQ(ResumePicsAnimation(m_Animation), kPicsWrongState) << "from the end";
    EXPECT_EQ(StopPicsAnimation(m_Animation), kPicsWrongState);

    int32_t count = -1;
    // A null animation answers kPicsFailed (state 0) from each call, and the frame count is reset
    // to 0.
    EXPECT_EQ(GetPicsFrameCount(nullptr, count), kPicsFailed);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(GetPicsState(nullptr), 0);
    EXPECT_EQ(StopPicsAnimation(nullptr), kPicsFailed);
    EXPECT_EQ(ResumePicsAnimation(nullptr), kPicsFailed);
    EXPECT_EQ(AdvancePicsAnimation(nullptr, nullptr, 0, 0), kPicsFailed);
    EXPECT_EQ(StartPicsAnimation(nullptr, nullptr, nullptr, 0, 0, 0, 0, 0), kPicsFailed);
}

TEST_F(VZCPicsAnimationTest, AStopOnceEveryFrameWasReadIsAtTheEnd) {
    // With two frames, Start shows the first and reads the second ahead, so every frame is read
    // already.
    ASSERT_EQ(OpenBytes(FileBytes(Frames(2, 2))), kPicsOk);
    ASSERT_EQ(Start(), kPicsOk);
    EXPECT_EQ(m_Animation->m_FramesRead, 2u);
    ASSERT_EQ(StopPicsAnimation(m_Animation), kPicsOk);
    // A stop with every frame read counts as the end, which resume refuses.
    EXPECT_EQ(GetPicsState(m_Animation), kPicsAtEnd);
    EXPECT_EQ(ResumePicsAnimation(m_Animation), kPicsWrongState);
}

// What lies under the frames: a colour of the test's.
class Under : public VZCPicsTarget {
public:
    // Records each area asked for and fills it, one column and one row wider, with title colour
    // 60.
    VZCBool DrawUnder(VZCCanvas* canvas, const VZCRect& area) override {
        m_Areas.push_back(area);
        const PALETTEENTRY colour = gfxtest::TitleColor(60);
        canvas->FillRect(VZCRect(area.m_Left, area.m_Top, static_cast<int16_t>(area.m_Right + 1),
                                 static_cast<int16_t>(area.m_Bottom + 1)),
                         VZCColor(colour.peRed, colour.peGreen, colour.peBlue));
        return 1;
    }
    std::vector<VZCRect> m_Areas;
};

TEST_F(VZCPicsAnimationTest, OverlayFramesKeepWhatLiesUnderTheirTransparentPixels) {
    // Columns 0 and 2 transparent (the title's draw value, 255), 1 and 3 of colour 30.
    titlekit::PicsAnimation a = Frames(2, 1);
    // Index parity in a row-major 4-wide frame puts 255 in columns 0 and 2 and 30 in columns 1 and
    // 3.
    for (titlekit::PicsFrame& f : a.frames)
        for (size_t i = 0; i < f.pixels.size(); ++i)
            f.pixels[i] = i % 2 == 0 ? 255 : 30;
    m_X = 8;
    m_Y = 4;
    const Bytes bytes = FileBytes(a);

    // Without a target, the canvas under the frame.
    ASSERT_EQ(OpenBytes(bytes, 0, m_X, m_Y), kPicsOk);
    // Overlay on with no target: the transparent columns 0 and 2, at x 8 and 10, keep the canvas's
    // 50.
    ASSERT_EQ(Start(1), kPicsOk);
    EXPECT_EQ(At(8, 4), 50);
    EXPECT_EQ(At(9, 4), 30);
    EXPECT_EQ(At(10, 6), 50);
    EXPECT_EQ(At(11, 6), 30);
    ClosePicsAnimation(m_Animation);

    // With a target, what it draws; the frame's rectangle is what it is asked for.
    Under under;
    ASSERT_EQ(OpenBytes(bytes, 0, m_X, m_Y), kPicsOk);
    ASSERT_EQ(Start(1, &under), kPicsOk);
    EXPECT_EQ(At(8, 4), 60);
    EXPECT_EQ(At(9, 4), 30);
    ASSERT_FALSE(under.m_Areas.empty());
    // The frame's (0, 0)-(4, 3) moved by (8, 4).
    EXPECT_EQ(under.m_Areas[0], VZCRect(8, 4, 12, 7));

    // Opaque, 255 is a pixel like any other.
    ClosePicsAnimation(m_Animation);
    ASSERT_EQ(OpenBytes(bytes, 0, m_X, m_Y), kPicsOk);
    ASSERT_EQ(Start(0, &under), kPicsOk);
    // Opaque mode draws 255 itself, so neither the background 50 nor the target's 60 shows.
    EXPECT_NE(At(8, 4), 50);
    EXPECT_NE(At(8, 4), 60);
}

TEST_F(VZCPicsAnimationTest, AnAnimationWithoutSoundShowsItsFramesAndEnds) {
    // No sound at all: every slice is empty, yet the frames still advance and end within 500 ms.
    ASSERT_EQ(OpenBytes(FileBytes(Frames(4, 0, false))), kPicsOk);
    ASSERT_EQ(Start(), kPicsOk);
    PlayOut(500);
    EXPECT_EQ(GetPicsState(m_Animation), kPicsAtEnd);
    EXPECT_EQ(m_Animation->m_FramesShown, 4u);
    EXPECT_EQ(At(0, 0), 23);
}

TEST_F(VZCPicsAnimationTest, AFileAResourceAndAStoreMemberPlayAlike) {
    const std::string file = titlekit::PicsFile(Frames(4, 2));
    m_Setup->Program().Write("anim.ani", file);
    titlekit::DataStoreWriter store;
    store.AddMember("anim.ani", file);
    ASSERT_TRUE(store.WriteFile(m_Setup->Program().HostPath("store.mng")));
    // The resource, of type WINPICS, is named Anim, yet it is opened below as ANIM; Windows
    // resource names compare without case.
    const std::vector<uint8_t> library = platform::WriteResourceModule({}, {{"WINPICS", "Anim", Bytes(file.begin(), file.end())}});
    m_Setup->Program().Write("gfxlib32.dll", std::string(library.begin(), library.end()));
    HMODULE module = LoadLibraryA("gfxlib32.dll");
    ASSERT_NE(module, nullptr);

    // Collects the colour at (0, 0) at the start and after each 50 ms while playing (at most ten
    // times), then the completion count and the final state. Equal vectors mean equal pace and
    // frames.
    const auto play = [&](const char* name, VZCBool resource) {
        m_Steps.clear();
        m_Completions = 0;
        Paint(VZCRect(0, 0, 64, 48), 50);
        int32_t status = -1;
        m_Animation = OpenPicsAnimation(name, m_Window, m_Palette, status, 0, resource, 0, 0);
        EXPECT_EQ(status, kPicsOk) << name;
        std::vector<uint8_t> seen;
        if (m_Animation == nullptr)
            return seen;
        EXPECT_EQ(Start(), kPicsOk);
        seen.push_back(At(0, 0));
        for (int i = 0; i < 10 && GetPicsState(m_Animation) == kPicsPlaying; ++i) {
            RunFor(picstesting::kSliceMs);
            seen.push_back(At(0, 0));
        }
        seen.push_back(static_cast<uint8_t>(m_Completions));
        seen.push_back(static_cast<uint8_t>(GetPicsState(m_Animation)));
        ClosePicsAnimation(m_Animation);
        m_Animation = nullptr;
        return seen;
    };
    const std::vector<uint8_t> fromFile = play("C:\\anim.ani", 0);
    EXPECT_EQ(fromFile.back(), kPicsAtEnd);
    // Two pre-roll slices and four frame slices.
    EXPECT_EQ(fromFile[fromFile.size() - 2], 6) << "every slice heard";
    // The resource's last record ends where its bytes do.
    EXPECT_EQ(play("ANIM", 1), fromFile);

    // These settings turn on the store images, so the same path is then read from the store
    // member.
    m_Setup->Config().Write("vesk2.ini", "[Directory]\r\nMunge=1\r\nCanMunge=1\r\nMungeListPath=C:\\\r\n");
    ReadSettings();
    ASSERT_TRUE(UseStoreImages());
    m_Title->SetStore(new VZCDataStore("C:\\store.mng"));
    EXPECT_EQ(play("C:\\anim.ani", 0), fromFile);
    FreeLibrary(module);
}

} // namespace
