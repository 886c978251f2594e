/*
 * Keeps one table of 26 drive letters mapped to host folders and resolves Windows paths through
 * it. The table is built on first use through S(): C: is the program's folder, sections of
 * drives.ini in the configuration folder add or replace letters, and mounted ISO 9660 or UDF
 * filesystems take free letters from D:. Resolve splits a path into components, picks the drive,
 * checks readiness and access, then Walk matches each component to a host entry by case-folded
 * code page 1253 comparison and refuses symbolic links that leave the root. The current drive and
 * each drive's current folder share the state and feed relative paths; SetConfigFolder,
 * SetMountSources and ResetForTesting rebuild the map and reset both.
 */
#include "platform/kernel/Drives.h"

#include "platform/kernel/IniFile.h"
#include "platform/text/Cp1253.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::drives {
namespace {

// Indices 0..25 of drives and folders stand for the letters A..Z, as computed by Index.
struct State {
    // An empty optional is an unmapped letter; Find returns null for it.
    std::array<std::optional<Drive>, 26> drives;
    // Build resets this to C:, and the setters store only the uppercase letter built from Index.
    char current = 'C';
    // Each drive's current folder below its root: "" for the root, else
    // "\\dir\\sub" (Windows components as the host names them).
    std::array<std::string, 26> folders;
    // Empty means no drives.ini is read and MirrorRoot yields "", so no mirror is used.
    std::string config;
    // An empty table path makes MountedCdRoms return nothing, which is how ResetForTesting drops
    // the discs.
    std::string mounts = "/proc/self/mounts";
    std::string labels = "/dev/disk/by-label";
    // Set by Build; S() reads the environment and builds only while this is still false.
    bool loaded = false;
};

State& S();

// Picks the configuration folder: a non-empty override variable as given, else XDG_CONFIG_HOME
// only when it is absolute, else a folder under HOME/.config. It is empty when none applies, which
// turns off drives.ini and the mirror.
std::string DefaultConfigFolder() {
    if (const char* own = std::getenv("ORVIK_CONFIG_DIR"); own != nullptr && *own != 0)
        return own;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/')
        return std::string(xdg) + "/orvik";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0)
        return std::string(home) + "/.config/orvik";
    return {};
}

// Either case maps to 0..25, e.g. 'c' becomes 'C' and then 2. Anything else gives -1, which every
// caller treats as unmapped.
int Index(char letter) {
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1;
}

// A Type= value is a name compared without regard to case, or a single digit 2-6 taken as the
// numeric type. Anything else, including "", falls back to fixed, e.g. "CD-ROM" gives the CD-ROM
// type and "7" gives fixed.
UINT TypeFromText(std::string_view text) {
    static const struct {
        const char* name;
        UINT type;
    } kNames[] = {{"removable", DRIVE_REMOVABLE}, {"fixed", DRIVE_FIXED}, {"remote", DRIVE_REMOTE},
                  {"network", DRIVE_REMOTE},      {"cdrom", DRIVE_CDROM}, {"cd-rom", DRIVE_CDROM},
                  {"ramdisk", DRIVE_RAMDISK}};
    for (const auto& n : kNames)
        if (NamesEqual(text, n.name))
            return n.type;
    if (text.size() == 1 && text[0] >= '2' && text[0] <= '6')
        return static_cast<UINT>(text[0] - '0');
    return DRIVE_FIXED;
}

