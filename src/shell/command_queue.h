// The one thread on which the page's commands run, one at a time and in the
// order the page sent them.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace corvinalis::shell {

// Commands used to run on the main thread, where a 10,000-trade save or an
// unlock's key derivation stopped the window from painting and taking input for
// hundreds of milliseconds. So, beyond the start-up thread, the shell starts
// this one worker: the handler stays synchronous, calls still run one at a
// time in the order sent, and only their answers go back to the main loop.
class CommandQueue {
 public:
  using Job = std::function<void()>;

  CommandQueue();  // starts the thread; throws std::system_error when it cannot
  CommandQueue(const CommandQueue&) = delete;
  CommandQueue& operator=(const CommandQueue&) = delete;
  ~CommandQueue();  // finish()

  // Runs `job` after every job posted before it. Dropped once finish() began.
  void post(Job job);

  // Runs what is still queued (a save the page sent just before its window
  // closed is not lost), then ends the thread. Idempotent.
  void finish();

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool finishing_ = false;
  std::thread worker_;
};

}  // namespace corvinalis::shell
