/*
 * Loads 8-bit bitmaps from files, data-store members and resources into images. The BMP readers
 * read everything after the 14-byte file header into a moveable global block as a packed DIB, and
 * ValidatePackedDib checks it before it is returned. DibToDibSection checks the header again,
 * creates an 8-bit image on a pooled DC and fills it by RLE8 decoding or a pixel copy; DibToImage
 * and DibToImageWithPalette add locking and palette realization around that step. Format sniffing
 * looks at the first eight bytes, and LoadStoreImage turns only BMP and GIF members into images.
 */
#include "graphics/readers/VZCBitmapReader.h"

#include "foundation/ErrorReporter.h"
#include "foundation/FileAccess.h"
#include "foundation/TitleGlobals.h"
#include "foundation/TitleServices.h"
#include "foundation/VZCDataStore.h"
#include "graphics/VZCDCPool.h"
#include "graphics/VZCPalette.h"
#include "graphics/VZCPixelCopy.h"
#include "graphics/readers/VZCGifDecoder.h"
#include "platform/win.h"

#include <algorithm>
#include <cstring>

namespace {

// The size of a BITMAPFILEHEADER, which the readers skip: what follows it is read as the packed
// DIB.
constexpr size_t kFileHeaderSize = 14;
constexpr uint16_t kBmpType = 0x4D42; // "BM"
// The value of BI_RLE8 in biCompression.
constexpr uint32_t kCompressionRle8 = 1;
// What message 1094 says is free, whatever is.
constexpr int32_t kShownFreeKilobytes = 1024;

const uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

bool StartsWith(const uint8_t* bytes, size_t count, const uint8_t* prefix, size_t n) {
    return count >= n && std::memcmp(bytes, prefix, n) == 0;
}

bool IsBmpFileHeader(const uint8_t* header) {
    // The type field is read little-endian from the first two bytes.
    return static_cast<uint16_t>(header[0] | header[1] << 8) == kBmpType;
}

// A moveable zero-filled block of size bytes for a packed DIB, or null after
// the messages its failure takes: 1094 when there is no memory, 1002 when it
// will not lock. The block comes back locked in *locked.
HGLOBAL AllocateDibBlock(int64_t size, const char* name, void** locked) {
    // Sizes of zero, below zero or above kMaxBitmapFileSize are not allocated and are reported
    // like a lack of memory.
    HGLOBAL block = size > 0 && size <= kMaxBitmapFileSize ? GlobalAlloc(GHND, static_cast<size_t>(size)) : nullptr;
    if (block == nullptr) {
        ReportMessage(1094, name, kShownFreeKilobytes);
        return nullptr;
    }
    *locked = GlobalLock(block);
    if (*locked == nullptr) {
        OhNoItsAnError(1002);
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

// The byte offset of the rows from the header's start, as DibBits finds them.
size_t RowsOffset(const BITMAPINFOHEADER* header) {
    // Header size plus the colour table; e.g. a 40-byte header with DibNumColors giving 256 puts
    // the rows at byte 1064.
    return header->biSize + sizeof(RGBQUAD) * DibNumColors(header);
}

int64_t AbsoluteHeight(const BITMAPINFOHEADER* header) {
    // Widened to int64_t first so that negating the smallest int32_t height cannot overflow.
    return header->biHeight < 0 ? -int64_t{header->biHeight} : int64_t{header->biHeight};
}

// One picture row of the destination as the run-length decoder sees it: row
// 0 is the bottom of the picture.
struct RleTarget {
    uint8_t* bits = nullptr;
    int64_t stride = 0;
    int64_t width = 0;
    int64_t rows = 0;
    bool topDown = false;

    // Maps a bottom-up picture row to memory: in a top-down buffer of 100 rows, picture row 0 is
    // memory row 99.
    uint8_t* Row(int64_t r) const { return bits + (topDown ? rows - 1 - r : r) * stride; }
    // Writes n bytes of value (or of src) at (x, r), cut to the row's width.
    void Put(int64_t x, int64_t r, int64_t n, const uint8_t* src, uint8_t value) const {
        // Rows outside the buffer and starts past the right edge are ignored.
        if (r < 0 || r >= rows || x >= width || n <= 0)
            return;
        // Cut at the right edge: width 10, x 8 and n 5 write only 2 bytes.
        const int64_t count = std::min(n, width - x);
        uint8_t* d = Row(r) + x;
        if (src != nullptr)
            std::memcpy(d, src, static_cast<size_t>(count));
        else
            std::memset(d, value, static_cast<size_t>(count));
    }
};

void CopyRowsKeyed(uint8_t* dst, int32_t dstStride, const uint8_t* src, int32_t srcStride, int32_t n, int32_t rows,
                   int16_t reverse, const uint8_t* key) {
    if (n <= 0 || rows <= 0)
        return;
    int64_t step = dstStride;
    // Reversing starts at the last destination row and walks upward, flipping the rows vertically.
    if (reverse) {
        // The int64_t product keeps a large stride times row count from overflowing int32_t.
        dst += int64_t{dstStride} * (rows - 1);
        step = -step;
    }
    for (int32_t r = 0; r < rows; ++r, dst += step, src += srcStride) {
        if (key == nullptr) {
            std::memcpy(dst, src, static_cast<size_t>(n));
            continue;
        }
        for (int32_t i = 0; i < n; ++i)
            dst[i] = src[i] == *key ? dst[i] : src[i];
    }
}

} // namespace

int32_t ImageKindOf(const uint8_t* bytes, size_t count) {
    if (StartsWith(bytes, count, reinterpret_cast<const uint8_t*>("BM"), 2))
        return kImageKindBmp;
    if (StartsWith(bytes, count, reinterpret_cast<const uint8_t*>("GIF"), 3))
        return kImageKindGif;
    if (StartsWith(bytes, count, kPngSignature, sizeof kPngSignature))
        return kImageKindPng;
    return kImageKindUnknown;
}

int32_t SniffImageFile(const char* fileName, HFILE* file) {
    *file = OpenFileWithRetry(fileName, OF_READ, nullptr);
    // An unopenable file gives kImageKindUnknown with *file set to -1.
    if (*file == HFILE_ERROR) {
        *file = -1;
        return kImageKindUnknown;
    }
    uint8_t bytes[8] = {};
    const int32_t read = ReadFileHuge(*file, bytes, sizeof bytes);
    // Rewinds so the reader that follows starts at the file's first byte.
    SeekFile(*file, 0, 0);
    return ImageKindOf(bytes, read > 0 ? static_cast<size_t>(read) : 0);
}

int32_t SniffImageStream(VZCStoreStream& stream) {
    uint8_t bytes[8] = {};
    const int32_t read = stream.Read(bytes, sizeof bytes);
    stream.Seek(0, 0);
    // A stream shorter than eight bytes is never recognized, even when it starts with "BM" or
    // "GIF".
    if (read < static_cast<int32_t>(sizeof bytes))
        return kImageKindUnknown;
    return ImageKindOf(bytes, sizeof bytes);
}

bool ValidateDibHeader(const BITMAPINFOHEADER* header, size_t headerSize, size_t bitsSize) {
    if (header == nullptr || headerSize < sizeof(BITMAPINFOHEADER))
        return false;
    // biSize must cover at least a BITMAPINFOHEADER and fit inside the given header bytes.
    if (header->biSize < sizeof(BITMAPINFOHEADER) || header->biSize > headerSize)
        return false;
    // Only 8-bit pixels are converted: other depths would be read as bytes
    // and run past their rows.
    if (header->biBitCount != 8)
        return false;
    if (header->biCompression != BI_RGB && header->biCompression != kCompressionRle8)
        return false;
    // An 8-bit pixel indexes at most 256 colours.
    if (header->biClrUsed > 256)
        return false;
    const int64_t height = AbsoluteHeight(header);
    if (!IsImageSizeAllowed(header->biWidth, height, 8))
        return false;
    // The header and its colour table must lie inside headerSize.
    if (RowsOffset(header) > headerSize)
        return false;
    if (header->biCompression == kCompressionRle8)
        // Run-length rows go from the bottom up; a top-down RLE8 has no meaning.
        return header->biHeight > 0;
    // Stride times height is computed in 64 bits, so a large picture is compared with bitsSize
    // whole.
    const uint64_t rowBytes = static_cast<uint64_t>(ImageStride(header->biWidth, 8)) * static_cast<uint64_t>(height);
    return rowBytes <= bitsSize;
}

bool ValidatePackedDib(const BITMAPINFOHEADER* header, size_t blockSize) {
    // biSize is checked against the block before RowsOffset reads the header's colour fields.
    if (header == nullptr || blockSize < sizeof(BITMAPINFOHEADER) || header->biSize > blockSize)
        return false;
    const size_t rowsAt = RowsOffset(header);
    // The whole block serves as header bytes, and what follows the colour table as pixel bytes.
    return rowsAt <= blockSize && ValidateDibHeader(header, blockSize, blockSize - rowsAt);
}

HGLOBAL ReadBmpFile(HFILE file, const char* fileName, int16_t* status) {
    // Seeking to the end with origin 2 answers the file size; the file is then rewound to read the
    // header.
    const int32_t size = SeekFile(file, 0, 2);
    SeekFile(file, 0, 0);
    HGLOBAL block = nullptr;
    bool ok = false;
    int16_t failure = kBmpUnreadable;
    uint8_t fileHeader[kFileHeaderSize] = {};
    if (size > static_cast<int32_t>(kFileHeaderSize) &&
        ReadFileChecked(file, fileHeader, kFileHeaderSize) == static_cast<int32_t>(kFileHeaderSize) &&
        IsBmpFileHeader(fileHeader)) {
        // The DIB is everything after the file header; the header's pixel offset field is not
        // read, since RowsOffset finds the rows.
        const int64_t dibSize = int64_t{size} - static_cast<int64_t>(kFileHeaderSize);
        void* dib = nullptr;
        block = AllocateDibBlock(dibSize, fileName, &dib);
        if (block == nullptr) {
            failure = kBmpNoMemory;
        } else {
            // A short read or a DIB that fails validation frees the block.
            ok = ReadFileHugeChecked(file, dib, static_cast<int32_t>(dibSize)) == dibSize &&
                 ValidatePackedDib(static_cast<BITMAPINFOHEADER*>(dib), static_cast<size_t>(dibSize));
            GlobalUnlock(block);
            if (!ok) {
                GlobalFree(block);
                block = nullptr;
            }
        }
    }
    if (!ok) {
        // A file that memory could not hold is not unreadable: its own
        // message has said what went wrong.
        if (failure == kBmpUnreadable)
            OhNoItsAnError(1003, fileName);
        // *status is written only on failure: kBmpNoMemory for a failed allocation, kBmpUnreadable
        // for everything else.
        if (status != nullptr)
            *status = failure;
        return nullptr;
    }
    return block;
}

HGLOBAL ReadBmpStream(VZCStoreStream& stream) {
    uint8_t fileHeader[kFileHeaderSize] = {};
    if (stream.Read(fileHeader, kFileHeaderSize) != static_cast<int32_t>(kFileHeaderSize) ||
        !IsBmpFileHeader(fileHeader))
        return nullptr;
    const VZCStoreEntry* entry = stream.GetEntry();
    // The member's stored size bounds the read; without an entry the size is 0 and nothing is
    // read.
    const int64_t size = entry != nullptr ? entry->m_Size : 0;
    const int64_t dibSize = size - static_cast<int64_t>(kFileHeaderSize);
    if (dibSize <= 0)
        return nullptr;
    void* dib = nullptr;
    const char* name = entry != nullptr ? entry->m_Name.Text() : "";
    HGLOBAL block = AllocateDibBlock(dibSize, name, &dib);
    if (block == nullptr)
        return nullptr;
    // The block is unlocked in every case and freed on failure, so a caller only receives an
    // unlocked block.
    const bool ok = stream.Read(dib, static_cast<int32_t>(dibSize)) == dibSize &&
                    ValidatePackedDib(static_cast<BITMAPINFOHEADER*>(dib), static_cast<size_t>(dibSize));
    GlobalUnlock(block);
    if (!ok) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

VZCImage DibToImage(HGLOBAL block, HPALETTE palette) {
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    if (header == nullptr) {
        OhNoItsAnError(1002);
        return VZCImage();
    }
    // GlobalSize bounds validation by the block's real size, which can exceed the size asked for;
    // the block stays the caller's to free.
    const VZCImage image = DibToImageWithPalette(header, palette, GlobalSize(block));
    GlobalUnlock(block);
    return image;
}

VZCImage DibToImageWithPalette(BITMAPINFOHEADER* header, HPALETTE palette, size_t blockSize) {
    HWND window = GetMainWindow();
    HDC dc = GetDC(window);
    // The palette is selected as a background palette into the main window's DC and realized for
    // the conversion; the previous palette goes back afterwards.
    HPALETTE previous = dc != nullptr ? SelectPalette(dc, palette, TRUE) : nullptr;
    if (dc != nullptr)
        RealizePalette(dc);
    const VZCImage image = DibToDibSection(header, palette, blockSize);
    if (dc != nullptr) {
        SelectPalette(dc, previous, TRUE);
        ReleaseDC(window, dc);
    }
    return image;
}

VZCImage DibToDibSection(BITMAPINFOHEADER* header, HPALETTE palette, size_t blockSize, const uint8_t* bits,
                         size_t bitsSize) {
    // Two forms: with bits null the pixels follow the header inside one packed block; otherwise
    // they come separately and the header is checked against bitsSize.
    if (bits == nullptr) {
        if (!ValidatePackedDib(header, blockSize))
            return VZCImage();
        bits = DibBits(header);
        bitsSize = blockSize - RowsOffset(header);
    } else if (!ValidateDibHeader(header, blockSize, bitsSize)) {
        return VZCImage();
    }
    // A DC borrowed from the pool and given back on every path past this point.
    HDC dc = GetDCPool().Acquire();
    if (dc == nullptr)
        return VZCImage();
    void* newBits = nullptr;
    HGLOBAL newHeaderBlock = nullptr;
    // CreateImage8 also hands back a header block of its own, which this function unlocks and
    // frees below.
    VZCImage image = CreateImage8(dc, palette, static_cast<int16_t>(header->biWidth),
                                  static_cast<int16_t>(header->biHeight), &newBits, &newHeaderBlock);
    auto* newHeader =
        newHeaderBlock != nullptr ? static_cast<BITMAPINFOHEADER*>(GlobalLock(newHeaderBlock)) : nullptr;
    bool ok = !IsEmptyHandle(image) && newHeader != nullptr && newBits != nullptr;
    if (ok) {
        // The destination's own orientation decides where decoded rows are placed.
        const int16_t topDown = newHeader->biHeight < 0 ? 1 : 0;
        if (header->biCompression == kCompressionRle8) {
            // The destination's byte size, stride times row count, limits how many rows the
            // decoder fills.
            const size_t size = static_cast<size_t>(ImageStride(newHeader->biWidth, 8) * AbsoluteHeight(newHeader));
            DecodeRle8(newHeader, static_cast<uint8_t*>(newBits), bits, bitsSize, size, topDown);
        } else {
            const VZCRect rect(0, 0, static_cast<int16_t>(header->biWidth),
                               static_cast<int16_t>(AbsoluteHeight(header)));
            // Uncompressed pixels are copied over the whole picture, the same rectangle on both
            // sides.
            ok = CopyDibPixels(newBits, newHeader, rect, bits, header, rect) != 0;
        }
    }
    if (newHeader != nullptr)
        GlobalUnlock(newHeaderBlock);
    if (newHeaderBlock != nullptr)
        GlobalFree(newHeaderBlock);
    GetDCPool().Release(dc);
    // On failure the half-made image's bitmap is deleted and an empty image is returned.
    if (!ok) {
        if (!IsEmptyHandle(image))
            DeleteObject(image.GetHandle());
        return VZCImage();
    }
    return image;
}

VZCBool CopyDibPixels(void* dstBits, const BITMAPINFOHEADER* dstHeader, const VZCRect& dstRect, const void* srcBits,
                      const BITMAPINFOHEADER* srcHeader, const VZCRect& srcRect) {
    if (dstBits == nullptr || dstHeader == nullptr || srcBits == nullptr || srcHeader == nullptr)
        return 0;
    VZCPixelCopy copy;
    copy.dstRect = dstRect;
    copy.srcRect = srcRect;
    // A destination starting left of or above 0 cuts the same amount off the source: dst left -5
    // with src left 0 becomes dst left 0 and src left 5.
    if (copy.dstRect.m_Left < 0) {
        copy.srcRect.m_Left -= copy.dstRect.m_Left;
        copy.dstRect.m_Left = 0;
    }
    if (copy.dstRect.m_Top < 0) {
        copy.srcRect.m_Top -= copy.dstRect.m_Top;
        copy.dstRect.m_Top = 0;
    }
    // Nothing left to copy still counts as success.
    if (copy.dstRect.IsEmpty() || copy.srcRect.IsEmpty())
        return 1;
    // Both images' sizes bound the copy: nothing outside either is touched.
    CopyPixelBlock(dstBits, dstHeader, srcBits, srcHeader, copy);
    return 1;
}

void DecodeRle8(const BITMAPINFOHEADER* header, uint8_t* dst, const uint8_t* src, size_t srcSize, size_t size,
                int16_t topDown) {
    if (header == nullptr || dst == nullptr || src == nullptr || header->biWidth <= 0)
        return;
    RleTarget target;
    target.bits = dst;
    target.width = header->biWidth;
    target.stride = ImageStride(header->biWidth, 8);
    // The row count comes from the buffer size rather than the header, so decoding stops at the
    // buffer's end.
    target.rows = static_cast<int64_t>(size) / target.stride;
    target.topDown = topDown != 0;
    const uint8_t* p = src;
    const uint8_t* const end = src + srcSize;
    int64_t x = 0;
    int64_t row = 0;
    // Each step needs a two-byte pair; decoding ends when the data or the rows run out.
    while (end - p >= 2 && row < target.rows) {
        const uint8_t count = p[0];
        const uint8_t value = p[1];
        p += 2;
        // Encoded mode: count copies of value, cut at the row's right edge by Put.
        if (count > 0) {
            target.Put(x, row, count, nullptr, value);
            x += count;
            continue;
        }
        switch (value) {
        case 0: // end of line
            ++row;
            x = 0;
            break;
        case 1: // end of bitmap
            return;
        // The next two bytes move right and up, rows counting from the bottom; a pair cut off by
        // the end of the data stops decoding.
        case 2: // delta
            if (end - p < 2)
                return;
            x += p[0];
            row += p[1];
            p += 2;
            break;
        default: { // absolute run, padded to a 16-bit boundary
            // Example: value 3 copies three literal bytes and skips four, keeping pairs on even
            // offsets.
            const int64_t padded = value + (value & 1);
            // A literal run longer than the data left stops decoding.
            if (end - p < value)
                return;
            target.Put(x, row, value, p, 0);
            x += value;
            // The padding skip never moves past the end of the data.
            p += std::min<int64_t>(padded, end - p);
            break;
        }
        }
    }
}

void CopyRows(uint8_t* dst, int32_t dstStride, const uint8_t* src, int32_t srcStride, int32_t n, int32_t rows,
              int16_t reverse) {
    CopyRowsKeyed(dst, dstStride, src, srcStride, n, rows, reverse, nullptr);
}

void CopyRowsTransparent(uint8_t* dst, int32_t dstStride, const uint8_t* src, int32_t srcStride, int32_t n,
                         int32_t rows, int16_t reverse, uint8_t key) {
    // A null key in CopyRows copies every byte; here bytes equal to key leave the destination
    // unchanged.
    CopyRowsKeyed(dst, dstStride, src, srcStride, n, rows, reverse, &key);
}

VZCImage LoadStoreImage(const char* name) {
    TitleServices* services = GetTitleServices();
    VZCDataStore* store = services != nullptr ? services->GetMemberStore() : nullptr;
    if (store == nullptr)
        return VZCImage();
    VZCStoreStream stream(name, store);
    // An id of 0 means no member of that name was opened.
    if (stream.GetId() == 0)
        return VZCImage();
    switch (SniffImageStream(stream)) {
    case kImageKindBmp: {
        HGLOBAL block = ReadBmpStream(stream);
        if (block == nullptr)
            return VZCImage();
        // The block is freed once the image exists; its pixels were copied into the image.
        const VZCImage image = DibToImage(block, GetCurrentPalette());
        GlobalFree(block);
        return image;
    }
    case kImageKindGif:
        // GIF members are decoded by LoadGifStoreImage from the same rewound stream.
        return LoadGifStoreImage(stream, 0);
    default:
        // PNG members are not loaded.
        return VZCImage();
    }
}

VZCImage LoadBitmapResource(HMODULE module, HRSRC resource, int16_t quiet, int32_t id) {
    VZCImage image;
    if (resource != nullptr) {
        HGLOBAL loaded = LoadResource(module, resource);
        auto* header = static_cast<BITMAPINFOHEADER*>(LockResource(loaded));
        // A bitmap resource starts at its info header, with no file header, so it goes straight to
        // conversion, its resource size bounding validation.
        if (header != nullptr)
            image = DibToImageWithPalette(header, GetCurrentPalette(), SizeofResource(module, resource));
        if (loaded != nullptr)
            FreeResource(loaded);
    }
    // A missing resource and a failed conversion are reported alike, unless quiet.
    if (IsEmptyHandle(image) && !quiet)
        OhNoItsAnError(1045, id);
    return image;
}

VZCImage LoadBitmapResourceEx(uint16_t id, VZCBool quiet) {
    HMODULE module = GetResourceModule();
    return LoadBitmapResource(module, FindResourceA(module, MAKEINTRESOURCEA(id), RT_BITMAP),
                              static_cast<int16_t>(quiet != 0), id);
}

VZCImage LoadBitmapResourceById(uint16_t id) { return LoadBitmapResourceEx(id, 0); }

VZCImage LoadBitmapResourceNamed(const char* name, VZCBool quiet) {
    HMODULE module = GetResourceModule();
    HRSRC resource = FindResourceA(module, name, RT_BITMAP);
    // When the main module has no bitmap of that name, the resource library is searched, but only
    // if it is already loaded.
    HMODULE library = resource == nullptr ? GetModuleHandleA(kResourceLibraryName) : nullptr;
    if (library != nullptr) {
        module = library;
        resource = FindResourceA(library, name, RT_BITMAP);
    }
    return LoadBitmapResource(module, resource, static_cast<int16_t>(quiet != 0));
}

VZCImage LoadBitmapResourceByName(const char* name) { return LoadBitmapResourceNamed(name, 0); }
