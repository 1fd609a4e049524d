// Worker threads are detached: a cancelled download is not stopped, it ends when its request ends. The
// program's exit waits a moment for workers still running, so that none of them is cut off inside a
// library (libcurl, OpenSSL) whose global state the exit is tearing down.
#include "platform/services/BackgroundJob.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/services/Diagnostyka.h"

namespace platform {

namespace {

struct Workers {
  std::mutex mutex;
  std::condition_variable finished;
  int running = 0;
};

Workers& workers() {
  static Workers w;  // made before the first exit handler below: it outlives them all
  return w;
}

// Runs at exit before everything set up earlier is torn down (exit handlers run newest first).
void WaitForRunningWorkers() {
  Workers& w = workers();
  std::unique_lock guard(w.mutex);
  w.finished.wait_for(guard, std::chrono::seconds(10), [&w] { return w.running == 0; });
}

}  // namespace

void StartDetachedThread(std::function<void()> body) {
  Workers& w = workers();
  {
    std::lock_guard guard(w.mutex);
    ++w.running;
  }
  // Registered anew for each worker, so that it runs before whatever the program set up until now.
  std::atexit(WaitForRunningWorkers);
  std::thread([body = std::move(body)]() mutable {
    try {
      body();
    } catch (const std::exception& error) {
      Diagnostyka::raportujBlad(error);
    } catch (...) {
      Diagnostyka::raportujBlad("Nieznany błąd w wątku roboczym");
    }
    body = nullptr;  // what the job captured goes before the exit may go on
    Workers& w = workers();
    std::lock_guard guard(w.mutex);
    --w.running;
    w.finished.notify_all();
  }).detach();
}

}  // namespace platform