// The program's folder as C:, then each section "[X]" of drives.ini in the
// configuration folder: Folder= (host path), Type= (cdrom, fixed, remote,
// removable, ramdisk or 2-6), Label= and Network= ("\\server\share").
void Build(State& s) {
    // A rebuild starts from an empty map and clears the current drive and every current folder, so
    // earlier Map calls and SetCurrentFolder choices are lost.
    s.drives = {};
    s.current = 'C';
    s.folders = {};
    Drive program;
    program.folder = ProgramFolder();
    program.type = DRIVE_FIXED;
    program.program = true;
    s.drives[Index('C')] = program;
    if (!s.config.empty()) {
        IniFile ini;
        if (ini.Load(s.config + "/drives.ini")) {
            for (const std::string& section : ini.Sections()) {
                const int index = section.empty() ? -1 : Index(section[0]);
                const auto folder = ini.Get(section, "Folder");
                if (index < 0 || (section.size() > 1 && section != std::string(1, section[0]) + ":") || !folder)
                    continue;
                Drive d;
                d.folder = *folder;
                // Trailing slashes are trimmed to keep the Drive invariant, e.g. "/mnt/cd//"
                // becomes "/mnt/cd" and "///" becomes "/".
                while (d.folder.size() > 1 && d.folder.back() == '/')
                    d.folder.pop_back();
                d.type = TypeFromText(ini.Get(section, "Type").value_or("fixed"));
                d.label = Utf8ToCp1253(ini.Get(section, "Label").value_or(""));
                d.network = Utf8ToCp1253(ini.Get(section, "Network").value_or(""));
                // Only C: is a program drive, so only C: gets the mirror in Resolve.
                d.program = index == Index('C');
                s.drives[index] = d;
            }
        }
    }
    // Each mounted CD-ROM that no section names takes the next free letter from D:.
    for (const Drive& cd : MountedCdRoms(s.mounts, s.labels)) {
        // The folder strings are compared exactly, so a disc already named by a section keeps that
        // section's letter.
        const bool named = std::any_of(s.drives.begin(), s.drives.end(),
                                       [&](const std::optional<Drive>& d) { return d && d->folder == cd.folder; });
        if (named)
            continue;
        // Discs take letters in mount-table order from D: upward; when D: to Z: are all taken the
        // disc gets no letter.
        for (int index = Index('D'); index < 26; ++index) {
            if (!s.drives[static_cast<size_t>(index)]) {
                s.drives[static_cast<size_t>(index)] = cd;
                break;
            }
        }
    }
    s.loaded = true;
}

// The first call reads the environment for the configuration folder and builds. Later builds come
// only from the setters, which keep whatever config they set.
State& S() {
    static State s;
    if (!s.loaded) {
        s.config = DefaultConfigFolder();
        Build(s);
    }
    return s;
}

// True only for an existing directory; stat follows links, so a link to a directory counts as one.
bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Keeps the host root from producing "//name".
std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The host entry of the folder whose name equals the component, without
// regard to case; an exact match wins, then the first in byte order.
std::optional<std::string> FindEntry(const std::string& folder, const std::string& component) {
    const std::string exact = Cp1253ToUtf8(component);
    struct stat st {};
    if (::lstat(Join(folder, exact).c_str(), &st) == 0)
        return exact;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string local = Utf8ToCp1253(name, '\x01');
        // A host name that contains the byte passed as the second argument after conversion is
        // skipped, so it never matches any component.
        if (local.find('\x01') != std::string::npos || !NamesEqual(local, component))
            continue;
        if (!best || name < *best)
            best = name;
    }
    ::closedir(dir);
    return best;
}

// True only for a folder the process may write to; a missing folder gives false.
bool Writable(const std::string& folder) { return ::access(folder.c_str(), W_OK) == 0; }

// The mirror of the program's drive in the configuration folder.
std::string MirrorRoot(char letter) {
    const std::string& config = S().config;
    return config.empty() ? std::string() : config + "/drive-" + static_cast<char>(letter - 'A' + 'a');
}

// Parents are made first by recursion, e.g. "/a/b" makes "/a" and then "/a/b". The slash > 0 test
// stops at the host root. An entry that already exists counts as success.
bool MakeFolders(const std::string& path) {
    if (path.empty() || IsFolder(path))
        return true;
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash)))
        return false;
    return ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

