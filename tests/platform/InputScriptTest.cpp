/*
 * Feeds text scripts to the headless backend through LoadInputScript and checks the result.
 * Commands queue input events at virtual times, and those events surface only once the backend
 * clock reaches them. A bad line fails with an error naming its line number, and a screenshot
 * command writes a PNG when the message pump gets to it. Each test starts from ResetForTesting, so
 * no queued input or answers carry over.
 */
#include "platform/headless/InputScript.h"
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

TEST(InputScriptTest, QueuesEventsAtTheirVirtualTimes) {
    platform::HeadlessBackend& backend = platform::ResetForTesting();
    std::string error;
    ASSERT_TRUE(platform::LoadInputScript(backend,
                                          "# a walk\n"
                                          "click 10 20\n"
                                          "wait 100\n"
                                          "key F1 alt\n"
                                          "type αβ\n"
                                          "answer 6\n",
                                          error))
        << error;
    using K = platform::InputEvent::Kind;
    std::vector<K> kinds;
    platform::InputEvent e;
    // Only the click at time 0 is due before Advance, and it comes out as a move, a down and an
    // up.
    while (backend.PollInput(e))
        kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::MouseMove, K::MouseDown, K::MouseUp}));
    // Moving the clock past the 100 ms wait releases the key press and the two typed letters, each
    // as one Text event.
    backend.Advance(100);
    kinds.clear();
    while (backend.PollInput(e)) {
        kinds.push_back(e.kind);
        if (e.kind == K::KeyDown) {
            EXPECT_EQ(e.vk, VK_F1);
            EXPECT_TRUE(e.alt);
        }
        if (e.kind == K::Text) {
            EXPECT_TRUE(e.ch == 0xE1 || e.ch == 0xE2);
        }
    }
    EXPECT_EQ(kinds, (std::vector<K>{K::KeyDown, K::KeyUp, K::Text, K::Text}));
    // The answer line is kept for a later message box instead of being queued as input.
    EXPECT_EQ(backend.PendingMessageBoxAnswers(), 1u);
}

TEST(InputScriptTest, BadLinesAreNamed) {
    const struct {
        const char* script;
        const char* line;
    } cases[] = {
        {"wait\n", "line 1"},
        {"click 1\n", "line 1"},
        {"\nkey NOSUCHKEY\n", "line 2"},
        {"answer 9\n", "line 1"},
        {"fly 1 2\n", "line 1"},
    };
    for (const auto& c : cases) {
        platform::HeadlessBackend& backend = platform::ResetForTesting();
        std::string error;
        EXPECT_FALSE(platform::LoadInputScript(backend, c.script, error)) << c.script;
        EXPECT_NE(error.find(c.line), std::string::npos) << error;
    }
}

TEST(InputScriptTest, AScreenshotWritesThePresentedFrame) {
    platform::HeadlessBackend& backend = platform::ResetForTesting();
    // mkstemp only reserves a unique name here; the file is closed and is later overwritten by the
    // screenshot.
    char path[] = "/tmp/orvik-shot-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::string error;
    ASSERT_TRUE(platform::LoadInputScript(backend, std::string("wait 5\nscreenshot ") + path + "\n", error));
    MSG msg;
    // Nothing to do until the screenshot is due; the pump presents before it waits.
    PostMessageA(nullptr, WM_USER, 0, 0);
    while (GetMessageA(&msg, nullptr, 0, 0)) {
    }
    FILE* f = std::fopen(path, "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    std::remove(path);
    // Bytes 1 to 3 of a PNG signature are the letters P, N and G.
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    EXPECT_EQ(sig[3], 'G');
}

} // namespace
