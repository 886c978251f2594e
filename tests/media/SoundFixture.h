// Test support for the sound: a title with its main window (whose procedure
// routes the wave-out completions), the type ids numbered, the action queue,
// sound files of titlekit's making in the program folder, and time that
// passes while the messages are handled.
#pragma once

#include "media/VZCAmbientSoundController.h"
#include "media/VZCMediaClip.h"
#include "pages/KeywordRegistry.h"
#include "platform/win.h"
#include "shell/VZCMessageRecord.h"
#include "tests/shell/ShellWindowFixture.h"
#include "tools/titlekit/Sounds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace soundtesting {

class SoundFixture : public shelltesting::ShellWindowFixture {
protected:
    void SetUp() override {
        ShellWindowFixture::SetUp();
        NumberTypeIds();
        ASSERT_NE(MakeMain(), nullptr);
        ASSERT_TRUE(m_Title->MakeActionQueue());
    }
    void TearDown() override {
        GetAmbientSoundController()->ReleaseAll();
        GetAmbientSoundController()->SetEnabled(1);
        GetAmbientSoundController()->Pause(0);
        DeleteMediaPlayers();
        ShellWindowFixture::TearDown();
        FreeTypeTables();
    }

    // A file "NAME.wav" in the program folder, which "&NAME" plays.
    void WriteSound(const std::string& name, const std::string& bytes) { m_Setup->Program().Write(name + ".wav", bytes); }
    // 16-bit PCM at 11025 Hz: 400 ms buffers of 8820 bytes.
    static std::string Pcm(double seconds) {
        return titlekit::PcmWave(titlekit::Tone(11025, seconds, {440.0}, 8000), 11025, 16);
    }
    static std::string Adpcm(double seconds) {
        return titlekit::AdpcmWave(titlekit::Tone(22050, seconds, {330.0}, 8000), 22050, 512);
    }

    // Lets the time pass in steps, handling what comes and running the idle pass.
    void RunFor(uint32_t milliseconds) {
        const DWORD end = timeGetTime() + milliseconds;
        while (static_cast<int32_t>(end - timeGetTime()) > 0) {
            Sleep(10);
            Pump();
            m_Title->OnIdle(0);
        }
        Pump();
    }
};

// Stands where an action's playback controller stands: told of each
// completion, it hands it to the clip and notes the header.
class CompletionListener : public VZCEntity {
public:
    explicit CompletionListener(VZCMediaClip* clip) : m_Clip(clip) {}
    void HandleMessage(VZCMessageRecord* message) override {
        m_Headers.push_back(reinterpret_cast<WAVEHDR*>(message->m_LParam));
        m_Clip->OnWaveDone(message, nullptr);
        m_Positions.push_back(m_Clip->GetPosition());
    }
    VZCMediaClip* m_Clip;
    std::vector<WAVEHDR*> m_Headers;
    std::vector<int32_t> m_Positions;
};

} // namespace soundtesting
