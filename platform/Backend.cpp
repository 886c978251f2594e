#include "platform/backend.h"

#include "platform/headless/HeadlessBackend.h"
#include "platform/kernel/Exec.h"
#include "platform/winmm/WaveOut.h"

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

void SetBackend(std::unique_ptr<Backend> backend) {
    wave::DetachAudio(); // the old backend's audio thread ends before the backend does
    Current() = std::move(backend);
}

} // namespace platform
