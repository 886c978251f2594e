// The C runtime's files by name, and its folder searches, over the drive map.
#include "platform/kernel.h"
#include "platform/kernel/Drives.h"
#include "platform/kernel/Files.h"
#include "platform/text/Cp1253.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::files {
namespace {

// One open search: every entry is collected up front by _findfirst, and `next` is the index
// _findnext hands out.
struct Search {
    std::vector<_finddata_t> found;
    size_t next = 0;
};

// The open searches by handle. Handles count up from 1 and are not reused until the reset for
// tests.
struct Searches {
    std::map<intptr_t, Search> open;
    intptr_t next = 1;
};

Searches& Q() {
    static Searches q;
    return q;
}

// '*' any run, '?' one character; "*.*" everything, as the platform has it.
bool Matches(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*")
        return true;
    // Wildcard match with backtracking to the last '*'. On a mismatch, that star takes one more
    // name byte and matching resumes after it. For "a*c" against "abxc", the star first takes
    // nothing, then takes "b" and then "bx", and 'c' finally matches. Letters compare folded by
    // drives::FoldNameByte.
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || drives::FoldNameByte(static_cast<uint8_t>(pattern[p])) ==
                                             drives::FoldNameByte(static_cast<uint8_t>(name[n])))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "abc*" matches "abc".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// When stat fails, only the name is filled in and attributes, times and size stay zero. A size
// above UINT32_MAX is clamped to it.
_finddata_t Describe(const std::string& hostPath, const std::string& name) {
    _finddata_t d{};
    struct stat st {};
    if (::stat(hostPath.c_str(), &st) == 0) {
        d.attrib = S_ISDIR(st.st_mode) ? _A_SUBDIR : _A_ARCH;
        if (::access(hostPath.c_str(), W_OK) != 0)
            d.attrib |= _A_RDONLY;
        d.time_create = st.st_ctime;
        d.time_access = st.st_atime;
        d.time_write = st.st_mtime;
        d.size = st.st_size > static_cast<off_t>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(st.st_size);
    }
    // d is zeroed, so the copy keeps its terminator even when a long name is cut to fit.
    std::strncpy(d.name, name.c_str(), sizeof d.name - 1);
    return d;
}

} // namespace

void ResetSearchesForTesting() { Q() = Searches{}; }

} // namespace platform::files

using namespace platform;

FILE* OpenRuntimeFile(LPCSTR fileName, LPCSTR mode) {
    // An empty mode fails like a null one, with errno EINVAL.
    if (fileName == nullptr || mode == nullptr || *mode == 0) {
        errno = EINVAL;
        return nullptr;
    }
    std::string hostMode;
    for (const char* m = mode; *m; ++m)
        if (*m != 't') // text mode is the platform's; our files keep their bytes
            hostMode += *m;
    // Any of 'w', 'a' or '+' means the file may be written, so it is resolved for writing.
    const bool write = hostMode.find_first_of("wa+") != std::string::npos;
    const drives::HostPath p = drives::Resolve(fileName, write ? drives::Access::Write : drives::Access::Read);
    if (p.error != 0 || p.isFolder) {
        SetLastError(p.error != 0 ? p.error : ERROR_ACCESS_DENIED);
        // errno is EISDIR for a folder and ENOENT for every other resolve failure, while the last
        // error keeps the drive layer's code.
        errno = p.isFolder ? EISDIR : ENOENT;
        return nullptr;
    }
    if (write && hostMode[0] == 'r' && !p.exists) {
        // An update of a file that only the program's folder holds, when the
        // writes go to the mirror: the mirror takes a copy to update.
        const drives::HostPath found = drives::Resolve(fileName, drives::Access::Read);
        if (found.error == 0 && found.exists && !found.isFolder && found.path != p.path) {
            std::error_code ignored;
            std::filesystem::copy_file(found.path, p.path, ignored);
        }
    }
    // On failure the last error is mapped from errno and errno itself is left as fopen set it.
    FILE* f = std::fopen(p.path.c_str(), hostMode.c_str());
    if (f == nullptr)
        SetLastError(drives::ErrorFromErrno(errno));
    return f;
}

int WriteRuntimeText(FILE* stream, LPCSTR text) {
    if (stream == nullptr || text == nullptr) {
        errno = EINVAL;
        return EOF;
    }
    // The text is taken as code page 1253 and written as UTF-8.
    return std::fputs(Cp1253ToUtf8(text).c_str(), stream);
}

