// Sizes of the emulated screen and of the frames and captions the layer draws.
#pragma once

namespace platform::metrics {

// The screen is just large enough for the main window.
constexpr int kScreenWidth = 644;
constexpr int kScreenHeight = 484;
constexpr int kCaptionHeight = 20;
constexpr int kCaptionButton = 16; // the system-menu and close boxes on a caption
constexpr int kDialogFrame = 2;    // WS_CAPTION, WS_DLGFRAME or WS_EX_DLGMODALFRAME windows
constexpr int kBorder = 1;         // WS_BORDER alone
constexpr int kEdge = 1;

// The mouse: a second click within this time and distance of the first (each
// way) makes a double-click.
constexpr unsigned kDoubleClickTime = 500;
constexpr int kDoubleClickWidth = 4;
constexpr int kDoubleClickHeight = 4;

constexpr unsigned kCaretBlinkTime = 530;

// Dialog units: a quarter of the dialog font's average character width across,
// an eighth of its height down. These are the values of the dialogs' font.
constexpr int kDialogBaseX = 6;
constexpr int kDialogBaseY = 13;

} // namespace platform::metrics
