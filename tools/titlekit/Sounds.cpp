/*
 * Builds mono RIFF WAVE files as byte strings from 16-bit samples, and also makes those samples as
 * sums of sines and a noisy click. Chunk, Riff and FormatRecord assemble the container. PCM goes
 * straight into a data chunk, while the compressed forms go through CompressedWave, which adds the
 * 'fact' sample count. EncodeBlocks cuts the samples into fixed blocks padded with silence and
 * hands each one to an encoder lambda. The IMA step index and the GSM encoder's filter memory live
 * outside that lambda, so they carry from block to block in order.
 */
#include "tools/titlekit/Sounds.h"

#include "tools/titlekit/ByteWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace titlekit {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The seven MS ADPCM predictor pairs, in units of 1/256, written into the format's extra bytes and
// picked by the predictor byte that starts each block; kAdaptation scales the step by the last
// nibble, also over 256.
constexpr int kCoef1[7] = {256, 512, 0, 192, 240, 460, 392};
constexpr int kCoef2[7] = {0, -256, 0, 64, 0, -208, -232};
constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};

// The size field counts only the body; an odd body gets one zero pad byte so the next chunk starts
// at an even offset, e.g. a 5-byte body takes 4 + 4 + 5 + 1 = 14 bytes.
void Chunk(std::string& out, const char* id, const std::string& body) {
    out += id;
    PutLE32(out, static_cast<uint32_t>(body.size()));
    out += body;
    if (body.size() % 2 != 0)
        out += '\0';
}
std::string Riff(const std::string& chunks) {
    // The RIFF size covers the "WAVE" tag and all chunks, but not the eight bytes of "RIFF" and
    // the size itself.
    std::string out = "RIFF";
    PutLE32(out, static_cast<uint32_t>(4 + chunks.size()));
    return out + "WAVE" + chunks;
}

int16_t Clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// The 'fmt ' record: tag, one channel, the rates and the block, then cbSize
// and the extra bytes (none for the byte-a-sample formats).
std::string FormatRecord(uint16_t tag, uint32_t rate, uint32_t bytesPerSecond, uint16_t blockAlign, uint16_t bits,
                         const std::string& extra) {
    std::string fmt;
    PutLE16(fmt, tag);
    PutLE16(fmt, 1);
    PutLE32(fmt, rate);
    PutLE32(fmt, bytesPerSecond);
    PutLE16(fmt, blockAlign);
    PutLE16(fmt, bits);
    // cbSize is the extra length: 0 for G.711, 2 for IMA and GSM (their samples per block), and 32
    // for MS ADPCM (samples per block, the count 7 and seven pairs of 2 + 2 bytes).
    PutLE16(fmt, static_cast<uint16_t>(extra.size()));
    return fmt + extra;
}

// A compressed sound: its format, the 'fact' chunk with the sample count,
// and the data.
std::string CompressedWave(const std::string& fmt, size_t samples, const std::string& data) {
    std::string fact;
    PutLE32(fact, static_cast<uint32_t>(samples));
    std::string chunks;
    Chunk(chunks, "fmt ", fmt);
    Chunk(chunks, "fact", fact);
    Chunk(chunks, "data", data);
    return Riff(chunks);
}

// The samples cut into blocks of perBlock, the last one filled with silence.
template <class Encode>
std::string EncodeBlocks(const std::vector<int16_t>& samples, size_t perBlock, Encode encode) {
    std::string data;
    // For 1001 samples in blocks of 500 this yields three blocks, the last holding one sample and
    // 499 zeros; the 'fact' chunk still gives the true count, and no samples give no data.
    for (size_t at = 0; at < samples.size(); at += perBlock) {
        std::vector<int16_t> block(samples.begin() + static_cast<ptrdiff_t>(at),
                                   samples.begin() + static_cast<ptrdiff_t>(std::min(at + perBlock, samples.size())));
        block.resize(perBlock, 0);
        data += encode(block);
    }
    return data;
}

// ---- G.711 ----