int RemoveRuntimeFile(LPCSTR fileName) {
    if (fileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    const drives::HostPath p = drives::Resolve(fileName, drives::Access::Write);
    if (p.error != 0 || p.isFolder || !p.exists) {
        // A folder gives ERROR_ACCESS_DENIED and a missing file ERROR_FILE_NOT_FOUND, unless the
        // resolve itself reported an error.
        SetLastError(p.error != 0 ? p.error : p.isFolder ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
        return -1;
    }
    if (std::remove(p.path.c_str()) != 0) {
        SetLastError(drives::ErrorFromErrno(errno));
        return -1;
    }
    return 0;
}

DWORD RuntimeErrorToWindows(int error) { return drives::ErrorFromErrno(error); }

int _fileno(FILE* stream) { return stream != nullptr ? ::fileno(stream) : -1; }

int _chsize(int handle, long size) {
    if (size < 0) {
        errno = EINVAL;
        return -1;
    }
    // The runtime's long size is passed straight to ftruncate, which can grow or shrink the file.
    return ::ftruncate(handle, static_cast<off_t>(size)) == 0 ? 0 : -1;
}

intptr_t _findfirst(const char* pattern, _finddata_t* data) {
    if (pattern == nullptr || data == nullptr) {
        errno = EINVAL;
        return -1;
    }
    std::string text(pattern);
    std::replace(text.begin(), text.end(), '/', '\\');
    // The folder ends at the last backslash, or after the colon of a bare drive. For "C:*.txt" the
    // folder is "C:" and the pattern "*.txt"; for "dir\*.ini" they are "dir\" and "*.ini". Without
    // either, the current folder "." is searched with the whole text.
    const size_t slash = text.find_last_of('\\');
    const size_t colon = text.size() >= 2 && text[1] == ':' ? 1 : std::string::npos;
    const size_t split = slash != std::string::npos ? slash : colon;
    const std::string folder = split == std::string::npos ? std::string(".") : text.substr(0, split + 1);
    const std::string match = split == std::string::npos ? text : text.substr(split + 1);
    const drives::HostPath p = drives::Resolve(folder);
    if (p.error != 0 || !p.isFolder) {
        SetLastError(p.error != 0 ? p.error : ERROR_PATH_NOT_FOUND);
        errno = ENOENT;
        return -1;
    }
    files::Search search;
    std::vector<std::pair<std::string, std::string>> names; // code page name, host name
    if (DIR* dir = ::opendir(p.path.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            const std::string host = e->d_name;
            // Entries that drives::LeavesFolder reports for the drive's root are left out, as are
            // the host's own dot entries.
            if (host == "." || host == ".." || drives::LeavesFolder(p.root, p.path + "/" + host))
                continue;
            // Names with a byte that code page 1253 lacks come back with the '\x01' marker and are
            // skipped, as are names too long for MAX_PATH.
            const std::string local = Utf8ToCp1253(host, '\x01');
            if (local.find('\x01') == std::string::npos && local.size() < MAX_PATH && files::Matches(match, local))
                names.emplace_back(local, host);
        }
        ::closedir(dir);
    }
    // Case-folded byte order, with a name that is a prefix of another first, so results come in a
    // stable order whatever readdir gives.
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        const size_t n = std::min(a.first.size(), b.first.size());
        for (size_t i = 0; i < n; ++i) {
            const uint8_t x = drives::FoldNameByte(static_cast<uint8_t>(a.first[i]));
            const uint8_t y = drives::FoldNameByte(static_cast<uint8_t>(b.first[i]));
            if (x != y)
                return x < y;
        }
        return a.first.size() < b.first.size();
    });
    // A drive root such as "C:\", or a share root with at most three backslashes such as
    // "\\server\share", gets no "." or ".." entries.
    const bool root = p.windows.size() <= 3 || (p.windows.rfind("\\\\", 0) == 0 &&
                                                 std::count(p.windows.begin(), p.windows.end(), '\\') <= 3);
    if (!root) {
        for (const char* dots : {".", ".."})
            if (files::Matches(match, dots))
                search.found.push_back(files::Describe(p.path, dots));
    }
    for (const auto& [local, host] : names)
        search.found.push_back(files::Describe(p.path == "/" ? "/" + host : p.path + "/" + host, local));
    // An empty result keeps no handle, so nothing needs closing.
    if (search.found.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        errno = ENOENT;
        return -1;
    }
    *data = search.found[0];
    search.next = 1;
    files::Searches& q = files::Q();
    // The first entry is returned now and _findnext continues from index 1.
    const intptr_t handle = q.next++;
    q.open[handle] = std::move(search);
    return handle;
}

int _findnext(intptr_t handle, _finddata_t* data) {
    files::Searches& q = files::Q();
    const auto it = q.open.find(handle);
    if (it == q.open.end() || data == nullptr) {
        errno = EINVAL;
        return -1;
    }
    files::Search& s = it->second;
    // Past the end, the search stays open until _findclose.
    if (s.next >= s.found.size()) {
        errno = ENOENT;
        return -1;
    }
    *data = s.found[s.next++];
    return 0;
}

int _findclose(intptr_t handle) {
    errno = 0;
    // errno is cleared first, so a failed close for an unknown handle leaves errno 0.
    return files::Q().open.erase(handle) == 1 ? 0 : -1;
}
