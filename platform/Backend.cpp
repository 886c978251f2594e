#include "platform/backend.h"

#include "platform/headless/HeadlessBackend.h"

namespace platform {
namespace {

std::unique_ptr<Backend>& Current() {
    static std::unique_ptr<Backend> backend;
    return backend;
}

} // namespace

Backend& CurrentBackend() {
    if (!Current())
        Current() = std::make_unique<HeadlessBackend>();
    return *Current();
}

void SetBackend(std::unique_ptr<Backend> backend) { Current() = std::move(backend); }

} // namespace platform
