/*
 * Serves PNG bytes as the X11 CLIPBOARD selection from a private display connection and a worker
 * thread. Open connects, makes a 1x1 owner window, interns the atoms, sizes the INCR piece and
 * starts Run. Offer and the destructor reach that thread only through pending and stop under the
 * mutex, plus a byte on the wake pipe. Run moves pending into offered and takes ownership, then
 * hands SelectionRequest to Answer, SelectionClear to dropping the offer, and PropertyNotify to
 * Continue, which feeds INCR transfers one piece at a time. X errors on these connections are
 * swallowed by a process-wide handler.
 */
#include "platform/x11/ImageSelection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace platform::x11 {
namespace {

// Requestors may go away in the middle of a transfer: errors of our own
// connections are ignored, any other goes to the handler that was there.
std::mutex g_HandlerMutex;
// The handler that OnXError replaced; errors of displays not in g_OurDisplays go on to it.
XErrorHandler g_PreviousHandler = nullptr;
std::vector<Display*> g_OurDisplays;

// Returning 0 ignores the error; the previous handler is called only after the lock is released.
int OnXError(Display* display, XErrorEvent* event) {
    XErrorHandler previous = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_HandlerMutex);
        if (std::find(g_OurDisplays.begin(), g_OurDisplays.end(), display) != g_OurDisplays.end())
            return 0;
        previous = g_PreviousHandler;
    }
    return previous != nullptr ? previous(display, event) : 0;
}

void Adopt(Display* display) {
    std::lock_guard<std::mutex> lock(g_HandlerMutex);
    // The handler is installed when the list goes from empty to one display, and the handler it
    // replaces is kept.
    if (g_OurDisplays.empty())
        g_PreviousHandler = XSetErrorHandler(OnXError);
    g_OurDisplays.push_back(display);
}

void Forget(Display* display) {
    std::lock_guard<std::mutex> lock(g_HandlerMutex);
    g_OurDisplays.erase(std::remove(g_OurDisplays.begin(), g_OurDisplays.end(), display), g_OurDisplays.end());
}

using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

} // namespace

struct ImageSelection::Impl {
    Display* display = nullptr;
    ::Window window = 0;
    // Interned in Open: the selection, the TARGETS and image/png targets, and the INCR type.
    Atom clipboard = 0, targets = 0, png = 0, incr = 0;
    size_t chunk = 0;
    // Non-blocking pipe: Offer and the destructor write a byte to [1] so that the poll in Run
    // wakes on [0].
    int wake[2] = {-1, -1};
    std::thread thread;

    std::mutex mutex; // guards pending and stop
    Bytes pending;
    bool stop = false;

    // The thread's own.
    Bytes offered;
    // One INCR transfer in progress; data holds its own reference to the bytes, so a new offer or
    // a SelectionClear does not cut it short.
    struct Transfer {
        ::Window requestor;
        Atom property;
        Bytes data;
        size_t offset;
    };
    std::vector<Transfer> transfers;

    void Run();
    void Handle(XEvent& event);
    void Answer(const XSelectionRequestEvent& request);
    void Continue(const XPropertyEvent& event);
};

void ImageSelection::Impl::Answer(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    // A request without a property gets its answer in a property named like the target.
    const Atom property = request.property != None ? request.property : request.target;
    // No offer, another selection or an unknown target leaves reply.property None, which refuses
    // the request.
    if (offered != nullptr && request.selection == clipboard) {
        if (request.target == targets) {
            const Atom list[] = {targets, png};
            XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(list), 2);
            reply.property = property;
        } else if (request.target == png) {
            // Example: with a 131070-byte chunk, a 100000-byte picture goes in one property, and a
            // 300000-byte one goes by INCR.
            if (offered->size() <= chunk) {
                XChangeProperty(display, request.requestor, property, png, 8, PropModeReplace, offered->data(),
                                static_cast<int>(offered->size()));
            } else {
                // Too large for one request: the requestor deletes the property
                // after each piece, and the next comes, down to an empty one.
                XSelectInput(display, request.requestor, PropertyChangeMask);
                // Format 32 items are read as long, so the total size is held in a long.
                const long size = static_cast<long>(offered->size());
                XChangeProperty(display, request.requestor, property, incr, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&size), 1);
                transfers.push_back(Transfer{request.requestor, property, offered, 0});
            }
            reply.property = property;
        }
    }
    // The reply goes out whether or not the request was met; an error from a requestor that has
    // gone is ignored by OnXError.
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
}

