// BMP files and their run-length rows: the packed DIB of a file as ReadBmpFile
// holds it, converted to an image, the same DIB as a bitmap of the resource
// library, and the RLE8 decoder alone into rows framed by guard bytes.
#include "FuzzSetup.h"
#include "graphics/readers/VZCBitmapReader.h"
#include "platform/kernel/ResourceModule.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsetup::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (ImageKindOf(data, size) != kImageKindBmp || size <= 14)
        return 0;
    const size_t dibSize = size - 14;
    HGLOBAL block = GlobalAlloc(GHND, dibSize);
    if (block == nullptr)
        return 0;
    auto* dib = static_cast<uint8_t*>(GlobalLock(block));
    std::memcpy(dib, data + 14, dibSize);
    const bool valid = ValidatePackedDib(reinterpret_cast<BITMAPINFOHEADER*>(dib), dibSize);
    GlobalUnlock(block);
    if (valid)
        fuzzsetup::Drop(DibToImage(block, GetCurrentPalette()));
    GlobalFree(block);

    // The DIB as bitmap 1 of a resource library, loaded as the chooser loads
    // its pictures.
    const std::vector<uint8_t> module =
        platform::WriteResourceModule({{1, "", std::vector<uint8_t>(data + 14, data + size)}});
    if (fuzzsetup::WriteProgramFile("fuzzres.dll", module.data(), module.size())) {
        if (HMODULE library = LoadLibraryA("C:\\fuzzres.dll")) {
            if (HBITMAP bitmap = LoadBitmapA(library, MAKEINTRESOURCEA(1)))
                DeleteObject(bitmap);
            FreeLibrary(library);
        }
    }

    // The decoder alone, whatever the header says: the data after the first
    // 4 bytes are codes for a picture of the size those bytes give (at most
    // 64 by 64), decoded into both row orders.
    if (size < 4)
        return 0;
    const int32_t width = 1 + data[0] % 64;
    const int32_t height = 1 + data[1] % 64;
    const int32_t stride = (width + 3) & ~3;
    const size_t rows = static_cast<size_t>(stride) * height;
    std::vector<uint8_t> target(rows + 64, 0xA5);
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = 8;
    header.biCompression = 1;
    for (int16_t topDown : {0, 1}) {
        DecodeRle8(&header, target.data() + 32, data + 4, size - 4, rows, topDown);
        for (size_t i = 0; i < 32; ++i)
            if (target[i] != 0xA5 || target[target.size() - 1 - i] != 0xA5)
                __builtin_trap(); // a write outside the rows
    }
    return 0;
}
