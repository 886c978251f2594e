// One QuickTime movie read whole: its header, its tracks, the compressed
// pictures of its first video track with their times, and the sound of its
// first sound track decoded to 16-bit samples. Pictures decode on demand,
// frame-exactly, to 24-bit colour (8-bit pictures stay 8-bit, with their palette). Internal to platform/; only this file's
// source includes FFmpeg.
#pragma once

#include "platform/movie/MovieHeader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::movie {

// A decoded picture, rows from the top: red, green and blue bytes, or, for
// the 8-bit codecs, indices into the movie's palette.
struct Picture {
    const uint8_t* rgb = nullptr;
    const uint8_t* indices = nullptr;
    const uint32_t* palette = nullptr; // 256 entries of 0xAARRGGBB, with indices
    int width = 0;
    int height = 0;
    ptrdiff_t stride = 0;
};

enum class TrackKind { Video, Sound, Other };

class MovieFile {
public:
    // Files larger than this are refused.
    static constexpr size_t kMaxBytes = size_t{512} << 20;
    // Pictures wider or taller than this are refused.
    static constexpr int kMaxSide = 4096;

    ~MovieFile();
    MovieFile(const MovieFile&) = delete;
    MovieFile& operator=(const MovieFile&) = delete;

    // Reads the movie from the bytes of a whole file. Null with `error` set
    // (a QuickTime result) when it is not a movie, its pictures cannot be
    // decoded or memory runs out; its first picture is decoded here.
    static std::unique_ptr<MovieFile> Open(const uint8_t* bytes, size_t size, int& error);

    const MovieHeader& Header() const { return m_Header; }
    // Movie time units: the duration, never below the end of the last picture.
    int64_t Duration() const { return m_Duration; }
    const std::vector<TrackKind>& Tracks() const { return m_Tracks; }
    bool HasVideo() const { return !m_Frames.empty(); }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    // ---- pictures ----
    int FrameCount() const { return static_cast<int>(m_Frames.size()); }
    // When the picture starts, in movie time (may be negative for pictures
    // that an edit hides).
    int64_t FrameStart(int index) const;
    // The picture whose span holds the time: the last that starts at or
    // before it (the first when none does); -1 without pictures.
    int FrameAt(int64_t time) const;
    // The start of the first picture after the one that holds the time; the
    // duration when that is the last.
    int64_t NextFrameStart(int64_t time) const;
    // The start of the picture before the one that holds the time (0 at the first).
    int64_t PreviousFrameStart(int64_t time) const;
    // Decodes up to the picture. A picture the decoder refuses leaves the one
    // before it shown; false only when nothing was ever decoded.
    bool Decode(int index, Picture& picture);
    // The picture decoded last; -1 before the first.
    int DecodedIndex() const { return m_Decoded; }

    // ---- sound: interleaved 16-bit samples ----
    bool HasSound() const { return m_SoundRate > 0 && !m_Sound.empty(); }
    int SoundRate() const { return m_SoundRate; }
    int SoundChannels() const { return m_SoundChannels; }
    const std::vector<int16_t>& Sound() const { return m_Sound; }

    struct Codec;

private:
    MovieFile();
    struct Frame {
        int64_t start = 0; // movie time
        bool key = false;
        size_t packet = 0; // index into the packets
    };
    bool DecodePacket(size_t packet);

    MovieHeader m_Header;
    int64_t m_Duration = 0;
    std::vector<TrackKind> m_Tracks;
    std::vector<Frame> m_Frames;
    int m_Width = 0;
    int m_Height = 0;
    int m_Decoded = -1;
    bool m_HavePicture = false;
    std::vector<int16_t> m_Sound;
    int m_SoundRate = 0;
    int m_SoundChannels = 0;
    std::unique_ptr<Codec> m_Codec;
};

} // namespace platform::movie
