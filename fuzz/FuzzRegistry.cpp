// The registry file of the configuration folder: any text is either read as
// a registry or refused with a line and a reason. What is read is written
// again, and that text reads back to the same registry and is written the
// same way once more.
#include "platform/kernel/RegistryStore.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::registry::Store;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Store store;
    int line = 0;
    std::string why;
    if (!store.Parse(text, line, why)) {
        if (why.empty() || line < 0)
            __builtin_trap(); // a refusal that says nothing
        return 0;
    }
    const std::string written = store.Serialize();
    Store back;
    if (!back.Parse(written, line, why) || !(back == store) || back.Serialize() != written)
        __builtin_trap(); // the file we write does not read back
    return 0;
}
