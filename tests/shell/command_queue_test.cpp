#include "shell/command_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <vector>

namespace corvinalis::shell {
namespace {

// The page sends calls faster than they run: they still run one at a time, in
// the order sent, on one thread that is not the sender's.
TEST(CommandQueue, RunsCallsOneAtATimeInTheOrderSent) {
  constexpr int kCalls = 200;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  std::promise<void> all_sent;
  std::shared_future<void> sent = all_sent.get_future().share();

  CommandQueue queue;
  for (int i = 0; i < kCalls; ++i) {
    queue.post([&, i] {
      if (running.fetch_add(1) != 0) overlapped = true;
      if (i == 0) sent.wait();  // the first call is still running while all the others arrive
      order.push_back(i);
      threads.push_back(std::this_thread::get_id());
      running.fetch_sub(1);
    });
  }
  all_sent.set_value();
  queue.finish();  // runs what is queued, then ends the thread

  std::vector<int> expected(kCalls);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(overlapped);
  ASSERT_EQ(threads.size(), static_cast<std::size_t>(kCalls));
  for (const std::thread::id id : threads) EXPECT_EQ(id, threads.front());
  EXPECT_NE(threads.front(), std::this_thread::get_id());
}

TEST(CommandQueue, AThrowingCallDoesNotStopTheLaterOnes) {
  std::vector<int> ran;
  CommandQueue queue;
  queue.post([&] { ran.push_back(1); });
  queue.post([] { throw std::runtime_error("boom"); });
  queue.post([&] { ran.push_back(3); });
  queue.finish();
  queue.post([&] { ran.push_back(4); });  // after finish: dropped, never run
  queue.finish();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace corvinalis::shell
