/*
 * Tests the mmio calls over RIFF files built in memory with Chunk and Riff, opened either over a
 * memory buffer or through a drive path mapped onto a temporary folder. Walk repeats a sound
 * loader's loop: find the WAVE form, then descend into each sub-chunk, read up to 4096 bytes and
 * ascend. It reports what it found as one string, so cut and corrupt files are checked by a single
 * comparison. The fixture resets the platform layer before each test.
 */
#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes little-endian, lowest byte first, as RIFF stores sizes.
void PutU32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutId(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }

// A chunk with its stored size (the payload's unless given) and its pad byte.
Bytes Chunk(const char* id, const Bytes& payload, int64_t storedSize = -1) {
    // With a 3-byte payload the chunk is 8 header bytes, 3 payload bytes and 1 pad byte, 12 in
    // all. The stored size still reads 3 unless storedSize overrides it.
    Bytes b;
    PutId(b, id);
    PutU32(b, storedSize < 0 ? static_cast<uint32_t>(payload.size()) : static_cast<uint32_t>(storedSize));
    b.insert(b.end(), payload.begin(), payload.end());
    if (payload.size() & 1)
        b.push_back(0);
    return b;
}

// The form is a RIFF chunk whose payload is the form type followed by the chunks, so its stored
// size is 4 plus every chunk's full length.
Bytes Riff(const char* type, const std::vector<Bytes>& chunks, int64_t storedSize = -1) {
    Bytes body;
    PutId(body, type);
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    return Chunk("RIFF", body, storedSize);
}

Bytes Filled(size_t n, uint8_t first) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(first + i);
    return b;
}

// Sixteen distinct bytes, so the read-back comparison catches bytes that are shifted or misplaced.
const Bytes kFormat = Filled(16, 1);

// The handle reads and writes the caller's vector in place, so the vector must outlive the handle.
// An empty vector gives a null handle, as the "empty" walk case shows.
HMMIO OpenMemory(Bytes& bytes) {
    MMIOINFO info{};
    info.fccIOProc = FOURCC_MEM;
    info.pchBuffer = reinterpret_cast<HPSTR>(bytes.data());
    info.cchBuffer = static_cast<LONG>(bytes.size());
    return mmioOpenA(nullptr, &info, MMIO_READWRITE);
}

// Walks a RIFF WAVE form as the sound loader does: each sub-chunk as
// "id:stored size:bytes readable", or where the walk stopped. Closes the file.
std::string Walk(HMMIO h) {
    if (h == nullptr)
        return "no file";
    std::string out;
    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    // MMIO_FINDRIFF matches only a RIFF chunk whose form type equals fccType, so a form of another
    // type ends the walk here.
    if (mmioDescend(h, &riff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR) {
        mmioClose(h, 0);
        return "no form";
    }
    for (;;) {
        MMCKINFO ck{};
        // With the form as parent, the search stops at the form's stored end, not at the file's
        // end.
        if (mmioDescend(h, &ck, &riff, 0) != MMSYSERR_NOERROR)
            break;
        // The read is capped at 4096 bytes because the stored size may be as large as 0xFFFFFFFF.
        // got records how many bytes the file really holds.
        std::vector<char> data(ck.cksize < 4096 ? ck.cksize : 4096);
        const LONG got = mmioRead(h, data.data(), static_cast<LONG>(data.size()));
        out += std::string(reinterpret_cast<const char*>(&ck.ckid), 4) + ":" + std::to_string(ck.cksize) + ":" +
               std::to_string(got) + " ";
        // Ascending fails when the chunk's stored end, including the pad byte, lies past the end
        // of the file.
        if (mmioAscend(h, &ck, 0) != MMSYSERR_NOERROR) {
            out += "cut";
            break;
        }
    }
    mmioClose(h, 0);
    return out;
}

// The copy taken by value lives until Walk has closed the handle.
std::string Walk(Bytes bytes) { return Walk(OpenMemory(bytes)); }

class MmioTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetForTesting(); }
};

