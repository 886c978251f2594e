#include "platform/kernel/Instance.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "shell/RunLoop.h"
#include "shell/VZCApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Must never start: the second instance ends before its application's Init.
class NeverStarts : public VZCApp {
public:
    NeverStarts() : VZCApp(1000) {}
    VZCBool Init(const VZCStartupArgs&) override { _exit(99); }
};

TEST(SingleInstanceTest, ASecondProcessRaisesTheFirstAndEndsWithZero) {
    platform::HeadlessBackend& backend = platform::ResetForTesting();
    ResetRunLoopForTesting();
    char dir[] = "/tmp/orvik-instance-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    setenv("ORVIK_RUNTIME_DIR", dir, 1);

    ASSERT_EQ(CheckSingleInstance(), 0); // this process is the first

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        NeverStarts app;
        ExchangeAppForTesting(&app);
        char cmd[] = "";
        _exit(WinMain(nullptr, nullptr, cmd, 1));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The first instance comes forward on its next look at the queue.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(backend.RaiseCount(), 1);

    unsetenv("ORVIK_RUNTIME_DIR");
    const std::string cmd = std::string("rm -rf '") + dir + "'";
    (void)!system(cmd.c_str());
}

} // namespace
