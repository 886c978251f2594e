/*
 * Builds PICS animation files as bytes. PicsWithSound takes the 'fmt ' and 'data' chunks of a WAVE
 * file and cuts the data into pre-roll slices and one slice per frame; PicsFile then writes a
 * little-endian file header and the format, then one record per pre-roll slice and one per frame.
 * Each frame's picture goes through PicsRuns for its stored bytes and PicsDecodedSize for its
 * decoded size, both given in the record header.
 */
#include "tools/titlekit/Animations.h"

#include "tools/titlekit/ByteWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace titlekit {
namespace {

// Reads four bytes as a little-endian value; the caller must make sure bytes at to at + 3 exist.
uint32_t Get32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
    return v;
}

// The body of a RIFF chunk of a WAVE file; empty when there is none.
std::string ChunkOf(const std::string& wave, const char* id) {
    // Skips the 12-byte RIFF header, then walks chunks of an 8-byte header (id, little-endian
    // size) plus body, with odd bodies padded by one byte: a 5-byte chunk at 12 puts the next at
    // 26.
    for (size_t at = 12; at + 8 <= wave.size();) {
        const uint32_t size = Get32(wave, at + 4);
        if (wave.compare(at, 4, id) == 0)
            return wave.substr(at + 8, std::min<size_t>(size, wave.size() - at - 8));
        at += 8 + size + (size % 2);
    }
    return {};
}

} // namespace

std::string PicsRuns(const std::vector<uint8_t>& pixels, int width, int height) {
    // Width rounded up to even: a width of 5 gives 6, so one copy of each row's last pixel is
    // added.
    const int even = (width + 1) & ~1;
    std::vector<uint8_t> stream;
    stream.reserve(static_cast<size_t>(even) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto row = pixels.begin() + static_cast<ptrdiff_t>(y) * width;
        stream.insert(stream.end(), row, row + width);
        if (even != width)
            stream.push_back(row[width - 1]);
    }
    std::string out;
    const size_t n = stream.size();
    const auto alike = [&](size_t i) {
        size_t run = 1;
        // Runs stop at 127 so the count fits below the literal marker's high bit.
        while (i + run < n && run < 127 && stream[i + run] == stream[i])
            ++run;
        return run;
    };
    for (size_t i = 0; i < n;) {
        const size_t run = alike(i);
        // A repeat run is its count then its value: five pixels of index 9 become 05 09.
        if (run >= 3) {
            out += static_cast<char>(run);
            out += static_cast<char>(stream[i]);
            i += run;
            continue;
        }
        size_t length = 0;
        // A literal run takes its first byte unconditionally and grows until a repeat of three or
        // more starts or it reaches 127; its count byte is 128 plus the length.
        while (i + length < n && length < 127 && (length == 0 || alike(i + length) < 3))
            ++length;
        out += static_cast<char>(128 + length);
        out.append(reinterpret_cast<const char*>(stream.data() + i), length);
        i += length;
    }
    return out;
}

uint32_t PicsDecodedSize(int width, int height) {
    // Row width rounded up to a multiple of 4, times the height: 5 x 2 gives 8 x 2 = 16.
    return static_cast<uint32_t>((width + 3) & ~3) * static_cast<uint32_t>(height);
}

std::string PicsRecordHeader(uint16_t kind, uint32_t soundSize, int16_t left, int16_t top, int16_t right,
                             int16_t bottom, uint32_t decodedSize, uint32_t storedSize) {
    std::string out;
    PutLE16(out, kind);
    PutLE32(out, soundSize);
    for (int16_t v : {left, top, right, bottom})
        PutLE16(out, static_cast<uint16_t>(v));
    PutLE32(out, decodedSize);
    PutLE32(out, storedSize);
    // 2 + 4 + 8 + 4 + 4 = 22 bytes of fields, padded with six zeros to 28.
    out.append(6, '\0');
    return out;
}

std::string PicsFile(const PicsAnimation& a) {
    std::string out;
    PutLE16(out, a.version);
    PutLE32(out, static_cast<uint32_t>(a.frames.size()));
    PutLE16(out, a.countA);
    PutLE16(out, a.countB);
    PutLE32(out, static_cast<uint32_t>(a.format.size()));
    out += a.format;
    for (const std::string& slice : a.preroll)
        out += PicsRecordHeader(1, static_cast<uint32_t>(slice.size()), 0, 0, 0, 0, 0, 0) + slice;
    for (const PicsFrame& f : a.frames) {
        // pixels must hold width x height bytes of the rectangle.
        const int width = f.right - f.left, height = f.bottom - f.top;
        // A frame without pixels stores no runs and a decoded size of 0.
        const std::string runs = f.pixels.empty() ? std::string() : PicsRuns(f.pixels, width, height);
        const uint32_t decoded = f.pixels.empty() ? 0 : PicsDecodedSize(width, height);
        out += PicsRecordHeader(1, static_cast<uint32_t>(f.sound.size()), f.left, f.top, f.right, f.bottom, decoded,
                                static_cast<uint32_t>(runs.size()));
        out += f.sound;
        out += runs;
    }
    return out;
}

PicsAnimation PicsWithSound(std::vector<PicsFrame> frames, const std::string& wave, uint16_t countA,
                            uint16_t countB, uint32_t sliceBytes) {
    PicsAnimation a;
    a.countA = countA;
    a.countB = countB;
    a.format = ChunkOf(wave, "fmt ");
    // A short format chunk is padded with zeros up to 18 bytes.
    if (a.format.size() < 18)
        a.format.resize(18, '\0'); // a PCM format's cbSize
    const std::string data = ChunkOf(wave, "data");
    size_t at = 0;
    const auto next = [&] {
        // substr shortens the slice that reaches the data's end; once at is past the end, each
        // slice is empty.
        const std::string slice = at < data.size() ? data.substr(at, sliceBytes) : std::string();
        at += sliceBytes;
        return slice;
    };
    // Pre-roll slices are taken before any frame's, so frame k gets the slice after the k-th slice
    // past the pre-roll.
    const uint32_t preroll = static_cast<uint16_t>(countA * countB);
    for (uint32_t i = 0; i < preroll; ++i)
        a.preroll.push_back(next());
    for (PicsFrame& f : frames)
        f.sound = next();
    a.frames = std::move(frames);
    return a;
}

} // namespace titlekit
