#include "tools/titlekit/DemoSounds.h"

#include "tools/titlekit/DemoQuiz.h"
#include "tools/titlekit/Sounds.h"

namespace titlekit {

std::map<std::string, std::string> DemoSoundFiles() {
    std::map<std::string, std::string> files;
    // A slow, soft chord that loops: MS ADPCM at 22 kHz.
    files["ambient.wav"] = AdpcmWave(Tone(22050, 2.0, {130.81, 196.0, 261.63, 329.63}, 6000), 22050, 512);
    // A bright major chord, struck: MS ADPCM at 11 kHz.
    files["chord.wav"] = AdpcmWave(Tone(11025, 0.35, {523.25, 659.25, 783.99}, 16000, 5.0), 11025, 256);
    // The navigation panel's clicks: 8-bit PCM at 11 kHz, mu-law at 8 kHz
    // (the overview map's too) and IMA ADPCM at 11 kHz.
    files["nav/navb.wav"] = PcmWave(Click(11025), 11025, 8);
    files["nav/navc.wav"] = MuLawWave(Click(8000, 0.02), 8000);
    files["nav/navd.wav"] = ImaAdpcmWave(Click(11025, 0.04), 11025, 256);
    // Zooming in rises, zooming out falls: 16-bit PCM at 22 kHz.
    files["nav/zm.wav"] = PcmWave(Tone(22050, 0.2, {587.33, 880.0}, 10000, 8.0), 22050, 16);
    files["nav/rzm.wav"] = PcmWave(Tone(22050, 0.2, {880.0, 440.0}, 10000, 8.0), 22050, 16);
    // The page-turning sound of the user state.
    files["nav/trns1.wav"] = PcmWave(Tone(11025, 0.15, {392.0}, 8000, 12.0), 11025, 16);
    files.merge(DemoQuizSounds());
    return files;
}

void AddDemoSoundOptions(TitleWriter& title) {
    title.UserState().toggles.push_back(Toggle{91, 1, 9});
    title.UserState().toggles.push_back(Toggle{93, 1, 13});
}

} // namespace titlekit
