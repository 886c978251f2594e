// Sizes of the emulated screen and of the frames and captions the layer draws.
#pragma once

namespace platform::metrics {

// The screen is just large enough for the main window.
constexpr int kScreenWidth = 644;
constexpr int kScreenHeight = 484;
constexpr int kCaptionHeight = 20;
constexpr int kDialogFrame = 2; // WS_CAPTION or WS_DLGFRAME windows
constexpr int kBorder = 1;      // WS_BORDER alone
constexpr int kEdge = 1;

} // namespace platform::metrics
