/*
 * Decodes the first image of a GIF into a new top-down 8-bit image made with the current palette,
 * taking the GIF's colour indices as they stand and reading past its colour tables. LoadGifFile
 * and LoadGifStoreImage wrap a file or data-store member in a byte source, held whole in memory
 * for mode 0 when that loads and otherwise read as decoding goes, and hand it to GifReadImage,
 * which owns and deletes it. GifReadImage checks the header, skips extensions and passes the first
 * image descriptor to ReadImage. ReadImage makes the image and lets LzwDecoder fill its rows from
 * the code sub-blocks, either in row order or pass by pass.
 */
#include "graphics/readers/VZCGifDecoder.h"

#include "foundation/ErrorReporter.h"
#include "foundation/TitleGlobals.h"
#include "foundation/VZCByteSource.h"
#include "foundation/VZCDataStore.h"
#include "graphics/VZCDCPool.h"
#include "platform/win.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int32_t kHeaderSize = 13;
constexpr int32_t kDescriptorSize = 9;
constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kColorTableFlag = 0x80;
constexpr uint8_t kInterlaceFlag = 0x40;
constexpr int32_t kMaxCodes = 4096;
constexpr int32_t kMaxCodeWidth = 12;

// Bytes of a colour table: the low three flag bits n give 2^(n+1) RGB entries, so n = 7 gives 3 *
// 256 = 768 bytes and n = 0 gives 6.
int32_t ColorTableSize(uint8_t flags) { return 3 * (2 << (flags & 7)); }

// GIF stores 16-bit fields low byte first.
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// A fixed global-memory block that is freed with its holder.
class FixedBlock {
public:
    // The block is zero-filled and locked at once. As gives null when the allocation or the lock
    // failed, and callers check for that.
    explicit FixedBlock(size_t bytes) : m_Handle(GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, bytes)) {
        if (m_Handle != nullptr)
            m_Data = GlobalLock(m_Handle);
    }
    // Unlocks before freeing, and does each step only if the step before it succeeded.
    ~FixedBlock() {
        if (m_Data != nullptr)
            GlobalUnlock(m_Handle);
        if (m_Handle != nullptr)
            GlobalFree(m_Handle);
    }
    FixedBlock(const FixedBlock&) = delete;
    FixedBlock& operator=(const FixedBlock&) = delete;

    template <class T>
    T* As() const {
        return static_cast<T*>(m_Data);
    }

private:
    HGLOBAL m_Handle = nullptr;
    void* m_Data = nullptr;
};

// An interlaced image sends its rows in four passes: every 8th row from row
// 0, every 8th from row 4, every 4th from row 2, every 2nd from row 1.
constexpr int32_t kInterlaceStart[] = {0, 4, 2, 1};
// For 5 rows, NextRow visits row 0, then 4 (8 is past the end), then 2, then 1 and 3.
constexpr int32_t kInterlaceStep[] = {8, 8, 4, 2};
constexpr int32_t kInterlacePasses = 4;

// The LZW code stream of one image, packed least-significant bit first into
// sub-blocks, and the rows it fills, in data order or pass by pass.
class LzwDecoder {
public:
    // topRow is the first picture row in memory and rowStep the signed byte distance to the next
    // one, negative for a bottom-up image, so Emit finds row y at topRow + rowStep * y whatever
    // the order.
    LzwDecoder(VZCByteSource* source, uint8_t* topRow, int64_t rowStep, int32_t width, int32_t rows, bool interlaced)
        : m_Source(source), m_Top(topRow), m_RowStep(rowStep), m_Width(width), m_Rows(rows),
          m_Interlaced(interlaced) {}

