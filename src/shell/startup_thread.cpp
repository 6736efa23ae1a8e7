/*
 * Runs a context factory on a second thread and brings its outcome back through a ContextJob on
 * the caller's stack. The entry function stores either the context or a failure text; the caller
 * reads them only after the join, which keeps the job alive long enough and makes a lock needless.
 */
#include "shell/startup_thread.h"

#include <pthread.h>

#include <cstring>
#include <exception>
#include <optional>
#include <string>

namespace corvinalis {
namespace shell {
namespace {

struct ContextJob {
  const std::function<AppContext()>* make_context = nullptr;
  std::optional<AppContext> context;
  std::string failure;
};

void* build_context_entry(void* raw) {
  auto* job = static_cast<ContextJob*>(raw);
  pthread_setname_np(pthread_self(), kContextThreadName);
  // An exception leaving a thread's entry function would end the process, so it is turned into
  // text here.
  try {
    job->context = (*job->make_context)();
  } catch (const std::exception& error) {
    job->failure = error.what();
  } catch (...) {
    job->failure = "unknown error";
  }
  return nullptr;
}

}  // namespace

Result<AppContext> build_context_on_thread(const std::function<AppContext()>& make_context) {
  ContextJob job;
  job.make_context = &make_context;

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  int rc = pthread_attr_setstacksize(&attr, kContextThreadStack);
  pthread_t thread{};
  if (rc == 0) rc = pthread_create(&thread, &attr, &build_context_entry, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    return make_error(std::string("unable to create thread with 8MiB stack: ") + std::strerror(rc));
  }
  pthread_join(thread, nullptr);

  if (!job.context) {
    return make_error(job.failure + "\nthe generated application context panicked during its creation");
  }
  return std::move(*job.context);
}

}  // namespace shell

}  // namespace corvinalis
