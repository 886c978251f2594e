/*
 * Exercises VZCWaveSound clips against the fixture's sound backend. Each test writes a wave file,
 * loads it as the title's cache would, lets time pass with RunFor or Sleep, and checks the
 * position, the state flags and the completions a CompletionListener records. The clip's
 * VZCWavePlayback record, reached through Playback(), is also driven directly to test its device,
 * format, volume, fade and completion handling. Each test that sets a listener with
 * SetWaveListener clears it with ClearWaveListener before deleting the clip.
 */
#include "media/VZCWaveSound.h"

#include "media/MediaServices.h"
#include "media/VZCWavePlayback.h"
#include "tests/media/SoundFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using soundtesting::CompletionListener;

class VZCWaveSoundTest : public soundtesting::SoundFixture {
protected:
    // A clip of "&NAME", loaded as the title's cache loads it.
    VZCWaveSound* Load(const std::string& name) {
        // Load checks Init and Load with EXPECT rather than ASSERT, so a clip comes back even when
        // loading fails; callers check Playback() themselves.
        auto* clip = new VZCWaveSound;
        EXPECT_TRUE(clip->Init(VZCString(("&" + name).c_str()), 0));
        // Load gets no action here, so nothing is reported to a script when it finishes.
        EXPECT_TRUE(clip->Load(nullptr));
        return clip;
    }
};

TEST_F(VZCWaveSoundTest, PlaysPausesResumesAndEndsWithItsCompletionsInOrder) {
    const std::string tone = Pcm(1.0); // 22050 bytes: two buffers of 8820 and one of 4410
    WriteSound("tone", tone);
    VZCWaveSound* clip = Load("tone");
    ASSERT_NE(clip->Playback(), nullptr);
    EXPECT_FALSE(clip->Playback()->SourceOpen()) << "three buffers lie wholly in memory";
    EXPECT_EQ(clip->GetLength(), 22050);
    CompletionListener listener(clip);
    ASSERT_TRUE(clip->SetWaveListener(&listener));
    EXPECT_TRUE(clip->IsAtStart());

    ASSERT_TRUE(clip->Play(nullptr));
    EXPECT_TRUE(clip->IsPlaying());
    EXPECT_FALSE(clip->IsAtStart());
    // Pcm(1.0) is 22050 bytes a second, so the first 8820-byte buffer ends at 400 ms and the
    // second at 800 ms; 450 ms lands between them.
    RunFor(450);
    EXPECT_EQ(clip->GetPosition(), 8820);
    ASSERT_TRUE(clip->Pause());
    EXPECT_TRUE(clip->IsPaused());
    // Position is still 8820 after a second of pause because the paused device advances nothing.
    RunFor(1000);
    EXPECT_EQ(clip->GetPosition(), 8820) << "nothing plays while paused";
    ASSERT_TRUE(clip->Resume());
    // The remaining 13230 bytes last 600 ms, well inside this second.
    RunFor(1000);
    EXPECT_FALSE(clip->IsPlaying());
    EXPECT_TRUE(clip->IsAtEnd());
    // Positions are cumulative: 8820, then 8820 + 8820 = 17640, then 17640 + 4410 = 22050.
    EXPECT_EQ(listener.m_Positions, (std::vector<int32_t>{8820, 17640, 22050}));
    // The first bank in order: each completion brings back the buffer that
    // holds the next part of the sound.
    ASSERT_EQ(listener.m_Headers.size(), 3u);
    // The sample bytes start 8 bytes past the "data" tag: 4 for the tag and 4 for the chunk size.
    const size_t data = tone.find("data") + 8;
    for (size_t i = 0; i < 3; ++i) {
        const WAVEHDR* header = listener.m_Headers[i];
        // For the third header, substr is clamped at the end of the file, so it compares only the
        // 4410 bytes that remain.
        EXPECT_EQ(std::string(header->lpData, header->dwBufferLength), tone.substr(data + 8820 * i, 8820)) << i;
    }

    // Rewound, it plays again from its first bank.
    ASSERT_TRUE(clip->Rewind(0));
    EXPECT_TRUE(clip->IsAtStart());
    ASSERT_TRUE(clip->Play(nullptr));
    // 1200 ms is longer than the whole one-second clip.
    RunFor(1200);
    EXPECT_TRUE(clip->IsAtEnd());
    clip->ClearWaveListener(&listener);
    delete clip;
}

