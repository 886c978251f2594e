/*
 * Builds RIFF WAVE files byte by byte and opens them from memory through VZCWavePlayback::Open
 * with no owner, checking the status it writes alongside the record. Malformed headers, chunks and
 * format fields must give no record and a set status, and Free, Play and Rewind must refuse a null
 * record. A good file gives a record whose sample count, data size and buffer size come from its
 * format and chunks, with the data clipped to what the file holds and the buffer kept within
 * bounds.
 */
#include "media/VZCWavePlayback.h"

#include "tests/media/SoundFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Little-endian, low byte first: 0x1F40 (8000) becomes 0x40 then 0x1F, and Le32 puts the low half
// first.
std::string Le16(uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
// A chunk is its four-character id, its size and its body; a non-negative claimed replaces the
// true size, so a chunk can say it holds more than it does.
std::string Chunk(const char* id, const std::string& body, int64_t claimed = -1) {
    return std::string(id, 4) + Le32(static_cast<uint32_t>(claimed < 0 ? body.size() : claimed)) + body;
}
// Unless claimed says otherwise, the form's size counts the four bytes of WAVE plus the chunks.
std::string Riff(const std::string& chunks, int64_t claimed = -1) {
    return "RIFF" + Le32(static_cast<uint32_t>(claimed < 0 ? chunks.size() + 4 : claimed)) + "WAVE" + chunks;
}
// A format record: tag, channels, rate, byte rate, block alignment, bits, and what follows.
std::string Fmt(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t byteRate, uint32_t align, uint32_t bits,
                const std::string& extra = "") {
    return Le16(tag) + Le16(channels) + Le32(rate) + Le32(byteRate) + Le16(align) + Le16(bits) + extra;
}
// Mono 8-bit PCM at 8000 samples and 8000 bytes a second with one-byte blocks; the 4000 sample
// bytes are half a second of it.
const std::string kPcm = Fmt(1, 1, 8000, 8000, 1, 8);
const std::string kSamples(4000, '\x90');

struct Opened {
    VZCWavePlayback* record;
    int32_t status;
};
// status starts at -1, so a case shows only what Open itself wrote.
Opened Open(const std::string& bytes) {
    int32_t status = -1;
    VZCWavePlayback* record = VZCWavePlayback::Open(nullptr, status, 0, reinterpret_cast<const uint8_t*>(bytes.data()),
                                                    static_cast<uint32_t>(bytes.size()));
    return {record, status};
}

TEST(VZCWavePlaybackTest, BadFilesOpenNothingWithTheirStatus) {
    // A compressed format (tag 2) whose 32 extra bytes are counted by the Le16(32) in front of
    // them.
    const std::string adpcm = Fmt(2, 1, 22050, 11025, 512, 4, Le16(32) + std::string(32, '\0'));
    const struct {
        const char* why;
        std::string bytes;
        int32_t status;
    } cases[] = {
        {"empty", "", VZCWavePlayback::kBadFile},
        {"no RIFF", "RIFX" + Le32(4) + "WAVE", VZCWavePlayback::kBadFile},
        {"no format chunk", Riff(Chunk("data", kSamples)), VZCWavePlayback::kNoFormat},
        {"format chunk over 1024 bytes", Riff(Chunk("fmt ", kPcm + std::string(1100, '\0')) + Chunk("data", kSamples)),
         VZCWavePlayback::kBadFile},
        {"no channels", Riff(Chunk("fmt ", Fmt(1, 0, 8000, 8000, 1, 8)) + Chunk("data", kSamples)),
         VZCWavePlayback::kBadFile},
        {"no rate", Riff(Chunk("fmt ", Fmt(1, 1, 0, 8000, 1, 8)) + Chunk("data", kSamples)), VZCWavePlayback::kBadFile},
        {"no byte rate", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 0, 1, 8)) + Chunk("data", kSamples)),
         VZCWavePlayback::kBadFile},
        {"no block alignment", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 8000, 0, 8)) + Chunk("data", kSamples)),
         VZCWavePlayback::kBadFile},
        {"extra bytes beyond the chunk", Riff(Chunk("fmt ", Fmt(2, 1, 22050, 11025, 512, 4, Le16(200))) +
                                              Chunk("fact", Le32(1000)) + Chunk("data", kSamples)),
         VZCWavePlayback::kBadFile},
        {"compressed without a sample count", Riff(Chunk("fmt ", adpcm) + Chunk("data", kSamples)),
         VZCWavePlayback::kBadFile},
        {"a chunk beyond the form", Riff(Chunk("fmt ", kPcm) + Chunk("data", kSamples, 9000), 4 + 24 + 4008),
         VZCWavePlayback::kBadFile},
        {"no data chunk", Riff(Chunk("fmt ", kPcm)), VZCWavePlayback::kBadFile},
        {"format cut short", Riff(Chunk("fmt ", kPcm)).substr(0, 30), VZCWavePlayback::kBadFile},
    };
    // In the case of a chunk beyond the form, the form claims 4036 bytes, exactly WAVE (4), the
    // format chunk (8 + 16) and the data (8 + 4000), while the data chunk alone claims 9000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Opened opened = Open(c.bytes);
        // The cut-short format keeps 30 bytes: the 12 of RIFF and WAVE, the 8 of the chunk header
        // and 10 of the 16 format bytes.
        EXPECT_EQ(opened.record, nullptr);
        EXPECT_EQ(opened.status, c.status);
        // Free is called even with the null record each case gives.
        VZCWavePlayback::Free(opened.record);
    }
    // Free on a null record answers kFreedNull; Play on null fails and sets kNoFormat, and Rewind
    // on null fails.
    EXPECT_EQ(VZCWavePlayback::Free(nullptr), VZCWavePlayback::kFreedNull);
    int32_t status = 0;
    EXPECT_FALSE(VZCWavePlayback::Play(nullptr, 0, 0, nullptr, status));
    EXPECT_EQ(status, VZCWavePlayback::kNoFormat);
    EXPECT_FALSE(VZCWavePlayback::Rewind(nullptr, 0));
}

