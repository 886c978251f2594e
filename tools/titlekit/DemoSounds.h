// The demo title's sounds: the files in its data folder, made by titlekit's
// own code, and the sound settings of its title data.
#pragma once

#include "tools/titlekit/TitleWriter.h"

#include <map>
#include <string>

namespace titlekit {

// The names the demo's pages play (without ".wav", under the data folder).
namespace DemoSounds {
// The ambient sound of the cover and the contents page.
constexpr const char* Ambient = "ambient";
// The chord the cover's Enter button plays and waits for before the contents page.
constexpr const char* Enter = "chord";
// The navigation panel's click that its back button plays.
constexpr const char* Click = "nav\\navb";
} // namespace DemoSounds

// Sound files by path under the data folder ("nav/zm.wav"): PCM, MS and
// IMA ADPCM and mu-law, 8, 11 and 22 kHz.
std::map<std::string, std::string> DemoSoundFiles();
// The sound and ambient-sound options (9 and 13), both on, in the user state.
void AddDemoSoundOptions(TitleWriter& title);

} // namespace titlekit