TEST_F(VZCWaveSoundTest, EveryFormatTheDevicePlaysLastsItsTime) {
    // Half a second at 8000 Hz: 4000 samples, the last block filled out.
    const std::vector<int16_t> tone = titlekit::Tone(8000, 0.5, {440.0}, 8000);
    const struct {
        const char* name;
        std::string file;
        uint16_t tag;
        uint32_t milliseconds;
    } cases[] = {
        {"pcm8", titlekit::PcmWave(tone, 8000, 8), WAVE_FORMAT_PCM, 500},
        {"msadpcm", titlekit::AdpcmWave(tone, 8000, 256), WAVE_FORMAT_ADPCM, 500}, // 8 blocks of 500
        {"imaadpcm", titlekit::ImaAdpcmWave(tone, 8000, 256), WAVE_FORMAT_DVI_ADPCM, 505}, // 8 of 505
        {"alaw", titlekit::ALawWave(tone, 8000), WAVE_FORMAT_ALAW, 500},
        {"mulaw", titlekit::MuLawWave(tone, 8000), WAVE_FORMAT_MULAW, 500},
        {"gsm", titlekit::GsmWave(tone, 8000), WAVE_FORMAT_GSM610, 520}, // 13 blocks of 320
    };
    // Each format is played on a fresh clip, and a failed ASSERT ends the whole loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSound(c.name, c.file);
        VZCWaveSound* clip = Load(c.name);
        ASSERT_NE(clip->Playback(), nullptr);
        // The record keeps the format tag the file was written with.
        EXPECT_EQ(clip->Playback()->Format().wFormatTag, c.tag);
        CompletionListener listener(clip);
        ASSERT_TRUE(clip->SetWaveListener(&listener));
        ASSERT_TRUE(clip->Play(nullptr));
        // The clip must still be playing 30 ms before its length and have finished 30 ms after it.
        // For example, GSM's 13 blocks of 320 samples make 4160 samples at 8000 Hz, which is 520
        // ms.
        RunFor(c.milliseconds - 30);
        EXPECT_TRUE(clip->IsPlaying());
        RunFor(60);
        EXPECT_FALSE(clip->IsPlaying());
        EXPECT_TRUE(clip->IsAtEnd());
        // At the end, the position equals the length.
        EXPECT_EQ(clip->GetPosition(), clip->GetLength());
        clip->ClearWaveListener(&listener);
        delete clip;
    }
}

TEST_F(VZCWaveSoundTest, ALongSoundStreamsThroughTheSecondBank) {
    WriteSound("long", Adpcm(3.0));
    VZCWaveSound* clip = Load("long");
    ASSERT_NE(clip->Playback(), nullptr);
    EXPECT_TRUE(clip->Playback()->SourceOpen()) << "more than five buffers: the rest is read as it plays";
    CompletionListener listener(clip);
    clip->SetWaveListener(&listener);
    ASSERT_TRUE(clip->Play(nullptr));
    // 3400 ms covers the three-second sound with margin.
    RunFor(3400);
    EXPECT_TRUE(clip->IsAtEnd());
    EXPECT_FALSE(clip->IsPlaying());
    EXPECT_EQ(clip->GetPosition(), clip->GetLength());
    // At least seven completions must arrive, each at a strictly greater position than the one
    // before.
    ASSERT_GE(listener.m_Positions.size(), 7u);
    for (size_t i = 1; i < listener.m_Positions.size(); ++i)
        EXPECT_GT(listener.m_Positions[i], listener.m_Positions[i - 1]);
    // Rewinding seeks back behind the first bank, which plays from memory.
    ASSERT_TRUE(clip->Rewind(0));
    ASSERT_TRUE(clip->Play(nullptr));
    RunFor(3400);
    EXPECT_TRUE(clip->IsAtEnd());
    EXPECT_EQ(clip->GetPosition(), clip->GetLength());
    clip->ClearWaveListener(&listener);
    delete clip;
}

TEST_F(VZCWaveSoundTest, AFadeLowersTheVolumeToSilenceOverItsTime) {
    WriteSound("tone", Pcm(3.0));
    VZCWaveSound* clip = Load("tone");
    CompletionListener listener(clip);
    clip->SetWaveListener(&listener);
    ASSERT_TRUE(clip->Play(nullptr));
    VZCWavePlayback* record = clip->Playback();
    ASSERT_TRUE(VZCWavePlayback::HasVolumeControl(record));
    // The left and right volumes are set differently before the fade, to show that both channels
    // end at zero.
    ASSERT_TRUE(VZCWavePlayback::SetVolume(record, 0xFFFF, 0x8000));
    const DWORD start = timeGetTime();
    ASSERT_TRUE(VZCWavePlayback::FadeOut(record, 500));
    // FadeOut blocks the caller for its full time: between 500 and 520 ms on the clock.
    EXPECT_GE(timeGetTime() - start, 500u);
    EXPECT_LE(timeGetTime() - start, 520u);
    uint16_t left = 1, right = 1;
    ASSERT_TRUE(VZCWavePlayback::GetVolume(record, left, right));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    // At 22050 bytes a second, the first buffer completes at 400 ms, inside the fade.
    EXPECT_EQ(listener.m_Positions, (std::vector<int32_t>{8820}))
        << "the completion that came during the fade was handed on";
    EXPECT_TRUE(clip->Stop());
    EXPECT_FALSE(VZCWavePlayback::GetVolume(record, left, right)) << "no device once stopped";
    clip->ClearWaveListener(&listener);
    delete clip;
}

