// Offers a picture as PNG ("image/png") through the X11 CLIPBOARD selection,
// from a connection and a thread of its own that answer the other programs'
// requests (large pictures in INCR steps) until another owner takes the
// selection. Internal to platform/.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::x11 {

class ImageSelection {
public:
    // Connects to the display (null: $DISPLAY); null when it cannot.
    static std::unique_ptr<ImageSelection> Open(const char* display = nullptr);
    ~ImageSelection();
    ImageSelection(const ImageSelection&) = delete;
    ImageSelection& operator=(const ImageSelection&) = delete;

    // Takes the selection with the PNG bytes (done on the thread: ownership
    // follows shortly).
    void Offer(std::vector<uint8_t> png);
    // The window that owns the selection while the picture is offered.
    unsigned long Window() const;

private:
    struct Impl;
    explicit ImageSelection(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_Impl;
};

} // namespace platform::x11
