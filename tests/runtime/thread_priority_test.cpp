#include "runtime/thread_priority.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace keno::rt {
namespace {

struct Priority {
  int policy = -1;
  int nice = 0;
};

Priority OfThisThread() {
  return {sched_getscheduler(0), getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)))};
}

// The art made ahead runs on a thread that gives way, and so do the helpers it starts; the
// thread that draws the frames (here the test's own) keeps its place.
TEST(RunInBackgroundTest, LowersOnlyTheCallingThreadAndWhatItStarts) {
  const Priority main_before = OfThisThread();
  Priority background;
  Priority helper;
  bool lowered = false;
  std::thread([&] {
    lowered = RunInBackground();
    background = OfThisThread();
    std::thread([&] { helper = OfThisThread(); }).join();
  }).join();
  ASSERT_TRUE(lowered);
  EXPECT_EQ(background.policy, SCHED_BATCH);
  EXPECT_GE(background.nice, kBackgroundNice);
  EXPECT_EQ(helper.policy, SCHED_BATCH);
  EXPECT_EQ(helper.nice, background.nice);
  const Priority main_after = OfThisThread();
  EXPECT_EQ(main_after.policy, main_before.policy);
  EXPECT_EQ(main_after.nice, main_before.nice);
}

}  // namespace
}  // namespace keno::rt
