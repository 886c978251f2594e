// Starting a program without a shell: the command line becomes an argument
// vector, and the program runs detached (a second fork, so that it is never
// left for this process to reap).
#include "platform/kernel.h"
#include "platform/kernel/Drives.h"
#include "platform/kernel/Exec.h"
#include "platform/text/Cp1253.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Splits at blanks outside double quotes; the quotes themselves go.
std::vector<std::string> SplitCommandLine(const char* line) {
    // There is no escape character. A quote toggles quoting even mid-word, so a"b c"d gives "ab
    // cd", and "" gives an empty argument because inArgument is set. An unclosed quote runs to the
    // end.
    std::vector<std::string> args;
    std::string current;
    bool quoted = false, inArgument = false;
    for (const char* p = line; *p != 0; ++p) {
        if (*p == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if ((*p == ' ' || *p == '\t') && !quoted) {
            if (inArgument)
                args.push_back(current);
            current.clear();
            inArgument = false;
        } else {
            current += *p;
            inArgument = true;
        }
    }
    if (inArgument)
        args.push_back(current);
    return args;
}

// Turns StartDetached's result into WinExec's answer: 0 (started) gives 33. Failures with no case
// here, including -1, give 0.
UINT CodeOf(int error) {
    switch (error) {
    case 0: return 33;
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EACCES:
    case ENOEXEC: return 11;
    default: return 0;
    }
}

} // namespace

namespace platform::exec {

// args is taken by value and kept alive, so the data() pointers in argv stay valid through exec.
// The child calls setsid, forks the grandchild that execs, and exits at once. This process reaps
// only that child, so the grandchild is left to be reaped elsewhere.
int StartDetached(std::vector<std::string> args) {
    if (args.empty())
        return ENOENT;
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // The grandchild tells through the pipe why exec failed; a pipe closed
    // without a word means the program runs.
    int report[2];
    // With close-on-exec, a successful exec closes the grandchild's write end, and only a failed
    // exec writes its errno.
    if (::pipe2(report, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return -1;
    }
    // The child closes the read end; its write end closes when it or the grandchild exits.
    if (child == 0) {
        ::close(report[0]);
        ::setsid();
        if (::fork() == 0) {
            ::execvp(argv[0], argv.data());
            const int error = errno;
            [[maybe_unused]] const ssize_t n = ::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    // Waits only for the short-lived child, so it does not block on the started program.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t n = 0;
    while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    // Anything short of a whole int, such as an immediate end of file, counts as a successful
    // start.
    return n == static_cast<ssize_t>(sizeof error) ? error : 0;
}

// A name containing a slash is checked as given. Otherwise each PATH entry is tried in order, and
// an empty entry means the current folder. Because the loop runs while start <= size, a trailing
// ':' gives one last "." entry.
std::string FindOnPath(const std::string& name) {
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : std::string(".");
        const std::string candidate = folder + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

} // namespace platform::exec

// The show mode is ignored. Arguments are converted to UTF-8. A first argument containing '\' or
// ':' is a Windows path resolved through the drive map and converted back to code page 1253,
// because Resolve takes that form. A Resolve error of 3 answers 3 and any other answers 2. A bare
// name is left for execvp to search on PATH.
UINT WinExec(LPCSTR commandLine, UINT) {
    if (commandLine == nullptr)
        return 0;
    std::vector<std::string> args = SplitCommandLine(commandLine);
    if (args.empty())
        return 0;
    for (std::string& a : args)
        a = platform::Cp1253ToUtf8(a);
    // A folder or a missing file is refused before any process is made.
    if (args[0].find_first_of("\\:") != std::string::npos) {
        const platform::drives::HostPath p = platform::drives::Resolve(platform::Utf8ToCp1253(args[0]));
        if (p.error != 0)
            return p.error == ERROR_PATH_NOT_FOUND ? 3 : 2;
        if (!p.exists || p.isFolder)
            return 2;
        args[0] = p.path;
    }
    return CodeOf(platform::exec::StartDetached(args));
}
