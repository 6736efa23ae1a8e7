/*
 * Jobs pass from post() through a deque guarded by mutex_ to one worker, which drains it and ends
 * once finishing_ is set.
 */
#include "shell/command_queue.h"

#include <pthread.h>

#include <utility>

namespace corvinalis::shell {

// worker_ is declared last, so the mutex, condition and deque exist before work() uses them.
CommandQueue::CommandQueue() : worker_([this] { work(); }) {}

CommandQueue::~CommandQueue() { finish(); }

void CommandQueue::post(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (finishing_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void CommandQueue::finish() {
  {
    std::lock_guard lock(mutex_);
    finishing_ = true;
  }
  wake_.notify_one();
  // No longer joinable after the first join, so a repeated call passes; a thread cannot join
  // itself.
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

void CommandQueue::work() {
  pthread_setname_np(pthread_self(), "commands");
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return finishing_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // finishing, and nothing left
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // A job answers its own call; nothing it throws may end the thread.
    try {
      // Runs with the mutex released, so post() need not wait for a long command.
      job();
    } catch (...) {
    }
  }
}

}  // namespace corvinalis::shell