    // 0 when the picture is done or its data ends (the rows decoded so far
    // stay), else a negative code.
    int32_t Decode();

private:
    // The next code of the current width, or -1 when the data ends.
    int32_t NextCode() {
        // Bytes go in above the bits already held, least significant first. At most 11 bits are
        // held when a byte is added, so the 32-bit buffer never holds more than 19.
        while (m_BitCount < m_CodeWidth) {
            if (m_BlockLeft == 0 && !NextBlock())
                return -1;
            m_Bits |= uint32_t{*m_BlockPos++} << m_BitCount;
            m_BitCount += 8;
            --m_BlockLeft;
        }
        // The low m_CodeWidth bits are the code; the bits above them stay for the next call.
        const int32_t code = static_cast<int32_t>(m_Bits & ((1u << m_CodeWidth) - 1));
        m_Bits >>= m_CodeWidth;
        m_BitCount -= m_CodeWidth;
        return code;
    }
    // Takes the next sub-block. A zero length, a failed read or the end of
    // the data ends the image's data for good.
    bool NextBlock() {
        // Once the data has ended, later calls fail without reading, so nothing past the image's
        // terminator is consumed.
        if (m_Ended)
            return false;
        const int32_t length = m_Source->ReadByte();
        // A sub-block holds at most 255 bytes, which m_Block's 256 always takes; a short read
        // keeps only the bytes that came.
        const int32_t got = length > 0 ? m_Source->Read(m_Block, length) : 0;
        if (got <= 0) {
            m_Ended = true;
            return false;
        }
        m_BlockLeft = got;
        m_BlockPos = m_Block;
        return true;
    }
    void ResetTable() {
        // Root size 8 gives 9-bit codes, a first free entry of 258 and a limit of 512.
        m_CodeWidth = m_RootSize + 1;
        m_Free = m_FirstFree;
        m_Limit = 1 << m_CodeWidth;
    }
    // Writes the string on the stack (last byte first); false once the last
    // row is full.
    bool Emit(const uint8_t* stack, int32_t count) {
        while (count > 0) {
            // Writes only up to the end of the current row, so a string that crosses a row end
            // goes on in the row that NextRow picks.
            const int32_t n = std::min(count, m_Width - m_Column);
            uint8_t* out = m_Top + m_RowStep * m_Y + m_Column;
            for (int32_t i = 0; i < n; ++i)
                out[i] = stack[--count];
            m_Column += n;
            if (m_Column == m_Width) {
                m_Column = 0;
                if (!NextRow())
                    return false;
            }
        }
        return true;
    }
    // Moves to the row that the data fills next; false after the last.
    bool NextRow() {
        if (!m_Interlaced)
            return ++m_Y < m_Rows;
        // The loop also skips passes whose start row is past the end: for a single row, passes 1
        // to 3 start at 4, 2 and 1, and all are passed over.
        m_Y += kInterlaceStep[m_Pass];
        while (m_Y >= m_Rows) {
            if (++m_Pass == kInterlacePasses)
                return false;
            m_Y = kInterlaceStart[m_Pass];
        }
        return true;
    }

    VZCByteSource* m_Source;
    uint8_t* m_Top;
    int64_t m_RowStep;
    int32_t m_Width;
    int32_t m_Rows;
    bool m_Interlaced;
    int32_t m_Y = 0;
    int32_t m_Pass = 0;
    int32_t m_Column = 0;

    uint8_t m_Block[256] = {};
    const uint8_t* m_BlockPos = m_Block;
    int32_t m_BlockLeft = 0;
    bool m_Ended = false;
    uint32_t m_Bits = 0;
    int32_t m_BitCount = 0;

    int32_t m_RootSize = 0;
    int32_t m_CodeWidth = 0;
    int32_t m_FirstFree = 0;
    int32_t m_Free = 0;
    int32_t m_Limit = 0;
};

// The first byte is the LZW minimum code size. The clear code is 1 << size, the end code follows
// it, and new table entries start after the end code.
int32_t LzwDecoder::Decode() {
    const int32_t root = m_Source->ReadByte();
    if (root < 0)
        return root;
    if (root < 2 || root > 9)
        return kGifBadRootSize;
    m_RootSize = root;
    const int32_t clear = 1 << root;
    const int32_t end = clear + 1;
    m_FirstFree = clear + 2;
    ResetTable();

    // A string walk pushes at most one byte per table entry, so kMaxCodes bytes of stack hold any
    // string. The blocks are freed on every return.
    FixedBlock stackBlock(kMaxCodes), suffixBlock(kMaxCodes), prefixBlock(kMaxCodes * sizeof(uint32_t));
    uint8_t* const stack = stackBlock.As<uint8_t>();
    uint8_t* const suffix = suffixBlock.As<uint8_t>();
    uint32_t* const prefix = prefixBlock.As<uint32_t>();
    if (stack == nullptr || suffix == nullptr || prefix == nullptr) {
        OhNoItsAnError(1002);
        return kGifNoMemory;
    }

    int32_t old = -1; // no code yet: the first acts as one after a clear
    uint8_t first = 0;
    for (;;) {
        int32_t c = NextCode();
        if (c < 0 || c == end)
            return 0;
        // A clear restarts the table and any run of clears is skipped; the first code after it is
        // emitted as a single byte, and no entry is added for it.
        if (c == clear || old < 0) {
            if (c == clear) {
                ResetTable();
                do
                    c = NextCode();
                while (c == clear);
                if (c < 0 || c == end)
                    return 0;
            }
            // A first code that is not yet in the table is taken as index 0.
            if (c >= m_Free)
                c = 0;
            old = c;
            first = static_cast<uint8_t>(c);
            if (!Emit(&first, 1))
                return 0;
            continue;
        }
        int32_t code = c;
        int32_t sp = 0;
        if (code >= m_Free) {
            // The string of the previous code and its own first byte; a code
            // further on is taken the same way.
            code = old;
            stack[sp++] = first;
        }
        // Walks the prefixes back to a root code, pushing each suffix, so the stack holds the
        // string last byte first. The sp and prefix checks stop a walk through a corrupt table.
        while (code >= m_FirstFree) {
            if (sp >= kMaxCodes - 1)
                return kGifBadCodes;
            stack[sp++] = suffix[code];
            code = static_cast<int32_t>(prefix[code]);
            if (code >= kMaxCodes)
                return kGifBadCodes;
        }
        // The root ends the walk and is the string's first byte, kept in first for the next table
        // entry and for the not-yet-defined case above.
        stack[sp++] = static_cast<uint8_t>(code);
        first = static_cast<uint8_t>(code);
        // The new entry is the previous string plus this string's first byte. Once 4096 entries
        // exist, no more are added until a clear.
        if (m_Free < kMaxCodes) {
            suffix[m_Free] = first;
            prefix[m_Free] = static_cast<uint32_t>(old);
            ++m_Free;
        }
        old = c;
        // The width grows when the next free entry no longer fits: with root 8, reaching entry 512
        // moves codes from 9 to 10 bits. It stops at 12.
        if (m_Free >= m_Limit && m_CodeWidth < kMaxCodeWidth) {
            m_Limit *= 2;
            ++m_CodeWidth;
        }
        // A full image ends decoding even when codes remain.
        if (!Emit(stack, sp))
            return 0;
    }
}

