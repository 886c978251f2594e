// WAVE files made by titlekit's own code: tones, clicks and chords as 16-bit
// samples, written as 8- or 16-bit PCM or, with encoders of our own, as MS
// ADPCM, IMA ADPCM, A-law, mu-law or GSM 6.10, for the demo title, the
// program's sound resources, the tests and the fuzz seeds.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace titlekit {

// A sum of sines (Hz) at the peak amplitude, with a short fade at both ends;
// decay > 0 lets it die away (a struck sound) at that many per second.
std::vector<int16_t> Tone(uint32_t rate, double seconds, std::initializer_list<double> frequencies,
                          double amplitude, double decay = 0.0);
// A short click: a few milliseconds of a falling, quickly damped burst.
std::vector<int16_t> Click(uint32_t rate, double seconds = 0.03);

// RIFF WAVE files of mono samples.
std::string PcmWave(const std::vector<int16_t>& samples, uint32_t rate, int bits);
// MS ADPCM with the seven published predictor pairs, blocks of blockAlign
// bytes, and a 'fact' chunk with the sample count.
std::string AdpcmWave(const std::vector<int16_t>& samples, uint32_t rate, uint16_t blockAlign = 256);
// IMA ADPCM of 4 bits: blocks of blockAlign bytes (a 4-byte header holding
// the block's first sample, then two samples a byte, the earlier in the low
// half), and a 'fact' chunk.
std::string ImaAdpcmWave(const std::vector<int16_t>& samples, uint32_t rate, uint16_t blockAlign = 256);
// A-law and mu-law: a byte a sample, with a 'fact' chunk.
std::string ALawWave(const std::vector<int16_t>& samples, uint32_t rate);
std::string MuLawWave(const std::vector<int16_t>& samples, uint32_t rate);
// GSM 6.10 as wave files keep it: blocks of 65 bytes holding two frames of
// 160 samples, and a 'fact' chunk. A plain encoder: the sound is heard as
// itself, not as well as a full encoder would keep it.
std::string GsmWave(const std::vector<int16_t>& samples, uint32_t rate = 8000);

// The program's own sounds (the custom "WAVE" resources), one file a name
// (ID_NAVCLICK.wav...) in the folder.
bool WriteProgramSounds(const std::string& folder);

} // namespace titlekit