void ImageSelection::Impl::Continue(const XPropertyEvent& event) {
    // Only a deletion means that the requestor has taken the last piece.
    if (event.state != PropertyDelete)
        return;
    for (auto it = transfers.begin(); it != transfers.end(); ++it) {
        if (it->requestor != event.window || it->property != event.atom)
            continue;
        // Example: 300000 bytes with a 131070-byte chunk go as pieces of 131070, 131070 and 37860,
        // then one of 0.
        const size_t n = std::min(chunk, it->data->size() - it->offset);
        XChangeProperty(display, it->requestor, it->property, png, 8, PropModeReplace, it->data->data() + it->offset,
                        static_cast<int>(n));
        it->offset += n;
        // The empty piece ends the transfer; erase invalidates it, hence the return right after.
        if (n == 0)
            transfers.erase(it);
        return;
    }
}

void ImageSelection::Impl::Handle(XEvent& event) {
    switch (event.type) {
    case SelectionRequest: Answer(event.xselectionrequest); break;
    case SelectionClear:
        // Later requests are refused, while INCR transfers already running keep their bytes and
        // finish.
        if (event.xselectionclear.selection == clipboard)
            offered.reset();
        break;
    case PropertyNotify: Continue(event.xproperty); break;
    default: break;
    }
}

void ImageSelection::Impl::Run() {
    const int fd = ConnectionNumber(display);
    for (;;) {
        // Queued events are handled before sleeping, since poll sees only data still unread on the
        // socket.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            Handle(event);
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stop)
                return;
            if (pending != nullptr) {
                offered = std::move(pending);
                XSetSelectionOwner(display, clipboard, window, CurrentTime);
            }
        }
        XFlush(display);
        // XFlush may have read new events into the queue, and poll would not report those.
        if (XPending(display) > 0)
            continue;
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake[0], POLLIN, 0}};
        // A failed poll, such as one interrupted by a signal, simply loops.
        if (::poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents & POLLIN) {
            char drain[64];
            // Reads until the empty non-blocking pipe fails, so several wake bytes make one
            // wake-up.
            while (::read(wake[0], drain, sizeof drain) > 0) {
            }
        }
    }
}

std::unique_ptr<ImageSelection> ImageSelection::Open(const char* displayName) {
    // Called before any other Xlib call, because the display is used from both the worker thread
    // and the owner's thread.
    XInitThreads();
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->display = display;
    // If the pipe is full, a write fails instead of blocking, and the byte already in it still
    // wakes the thread.
    if (::pipe2(impl->wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        XCloseDisplay(display);
        return nullptr;
    }
    Adopt(display);
    impl->window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    impl->clipboard = XInternAtom(display, "CLIPBOARD", False);
    impl->targets = XInternAtom(display, "TARGETS", False);
    impl->png = XInternAtom(display, "image/png", False);
    impl->incr = XInternAtom(display, "INCR", False);
    const long units = XExtendedMaxRequestSize(display) > 0 ? XExtendedMaxRequestSize(display) : XMaxRequestSize(display);
    // Half the largest request in bytes (sizes come in 4-byte units), clamped. Example: 65535
    // units give 65535*4/2 = 131070 bytes.
    impl->chunk = std::clamp<size_t>(static_cast<size_t>(units) * 4 / 2, 4096, 256 * 1024);
    XFlush(display);
    Impl* raw = impl.get();
    // The thread gets the raw Impl; the destructor joins it before the Impl is freed.
    impl->thread = std::thread([raw] { raw->Run(); });
    return std::unique_ptr<ImageSelection>(new ImageSelection(std::move(impl)));
}

ImageSelection::ImageSelection(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}

ImageSelection::~ImageSelection() {
    {
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        m_Impl->stop = true;
    }
    const char one = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(m_Impl->wake[1], &one, 1);
    // Joined before the window and display go, since Run uses both.
    m_Impl->thread.join();
    XDestroyWindow(m_Impl->display, m_Impl->window);
    XCloseDisplay(m_Impl->display);
    Forget(m_Impl->display);
    ::close(m_Impl->wake[0]);
    ::close(m_Impl->wake[1]);
}

void ImageSelection::Offer(std::vector<uint8_t> png) {
    {
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        // Replaces any offer that the thread has not yet taken.
        m_Impl->pending = std::make_shared<const std::vector<uint8_t>>(std::move(png));
    }
    const char one = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(m_Impl->wake[1], &one, 1);
}

unsigned long ImageSelection::Window() const { return m_Impl->window; }

} // namespace platform::x11