// Skips sub-blocks up to and including the zero length; false on a short read.
bool SkipSubBlocks(VZCByteSource* source) {
    for (;;) {
        const int32_t length = source->ReadByte();
        if (length < 0)
            return false;
        if (length == 0)
            return true;
        // Seeks past each sub-block's bytes from the current position.
        if (source->Seek(length, 1) < 0)
            return false;
    }
}

bool ReadExactly(VZCByteSource* source, void* buffer, int32_t count) { return source->Read(buffer, count) == count; }

// Called after the introducer: reads the label and skips the extension's body.
bool SkipExtension(VZCByteSource* source) {
    uint8_t fixed[13];
    switch (source->ReadByte()) {
    case -1:
        return false;
    case 0x01: // plain text
        // The 13 bytes are the block-size byte and the 12-byte plain-text header; the text
        // sub-blocks follow.
        return ReadExactly(source, fixed, 13) && SkipSubBlocks(source);
    case 0xF9: // graphic control
        // The 6 bytes cover the block-size byte, the four bytes of fields and the zero terminator,
        // so nothing follows.
        return ReadExactly(source, fixed, 6);
    case 0xFF: // application
        // The 12 bytes are the block-size byte and the 11-byte application identifier; the data
        // sub-blocks follow.
        return ReadExactly(source, fixed, 12) && SkipSubBlocks(source);
    default: // comments and the rest
        return SkipSubBlocks(source);
    }
}

// The top-down image of that size with the current palette.
VZCImage CreateGifImage(int32_t width, int32_t height) {
    HDC dc = GetDCPool().Acquire();
    if (dc == nullptr)
        return VZCImage();
    // A negative height asks for a top-down image; ReadImage still checks the order it gets.
    const VZCImage image = CreateImage8(dc, GetCurrentPalette(), static_cast<int16_t>(width),
                                        static_cast<int16_t>(-height), nullptr, nullptr);
    GetDCPool().Release(dc);
    return image;
}

