// Link files of the online service, as the web links read them: the file
// beside the program read into the link reader's buffer and parsed, and the
// bytes parsed as they stand.
#include "FuzzSetup.h"
#include "script/actions/OnlineLinkFile.h"

#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsetup::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string direct = ParseOnlineLink(std::string_view(reinterpret_cast<const char*>(data), size));
    if (direct.size() > kOnlineLinkMaxAddress)
        __builtin_trap();
    if (!fuzzsetup::WriteProgramFile("link.url", data, size))
        return 0;
    VZCString address;
    ReadOnlineLinkFile("C:\\link.url", address);
    if (static_cast<size_t>(address.Length()) > kOnlineLinkMaxAddress)
        __builtin_trap();
    fuzzsetup::ForgetBoxes();
    return 0;
}
