// The engine as the fuzz targets need it, made once per process: the headless
// platform, a program folder of its own as C:, a 256-colour title palette
// realised on the screen and the pool of DCs. Message boxes answer OK.
#pragma once

#include "graphics/VZCDCPool.h"
#include "graphics/VZCImage.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "shell/RunLoop.h"
#include "shell/Settings.h"
#include "shell/VZCTitle.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzzsetup {

// The program folder (C:) of this process.
inline const std::string& ProgramFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/orvik-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    return folder;
}

inline platform::HeadlessBackend*& BackendOfRun() {
    static platform::HeadlessBackend* backend = nullptr;
    return backend;
}

// The boxes shown while an input ran are let go, so that a long run does not
// gather them.
inline void ForgetBoxes() {
    if (BackendOfRun() != nullptr)
        BackendOfRun()->ForgetShownBoxes();
}

inline void Start() {
    platform::HeadlessBackend& backend = platform::ResetForTesting();
    BackendOfRun() = &backend;
    backend.SetUnexpectedBoxHandler([](const platform::HeadlessBackend::ShownBox&) { return IDOK; });
    platform::MapDriveForTesting('C', ProgramFolder(), DRIVE_FIXED);
    ResetSettingsForTesting();
    ResetRunLoopForTesting();
    SetMainStartedForTesting(1);

    std::vector<uint8_t> storage(4 + 4 * 256, 0);
    auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
    log->palVersion = 0x300;
    log->palNumEntries = 256;
    for (int i = 0; i < 256; ++i)
        log->palPalEntry[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(255 - i),
                                           static_cast<BYTE>((i * 7) & 0xFF), PC_NOCOLLAPSE};
    HPALETTE palette = CreatePalette(log);
    SetCurrentPalette(palette, 1);
    HDC screen = GetDC(nullptr);
    SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);
    ReleaseDC(nullptr, screen);
    GetDCPool().Create(4);
}

// Writes the bytes into the program folder under the name, where the engine
// finds the file as C:\NAME; false when it cannot be written.
inline bool WriteProgramFile(const std::string& name, const void* data, size_t size) {
    FILE* out = std::fopen((ProgramFolder() + "/" + name).c_str(), "wb");
    if (out == nullptr)
        return false;
    const bool written = std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
}

// Deletes the image's bitmap, so that no iteration leaks one.
inline void Drop(const VZCImage& image) {
    if (!IsEmptyHandle(image))
        DeleteObject(image.GetHandle());
}

// The pixel count of a GIF file's first image, found by the decoder's own
// block rules; 0 when there is none. Pictures of millions of pixels spend the
// run clearing memory, so the targets leave them to the size tests.
inline uint64_t GifFirstImagePixels(const uint8_t* data, size_t size) {
    if (size < 13)
        return 0;
    size_t at = 13;
    if (data[10] & 0x80)
        at += 3u * (2u << (data[10] & 7));
    auto skipBlocks = [&] {
        while (at < size && data[at] != 0)
            at += 1 + data[at];
        ++at;
    };
    while (at < size) {
        const uint8_t b = data[at++];
        if (b == 0)
            return 0;
        if (b == 0x2C)
            return at + 8 <= size ? static_cast<uint64_t>(data[at + 4] | data[at + 5] << 8) *
                                        static_cast<uint64_t>(data[at + 6] | data[at + 7] << 8)
                                  : 0;
        if (b != 0x21 || at >= size)
            continue;
        const uint8_t label = data[at++];
        if (label == 0x01)
            at += 13;
        else if (label == 0xF9) {
            at += 6;
            continue;
        } else if (label == 0xFF)
            at += 12;
        skipBlocks();
    }
    return 0;
}

} // namespace fuzzsetup