uint8_t MuLaw(int16_t sample) {
    // The clipped magnitude gets the bias added, and the exponent is the highest set bit among
    // bits 14..7, found by walking the mask down, e.g. 1000 becomes 1132, whose highest bit is 10,
    // so exponent 3, mantissa (1132 >> 6) & 15 = 1 and the byte is ~0x31 = 0xCE.
    constexpr int kBias = 0x84, kClip = 32635;
    int v = sample;
    const int sign = v < 0 ? 0x80 : 0;
    v = std::min(std::abs(v), kClip) + kBias;
    int exponent = 7;
    for (int mask = 0x4000; (v & mask) == 0 && exponent > 0; mask >>= 1)
        --exponent;
    const int mantissa = (v >> (exponent + 3)) & 0x0F;
    return static_cast<uint8_t>(~(sign | exponent << 4 | mantissa));
}

uint8_t ALaw(int16_t sample) {
    // A negative v becomes -v - 1 under the other mask; the segment is the first whose limit (0x20
    // << segment) - 1 holds v, e.g. 1000 gives 125, past 31 and 63 but within 127, so segment 2,
    // mantissa (125 >> 2) & 15 = 15 and byte 0x2F ^ 0xD5 = 0xFA.
    int v = sample >> 3; // 13 bits
    int mask = 0xD5;
    if (v < 0) {
        mask = 0x55;
        v = -v - 1;
    }
    int segment = 0;
    while (segment < 8 && v > (0x20 << segment) - 1)
        ++segment;
    if (segment >= 8)
        return static_cast<uint8_t>(0x7F ^ mask);
    const int mantissa = segment < 2 ? (v >> 1) & 0x0F : (v >> segment) & 0x0F;
    return static_cast<uint8_t>((segment << 4 | mantissa) ^ mask);
}

std::string G711Wave(const std::vector<int16_t>& samples, uint32_t rate, uint16_t tag, uint8_t (*compand)(int16_t)) {
    std::string data;
    for (int16_t s : samples)
        data += static_cast<char>(compand(s));
    // Every sample takes one byte, so the bytes per second equal the rate and the block align is
    // 1.
    return CompressedWave(FormatRecord(tag, rate, rate, 1, 8, ""), samples.size(), data);
}

// ---- IMA ADPCM ----

