// PNG files through the loader and libpng, read from a file as the loader
// reads them.
#include "FuzzSetup.h"
#include "foundation/FileAccess.h"
#include "graphics/readers/VZCPngLoader.h"


extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsetup::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Pictures of millions of pixels spend the run clearing memory: the size
    // checks are tested on their own. IHDR's width and height are at 16 and 20.
    if (size >= 24) {
        auto be32 = [&](size_t at) {
            return uint64_t{data[at]} << 24 | uint64_t{data[at + 1]} << 16 | uint64_t{data[at + 2]} << 8 | data[at + 3];
        };
        if (be32(16) * be32(20) > (uint64_t{1} << 20))
            return 0;
    }
    if (!fuzzsetup::WriteProgramFile("input.png", data, size))
        return 0;
    OFSTRUCT of{};
    const HFILE file = OpenFile("C:\\input.png", &of, OF_READ);
    if (file == HFILE_ERROR)
        return 0;
    VZCImage image;
    LoadPngFile(file, "C:\\input.png", image);
    CloseFile(file);
    fuzzsetup::Drop(image);
    return 0;
}
