// The test program's main: every test starts from the state of a fresh
// process, whether it runs alone (as ctest runs them) or after others in one
// process, in any order.
#include "tests/support/ProcessState.h"

#include <gtest/gtest.h>

namespace {

class FreshProcessState final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetProcessStateForTesting(); }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return RUN_ALL_TESTS();
}