TEST(VZCWavePlaybackTest, SizesAndCountsComeFromTheFileOrItsCut) {
    // PCM without 'fact': the count follows from the data.
    Opened pcm = Open(Riff(Chunk("fmt ", kPcm) + Chunk("data", kSamples)));
    ASSERT_NE(pcm.record, nullptr);
    EXPECT_EQ(pcm.status, 0);
    // At one byte a sample, the 4000 data bytes count as 4000 samples; the buffer for this
    // 8000-byte-a-second sound is 3200 bytes.
    EXPECT_EQ(pcm.record->SampleCount(), 4000u);
    EXPECT_EQ(pcm.record->DataBytes(), 4000u);
    EXPECT_EQ(pcm.record->BufferSize(), 3200u);
    // No source is open after opening from these bytes.
    EXPECT_FALSE(pcm.record->SourceOpen());
    EXPECT_TRUE(VZCWavePlayback::Rewind(pcm.record, 1));
    EXPECT_EQ(VZCWavePlayback::Free(pcm.record), 0);

    // A data chunk (and a form) that claim more than the file holds: the
    // sound ends with what is there.
    const std::string lying = Riff(Chunk("fmt ", kPcm) + Chunk("data", kSamples, 100000), 100000 + 36);
    Opened cut = Open(lying);
    ASSERT_NE(cut.record, nullptr);
    EXPECT_EQ(cut.record->DataBytes(), 4000u);
    EXPECT_FALSE(cut.record->SourceOpen());
    VZCWavePlayback::Free(cut.record);

    // A byte rate that no buffer could hold is capped, and a buffer is never
    // less than two blocks.
    Opened huge = Open(Riff(Chunk("fmt ", Fmt(1, 1, 8000, 0x40000000, 2, 16)) + Chunk("data", kSamples)));
    ASSERT_NE(huge.record, nullptr);
    // A byte rate of 0x40000000 leaves a buffer of at most 1 MiB.
    EXPECT_LE(huge.record->BufferSize(), 1u << 20);
    VZCWavePlayback::Free(huge.record);
    Opened tiny = Open(Riff(Chunk("fmt ", Fmt(1, 1, 2, 2, 4, 8)) + Chunk("data", kSamples)));
    ASSERT_NE(tiny.record, nullptr);
    // At 2 bytes a second with 4-byte blocks, the buffer is 8 bytes, which is two blocks.
    EXPECT_EQ(tiny.record->BufferSize(), 8u);
    VZCWavePlayback::Free(tiny.record);
}

} // namespace
