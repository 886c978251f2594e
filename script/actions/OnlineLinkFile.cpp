/*
 * Finds the address after the first "URL=" in a link file's bytes, matching the letters in any
 * case. ReadOnlineLinkFile reads the file with the Windows file calls and hands only the bytes
 * actually read to ParseOnlineLink.
 */
#include "script/actions/OnlineLinkFile.h"

#include "platform/win.h"

#include <array>

std::string ParseOnlineLink(std::string_view bytes) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    // The bound keeps all four bytes of "URL=" in range, so input shorter than four bytes returns
    // "".
    for (size_t i = 0; i + 4 <= bytes.size(); ++i) {
        if (upper(bytes[i]) != 'U' || upper(bytes[i + 1]) != 'R' || upper(bytes[i + 2]) != 'L' || bytes[i + 3] != '=')
            continue;
        std::string address;
        // The address is capped, not rejected: a 500-character address comes back as its first
        // 400.
        for (size_t j = i + 4; j < bytes.size() && address.size() < kOnlineLinkMaxAddress; ++j) {
            const char c = bytes[j];
            // A NUL byte also ends the address.
            if (c == '"' || c == ' ' || c == ';' || c == '\r' || c == '\n' || c == 0)
                break;
            address += c;
        }
        return address;
    }
    return {};
}

VZCBool ReadOnlineLinkFile(const char* path, VZCString& address) {
    // The address is cleared first, so every failure leaves "".
    address = "";
    if (path == nullptr)
        return 0;
    OFSTRUCT info{};
    const HFILE file = OpenFile(path, &info, OF_READ);
    if (file == HFILE_ERROR)
        return 0;
    std::array<char, kOnlineLinkMaxFile> buffer{};
    const UINT read = _lread(file, buffer.data(), static_cast<UINT>(buffer.size()));
    _lclose(file);
    // _lread reports failure as HFILE_ERROR.
    if (read == static_cast<UINT>(HFILE_ERROR))
        return 0;
    // A file that opens but holds no "URL=" still answers 1, with an empty address.
    address = ParseOnlineLink(std::string_view(buffer.data(), read)).c_str();
    return 1;
}
