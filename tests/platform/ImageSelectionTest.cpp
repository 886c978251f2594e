// A picture offered through the X11 CLIPBOARD selection, read back by another
// client of a virtual X server (Xvfb) of the test's own.
#include "platform/headless/PngWriter.h"
#include "platform/x11/ImageSelection.h"

#include <gtest/gtest.h>
#include <png.h>
// After gtest, whose names Xlib's macros (None, Bool, Status) would take.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// An X server for the test; not started when Xvfb is not installed.
class VirtualDisplay {
public:
    // Returns early, leaving the name empty, when no Xvfb is on the PATH; the test then skips.
    VirtualDisplay() {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0)
            return;
        // The first display number is offset by the process id so parallel runs tend to pick
        // different ones; for example pid 1234 gives 1234 % 60 = 34 and starts at :204. A number
        // whose socket file already exists belongs to another server and is skipped.
        for (int n = 170 + getpid() % 60; n < 400 && m_Pid == 0; ++n) {
            const std::string number = std::to_string(n);
            std::string socket = "/tmp/.X11-unix/X";
            socket += number;
            struct stat st {};
            if (stat(socket.c_str(), &st) == 0)
                continue;
            std::string name = ":";
            name += number;
            const pid_t pid = fork();
            if (pid == 0) {
                // -noreset: the server would otherwise reset when the probe
                // connection below closes, and refuse the next one meanwhile.
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "64x64x24", "-nolisten", "tcp", "-noreset",
                       nullptr);
                // Reached only when exec fails; _exit leaves without running the atexit handlers
                // or flushing the stdio buffers copied from the parent by fork.
                _exit(127);
            }
            const auto until = Clock::now() + std::chrono::seconds(10);
            // Waits up to 10 seconds for the server to accept a connection, and gives up on this
            // number early if the child has already exited.
            while (Clock::now() < until) {
                if (Display* d = XOpenDisplay(name.c_str())) {
                    XCloseDisplay(d);
                    m_Pid = pid;
                    m_Name = name;
                    break;
                }
                if (waitpid(pid, nullptr, WNOHANG) == pid)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            // A server that is still running but never answered is stopped and reaped before the
            // next number is tried.
            if (m_Pid == 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
    }
    // Only a server that answered is left running, so only that one is stopped and reaped here.
    ~VirtualDisplay() {
        if (m_Pid != 0) {
            kill(m_Pid, SIGTERM);
            waitpid(m_Pid, nullptr, 0);
        }
    }
    const std::string& Name() const { return m_Name; }

private:
    pid_t m_Pid = 0;
    std::string m_Name;
};

// Another program that reads the clipboard.
class Reader {
public:
    // Opens a second connection so the reader is a client separate from the selection owner. The
    // 1x1 window is the requestor whose property receives the converted data, and
    // PropertyChangeMask is needed to see the INCR pieces arrive.
    explicit Reader(const std::string& display) : m_Display(XOpenDisplay(display.c_str())) {
        m_Window = XCreateSimpleWindow(m_Display, DefaultRootWindow(m_Display), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(m_Display, m_Window, PropertyChangeMask);
        m_Clipboard = XInternAtom(m_Display, "CLIPBOARD", False);
        m_Property = XInternAtom(m_Display, "ORVIK_TEST", False);
    }
    ~Reader() {
        XDestroyWindow(m_Display, m_Window);
        XCloseDisplay(m_Display);
    }

    ::Window Owner() { return XGetSelectionOwner(m_Display, m_Clipboard); }

    // The bytes of a target, following INCR steps; false when refused.
    bool Read(const char* targetName, Atom& type, std::vector<uint8_t>& out) {
        out.clear();
        const Atom target = XInternAtom(m_Display, targetName, False);
        // The owner answers with a SelectionNotify naming the property it wrote, or with None when
        // it refuses the target.
        XConvertSelection(m_Display, m_Clipboard, target, m_Property, m_Window, CurrentTime);
        XEvent event;
        if (!Next(SelectionNotify, event) || event.xselection.property == None)
            return false;
        bool incremental = false;
        if (!Take(type, out, incremental))
            return false;
        if (!incremental)
            return true;
        // The first Take of an INCR transfer yields only the announced size, not data.
        out.clear(); // it held the size announced
        for (;;) { // each piece arrives as a new value of the property
            if (!Next(PropertyNotify, event))
                return false;
            // Deleting the property in Take asks the owner for the next piece. Other property
            // events, including the PropertyDelete caused by that deletion, are skipped.
            if (event.xproperty.state != PropertyNewValue || event.xproperty.atom != m_Property)
                continue;
            std::vector<uint8_t> piece;
            if (!Take(type, piece, incremental))
                return false;
            // A zero-length piece ends the INCR transfer.
            if (piece.empty())
                return true;
            out.insert(out.end(), piece.begin(), piece.end());
        }
    }

private:
    // Polls instead of blocking, so a missing reply ends in false after 10 seconds rather than
    // hanging. Events of other kinds are read and dropped.
    bool Next(int kind, XEvent& event) {
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < until) {
            while (XPending(m_Display) > 0) {
                XNextEvent(m_Display, &event);
                if (event.type == kind)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Reads and deletes the property (which asks an INCR owner for more).
    bool Take(Atom& type, std::vector<uint8_t>& out, bool& incremental) {
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        // Reads up to 2^24 32-bit units at once and deletes the property, because delete is True.
        if (XGetWindowProperty(m_Display, m_Window, m_Property, 0, 1L << 24, True, AnyPropertyType, &type, &format,
                               &count, &left, &data) != Success)
            return false;
        incremental = type == XInternAtom(m_Display, "INCR", False);
        // Format 8 data is copied as bytes. Format 32 items come back as C longs, so each adds
        // sizeof(long) bytes; that is why the TARGETS check expects 2 * sizeof(long). Any other
        // format leaves out empty.
        if (format == 8)
            out.assign(data, data + count);
        else if (format == 32)
            for (unsigned long i = 0; i < count; ++i) {
                const long value = reinterpret_cast<long*>(data)[i];
                out.insert(out.end(), reinterpret_cast<const uint8_t*>(&value),
                           reinterpret_cast<const uint8_t*>(&value) + sizeof value);
            }
        XFree(data);
        // Flushes the deletion so the owner sees it and can send the next INCR piece.
        XFlush(m_Display);
        return true;
    }

    Display* m_Display;
    ::Window m_Window;
    Atom m_Clipboard;
    Atom m_Property;
};

// The PNG's pixels as r, g, b rows; empty for bytes that are not a PNG.
std::vector<uint8_t> DecodePng(const std::vector<uint8_t>& bytes, int& width, int& height) {
    // Uses libpng's simplified API and asks for 8-bit RGB, so the pixels compare byte for byte
    // with Picture's output. Width and height are left untouched when the bytes are not a PNG.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> pixels;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return pixels;
    image.format = PNG_FORMAT_RGB;
    // With the format set to RGB, this is width * height * 3 bytes; for example, 3x2 gives 18.
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        pixels.clear();
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

// Fills width * height * 3 bytes from a linear congruential generator, taking the top byte of each
// state. For example, 600x400 gives 720000 bytes of noise; the same seed always gives the same
// picture.
std::vector<uint8_t> Picture(int width, int height, uint32_t seed) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (uint8_t& b : rgb) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    return rgb;
}

TEST(ImageSelectionTest, OtherProgramsReadThePictureAsPng) {
    VirtualDisplay display;
    if (display.Name().empty())
        GTEST_SKIP() << "no virtual X server";
    auto selection = platform::x11::ImageSelection::Open(display.Name().c_str());
    ASSERT_NE(selection, nullptr);
    Reader reader(display.Name());
    // A small picture goes in one piece, a large one (noise does not
    // compress) in INCR steps.
    for (const auto& [width, height] : {std::pair{3, 2}, std::pair{600, 400}}) {
        SCOPED_TRACE(width);
        const std::vector<uint8_t> rgb = Picture(width, height, static_cast<uint32_t>(width));
        selection->Offer(platform::EncodePng24(rgb.data(), width, height));
        // The new owner may not be visible to the reader at once, so it polls for up to 10 seconds
        // until the selection's window owns CLIPBOARD.
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (reader.Owner() != selection->Window() && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(reader.Owner(), selection->Window());

        Atom type = None;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(reader.Read("TARGETS", type, bytes));
        EXPECT_EQ(type, XA_ATOM);
        // TARGETS lists two atoms, and Take stores each one as a long.
        EXPECT_EQ(bytes.size(), 2 * sizeof(long));
        ASSERT_TRUE(reader.Read("image/png", type, bytes));
        int w = 0, h = 0;
        // The offered PNG must decode to exactly the generated pixels, both for the single-piece
        // case and for the INCR case.
        EXPECT_EQ(DecodePng(bytes, w, h), rgb);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        // A target that is not offered is refused, so Read returns false.
        EXPECT_FALSE(reader.Read("UTF8_STRING", type, bytes));
    }
}

} // namespace
