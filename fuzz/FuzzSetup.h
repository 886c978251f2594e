// The engine as the fuzz targets need it, made once per process: the headless
// platform, a program folder of its own as C:, a 256-colour title palette
// realised on the screen and the pool of DCs. Message boxes answer OK.
#pragma once

#include "graphics/VZCDCPool.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "shell/RunLoop.h"
#include "shell/Settings.h"
#include "shell/VZCTitle.h"

#include <cstdint>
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

inline void Start() {
    platform::HeadlessBackend& backend = platform::ResetForTesting();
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

// Deletes the image's bitmap, so that no iteration leaks one.
inline void Drop(const VZCImage& image) {
    if (!IsEmptyHandle(image))
        DeleteObject(image.GetHandle());
}

} // namespace fuzzsetup
