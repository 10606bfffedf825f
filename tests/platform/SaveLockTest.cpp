#include "platform/files/SaveLock.hpp"

#include "TestSupport.hpp"

#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace md {
namespace {

using test::TempDir;

// A copy stuck while it holds the folder (stopped, say) costs the others a
// short pause at a save, not the frame loop: the old wait was five seconds a save.
TEST(SaveLock, AHolderThatNeverLetsGoHoldsASaveBackOnlyBriefly) {
    TempDir dir;
    const int holder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    const auto start = std::chrono::steady_clock::now();
    {
        const SaveLock lock(dir.path());
        EXPECT_FALSE(lock.held());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    ::close(holder);
    const SaveLock lock(dir.path());
    EXPECT_TRUE(lock.held());
}

} // namespace
} // namespace md
