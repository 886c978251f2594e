#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kName = "Orvik32AppSemaphore";

// Sets or clears an environment variable for the test's length.
class EnvSetting {
public:
    EnvSetting(const char* name, const char* value) : m_Name(name) {
        if (const char* old = std::getenv(name))
            m_Old = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvSetting() {
        if (m_Old)
            setenv(m_Name, m_Old->c_str(), 1);
        else
            unsetenv(m_Name);
    }
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};

class TempDir {
public:
    TempDir() {
        char name[] = "/tmp/orvik-sem-XXXXXX";
        if (mkdtemp(name) != nullptr)
            m_Path = name;
    }
    ~TempDir() {
        const std::string cmd = "rm -rf '" + m_Path + "'";
        (void)!system(cmd.c_str());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// The semaphore and the error code it left; the handle is closed by the caller.
struct Opened {
    HANDLE handle;
    DWORD error;
};
Opened Open() {
    HANDLE h = CreateSemaphoreA(nullptr, 0, 1, kName);
    return {h, GetLastError()};
}

// The first open takes the lock, and a second one in the same place finds it
// held; answers the first, which holds it still.
HANDLE TakeLock() {
    const Opened first = Open();
    EXPECT_NE(first.handle, nullptr);
    EXPECT_EQ(first.error, static_cast<DWORD>(ERROR_SUCCESS));
    const Opened again = Open();
    EXPECT_EQ(again.error, static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    CloseHandle(again.handle);
    return first.handle;
}

TEST(SemaphoreTest, RunsWithTheirOwnRuntimeFolderNeverCollide) {
    TempDir a, b;
    const EnvSetting xdg("XDG_RUNTIME_DIR", nullptr);
    const EnvSetting runtime("ORVIK_RUNTIME_DIR", a.Path().c_str());
    HANDLE first = TakeLock();

    setenv("ORVIK_RUNTIME_DIR", b.Path().c_str(), 1);
    const Opened other = Open();
    ASSERT_NE(other.handle, nullptr);
    EXPECT_EQ(other.error, static_cast<DWORD>(ERROR_SUCCESS));
    CloseHandle(other.handle);
    CloseHandle(first);
}

TEST(SemaphoreTest, WithoutARuntimeFolderTheLockIsPerUser) {
    TempDir tmp;
    ASSERT_EQ(chmod(tmp.Path().c_str(), 01777), 0); // shared by every user, as /tmp is
    const EnvSetting runtime("ORVIK_RUNTIME_DIR", nullptr);
    const EnvSetting xdg("XDG_RUNTIME_DIR", nullptr);
    const EnvSetting tmpdir("TMPDIR", tmp.Path().c_str());
    HANDLE first = TakeLock();

    if (geteuid() != 0) {
        CloseHandle(first);
        GTEST_SKIP() << "another user's run needs root to switch users";
    }
    // Another user starts the title while this one runs it: not blocked.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        const Opened theirs = Open();
        _exit(theirs.handle != nullptr && theirs.error == ERROR_SUCCESS ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    CloseHandle(first);
}

TEST(SemaphoreTest, ALockFolderOthersCanWriteGivesWayToTheConfigurationFolder) {
    TempDir tmp, config;
    platform::ResetForTesting();
    platform::SetConfigFolderForTesting(config.Path() + "/orvik");
    const EnvSetting runtime("ORVIK_RUNTIME_DIR", nullptr);
    const EnvSetting xdg("XDG_RUNTIME_DIR", nullptr);
    const EnvSetting tmpdir("TMPDIR", tmp.Path().c_str());
    const std::string own = tmp.Path() + "/orvik-" + std::to_string(getuid());
    ASSERT_EQ(mkdir(own.c_str(), 0700), 0);
    ASSERT_EQ(chmod(own.c_str(), 0777), 0);

    // The check is still made, with a lock that no one else can reach.
    HANDLE first = TakeLock();
    const std::string folder = config.Path() + "/orvik/runtime";
    struct stat st {};
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(access((folder + "/orvik-" + kName + ".lock").c_str(), F_OK), 0);
    EXPECT_EQ(access((own + "/orvik-" + kName + ".lock").c_str(), F_OK), -1);
    CloseHandle(first);

    // A runtime folder there that others can write is not used either, and
    // without a folder of the user's own the title starts without the check.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    const Opened opened = Open();
    EXPECT_EQ(opened.handle, nullptr);
    EXPECT_EQ(opened.error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    platform::ResetForTesting();
}

} // namespace
