/*
 * Finds the 'mvhd' atom inside the first top-level 'moov' atom by walking big-endian size-and-type
 * headers, and reads its time scale, duration and preferred rate in either layout version.
 */
#include "platform/movie/MovieHeader.h"

namespace platform::movie {
namespace {

// Big-endian, the byte order of QuickTime's numbers.
uint32_t U32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }
uint64_t U64(const uint8_t* p) { return uint64_t{U32(p)} << 32 | U32(p + 4); }

constexpr uint32_t Tag(const char (&t)[5]) {
    return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 | uint32_t(uint8_t(t[2])) << 8 |
           uint8_t(t[3]);
}

struct Atom {
    uint32_t type = 0;
    size_t body = 0; // offset of the body
    size_t end = 0;  // offset past the atom
};

// The first atom of the type among those laid end to end in [begin, end).
std::optional<Atom> FindAtom(const uint8_t* bytes, size_t begin, size_t end, uint32_t type) {
    size_t at = begin;
    while (end - at >= 8) {
        uint64_t size = U32(bytes + at);
        const uint32_t tag = U32(bytes + at + 4);
        size_t header = 8;
        // A size of 1 means a 64-bit size follows the type; 0 means the atom runs to the end of
        // its container.
        if (size == 1) {
            if (end - at < 16)
                return std::nullopt;
            size = U64(bytes + at + 8);
            header = 16;
        } else if (size == 0) {
            size = end - at; // to the end of what holds it
        }
        // A size below its own header or reaching past end stops the search, so at never passes
        // end. E.g. size 32 at offset 100 gives body 108 and end 132.
        if (size < header || size > end - at)
            return std::nullopt;
        if (tag == type)
            return Atom{tag, at + header, at + static_cast<size_t>(size)};
        at += static_cast<size_t>(size);
    }
    return std::nullopt;
}

} // namespace

std::optional<MovieHeader> ReadMovieHeader(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr)
        return std::nullopt;
    const std::optional<Atom> moov = FindAtom(bytes, 0, size, Tag("moov"));
    if (!moov)
        return std::nullopt;
    const std::optional<Atom> mvhd = FindAtom(bytes, moov->body, moov->end, Tag("mvhd"));
    if (!mvhd)
        return std::nullopt;
    const uint8_t* p = bytes + mvhd->body;
    const size_t length = mvhd->end - mvhd->body;
    MovieHeader header;
    // Version and flags; two times of creation and change; scale; duration; rate.
    if (length < 4)
        return std::nullopt;
    // Version 1 widens both times and the duration to 8 bytes: scale at 20, duration at 24, rate
    // at 32; version 0 has them at 12, 16 and 20.
    if (p[0] == 1) {
        if (length < 4 + 16 + 4 + 8 + 4)
            return std::nullopt;
        header.timeScale = static_cast<int32_t>(U32(p + 20));
        // The top bit is cleared so the duration stays non-negative.
        header.duration = static_cast<int64_t>(U64(p + 24) & 0x7FFFFFFFFFFFFFFFull);
        header.preferredRate = static_cast<int32_t>(U32(p + 32));
    } else {
        if (length < 4 + 8 + 4 + 4 + 4)
            return std::nullopt;
        header.timeScale = static_cast<int32_t>(U32(p + 12));
        header.duration = U32(p + 16);
        header.preferredRate = static_cast<int32_t>(U32(p + 20));
    }
    // A scale whose top bit was set turns negative through the cast and is refused like 0.
    if (header.timeScale <= 0)
        return std::nullopt;
    return header;
}

} // namespace platform::movie
