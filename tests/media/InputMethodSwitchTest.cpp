/*
 * Checks that, once the platform is reset and WINNLS32.DLL cannot be loaded, SendImeMessage
 * returns 0.
 */
#include "media/InputMethodSwitch.h"

#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

namespace {

TEST(InputMethodSwitchTest, WithoutTheInputMethodLibraryItDoesNothing) {
    platform::ResetForTesting();
    EXPECT_EQ(LoadLibraryA("WINNLS32.DLL"), nullptr) << "no input method library on this platform";
    EXPECT_EQ(SendImeMessage(nullptr), 0);
}

} // namespace
