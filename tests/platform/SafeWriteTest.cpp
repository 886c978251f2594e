// Files written whole: a process killed at any step of a write leaves the
// old file or the new one, never a part; temporaries of dead writers go, and
// a temporary's name planted beforehand is never written through.
#include "platform/kernel/SafeWrite.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The names in the folder other than the file itself.
std::vector<std::string> Others(const TempFolder& folder, const std::string& file) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename() != file)
            names.push_back(entry.path().filename());
    return names;
}

// Runs the write in a child process that is killed at the step; answers
// whether it was killed there.
bool KilledAt(int step, const std::function<void()>& write) {
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        platform::KillAtWriteStepForTesting(step);
        write();
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class SafeWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetForTesting();
        platform::SetConfigFolderForTesting(m_Config.Path());
    }
    TempFolder m_Config;
};

TEST_F(SafeWriteTest, AKillAtAnyStepLeavesTheWholeOldOrNewFile) {
    // The settings file and the registry, each with an old version that a
    // write of a new value replaces.
    const struct {
        const char* file;
        std::function<void()> writeOld, writeNew;
        std::function<std::string()> read;
    } files[] = {
        {"vesk2.ini",
         [] { WritePrivateProfileStringA("Toggles", "7", "0", "vesk2.ini"); },
         [] { WritePrivateProfileStringA("Toggles", "7", "1", "vesk2.ini"); },
         [] {
             char value[16] = {};
             GetPrivateProfileStringA("Toggles", "7", "none", value, sizeof value, "vesk2.ini");
             return std::string(value);
         }},
        {"registry.txt",
         [] {
             const BYTE old[4] = {0};
             RegSetValueExA(HKEY_CURRENT_USER, "Toggle", 0, REG_DWORD, old, 4);
         },
         [] {
             const BYTE now[4] = {1};
             RegSetValueExA(HKEY_CURRENT_USER, "Toggle", 0, REG_DWORD, now, 4);
         },
         [] {
             BYTE value[4] = {9};
             DWORD size = sizeof value;
             if (RegQueryValueExA(HKEY_CURRENT_USER, "Toggle", nullptr, nullptr, value, &size) != ERROR_SUCCESS)
                 return std::string("none");
             return std::to_string(value[0]);
         }},
    };
    for (const auto& f : files) {
        const TempFolder config;
        platform::SetConfigFolderForTesting(config.Path());
        f.writeOld();
        const std::string oldText = config.Read(f.file);
        ASSERT_EQ(f.read(), "0");
        for (int step = 1; step <= platform::kWriteStepCount; ++step) {
            SCOPED_TRACE(std::string(f.file) + " killed at step " + std::to_string(step));
            ASSERT_TRUE(KilledAt(step, f.writeNew));
            const bool renamed = step >= static_cast<int>(platform::WriteStep::Renamed);
            EXPECT_EQ(Others(config, f.file).size(), renamed ? 0u : 1u) << "the killed writer's temporary";
            // What the next start reads.
            platform::ResetForTesting();
            platform::SetConfigFolderForTesting(config.Path());
            EXPECT_EQ(f.read(), renamed ? "1" : "0");
            if (!renamed) {
                EXPECT_EQ(config.Read(f.file), oldText);
            }
            // The dead writer's temporary is gone once the file is written again.
            f.writeOld();
            EXPECT_EQ(f.read(), "0");
            EXPECT_EQ(Others(config, f.file), std::vector<std::string>{}) << "left behind";
        }
    }
}

TEST_F(SafeWriteTest, TheRegistryRemovesADeadWritersTemporaryAtStart) {
    const BYTE one[4] = {1};
    ASSERT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "x", 0, REG_DWORD, one, 4), ERROR_SUCCESS);
    ASSERT_TRUE(KilledAt(static_cast<int>(platform::WriteStep::Written), [] {
        const BYTE two[4] = {2};
        RegSetValueExA(HKEY_CURRENT_USER, "x", 0, REG_DWORD, two, 4);
    }));
    ASSERT_EQ(Others(m_Config, "registry.txt").size(), 1u);
    // A temporary of a process still running (this one's parent) stays.
    const std::string living = "registry.txt.tmp" + std::to_string(::getppid());
    m_Config.Write(living, "in the works");

    platform::ResetForTesting();
    platform::SetConfigFolderForTesting(m_Config.Path());
    DWORD size = 4;
    BYTE value[4] = {};
    EXPECT_EQ(RegQueryValueExA(HKEY_CURRENT_USER, "x", nullptr, nullptr, value, &size), ERROR_SUCCESS);
    EXPECT_EQ(value[0], 1);
    EXPECT_EQ(Others(m_Config, "registry.txt"), std::vector<std::string>{living});
}

TEST_F(SafeWriteTest, APlantedLinkAtTheTemporarysNameIsNotWrittenThrough) {
    TempFolder elsewhere;
    const std::string victim = elsewhere.Write("victim", "untouched");
    const std::string target = m_Config.HostPath("vesk2.ini");
    // A link under the name of this process's next temporary, as another
    // user of a shared folder could plant it.
    ASSERT_EQ(::symlink(victim.c_str(), (target + ".tmp" + std::to_string(::getpid())).c_str()), 0);
    EXPECT_EQ(platform::WriteFileSafely(target, "[A]\r\nb=c\r\n"), 0);
    EXPECT_EQ(m_Config.Read("vesk2.ini"), "[A]\r\nb=c\r\n");
    EXPECT_EQ(elsewhere.Read("victim"), "untouched");
    EXPECT_EQ(Others(m_Config, "vesk2.ini"), std::vector<std::string>{});
}

TEST_F(SafeWriteTest, ModesAndLinksOfTheFileAreKept) {
    const std::string fresh = m_Config.HostPath("fresh.ini");
    ASSERT_EQ(platform::WriteFileSafely(fresh, "x"), 0);
    struct stat st {};
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const std::string shared = m_Config.Write("shared.ini", "old");
    ASSERT_EQ(::chmod(shared.c_str(), 0664), 0);
    ASSERT_EQ(platform::WriteFileSafely(shared, "new"), 0);
    ASSERT_EQ(::stat(shared.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0664u);
    if (::geteuid() != 0) { // root may write any file
        ASSERT_EQ(::chmod(shared.c_str(), 0444), 0);
        EXPECT_EQ(platform::WriteFileSafely(shared, "newer"), EACCES);
        EXPECT_EQ(m_Config.Read("shared.ini"), "new");
    }

    // A settings file kept elsewhere through a link stays a link.
    m_Config.Write("real/settings.ini", "old");
    const std::string link = m_Config.HostPath("linked.ini");
    ASSERT_EQ(::symlink(m_Config.HostPath("real/settings.ini").c_str(), link.c_str()), 0);
    ASSERT_EQ(platform::WriteFileSafely(link, "new"), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(m_Config.Read("real/settings.ini"), "new");
}

TEST_F(SafeWriteTest, AFailedWriteLeavesNoTemporary) {
    // A folder under the file's name: the rename over it fails.
    m_Config.Write("vesk2.ini/inside", "kept");
    EXPECT_EQ(platform::WriteFileSafely(m_Config.HostPath("vesk2.ini"), "new"), EISDIR);
    EXPECT_EQ(m_Config.Read("vesk2.ini/inside"), "kept");
    EXPECT_EQ(Others(m_Config, "vesk2.ini"), std::vector<std::string>{});
    EXPECT_EQ(WritePrivateProfileStringA("A", "b", "c", "vesk2.ini"), FALSE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

} // namespace
