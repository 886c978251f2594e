// The shell's programs for documents, over the backend's opener of addresses.
#include "platform/backend.h"
#include "platform/kernel.h"
#include "platform/kernel/Drives.h"
#include "platform/kernel/Exec.h"
#include "platform/shell.h"
#include "platform/text/Cp1253.h"

#include <cstring>
#include <string>

namespace {

namespace drives = platform::drives;

HINSTANCE Answer(intptr_t code) { return reinterpret_cast<HINSTANCE>(code); }

bool IsWindowsPath(const std::string& name) { return name.find_first_of("\\:") != std::string::npos; }

bool EndsWithNoCase(const std::string& text, const char* tail) {
    const size_t n = std::strlen(tail);
    return text.size() >= n && drives::NamesEqual(text.substr(text.size() - n), tail);
}

// The address (code page 1253) as the host's programs take it, in UTF-8: a
// file that one of the program's drives holds as its host path, anything
// else (a web address, a file that is not there) as it stands.
std::string HostAddress(const std::string& address) {
    if (address.size() >= 3 && (address[1] == ':' || (address[0] == '\\' && address[1] == '\\'))) {
        const drives::HostPath page = drives::Resolve(address);
        if (page.error == 0 && page.exists)
            return page.path;
    }
    return platform::Cp1253ToUtf8(address);
}

// A host path as a file URL, every byte outside the unreserved ones escaped.
std::string FileUrl(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            std::strchr("/-._~", c) != nullptr) {
            url += c;
        } else {
            url += '%';
            url += kHex[b >> 4];
            url += kHex[b & 15];
        }
    }
    return url;
}

} // namespace

DWORD GetHostAddressA(LPCSTR address, LPSTR buffer, DWORD size) {
    if (address == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string utf8 = HostAddress(address);
    std::string text = platform::Utf8ToCp1253(utf8);
    // A host path with a character the code page lacks could not be pasted
    // back as it is: the file's URL names it in ASCII.
    if (platform::Cp1253ToUtf8(text) != utf8)
        text = FileUrl(utf8);
    if (buffer == nullptr || text.size() + 1 > size)
        return static_cast<DWORD>(text.size() + 1);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

HINSTANCE FindExecutableA(LPCSTR file, LPCSTR directory, LPSTR result) {
    if (result != nullptr)
        result[0] = 0;
    if (file == nullptr || file[0] == 0)
        return Answer(SE_ERR_FNF);
    std::string path = file;
    if (!IsWindowsPath(path) && directory != nullptr && directory[0] != 0)
        path = std::string(directory) + (directory[std::strlen(directory) - 1] == '\\' ? "" : "\\") + path;
    const drives::HostPath p = drives::Resolve(path);
    if (p.error != 0 || !p.exists || p.isFolder)
        return Answer(p.error == ERROR_PATH_NOT_FOUND ? SE_ERR_PNF : SE_ERR_FNF);
    if (!EndsWithNoCase(path, ".htm") && !EndsWithNoCase(path, ".html"))
        return Answer(SE_ERR_NOASSOC);
    const std::string opener = platform::Utf8ToCp1253(platform::CurrentBackend().AddressOpener());
    if (opener.empty() || opener.size() >= MAX_PATH)
        return Answer(SE_ERR_NOASSOC);
    if (result != nullptr)
        std::memcpy(result, opener.c_str(), opener.size() + 1);
    return Answer(42);
}

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR, INT) {
    if (file == nullptr || file[0] == 0 || (verb != nullptr && verb[0] != 0 && std::strcmp(verb, "open") != 0))
        return Answer(SE_ERR_FNF);
    std::string program = file;
    if (IsWindowsPath(program)) {
        const drives::HostPath p = drives::Resolve(program);
        if (p.error != 0 || !p.exists || p.isFolder)
            return Answer(SE_ERR_FNF);
        program = p.path;
    } else {
        program = platform::Cp1253ToUtf8(program);
    }
    // A page on one of the program's drives reaches the host's program as
    // the host's path of it.
    std::string address = HostAddress(parameters != nullptr ? parameters : "");
    // The address must never read as an option of the program. Openers such
    // as xdg-open refuse "--", so a text that starts with '-' (no address
    // with a scheme and no absolute path does) goes as the relative path it is.
    if (!address.empty() && address[0] == '-')
        address.insert(0, "./");
    return Answer(platform::CurrentBackend().OpenAddress(program, address) ? 42 : SE_ERR_FNF);
}

DWORD SearchPathA(LPCSTR path, LPCSTR fileName, LPCSTR extension, DWORD size, LPSTR buffer, LPSTR* filePart) {
    if (filePart != nullptr)
        *filePart = nullptr;
    if (fileName == nullptr || fileName[0] == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string name = fileName;
    if (extension != nullptr && name.find('.', name.find_last_of("\\:") + 1) == std::string::npos)
        name += extension;
    std::string found;
    const std::string within = path != nullptr && path[0] != 0 && !IsWindowsPath(name)
                                   ? std::string(path) + (path[std::strlen(path) - 1] == '\\' ? "" : "\\") + name
                                   : name;
    const drives::HostPath p = drives::Resolve(within);
    if (p.error == 0 && p.exists && !p.isFolder)
        found = p.windows;
    else if (path == nullptr && !IsWindowsPath(name)) {
        // A program name: the host's opener of addresses, or a program on its PATH.
        const std::string utf8 = platform::Cp1253ToUtf8(name);
        if (utf8 == platform::CurrentBackend().AddressOpener() || !platform::exec::FindOnPath(utf8).empty())
            found = name;
    }
    if (found.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    if (buffer == nullptr || found.size() + 1 > size)
        return static_cast<DWORD>(found.size() + 1);
    std::memcpy(buffer, found.c_str(), found.size() + 1);
    if (filePart != nullptr) {
        const size_t slash = found.find_last_of("\\:");
        *filePart = buffer + (slash == std::string::npos ? 0 : slash + 1);
    }
    return static_cast<DWORD>(found.size());
}