// realpath resolves every link and ".."; null when any part of the path is missing. Its malloc'd
// buffer is freed here.
std::optional<std::string> FollowedPath(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return std::nullopt;
    std::string out = real;
    std::free(real);
    return out;
}

// Walks the components from a host root. A missing folder on the way is an
// error 3; a missing last component is not (exists stays false). A link out
// of the root is as good as missing: error 3 on the way, 2 at the end.
void Walk(const std::string& root, const std::vector<std::string>& parts, HostPath& out) {
    std::string cur = root;
    out.root = root;
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const auto entry = FindEntry(cur, parts[i]);
        // This runs before the folder test, so a link out of the root fails even when its target
        // is a folder.
        if (entry && LeavesFolder(root, Join(cur, *entry))) {
            out.error = last ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
            return;
        }
        if (!last) {
            if (!entry || !IsFolder(Join(cur, *entry))) {
                out.error = ERROR_PATH_NOT_FOUND;
                return;
            }
            cur = Join(cur, *entry);
            continue;
        }
        cur = Join(cur, entry ? *entry : Cp1253ToUtf8(parts[i]));
        out.exists = entry.has_value();
    }
    // No components means the drive's root itself.
    if (parts.empty())
        out.exists = true;
    out.path = cur;
    // stat follows links, so a link that stays inside the root and points at a folder counts as a
    // folder.
    out.isFolder = out.exists && IsFolder(cur);
}

} // namespace

// ASCII capitals are lowered by adding 32, e.g. 'Q' (0x51) gives 0x71. Bytes in 0xC1..0xDB except
// 0xD2 move up by 0x20, seven single bytes are remapped by the switch, and every other byte is
// returned unchanged.
uint8_t FoldNameByte(uint8_t b) {
    if (b >= 'A' && b <= 'Z')
        return static_cast<uint8_t>(b + 32);
    if (b >= 0xC1 && b <= 0xDB && b != 0xD2)
        return static_cast<uint8_t>(b + 0x20);
    switch (b) {
    case 0xA2: return 0xDC;
    case 0xB8: return 0xDD;
    case 0xB9: return 0xDE;
    case 0xBA: return 0xDF;
    case 0xBC: return 0xFC;
    case 0xBE: return 0xFD;
    case 0xBF: return 0xFE;
    default: return b;
    }
}

// Code page 1253 is single-byte, so names of different lengths can't be equal and a byte-by-byte
// fold is enough.
bool NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldNameByte(static_cast<uint8_t>(a[i])) != FoldNameByte(static_cast<uint8_t>(b[i])))
            return false;
    return true;
}

// Any errno value not listed falls through to 31.
DWORD ErrorFromErrno(int error) {
    switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case ENOMEDIUM: return ERROR_NOT_READY;
    case ENOSPC: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return 206;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return 31; // a device that does not work
    }
}