constexpr int kImaSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kImaIndexMoves[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

// The predictor and step index that a decoder carries from sample to sample.
struct ImaState {
    int predictor = 0;
    int index = 0;

    // The 4-bit code that comes closest to the sample, the state moved on as
    // the decoder moves it: a code of magnitude m and sign bit 8 moves the
    // predictor by (2m + 1) x step / 8.
    int Encode(int sample) {
        const int step = kImaSteps[index];
        const int sign = sample < predictor ? 8 : 0;
        const int wanted = std::abs(sample - predictor);
        int magnitude = 0;
        // Each magnitude 1..7 is tried against the best so far and the first closest is kept, e.g.
        // with step 7, predictor 0 and sample 10 the moves are 0, 2, 4, 6, 7, 9, 11, 13; 9 and 11
        // both miss by one, the strict test keeps m = 5, the predictor becomes 9, the index 4 and
        // the code 5.
        for (int m = 1; m < 8; ++m)
            if (std::abs(((2 * m + 1) * step >> 3) - wanted) < std::abs(((2 * magnitude + 1) * step >> 3) - wanted))
                magnitude = m;
        const int moved = (2 * magnitude + 1) * step >> 3;
        predictor = std::clamp(predictor + (sign != 0 ? -moved : moved), -32768, 32767);
        // The index stays within 0..88, so kImaSteps is never read past its ends.
        index = std::clamp(index + kImaIndexMoves[magnitude], 0, 88);
        return sign | magnitude;
    }
};

// ---- GSM 6.10 ----

// The standard's rounded fixed-point product.
int MultR(int a, int b) { return (a * b + 16384) >> 15; }
// An arithmetic shift right by n (left for a negative n), as the standard shifts.
int ShiftRight(int a, int n) {
    // Right shifts of 16 or more collapse to the sign (-1 or 0), left shifts of 16 or more give 0,
    // and a left shift is done as a multiplication.
    if (n >= 16)
        return a < 0 ? -1 : 0;
    if (n <= -16)
        return 0;
    return n < 0 ? a * (1 << -n) : a >> n;
}

// The value a decoder gives the 3-bit pulse code under the 6-bit block maximum code.
int GsmPulse(int maxCode, int code) {
    constexpr int kFactors[8] = {18431, 20479, 22527, 24575, 26623, 28671, 30719, 32767};
    // maxCode splits into an exponent and a mantissa normalised until its 8 bit is set, e.g. 20
    // gives exponent 1, mantissa 4, shift 5; 5 gives mantissa 11 and exponent -1 after one pass,
    // so mantissa 3, shift 7; 0 takes exponent -4, mantissa 7, shift 10.
    int exponent = 0;
    if (maxCode > 15)
        exponent = (maxCode >> 3) - 1;
    int mantissa = maxCode - (exponent << 3);
    if (mantissa == 0) {
        exponent = -4;
        mantissa = 7;
    } else {
        while (mantissa <= 7) {
            mantissa = mantissa << 1 | 1;
            --exponent;
        }
        mantissa -= 8;
    }
    const int shift = 6 - exponent;
    // code * 2 - 7 maps codes 0..7 to the odd steps -7..7 in Q15 via 4096; the added 1 << (shift -
    // 1) is half the final shift's unit, so shift 5 adds 16 and the result is rounded.
    const int v = MultR(kFactors[mantissa], (code * 2 - 7) * 4096) + ShiftRight(1, -(shift - 1));
    return std::clamp(ShiftRight(v, shift), -32768, 32767);
}

// Bits written from the least significant up, as the wave form of GSM packs them.
struct LittleEndianBits {
    std::string bytes;
    // used starts at 8 so the first bit opens a byte; each bit goes to the next free position from
    // the low end, e.g. Put(5, 3) into an empty writer leaves one byte 0b101 with used at 3.
    int used = 8;
    void Put(int value, int bits) {
        for (int i = 0; i < bits; ++i) {
            if (used == 8) {
                bytes += '\0';
                used = 0;
            }
            if ((value >> i) & 1)
                bytes.back() = static_cast<char>(bytes.back() | 1 << used);
            ++used;
        }
    }
};

// A plain GSM 6.10 encoder: a flat short-term filter (the log-area ratios
// that stand for no reflection), the long-term predictor at its least gain
// and shortest lag, and each sub-frame's residual, weighted, on the
// regular-pulse grid and quantised that serves it best. Enough for a sound
// to be heard as itself; the state is what a decoder keeps.
class GsmEncoder {
public:
    void Frame(const int16_t* samples, LittleEndianBits& out) {
        // These log-area codes take 6+6+5+5+4+4+3+3 = 36 bits and each sub-frame 7+2+2+6+13*3 =
        // 56, so a frame is 36 + 4*56 = 260 bits and two frames fill exactly the 65 bytes of a
        // GsmWave block.
        constexpr int kFlatCodes[8] = {32, 32, 20, 11, 8, 4, 3, 2};
        constexpr int kCodeBits[8] = {6, 6, 5, 5, 4, 4, 3, 3};
        for (int i = 0; i < 8; ++i)
            out.Put(kFlatCodes[i], kCodeBits[i]);
        // A frame reads 160 samples, 40 per sub-frame, which the caller must supply.
        for (int sub = 0; sub < 4; ++sub)
            SubFrame(samples + sub * 40, out);
    }

private:
    static constexpr int kLag = 40;
    static constexpr int kLeastGain = 3277;

    void SubFrame(const int16_t* samples, LittleEndianBits& out) {
        // Halved and pre-emphasised, as the decoder's de-emphasis and doubling undo.
        int residual[40];
        for (int k = 0; k < 40; ++k) {
            const int halved = samples[k] >> 1;
            residual[k] = halved - MultR(m_Previous, 28180);
            // m_Previous keeps the last halved sample across sub-frames and frames, so the
            // emphasis runs on without a break at their edges.
            m_Previous = halved;
        }
        // What the long-term predictor gives, taken off.
        int predicted[40];
        for (int k = 0; k < 40; ++k) {
            // With lag 40, m_History[80 + k] is the reconstruction of the sub-frame just before,
            // scaled in Q15 by kLeastGain.
            predicted[k] = MultR(kLeastGain, m_History[120 - kLag + k]);
            residual[k] -= predicted[k];
        }
        // Weighted by the standard's filter.
        constexpr int kWeights[11] = {-134, -374, 0, 2054, 5741, 8192, 5741, 2054, 0, -374, -134};
        int weighted[40];
        for (int k = 0; k < 40; ++k) {
            int sum = 0;
            for (int i = 0; i < 11; ++i) {
                // The 11 taps centre on index 5, so sample k sums residual[k-5..k+5], with
                // positions outside the sub-frame counted as zero; the centre 8192 is 1 in the >>
                // 13 scale, and 4096 rounds.
                const int at = k + 5 - i;
                if (at >= 0 && at < 40)
                    sum += kWeights[i] * residual[at];
            }
            weighted[k] = std::clamp((sum + 4096) >> 13, -32768, 32767);
        }
        // The grid, the block maximum and the pulses that come closest.
        int bestGrid = 0, bestMax = 0;
        int bestCodes[13] = {};
        double bestError = -1;
        // An exhaustive search of 4 grids by 64 maxima: a candidate's error is its squared miss on
        // grid positions g, g+3, ..., g+36 plus the full energy of all other positions, which the
        // decoder leaves at zero; strict < keeps the earliest of equal candidates.
        for (int grid = 0; grid < 4; ++grid) {
            for (int maxCode = 0; maxCode < 64; ++maxCode) {
                double error = 0;
                int codes[13];
                for (int i = 0; i < 13; ++i) {
                    const int target = weighted[grid + 3 * i];
                    int best = 0;
                    for (int code = 1; code < 8; ++code)
                        if (std::abs(GsmPulse(maxCode, code) - target) < std::abs(GsmPulse(maxCode, best) - target))
                            best = code;
                    codes[i] = best;
                    const double miss = GsmPulse(maxCode, best) - target;
                    error += miss * miss;
                }
                for (int k = 0; k < 40; ++k)
                    if (k % 3 != grid % 3 || k < grid || k > grid + 36)
                        error += static_cast<double>(weighted[k]) * weighted[k];
                if (bestError < 0 || error < bestError) {
                    bestError = error;
                    bestGrid = grid;
                    bestMax = maxCode;
                    std::copy(codes, codes + 13, bestCodes);
                }
            }
        }
        // Lag, gain code 0 (matching the kLeastGain the prediction used), grid, block maximum and
        // 13 three-bit pulses: 56 bits.
        out.Put(kLag, 7);
        out.Put(0, 2);
        out.Put(bestGrid, 2);
        out.Put(bestMax, 6);
        for (int code : bestCodes)
            out.Put(code, 3);
        // The decoder's reconstruction, for the next sub-frames' prediction.
        int made[40];
        for (int k = 0; k < 40; ++k)
            made[k] = predicted[k];
        for (int i = 0; i < 13; ++i)
            made[bestGrid + 3 * i] += GsmPulse(bestMax, bestCodes[i]);
        // The oldest 40 samples drop out and this sub-frame's clamped reconstruction is appended,
        // so the history keeps the last 120.
        std::copy(m_History + 40, m_History + 120, m_History);
        for (int k = 0; k < 40; ++k)
            m_History[80 + k] = Clamp16(made[k]);
    }

    int m_Previous = 0;
    int m_History[120] = {};
};

// One block with one predictor: the bytes, and the squared error of what a decoder makes of them.
std::string EncodeBlock(const int16_t* s, size_t count, uint16_t blockAlign, int predictor, double& error) {
    // The header is the predictor byte, the starting delta 16, then s[1] and s[0] as the decoder's
    // two previous samples, so the first two samples come back exactly and coding starts at s[2].
    std::string b;
    int delta = 16;
    int s2 = s[0], s1 = count > 1 ? s[1] : s[0];
    b += static_cast<char>(predictor);
    PutLE16(b, static_cast<uint16_t>(delta));
    PutLE16(b, static_cast<uint16_t>(static_cast<int16_t>(s1)));
    PutLE16(b, static_cast<uint16_t>(static_cast<int16_t>(s2)));
    error = 0;
    // blockAlign 256 gives (256 - 7) * 2 = 498 nibbles in 249 bytes; with the two header samples
    // that is the 500 samples per block AdpcmWave uses. Positions past count are coded as zeros.
    const size_t samples = static_cast<size_t>(blockAlign - 7) * 2;
    uint8_t pending = 0;
    for (size_t i = 0; i < samples; ++i) {
        const int x = 2 + i < count ? s[2 + i] : 0;
        // The prediction uses the decoded values, not the input, so the encoder tracks what a
        // decoder will hold; the division truncates toward zero.
        const int predicted = (s1 * kCoef1[predictor] + s2 * kCoef2[predictor]) / 256;
        const double ideal = static_cast<double>(x - predicted) / delta;
        // The code is the nearest whole number of deltas, clamped to signed 4 bits; its low four
        // bits are the nibble, e.g. -3 gives 0xD.
        const int code = std::clamp(static_cast<int>(std::lround(ideal)), -8, 7);
        const int nibble = code & 0xF;
        const int decoded = Clamp16(predicted + code * delta);
        error += static_cast<double>(decoded - x) * (decoded - x);
        s2 = s1;
        s1 = decoded;
        // The next delta is scaled by the nibble's table entry over 256 and never falls below 16.
        delta = std::max(16, delta * kAdaptation[nibble] / 256);
        // Even-indexed samples fill the high half and odd ones complete the byte; the sample count
        // is even, so no half byte is left over.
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
    // At 22050 Hz the fade is 22050 / 200 + 1 = 111 samples, about 5 ms; a sound shorter than
    // twice that fades over half its length, so the ramps meet but never overlap.
    const size_t fade = std::min<size_t>(n / 2, rate / 200 + 1);
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0;
        for (double f : frequencies)
            v += std::sin(2 * kPi * f * t);
        // Dividing by the number of frequencies keeps the sum of unit sines within the amplitude.
        v *= amplitude / static_cast<double>(frequencies.size());
        if (decay > 0)
            v *= std::exp(-decay * t);
        // edge is the distance to the nearer end, so within the fade the level ramps linearly and
        // the first and last samples are 0.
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
        // A linear congruential generator with a fixed seed, so the grit is the same on each call;
        // it spans -2000..2000 and is scaled from full at the first sample down to 1/size at the
        // last.
        noise = noise * 1103515245u + 12345u;
        const int grit = static_cast<int>((noise >> 16) % 4001) - 2000;
        out[i] = Clamp16(out[i] + grit * static_cast<int>(out.size() - i) / static_cast<int>(out.size()));
    }
    return out;
}

std::string PcmWave(const std::vector<int16_t>& samples, uint32_t rate, int bits) {
    std::string fmt;
    // Plain PCM writes the 16-byte format record, without a cbSize field.
    PutLE16(fmt, 1); // PCM
    PutLE16(fmt, 1);
    PutLE32(fmt, rate);
    PutLE32(fmt, rate * static_cast<uint32_t>(bits / 8));
    PutLE16(fmt, static_cast<uint32_t>(bits / 8));
    PutLE16(fmt, static_cast<uint32_t>(bits));
    std::string data;
    for (int16_t s : samples) {
        // 8-bit PCM is unsigned: the sample's top byte offset by 128, so -32768 gives 0, 0 gives
        // 128 and 32767 gives 255.
        if (bits == 8)
            data += static_cast<char>((s >> 8) + 128);
        else
            PutLE16(data, static_cast<uint16_t>(s));
    }
    std::string chunks;
    Chunk(chunks, "fmt ", fmt);
    Chunk(chunks, "data", data);
    return Riff(chunks);
}

std::string AdpcmWave(const std::vector<int16_t>& samples, uint32_t rate, uint16_t blockAlign) {
    // Samples per block include the two header samples: blockAlign 256 gives 500.
    const uint32_t perBlock = static_cast<uint32_t>(blockAlign - 7) * 2 + 2;
    std::string extra;
    PutLE16(extra, perBlock);
    PutLE16(extra, 7);
    for (int i = 0; i < 7; ++i) {
        PutLE16(extra, static_cast<uint16_t>(static_cast<int16_t>(kCoef1[i])));
        PutLE16(extra, static_cast<uint16_t>(static_cast<int16_t>(kCoef2[i])));
    }
    // Each block is encoded with all seven predictors, and the one with the least squared error is
    // kept, the lower index on a tie; best is empty only on the first pass, since every encoding
    // has a 7-byte header.
    const std::string data = EncodeBlocks(samples, perBlock, [&](const std::vector<int16_t>& block) {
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
        return best;
    });
    // At 22050 Hz with 256-byte blocks this is 22050 * 256 / 500 = 11289 after truncation; the
    // 64-bit product keeps the multiplication from overflowing.
    const auto bytesPerSecond = static_cast<uint32_t>(static_cast<uint64_t>(rate) * blockAlign / perBlock);
    return CompressedWave(FormatRecord(2, rate, bytesPerSecond, blockAlign, 4, extra), samples.size(), data);
}

std::string ImaAdpcmWave(const std::vector<int16_t>& samples, uint32_t rate, uint16_t blockAlign) {
    // One header sample plus two per remaining byte: 256 gives 505, an odd count, so the pairs
    // from index 1 fill the block exactly.
    const uint32_t perBlock = static_cast<uint32_t>(blockAlign - 4) * 2 + 1;
    ImaState state;
    const std::string data = EncodeBlocks(samples, perBlock, [&](const std::vector<int16_t>& block) {
        // The header's sample is the block's first; the step carries on.
        state.predictor = block[0];
        std::string b;
        PutLE16(b, static_cast<uint16_t>(block[0]));
        b += static_cast<char>(state.index);
        b += '\0';
        // The earlier sample of each pair goes in the low half of the byte.
        for (size_t i = 1; i < block.size(); i += 2) {
            const int low = state.Encode(block[i]);
            const int high = state.Encode(block[i + 1]);
            b += static_cast<char>(low | high << 4);
        }
        return b;
    });
    std::string extra;
    PutLE16(extra, perBlock);
    const auto bytesPerSecond = static_cast<uint32_t>(static_cast<uint64_t>(rate) * blockAlign / perBlock);
    return CompressedWave(FormatRecord(0x11, rate, bytesPerSecond, blockAlign, 4, extra), samples.size(), data);
}

std::string ALawWave(const std::vector<int16_t>& samples, uint32_t rate) { return G711Wave(samples, rate, 6, ALaw); }

std::string MuLawWave(const std::vector<int16_t>& samples, uint32_t rate) {
    return G711Wave(samples, rate, 7, MuLaw);
}

std::string GsmWave(const std::vector<int16_t>& samples, uint32_t rate) {
    // 320 samples make two 160-sample frames; the one encoder keeps its memory from block to
    // block.
    constexpr size_t kPerBlock = 320;
    GsmEncoder encoder;
    const std::string data = EncodeBlocks(samples, kPerBlock, [&](const std::vector<int16_t>& block) {
        LittleEndianBits bits;
        encoder.Frame(block.data(), bits);
        encoder.Frame(block.data() + 160, bits);
        return bits.bytes;
    });
    std::string extra;
    PutLE16(extra, kPerBlock);
    // At 8000 Hz this is 8000 * 65 / 320 = 1625 bytes per second; bits per sample are written as
    // 0.
    const auto bytesPerSecond = static_cast<uint32_t>(static_cast<uint64_t>(rate) * 65 / kPerBlock);
    return CompressedWave(FormatRecord(0x31, rate, bytesPerSecond, 65, 0, extra), samples.size(), data);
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
    // Files are written in order, and the first failed open or write returns false, leaving
    // earlier files in place; one check after the write covers both, since writing to a stream
    // that did not open also sets its fail state.
    for (const auto& s : sounds) {
        std::ofstream out(folder + "/" + s.name + ".wav", std::ios::binary);
        out.write(s.bytes.data(), static_cast<std::streamsize>(s.bytes.size()));
        if (!out)
            return false;
    }
    return true;
}

} // namespace titlekit