TEST_F(MmioTest, WalksTheChunksOfAWaveForm) {
    Bytes file = Riff("WAVE", {Chunk("fmt ", kFormat), Chunk("odd ", Filled(3, 0x40)), Chunk("data", Filled(10, 0x80))});
    HMMIO h = OpenMemory(file);
    ASSERT_NE(h, nullptr);

    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    ASSERT_EQ(mmioDescend(h, &riff, nullptr, MMIO_FINDRIFF), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_EQ(riff.ckid, FOURCC_RIFF);
    // The form's size excludes its own 8-byte header.
    EXPECT_EQ(riff.cksize, file.size() - 8);
    EXPECT_EQ(riff.dwDataOffset, 8u); // at the form type

    MMCKINFO fmt{};
    ASSERT_EQ(mmioDescend(h, &fmt, &riff, 0), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_EQ(fmt.ckid, mmioFOURCC('f', 'm', 't', ' '));
    EXPECT_EQ(fmt.cksize, 16u);
    // 12 bytes of RIFF header and form type, then the 8-byte fmt header.
    EXPECT_EQ(fmt.dwDataOffset, 20u);
    uint8_t format[16];
    ASSERT_EQ(mmioRead(h, reinterpret_cast<HPSTR>(format), 16), 16);
    EXPECT_EQ(Bytes(format, format + 16), kFormat);
    ASSERT_EQ(mmioAscend(h, &fmt, 0), static_cast<MMRESULT>(MMSYSERR_NOERROR));

    // An odd-sized chunk is followed by its pad byte.
    MMCKINFO odd{};
    ASSERT_EQ(mmioDescend(h, &odd, &riff, 0), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_EQ(odd.cksize, 3u);
    ASSERT_EQ(mmioAscend(h, &odd, 0), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    MMCKINFO data{};
    ASSERT_EQ(mmioDescend(h, &data, &riff, 0), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_EQ(data.ckid, mmioFOURCC('d', 'a', 't', 'a'));
    // 20, plus 16 bytes of format, plus the odd chunk's 8-byte header and 3 bytes with their pad,
    // plus the data header: 56.
    EXPECT_EQ(data.dwDataOffset, 20u + 16u + 8u + 4u + 8u);

    // Reading runs short at the end, then gives nothing.
    char buffer[64];
    EXPECT_EQ(mmioRead(h, buffer, 4), 4);
    EXPECT_EQ(buffer[0], static_cast<char>(0x80));
    // The data chunk holds 10 bytes; 4 are already read, so 6 remain.
    EXPECT_EQ(mmioRead(h, buffer, 64), 6);
    EXPECT_EQ(mmioRead(h, buffer, 64), 0);
    ASSERT_EQ(mmioAscend(h, &data, 0), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    MMCKINFO none{};
    EXPECT_EQ(mmioDescend(h, &none, &riff, 0), static_cast<MMRESULT>(MMIOERR_CHUNKNOTFOUND));

    // Back to the data chunk's header, and into it again.
    EXPECT_EQ(mmioSeek(h, static_cast<LONG>(data.dwDataOffset - 8), SEEK_SET), static_cast<LONG>(data.dwDataOffset - 8));
    MMCKINFO again{};
    again.ckid = mmioFOURCC('d', 'a', 't', 'a');
    ASSERT_EQ(mmioDescend(h, &again, &riff, MMIO_FINDCHUNK), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_EQ(again.dwDataOffset, data.dwDataOffset);
    // A negative absolute seek returns -1 and leaves the position where the descend put it.
    EXPECT_EQ(mmioSeek(h, -1, SEEK_SET), -1);
    EXPECT_EQ(mmioSeek(h, 0, SEEK_CUR), static_cast<LONG>(data.dwDataOffset));
    EXPECT_EQ(mmioClose(h, 0), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    // After the first close the handle is invalid: closing again reports it, and reading returns
    // -1.
    EXPECT_EQ(mmioClose(h, 0), static_cast<MMRESULT>(MMSYSERR_INVALHANDLE));
    EXPECT_EQ(mmioRead(h, buffer, 4), -1);
}

// MMIO_FINDCHUNK skips the odd-sized LIST chunk and its pad, then the format. A search for an
// absent id, restarted at offset 12 where the first chunk begins, reaches the form's end and
// reports not found.
TEST_F(MmioTest, FindsAChunkPastOthers) {
    Bytes file = Riff("WAVE", {Chunk("LIST", Filled(7, 0)), Chunk("fmt ", kFormat), Chunk("data", Filled(4, 9))});
    HMMIO h = OpenMemory(file);
    ASSERT_NE(h, nullptr);
    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    ASSERT_EQ(mmioDescend(h, &riff, nullptr, MMIO_FINDRIFF), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    MMCKINFO data{};
    data.ckid = mmioFOURCC('d', 'a', 't', 'a');
    ASSERT_EQ(mmioDescend(h, &data, &riff, MMIO_FINDCHUNK), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_EQ(data.cksize, 4u);
    MMCKINFO missing{};
    missing.ckid = mmioFOURCC('f', 'a', 'c', 't');
    ASSERT_EQ(mmioSeek(h, 12, SEEK_SET), 12);
    EXPECT_EQ(mmioDescend(h, &missing, &riff, MMIO_FINDCHUNK), static_cast<MMRESULT>(MMIOERR_CHUNKNOTFOUND));
    mmioClose(h, 0);
}

// good is 12 + 24 + 18 = 54 bytes. Cutting at 12 + 24 + 5 leaves only 5 bytes of the data header,
// so the descend fails and no "cut" appears. A 4 GB stored size over 3 payload bytes reads 4, pad
// included. A form whose stored size is 20 ends at offset 28, before the data header at 36.
TEST_F(MmioTest, CutAndCorruptFormsStopCleanly) {
    const Bytes good = Riff("WAVE", {Chunk("fmt ", kFormat), Chunk("data", Filled(10, 0))});
    auto cut = [&](size_t n) { return Bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(n)); };
    const struct {
        const char* why;
        Bytes file;
        std::string walk;
    } cases[] = {
        {"whole", good, "fmt :16:16 data:10:10 "},
        {"empty", {}, "no file"},
        {"RIFF header cut", cut(6), "no form"},
        {"form type missing", cut(8), "no form"},
        {"another form", Riff("AVI ", {Chunk("fmt ", kFormat)}), "no form"},
        {"chunk header cut", cut(12 + 24 + 5), "fmt :16:16 "},
        {"format cut", cut(12 + 8 + 10), "fmt :16:10 cut"},
        // The data reads as far as the file goes.
        {"data cut", cut(good.size() - 4), "fmt :16:16 data:10:6 cut"},
        {"data larger than stored", Riff("WAVE", {Chunk("fmt ", kFormat), Chunk("data", Filled(10, 0), 1000)}),
         "fmt :16:16 data:1000:10 cut"},
        {"size near 4 GB", Riff("WAVE", {Chunk("fmt ", kFormat), Chunk("junk", Filled(3, 0), 0xFFFFFFFF)}),
         "fmt :16:16 junk:4294967295:4 cut"},
        // The search ends at the form's stored end: the format, whose header
        // lies inside, is found (the reader judges its size), the data is not.
        {"form smaller than its chunks", Riff("WAVE", {Chunk("fmt ", kFormat), Chunk("data", Filled(10, 0))}, 20),
         "fmt :16:16 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Walk(c.file), c.walk);
    }
}

TEST_F(MmioTest, ReadsAFileByItsDrivePath) {
    const Bytes good = Riff("WAVE", {Chunk("fmt ", kFormat), Chunk("odd ", Filled(5, 0)), Chunk("data", Filled(9, 0))});
    TempFolder cd;
    // Three bytes are dropped from 68, removing the data pad and 2 data bytes, which leaves 7 of
    // the 9 readable.
    cd.Write("Sounds/Heart.WAV", std::string_view(reinterpret_cast<const char*>(good.data()), good.size() - 3));
    platform::MapDriveForTesting('D', cd.Path(), DRIVE_CDROM, "ANATOMY");
    // Cut inside the data, which reads as far as the file goes; names match without regard to case.
    char path[] = "d:\\SOUNDS\\heart.wav";
    EXPECT_EQ(Walk(mmioOpenA(path, nullptr, MMIO_ALLOCBUF | MMIO_READ)), "fmt :16:16 odd :5:5 data:9:7 cut");

    const struct {
        const char* why;
        std::string path;
        UINT error;
    } failures[] = {
        {"missing file", "D:\\Sounds\\Lung.wav", MMIOERR_FILENOTFOUND},
        {"unmapped drive", "Q:\\Heart.wav", MMIOERR_FILENOTFOUND},
        {"a folder", "D:\\Sounds", MMIOERR_CANNOTOPEN},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.why);
        std::string name = f.path;
        MMIOINFO info{};
        // When the open returns null, wErrorRet carries the reason: file-not-found for a missing
        // file or an unmapped drive, cannot-open for a folder.
        EXPECT_EQ(mmioOpenA(name.data(), &info, MMIO_ALLOCBUF | MMIO_READ), nullptr);
        EXPECT_EQ(info.wErrorRet, f.error);
    }
}

// A memory open with no buffer fails with cannot-open, and an open with neither a name nor info
// fails as well.
TEST_F(MmioTest, OpenFailsWithItsReason) {
    MMIOINFO info{};
    info.fccIOProc = FOURCC_MEM;
    EXPECT_EQ(mmioOpenA(nullptr, &info, MMIO_READWRITE), nullptr);
    EXPECT_EQ(info.wErrorRet, static_cast<UINT>(MMIOERR_CANNOTOPEN));
    EXPECT_EQ(mmioOpenA(nullptr, nullptr, MMIO_READ), nullptr);
}

} // namespace
