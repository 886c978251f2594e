#include "platform/kernel/SafeWrite.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

int g_KillStep = 0;

void Reached(WriteStep step) {
    if (static_cast<int>(step) == g_KillStep)
        ::raise(SIGKILL);
}

constexpr std::string_view kTemporaryTag = ".tmp";

// The folder and the name of a host path.
std::pair<std::string, std::string> Split(const std::string& hostPath) {
    const size_t slash = hostPath.find_last_of('/');
    if (slash == std::string::npos)
        return {".", hostPath};
    return {slash == 0 ? std::string("/") : hostPath.substr(0, slash), hostPath.substr(slash + 1)};
}

// Where the bytes go: the file itself, or where it leads when it is a link.
std::string Target(const std::string& hostPath) {
    struct stat st {};
    if (::lstat(hostPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return hostPath;
    char* real = ::realpath(hostPath.c_str(), nullptr);
    if (real == nullptr)
        return hostPath; // a dangling link is replaced by the file
    std::string out = real;
    std::free(real);
    return out;
}

int WriteAll(int fd, std::string_view bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR)
            return errno;
        if (n > 0)
            done += static_cast<size_t>(n);
    }
    return 0;
}

// A rename is kept only once its folder is on the disk. A file system that
// cannot flush a folder has nothing more to give; the file is in place.
void FlushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

int WriteThroughTemporary(const std::string& target, std::string_view bytes) {
    RemoveStaleTemporaries(target);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // A file its owner made read-only stays as it is, as it would when written in place.
    if (exists && ::access(target.c_str(), W_OK) != 0)
        return errno;
    const mode_t mode = exists && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : 0600;
    const std::string temporary = target + std::string(kTemporaryTag) + std::to_string(::getpid());
    // Made afresh: a name planted beforehand, a link above all, is never written through.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    Reached(WriteStep::TemporaryMade);
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    if (error == 0)
        error = WriteAll(fd, bytes.substr(0, bytes.size() / 2));
    Reached(WriteStep::HalfWritten);
    if (error == 0)
        error = WriteAll(fd, bytes.substr(bytes.size() / 2));
    Reached(WriteStep::Written);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    Reached(WriteStep::Flushed);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    Reached(WriteStep::Closed);
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    Reached(WriteStep::Renamed);
    FlushFolder(Split(target).first);
    Reached(WriteStep::FolderFlushed);
    return 0;
}

} // namespace

int WriteFileSafely(const std::string& hostPath, std::string_view bytes) {
    return WriteThroughTemporary(Target(hostPath), bytes);
}

void RemoveStaleTemporaries(const std::string& hostPath) {
    const auto [folder, name] = Split(Target(hostPath));
    const std::string prefix = name + std::string(kTemporaryTag);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view entry = e->d_name;
        if (entry.size() <= prefix.size() || entry.substr(0, prefix.size()) != prefix)
            continue;
        const std::string_view digits = entry.substr(prefix.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::atol(std::string(digits).c_str()));
        // This process writes one file at a time, so a temporary of its own
        // pid is left from a dead process that had the pid before.
        if (pid != ::getpid() && (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH))
            continue;
        ::unlinkat(::dirfd(dir), e->d_name, 0);
    }
    ::closedir(dir);
}

void KillAtWriteStepForTesting(int step) { g_KillStep = step; }

} // namespace platform