// Only a symbolic link can leave; files, folders and missing entries give false. Both sides are
// fully resolved and the prefix test adds "/", so root /mnt/cd holds a link to /mnt/cd/x but not
// one to /mnt/cdrom. A root of "/" holds everything. Only this one entry is judged, and Walk calls
// it for each component.
bool LeavesFolder(const std::string& root, const std::string& hostEntry) {
    struct stat st {};
    if (::lstat(hostEntry.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return false;
    const auto target = FollowedPath(hostEntry);
    const auto folder = FollowedPath(root);
    if (!target || !folder)
        return true; // a link that leads nowhere could be made to lead anywhere
    if (*folder == "/")
        return false;
    return *target != *folder && target->rfind(*folder + "/", 0) != 0;
}

// The pointer goes into the state table and stays valid until Map, Unmap or a rebuild replaces
// that letter's entry.
const Drive* Find(char letter) {
    const int index = Index(letter);
    if (index < 0)
        return nullptr;
    const auto& d = S().drives[static_cast<size_t>(index)];
    return d ? &*d : nullptr;
}

// Replaces the whole entry and leaves the letter's current folder as it was; a rebuild discards
// the mapping.
void Map(char letter, const Drive& drive) {
    const int index = Index(letter);
    if (index >= 0)
        S().drives[static_cast<size_t>(index)] = drive;
}

void Unmap(char letter) {
    const int index = Index(letter);
    if (index >= 0)
        S().drives[static_cast<size_t>(index)].reset();
}

// Trailing backslashes are trimmed from the query only, and the first letter from A: whose network
// name matches wins. For example "\\srv\data\" matches a drive configured as "\\SRV\DATA".
char FindShare(std::string_view share) {
    while (!share.empty() && share.back() == '\\')
        share.remove_suffix(1);
    for (int i = 0; i < 26; ++i) {
        const auto& d = S().drives[static_cast<size_t>(i)];
        if (d && !d->network.empty() && NamesEqual(d->network, share))
            return static_cast<char>('A' + i);
    }
    return 0;
}

// Only the host folder's existence as a directory is tested.
DWORD CheckReady(const Drive& drive) {
    if (IsFolder(drive.folder))
        return 0;
    return drive.type == DRIVE_CDROM || drive.type == DRIVE_REMOVABLE ? ERROR_NOT_READY : ERROR_PATH_NOT_FOUND;
}

char CurrentDrive() { return S().current; }

std::string CurrentFolder(char letter) {
    const int index = Index(letter);
    return index < 0 ? std::string() : S().folders[static_cast<size_t>(index)];
}

DWORD SetCurrentDrive(char letter) {
    const int index = Index(letter);
    const Drive* drive = index < 0 ? nullptr : Find(letter);
    if (drive == nullptr)
        return ERROR_PATH_NOT_FOUND;
    if (const DWORD error = CheckReady(*drive))
        return error;
    // A drive whose current folder went away starts again at its root.
    std::string& folder = S().folders[static_cast<size_t>(index)];
    if (!folder.empty()) {
        // The stored folder starts with a backslash, so this resolves from that drive's root no
        // matter which drive is current.
        const HostPath here = Resolve(std::string(1, static_cast<char>('A' + index)) + ":" + folder);
        if (here.error != 0 || !here.isFolder)
            folder.clear();
    }
    S().current = static_cast<char>('A' + index);
    return 0;
}

DWORD SetCurrentFolder(std::string_view windowsPath) {
    // Relative paths are resolved against the current drive before the current drive changes.
    const HostPath target = Resolve(windowsPath);
    if (target.error != 0)
        return target.error;
    if (!target.exists)
        return ERROR_FILE_NOT_FOUND;
    if (!target.isFolder || target.letter == 0)
        return ERROR_PATH_NOT_FOUND; // a file, or a share without a drive
    // "X:\\dir\\sub" (or "\\\\server\\share\\dir\\sub") less its drive or share;
    // the root is kept as "".
    size_t cut = 2;
    if (target.windows.size() < 2 || target.windows[1] != ':') {
        const size_t server = target.windows.find('\\', 2);
        cut = server == std::string::npos ? target.windows.size() : target.windows.find('\\', server + 1);
    }
    std::string below = cut < target.windows.size() ? target.windows.substr(cut) : std::string();
    if (below == "\\")
        below.clear();
    // Stored under the letter FindShare found, so a share path sets that drive's folder.
    S().folders[static_cast<size_t>(Index(target.letter))] = below;
    S().current = target.letter;
    return 0;
}

// Slashes become backslashes first. "." and empty components are skipped, and ".." beyond the root
// is dropped, so "C:\a\..\..\b" keeps only {"b"}.
HostPath Resolve(std::string_view windowsPath, Access access) {
    HostPath out;
    std::string path(windowsPath);
    std::replace(path.begin(), path.end(), '/', '\\');
    if (path.empty()) {
        out.error = ERROR_PATH_NOT_FOUND;
        return out;
    }
    std::string rest;
    std::string prefix;
    char letter = 0;
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        // "\\server\share\rest"
        const size_t server = path.find('\\', 2);
        // For "\\srv\pub\a\b", server is 5 and share is 9, giving the prefix "\\srv\pub" and the
        // rest "\a\b". "\\srv" with no share yields letter 0 and error 53.
        const size_t share = server == std::string::npos ? server : path.find('\\', server + 1);
        prefix = path.substr(0, share);
        letter = server == std::string::npos ? 0 : FindShare(prefix);
        if (letter == 0) {
            out.error = 53; // the network path was not found
            return out;
        }
        rest = share == std::string::npos ? std::string() : path.substr(share);
    } else if (path.size() >= 2 && path[1] == ':' && Index(path[0]) >= 0) {
        letter = static_cast<char>('A' + Index(path[0]));
        prefix = std::string(1, letter) + ":";
        rest = path.substr(2);
        // "C:name" and a bare "C:" start from C:'s current folder; "c:" is normalised to 'C'
        // above.
        if (rest.empty() || rest[0] != '\\')
            rest = CurrentFolder(letter) + "\\" + rest; // from the drive's current folder
    } else {
        letter = CurrentDrive();
        prefix = std::string(1, letter) + ":";
        // "\dir" starts at the current drive's root; "dir" starts at its current folder.
        rest = path[0] == '\\' ? path : CurrentFolder(letter) + "\\" + path;
    }
    out.letter = letter;
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos < rest.size()) {
        size_t next = rest.find('\\', pos);
        if (next == std::string::npos)
            next = rest.size();
        const std::string part = rest.substr(pos, next - pos);
        pos = next + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    // The Windows path is rebuilt from the kept components, e.g. "d:/Games/./x" becomes
    // "D:\Games\x".
    out.windows = prefix + "\\";
    for (size_t i = 0; i < parts.size(); ++i)
        out.windows += (i ? "\\" : "") + parts[i];

    const Drive* drive = Find(letter);
    if (drive == nullptr) {
        out.error = ERROR_PATH_NOT_FOUND;
        return out;
    }
    if (const DWORD ready = CheckReady(*drive)) {
        out.error = ready;
        return out;
    }
    // A write to a disc is refused before any host lookup.
    if (access == Access::Write && drive->type == DRIVE_CDROM) {
        out.error = ERROR_ACCESS_DENIED; // a disc is read, never written
        return out;
    }
    // A mirror exists only for a program drive while a configuration folder is set.
    const std::string mirror = drive->program ? MirrorRoot(letter) : std::string();
    if (!mirror.empty()) {
        // The real folder is walked first, so folders missing there fail just as they would on the
        // drive. The mirror's parent folder is made with the host names found: for drive
        // "/opt/app" and real path "/opt/app/Save/game.sav", the relative part is "/Save/game.sav"
        // and the parent is mirror + "/Save". A drive at "/" uses an empty base so the leading
        // slash stays. The final walk in the mirror sets out.root to the mirror.
        if (access == Access::Write && !Writable(drive->folder)) {
            // The mirror takes the write; its folders follow the drive's.
            HostPath real;
            Walk(drive->folder, parts, real);
            if (real.error != 0) {
                out.error = real.error;
                return out;
            }
            const std::string base = drive->folder == "/" ? std::string() : drive->folder;
            const std::string relative = real.path.substr(base.size());
            const size_t slash = relative.find_last_of('/');
            const std::string parent = mirror + (slash == std::string::npos ? std::string() : relative.substr(0, slash));
            if (!MakeFolders(parent)) {
                out.error = ERROR_ACCESS_DENIED;
                return out;
            }
            Walk(mirror, parts, out);
            return out;
        }
        // A read takes the mirror's copy only when it exists there and is not the bare root;
        // otherwise it falls through to the drive's folder. root stays the mirror so callers can
        // tell.
        if (access == Access::Read && IsFolder(mirror)) {
            HostPath copy;
            Walk(mirror, parts, copy);
            if (copy.error == 0 && copy.exists && !parts.empty()) {
                copy.letter = letter;
                copy.windows = out.windows;
                return copy;
            }
        }
    }
    // Non-program drives, writable program folders and reads with no mirrored copy all come here.
    Walk(drive->folder, parts, out);
    return out;
}

std::string ConfigFolder() { return S().config; }

// False when no configuration folder is set; otherwise it creates the folder and its parents.
bool EnsureConfigFolder() {
    const std::string& config = S().config;
    return !config.empty() && MakeFolders(config);
}

// Calling S() first builds from the environment when needed; the rebuild then drops every Map call
// and resets the current drive to C:.
void SetConfigFolder(const std::string& folder) {
    State& s = S();
    s.config = folder;
    Build(s);
}

// Computed once per process. readlink does not terminate the buffer, so its length n is used, and
// a fixed fallback path is returned when it fails.
std::string ProgramFile() {
    static const std::string file = [] {
        std::vector<char> buffer(4096);
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
        return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string("/orvik");
    }();
    return file;
}

// "/usr/bin/app" gives "/usr/bin"; "/app", or a name with no slash, gives "/".
std::string ProgramFolder() {
    const std::string file = ProgramFile();
    const size_t slash = file.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : file.substr(0, slash);
}

namespace {

// The mount table escapes blanks, tabs, newlines and backslashes as \ooo;
// udev's label links escape unsafe bytes as \xNN.
std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3' &&
            text[i + 2] >= '0' && text[i + 2] <= '7' && text[i + 3] >= '0' && text[i + 3] <= '7') {
            out += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && std::isxdigit(uint8_t(text[i + 2])) &&
                   std::isxdigit(uint8_t(text[i + 3]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

// When the path can't be resolved it compares by its own text.
std::string RealPath(const std::string& path) { return FollowedPath(path).value_or(path); }

} // namespace

// An unreadable table makes getline fail at once, so the result is empty. The discs are listed in
// table order.
std::vector<Drive> MountedCdRoms(const std::string& mountTable, const std::string& labelFolder) {
    std::vector<Drive> found;
    if (mountTable.empty())
        return found;
    std::ifstream in(mountTable);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, folder, type;
        // Only the first three whitespace-separated fields are used: device, mount folder and
        // type, each still escaped.
        if (!(fields >> device >> folder >> type))
            continue;
        if (type != "iso9660" && type != "udf")
            continue;
        Drive d;
        d.folder = Unescape(folder);
        d.type = DRIVE_CDROM;
        // The label is the name of the link in the label folder that leads to the device.
        const std::string real = RealPath(Unescape(device));
        if (DIR* dir = labelFolder.empty() ? nullptr : ::opendir(labelFolder.c_str())) {
            while (const dirent* e = ::readdir(dir)) {
                const std::string name = e->d_name;
                if (name == "." || name == "..")
                    continue;
                // The first link in readdir order that resolves to the same device gives the
                // label.
                if (RealPath(labelFolder + "/" + name) == real) {
                    d.label = Utf8ToCp1253(Unescape(name));
                    break;
                }
            }
            ::closedir(dir);
        }
        found.push_back(d);
    }
    return found;
}

// The configuration folder is kept; the map, current drive and current folders are rebuilt.
void SetMountSources(const std::string& mountTable, const std::string& labelFolder) {
    State& s = S();
    s.mounts = mountTable;
    s.labels = labelFolder;
    Build(s);
}

// With config, mounts and labels cleared, the map is only C:, with no mirror and no discs. The
// environment is not read again because loaded stays true.
void ResetForTesting() {
    State& s = S();
    s.config.clear();
    s.mounts.clear();
    s.labels.clear();
    Build(s);
}

} // namespace platform::drives
