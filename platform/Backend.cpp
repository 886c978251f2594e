#include "platform/backend.h"

#include "platform/headless/HeadlessBackend.h"
#include "platform/host.h"
#include "platform/print/PrintSystem.h"
#include "platform/text/Cp1253.h"
#include "platform/kernel/Exec.h"
#include "platform/winmm/WaveOut.h"

#include <cstdlib>

namespace platform {
namespace {

std::unique_ptr<Backend>& Current() {
    static std::unique_ptr<Backend> backend;
    return backend;
}

} // namespace

std::string Backend::AddressOpener() { return exec::FindOnPath("xdg-open").empty() ? std::string() : "xdg-open"; }

bool Backend::OpenAddress(const std::string& program, const std::string& utf8Address) {
    return !program.empty() && exec::StartDetached({program, utf8Address}) == 0;
}

Backend& CurrentBackend() {
    if (!Current())
        Current() = std::make_unique<HeadlessBackend>();
    return *Current();
}

std::vector<InputEvent> TypedTextEvents(std::string_view utf8) {
    std::vector<InputEvent> events;
    for (int byte : TypedTextToCp1253(utf8)) {
        InputEvent e;
        // A zero byte would read as no character at all.
        if (byte <= 0) {
            e.kind = InputEvent::Kind::Unmapped;
        } else {
            e.kind = InputEvent::Kind::Text;
            e.ch = static_cast<uint8_t>(byte);
        }
        events.push_back(e);
    }
    return events;
}

void SetBackend(std::unique_ptr<Backend> backend) {
    wave::DetachAudio(); // the old backend's audio thread ends before the backend does
    Current() = std::move(backend);
}

int RunProgramOn(std::unique_ptr<Backend> backend, bool shown, WinMainFunction winMain, std::string commandLine) {
    if (backend != nullptr)
        SetBackend(std::move(backend));
    // The sound output opens once, before the program runs.
    wave::OpenOutput();
    // Pages print on the host's printers when the program is shown; a
    // headless run has none, unless a folder is named to take its jobs.
    if (const char* folder = std::getenv("ORVIK_PRINT_FOLDER"); folder != nullptr && *folder != 0)
        print::Use(print::MakeFolderPrintSystem(folder));
    else if (shown)
        print::Use(print::MakeCupsPrintSystem());
    static char instanceTag;
    const int code = winMain(reinterpret_cast<HINSTANCE>(&instanceTag), nullptr, commandLine.data(), 1);
    print::Use(nullptr);
    SetBackend(nullptr);
    return code;
}

} // namespace platform
