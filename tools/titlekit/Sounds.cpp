#include "tools/titlekit/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace titlekit {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCoef1[7] = {256, 512, 0, 192, 240, 460, 392};
constexpr int kCoef2[7] = {0, -256, 0, 64, 0, -208, -232};
constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};

void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void Chunk(std::string& out, const char* id, const std::string& body) {
    out += id;
    Put32(out, static_cast<uint32_t>(body.size()));
    out += body;
    if (body.size() % 2 != 0)
        out += '\0';
}
std::string Riff(const std::string& chunks) {
    std::string out = "RIFF";
    Put32(out, static_cast<uint32_t>(4 + chunks.size()));
    return out + "WAVE" + chunks;
}

int16_t Clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// One block with one predictor: the bytes, and the squared error of what a decoder makes of them.
std::string EncodeBlock(const int16_t* s, size_t count, uint16_t blockAlign, int predictor, double& error) {
    std::string b;
    int delta = 16;
    int s2 = s[0], s1 = count > 1 ? s[1] : s[0];
    b += static_cast<char>(predictor);
    Put16(b, static_cast<uint16_t>(delta));
    Put16(b, static_cast<uint16_t>(static_cast<int16_t>(s1)));
    Put16(b, static_cast<uint16_t>(static_cast<int16_t>(s2)));
    error = 0;
    const size_t samples = static_cast<size_t>(blockAlign - 7) * 2;
    uint8_t pending = 0;
    for (size_t i = 0; i < samples; ++i) {
        const int x = 2 + i < count ? s[2 + i] : 0;
        const int predicted = (s1 * kCoef1[predictor] + s2 * kCoef2[predictor]) / 256;
        const double ideal = static_cast<double>(x - predicted) / delta;
        const int code = std::clamp(static_cast<int>(std::lround(ideal)), -8, 7);
        const int nibble = code & 0xF;
        const int decoded = Clamp16(predicted + code * delta);
        error += static_cast<double>(decoded - x) * (decoded - x);
        s2 = s1;
        s1 = decoded;
        delta = std::max(16, delta * kAdaptation[nibble] / 256);
        if (i % 2 == 0) {
            pending = static_cast<uint8_t>(nibble << 4);
        } else {
            b += static_cast<char>(pending | nibble);
        }
    }
    return b;
}

} // namespace

std::vector<int16_t> Tone(uint32_t rate, double seconds, std::initializer_list<double> frequencies, double amplitude,
                          double decay) {
    const size_t n = static_cast<size_t>(seconds * rate);
    const size_t fade = std::min<size_t>(n / 2, rate / 200 + 1);
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0;
        for (double f : frequencies)
            v += std::sin(2 * kPi * f * t);
        v *= amplitude / static_cast<double>(frequencies.size());
        if (decay > 0)
            v *= std::exp(-decay * t);
        const size_t edge = std::min(i, n - 1 - i);
        if (edge < fade)
            v *= static_cast<double>(edge) / fade;
        out[i] = Clamp16(static_cast<int>(v));
    }
    return out;
}

std::vector<int16_t> Click(uint32_t rate, double seconds) {
    std::vector<int16_t> out = Tone(rate, seconds, {1800.0, 2700.0}, 20000, 180.0);
    // A little grit on top, the same every time.
    uint32_t noise = 12345;
    for (size_t i = 0; i < out.size(); ++i) {
        noise = noise * 1103515245u + 12345u;
        const int grit = static_cast<int>((noise >> 16) % 4001) - 2000;
        out[i] = Clamp16(out[i] + grit * static_cast<int>(out.size() - i) / static_cast<int>(out.size()));
    }
    return out;
}

std::string PcmWave(const std::vector<int16_t>& samples, uint32_t rate, int bits) {
    std::string fmt;
    Put16(fmt, 1); // PCM
    Put16(fmt, 1);
    Put32(fmt, rate);
    Put32(fmt, rate * static_cast<uint32_t>(bits / 8));
    Put16(fmt, static_cast<uint32_t>(bits / 8));
    Put16(fmt, static_cast<uint32_t>(bits));
    std::string data;
    for (int16_t s : samples) {
        if (bits == 8)
            data += static_cast<char>((s >> 8) + 128);
        else
            Put16(data, static_cast<uint16_t>(s));
    }
    std::string chunks;
    Chunk(chunks, "fmt ", fmt);
    Chunk(chunks, "data", data);
    return Riff(chunks);
}

std::string AdpcmWave(const std::vector<int16_t>& samples, uint32_t rate, uint16_t blockAlign) {
    const uint32_t perBlock = static_cast<uint32_t>(blockAlign - 7) * 2 + 2;
    std::string fmt;
    Put16(fmt, 2); // MS ADPCM
    Put16(fmt, 1);
    Put32(fmt, rate);
    Put32(fmt, static_cast<uint32_t>(static_cast<uint64_t>(rate) * blockAlign / perBlock));
    Put16(fmt, blockAlign);
    Put16(fmt, 4);
    Put16(fmt, 32);
    Put16(fmt, perBlock);
    Put16(fmt, 7);
    for (int i = 0; i < 7; ++i) {
        Put16(fmt, static_cast<uint16_t>(static_cast<int16_t>(kCoef1[i])));
        Put16(fmt, static_cast<uint16_t>(static_cast<int16_t>(kCoef2[i])));
    }
    std::string fact;
    Put32(fact, static_cast<uint32_t>(samples.size()));
    std::string data;
    for (size_t at = 0; at < samples.size(); at += perBlock) {
        std::vector<int16_t> block(samples.begin() + static_cast<ptrdiff_t>(at),
                                   samples.begin() + static_cast<ptrdiff_t>(std::min<size_t>(at + perBlock, samples.size())));
        block.resize(perBlock, 0);
        std::string best;
        double bestError = 0;
        for (int p = 0; p < 7; ++p) {
            double error = 0;
            std::string bytes = EncodeBlock(block.data(), block.size(), blockAlign, p, error);
            if (best.empty() || error < bestError) {
                best = std::move(bytes);
                bestError = error;
            }
        }
        data += best;
    }
    std::string chunks;
    Chunk(chunks, "fmt ", fmt);
    Chunk(chunks, "fact", fact);
    Chunk(chunks, "data", data);
    return Riff(chunks);
}

bool WriteProgramSounds(const std::string& folder) {
    const struct {
        const char* name;
        std::string bytes;
    } sounds[] = {
        {"ID_NAVCLICK", PcmWave(Click(11025), 11025, 8)},
        {"ID_ZOOMIN", PcmWave(Tone(22050, 0.25, {440.0, 660.0}, 12000, 6.0), 22050, 16)},
        {"ID_ZOOMOUT", PcmWave(Tone(22050, 0.25, {660.0, 440.0 * 0.75}, 12000, 6.0), 22050, 16)},
        {"WAV_QRIGHT", PcmWave(Tone(11025, 0.4, {523.25, 659.25, 783.99}, 14000, 3.0), 11025, 16)},
        {"WAV_QWRONG", PcmWave(Tone(11025, 0.4, {196.0, 207.65}, 14000, 3.0), 11025, 8)},
    };
    for (const auto& s : sounds) {
        std::ofstream out(folder + "/" + s.name + ".wav", std::ios::binary);
        out.write(s.bytes.data(), static_cast<std::streamsize>(s.bytes.size()));
        if (!out)
            return false;
    }
    return true;
}

} // namespace titlekit
