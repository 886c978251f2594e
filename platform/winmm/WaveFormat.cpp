#include "platform/winmm/WaveFormat.h"

#include <array>
#include <cstring>

namespace platform::wave {
namespace {

// Rates outside this range are not sound any output can make.
constexpr uint32_t kMinRate = 1;
constexpr uint32_t kMaxRate = 1000000;

constexpr int kAdpcmHeaderBytesPerChannel = 7;
constexpr int kImaHeaderBytesPerChannel = 4;
// Two GSM frames of 160 samples packed into 65 bytes.
constexpr uint16_t kGsmBlockBytes = 65;
constexpr uint16_t kGsmBlockSamples = 320;
constexpr uint16_t kMaxAdpcmCoefficients = 256;
constexpr std::array<ADPCMCOEFSET, 7> kStandardCoefficients{
    {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}}};

// What the record's channels and rate play as, in units of the given size.
WaveFormat Described(const WAVEFORMATEX& f, uint16_t tag, int bits, uint32_t unitBytes, uint32_t unitFrames) {
    WaveFormat w;
    w.tag = tag;
    w.channels = f.nChannels;
    w.rate = f.nSamplesPerSec;
    w.bits = bits;
    w.unitBytes = unitBytes;
    w.unitFrames = unitFrames;
    return w;
}

std::optional<WaveFormat> ParsePcm(const WAVEFORMATEX& f) {
    if (f.wBitsPerSample != 8 && f.wBitsPerSample != 16)
        return std::nullopt;
    // The frame size follows from channels and bits; a stored block alignment
    // or byte rate that disagrees does not change how the samples sound.
    const auto frameBytes = static_cast<uint32_t>(f.nChannels * f.wBitsPerSample / 8);
    return Described(f, WAVE_FORMAT_PCM, f.wBitsPerSample, frameBytes, 1);
}

// The samples per block that a compressed format stores after the record;
// nothing when it stores none.
std::optional<uint16_t> StoredSamplesPerBlock(const WAVEFORMATEX& f) {
    if (f.cbSize < 2)
        return std::nullopt;
    uint16_t samples = 0;
    std::memcpy(&samples, reinterpret_cast<const uint8_t*>(&f) + sizeof(WAVEFORMATEX), 2);
    return samples;
}

// A-law and mu-law: a byte a sample, and every frame decodes alone.
std::optional<WaveFormat> ParseG711(const WAVEFORMATEX& f) {
    if (f.wBitsPerSample != 8)
        return std::nullopt;
    return Described(f, f.wFormatTag, 8, f.nChannels, 1);
}

// IMA ADPCM of 4 bits: a block is a 4-byte header a channel, then words of
// eight samples a channel in turn; the header's sample is the first.
std::optional<WaveFormat> ParseImaAdpcm(const WAVEFORMATEX& f) {
    const uint32_t headerBytes = kImaHeaderBytesPerChannel * f.nChannels;
    if (f.wBitsPerSample != 4 || f.nBlockAlign <= headerBytes || (f.nBlockAlign - headerBytes) % headerBytes != 0)
        return std::nullopt;
    const uint32_t samples = (f.nBlockAlign - headerBytes) * 2 / f.nChannels + 1;
    // The decoder fills every block; a format that says otherwise would not
    // sound as written.
    const std::optional<uint16_t> stored = StoredSamplesPerBlock(f);
    if (stored && *stored != samples)
        return std::nullopt;
    return Described(f, WAVE_FORMAT_DVI_ADPCM, 4, f.nBlockAlign, samples);
}

// GSM 6.10 as wave files store it: mono, blocks of two frames.
std::optional<WaveFormat> ParseGsm(const WAVEFORMATEX& f) {
    const std::optional<uint16_t> stored = StoredSamplesPerBlock(f);
    if (f.nChannels != 1 || f.nBlockAlign != kGsmBlockBytes || (stored && *stored != kGsmBlockSamples))
        return std::nullopt;
    return Described(f, WAVE_FORMAT_GSM610, 0, kGsmBlockBytes, kGsmBlockSamples);
}

std::optional<WaveFormat> ParseAdpcm(const WAVEFORMATEX& f) {
    if (f.wBitsPerSample != 4 || f.cbSize < 4)
        return std::nullopt;
    const uint32_t headerBytes = kAdpcmHeaderBytesPerChannel * f.nChannels;
    if (f.nBlockAlign < headerBytes)
        return std::nullopt;
    // The extra bytes follow the 18-byte record.
    const uint8_t* extra = reinterpret_cast<const uint8_t*>(&f) + sizeof(WAVEFORMATEX);
    uint16_t samplesPerBlock = 0, count = 0;
    std::memcpy(&samplesPerBlock, extra, 2);
    std::memcpy(&count, extra + 2, 2);
    const uint32_t maxSamples = (f.nBlockAlign - headerBytes) * 2 / f.nChannels + 2;
    if (samplesPerBlock < 2 || samplesPerBlock > maxSamples)
        return std::nullopt;
    if (count < kStandardCoefficients.size() || count > kMaxAdpcmCoefficients || f.cbSize < 4u + 4u * count)
        return std::nullopt;
    WaveFormat w = Described(f, WAVE_FORMAT_ADPCM, 4, f.nBlockAlign, samplesPerBlock);
    w.coefficients.resize(count);
    std::memcpy(w.coefficients.data(), extra + 4, 4u * count);
    // The decoder predicts with the standard pairs; a format that names others
    // would not sound as written.
    for (size_t i = 0; i < kStandardCoefficients.size(); ++i)
        if (w.coefficients[i].iCoef1 != kStandardCoefficients[i].iCoef1 ||
            w.coefficients[i].iCoef2 != kStandardCoefficients[i].iCoef2)
            return std::nullopt;
    return w;
}

} // namespace

std::optional<WaveFormat> ParseWaveFormat(const WAVEFORMATEX& f) {
    if (f.nChannels < 1 || f.nChannels > 2 || f.nSamplesPerSec < kMinRate || f.nSamplesPerSec > kMaxRate)
        return std::nullopt;
    switch (f.wFormatTag) {
    case WAVE_FORMAT_PCM: return ParsePcm(f);
    case WAVE_FORMAT_ADPCM: return ParseAdpcm(f);
    case WAVE_FORMAT_ALAW:
    case WAVE_FORMAT_MULAW: return ParseG711(f);
    case WAVE_FORMAT_DVI_ADPCM: return ParseImaAdpcm(f);
    case WAVE_FORMAT_GSM610: return ParseGsm(f);
    default: return std::nullopt;
    }
}

} // namespace platform::wave