TEST_F(VZCWaveSoundTest, StoppingRemovesOnlyItsOwnPendingCompletions) {
    // Each 0.2 s clip is 4410 bytes, one buffer, so each produces exactly one completion.
    WriteSound("a", Pcm(0.2));
    WriteSound("b", Pcm(0.2));
    VZCWaveSound* a = Load("a");
    VZCWaveSound* b = Load("b");
    ASSERT_TRUE(a->Play(nullptr));
    ASSERT_TRUE(b->Play(nullptr));
    // Sleep does not pump messages, so both MM_WOM_DONE messages are still queued.
    Sleep(300); // both have finished, their completions not yet handled
    EXPECT_TRUE(a->Stop());
    MSG msg{};
    int waiting = 0;
    // The wParam of MM_WOM_DONE is the HWAVEOUT that finished, so it tells whose completion is
    // left.
    while (PeekMessageA(&msg, nullptr, MM_WOM_DONE, MM_WOM_DONE, PM_REMOVE)) {
        EXPECT_EQ(reinterpret_cast<HWAVEOUT>(msg.wParam), b->Playback()->Device());
        ++waiting;
    }
    EXPECT_EQ(waiting, 1);
    b->Stop();
    delete a;
    delete b;
}

TEST_F(VZCWaveSoundTest, PlayingARecordWhoseDeviceIsStillOpenStopsItInFull) {
    WriteSound("tone", Pcm(1.0));
    VZCWaveSound* clip = Load("tone");
    VZCWavePlayback* record = clip->Playback();
    int32_t status = -1;
    // The record is played directly here, with no clip in between, posting to the main window.
    ASSERT_TRUE(VZCWavePlayback::Play(record, 0, 0, GetMainWindow(), status));
    const HWAVEOUT first = record->Device();
    Sleep(450); // its first buffer has finished, the completion not yet handled
    VZCWavePlayback::Rewind(record, 1); // kept: nothing changes
    ASSERT_TRUE(VZCWavePlayback::Play(record, 0, 0, GetMainWindow(), status));
    EXPECT_EQ(status, 0);
    EXPECT_NE(record->Device(), first) << "a device of its own, the old one closed";
    DWORD volume = 0;
    // MMSYSERR_INVALHANDLE on the old handle shows that its device was closed.
    EXPECT_EQ(waveOutGetVolume(first, &volume), static_cast<MMRESULT>(MMSYSERR_INVALHANDLE));
    MSG msg{};
    // The range MM_WOM_OPEN to MM_WOM_DONE takes in the open, close and done messages alike.
    while (PeekMessageA(&msg, nullptr, MM_WOM_OPEN, MM_WOM_DONE, PM_REMOVE))
        EXPECT_NE(reinterpret_cast<HWAVEOUT>(msg.wParam), first) << "nothing of the old device arrives";
    clip->Stop();
    delete clip;
}

TEST_F(VZCWaveSoundTest, ProgramSoundsAndMissingFiles) {
    // "@" names a sound of the program.
    auto* resource = new VZCWaveSound;
    // The "@" prefix loads from the program's own resources rather than from a file.
    resource->Init("@ID_NAVCLICK", 0);
    resource->Load(nullptr);
    ASSERT_NE(resource->Playback(), nullptr);
    EXPECT_GT(resource->GetLength(), 0);
    delete resource;
    // A missing sound makes a clip that plays nothing.
    auto* missing = new VZCWaveSound;
    missing->Init("&nowhere", 0);
    EXPECT_TRUE(missing->Load(nullptr));
    EXPECT_EQ(missing->Playback(), nullptr);
    // GetName answers the name without its "&" prefix.
    EXPECT_STREQ(missing->GetName().Text(), "nowhere") << "not beside the program: looked for in the data";
    EXPECT_FALSE(missing->Play(nullptr));
    // A clip with no playback counts as being at its end although it never played.
    EXPECT_TRUE(missing->IsAtEnd());
    delete missing;
}

TEST_F(VZCWaveSoundTest, TheProbeAnswersFromTheDevice) {
    // The probe reports one device and shows no message box.
    EXPECT_EQ(ProbeWaveDevice(), 1);
    EXPECT_TRUE(Backend().ShownBoxes().empty());
}

} // namespace