// Reads the image whose separator was just read.
VZCImage ReadImage(VZCByteSource* source, int16_t* status) {
    uint8_t descriptor[kDescriptorSize];
    if (!ReadExactly(source, descriptor, kDescriptorSize)) {
        *status = kGifReadError;
        return VZCImage();
    }
    // The descriptor holds left and top at offsets 0 and 2 (not used here), the width at 4, the
    // height at 6 and the flags at 8.
    const int32_t width = Le16(descriptor + 4);
    const int32_t height = Le16(descriptor + 6);
    const uint8_t flags = descriptor[8];
    if ((flags & kColorTableFlag) != 0 && source->Seek(ColorTableSize(flags), 1) < 0) {
        *status = kGifReadError;
        return VZCImage();
    }
    if (!IsImageSizeAllowed(width, height, 8)) {
        *status = kGifReadError;
        return VZCImage();
    }
    VZCImage image = CreateGifImage(width, height);
    auto* bits = static_cast<uint8_t*>(GetImageBits(image));
    // An image whose bits cannot be reached is deleted here, so no handle is left behind.
    if (IsEmptyHandle(image) || bits == nullptr) {
        if (!IsEmptyHandle(image))
            DeleteObject(image.GetHandle());
        *status = kGifOutOfMemory;
        return VZCImage();
    }
    const int64_t stride = ImageStride(width, 8);
    // Rows are addressed from the picture's top. For a bottom-up image that is the last row in
    // memory, and the step is negated.
    uint8_t* top = image.IsTopDown() ? bits : bits + stride * (height - 1);
    LzwDecoder lzw(source, top, image.IsTopDown() ? stride : -stride, width, height,
                   (flags & kInterlaceFlag) != 0);
    const int32_t decoded = lzw.Decode();
    // Only a memory failure changes *status; a bad root size or a corrupt code table gives the
    // empty image with *status left as kGifOk.
    if (decoded < 0) {
        DeleteObject(image.GetHandle());
        if (decoded == kGifNoMemory)
            *status = kGifOutOfMemory;
        return VZCImage();
    }
    return image;
}

} // namespace

// Owns source from here: it is deleted on every return, including after the image is made.
VZCImage GifReadImage(VZCByteSource* source, int16_t* status) {
    int16_t ignored = 0;
    if (status == nullptr)
        status = &ignored;
    *status = kGifOk;
    const std::unique_ptr<VZCByteSource> owned(source);
    if (source == nullptr) {
        *status = kGifReadError;
        return VZCImage();
    }
    uint8_t header[kHeaderSize] = {};
    // Reads from the start whatever the source's position. The 13 bytes hold the signature and
    // version, the screen size, and the flags at index 10.
    source->Seek(0, 0);
    if (!ReadExactly(source, header, kHeaderSize)) {
        *status = kGifReadError;
        return VZCImage();
    }
    // Only the signature is compared, not the version.
    if (std::memcmp(header, "GIF", 3) != 0) {
        *status = kGifNotGif;
        return VZCImage();
    }
    if ((header[10] & kColorTableFlag) != 0) {
        // Read past: the pixels are indices of the current palette.
        uint8_t table[3 * 256];
        // The table is at most 768 bytes, which the buffer holds.
        if (!ReadExactly(source, table, ColorTableSize(header[10]))) {
            *status = kGifReadError;
            return VZCImage();
        }
    }
    // Bytes other than an introducer or a separator, such as the trailer, are passed over one at a
    // time. The end of the data or a zero byte gives the empty image with *status kGifOk.
    for (;;) {
        const int32_t b = source->ReadByte();
        if (b < 1)
            return VZCImage();
        if (b == kExtensionIntroducer) {
            if (!SkipExtension(source)) {
                *status = kGifReadError;
                return VZCImage();
            }
        } else if (b == kImageSeparator) {
            // Only the first image is read; the rest of the data is left unread.
            return ReadImage(source, status);
        }
    }
}

// Mode 0 first tries to load the whole open file into memory. When that fails, or for any other
// mode, the file is opened by name and read as decoding goes.
VZCImage LoadGifFile(HFILE file, const char* fileName, int16_t* status, int32_t mode) {
    VZCByteSource* source = nullptr;
    if (mode == 0) {
        auto* memory = new (std::nothrow) VZCMemoryByteSource;
        if (memory != nullptr && memory->LoadFromFile(file, 0))
            source = memory;
        else
            delete memory;
    }
    if (source == nullptr) {
        auto* stream = new (std::nothrow) VZCStreamByteSource;
        if (stream == nullptr || !stream->Open(fileName)) {
            delete stream;
            if (status != nullptr)
                *status = kGifReadError;
            return VZCImage();
        }
        source = stream;
    }
    // GifReadImage takes the source and deletes it.
    return GifReadImage(source, status);
}

VZCImage LoadGifStoreImage(VZCStoreStream& stream, int32_t mode) {
    VZCByteSource* source = nullptr;
    if (mode == 0) {
        auto* memory = new (std::nothrow) VZCMemoryByteSource;
        // The member is rewound before being loaded whole. Otherwise, or when loading fails, the
        // source reads through the stream itself.
        stream.Seek(0, 0);
        if (memory != nullptr && memory->LoadFromStream(&stream))
            source = memory;
        else
            delete memory;
    }
    if (source == nullptr) {
        auto* attached = new (std::nothrow) VZCStoreByteSource;
        if (attached == nullptr || !attached->Attach(&stream)) {
            delete attached;
            return VZCImage();
        }
        source = attached;
    }
    // The status is not passed on; callers see only whether the image is empty.
    int16_t status = 0;
    return GifReadImage(source, &status);
}
