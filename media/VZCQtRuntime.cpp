/*
 * Manages the movie toolbox's lifetime and the windows that show movies. The runtime object starts
 * the toolbox, and purges dead windows' port records when a page closes. AcquireQtPort makes one
 * record per window: it associates the window with the toolbox and subclasses it with
 * QtPortWindowProc. That procedure converts each message into a toolbox event and offers it to the
 * controller of every playing movie. Both lists are module statics shared by all callers. Movies
 * appear in the active list without being owned by it, and they must forget a record before that
 * record is removed.
 */
#include "media/VZCQtRuntime.h"

#include "foundation/ErrorReporter.h"
#include "media/VZCQtMovie.h"
#include "pages/KeywordRegistry.h"
#include "script/VZCSubscription.h"

#include <new>
#include <vector>

namespace {

constexpr int32_t kNoMoviesId = 2804;

VZCListOf<VZCQtPort>& Ports() {
    // Allocated once and never freed, so the list stays valid whatever the order of static
    // destruction.
    static auto* ports = new VZCListOf<VZCQtPort>;
    return *ports;
}

VZCListOf<VZCQtMovieBase>& ActiveMovies() {
    static auto* movies = [] {
        auto* list = new VZCListOf<VZCQtMovieBase>;
        // Movies are only referenced, so removing one from the list does not delete it.
        list->SetOwnsElements(0);
        return list;
    }();
    return *movies;
}

VZCQtPort* FindPort(HWND window) {
    for (VZCQtPort* port = Ports().First(); port != nullptr; port = Ports().Next(port))
        if (port->m_Window == window)
            return port;
    return nullptr;
}

} // namespace

VZCListOf<VZCQtPort>& GetQtPortList() { return Ports(); }
VZCListOf<VZCQtMovieBase>& GetActiveMovieList() { return ActiveMovies(); }

VZCQtPort::~VZCQtPort() {
    if (m_Port != nullptr)
        DestroyPortAssociation(m_Port);
    // The old procedure is restored only if ours is still installed, so a procedure set later by
    // other code is not cut off.
    if (m_PreviousProc != nullptr && IsWindow(m_Window) &&
        reinterpret_cast<WNDPROC>(GetWindowLongA(m_Window, GWL_WNDPROC)) == &QtPortWindowProc)
        SetWindowLongA(m_Window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_PreviousProc));
}

VZCQtRuntime::VZCQtRuntime() {
    if (InitializeQTML(0) != noErr || EnterMovies() != noErr) {
        // On failure m_Started stays 0 and there is no subscription, so the destructor does not
        // shut the toolbox down.
        OhNoItsAnError(kNoMoviesId, 32);
        return;
    }
    m_Started = 1;
    // Records in the port list are deleted when they are removed, and each deletion runs
    // ~VZCQtPort.
    Ports().SetOwnsElements(1);
    m_Subscription = SubscribeToEvent2(this, EventIds::on_close, 0, nullptr);
}

VZCQtRuntime::~VZCQtRuntime() {
    // Unsubscribing first stops a page close from purging ports during teardown.
    if (m_Subscription != nullptr)
        UnsubscribeRecord(m_Subscription);
    // Movies that outlive the runtime keep no port.
    while (VZCQtMovieBase* movie = ActiveMovies().First())
        movie->ForgetPort();
    Ports().RemoveAll();
    if (m_Started) {
        ExitMovies();
        TerminateQTML();
    }
}

void VZCQtRuntime::OnNotifyLate(VZCSubscription*, intptr_t) { PurgeQtPorts(); }

VZCQtPort* AcquireQtPort(HWND window) {
    if (VZCQtPort* port = FindPort(window)) {
        ++port->m_RefCount;
        return port;
    }
    // Existing records are found first, so a window is associated and subclassed only once.
    if (window == nullptr || !IsWindow(window) || CreatePortAssociation(window, nullptr, 0) != noErr)
        return nullptr;
    auto* port = new (std::nothrow) VZCQtPort;
    if (port == nullptr)
        return nullptr;
    port->m_Window = window;
    port->m_Port = GetNativeWindowPort(window);
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC));
    if (current != &QtPortWindowProc) {
        port->m_PreviousProc = current;
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&QtPortWindowProc));
    }
    port->m_RefCount = 1;
    if (!Ports().Append(port)) {
        // Deleting the record through its destructor ends the association and undoes the subclass
        // that was just made.
        delete port;
        return nullptr;
    }
    return port;
}

void ReleaseQtPort(VZCQtPort* port) {
    if (port != nullptr && port->m_RefCount > 0)
        --port->m_RefCount;
}

void PurgeQtPorts() {
    for (VZCQtPort* port = Ports().First(); port != nullptr; port = Ports().Next(port)) {
        if (!IsWindow(port->m_Window)) {
            // Movies still attached there forget it.
            for (VZCQtMovieBase* movie = ActiveMovies().First(); movie != nullptr; movie = ActiveMovies().Next(movie))
                if (movie->GetPort() == port)
                    movie->ForgetPort();
            Ports().Remove(port);
            // Stops after one removal, because Remove breaks the walk; each call deletes at most
            // one record.
            return;
        }
    }
}

LRESULT CALLBACK QtPortWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    VZCQtPort* port = FindPort(window);
    // A window with no record, or one that had no procedure of its own, falls back to
    // DefWindowProcA.
    WNDPROC previous = port != nullptr && port->m_PreviousProc != nullptr ? port->m_PreviousProc : &DefWindowProcA;
    if (!ActiveMovies().IsEmpty()) {
        MSG msg{window, message, wParam, lParam, 0, {}};
        EventRecord event{};
        NativeEventToMacEvent(&msg, &event);
        // A controller's filter may change the list: the movies are taken first.
        std::vector<VZCQtMovieBase*> movies;
        for (VZCQtMovieBase* movie = ActiveMovies().First(); movie != nullptr; movie = ActiveMovies().Next(movie))
            movies.push_back(movie);
        for (VZCQtMovieBase* movie : movies)
            if (ActiveMovies().FindNode(movie) != nullptr && movie->IsPlayingFlagSet() && movie->GetController() != nullptr)
                MCIsPlayerEvent(movie->GetController(), &event);
    }
    // Every message is still passed on, whether or not a controller handled it.
    return CallWindowProcA(previous, window, message, wParam, lParam);
}
