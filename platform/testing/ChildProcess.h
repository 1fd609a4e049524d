// Code run in a forked child process, for tests of what crosses processes (record locks, a crash in
// the middle of a transaction). The child forgets the parent's connections and opens its own.
//
//   platform::testing::ChildProcess child([](auto& link) {
//     OtworzZbior("T"); RecLock();
//     link.ready();        // tells the parent the row is locked
//     link.waitForParent();  // until the parent calls release()
//     return 0;            // the child's exit code
//   });
//   ASSERT_TRUE(child.waitReady());
//   EXPECT_FALSE(RecLock());
//   child.kill();          // dies holding the lock: the lock is freed
//   EXPECT_TRUE(RecLock());
#pragma once

#include <sys/types.h>

#include <functional>

namespace platform::testing {

class ChildLink {
 public:
  ChildLink(int toParent, int fromParent) : toParent_(toParent), fromParent_(fromParent) {}
  void ready();          // the parent's waitReady() returns true
  void waitForParent();  // until the parent calls release() (or ends)

 private:
  int toParent_, fromParent_;
};

class ChildProcess {
 public:
  // fn's answer is the child's exit code; an exception gives 99. The child ends with _exit: nothing of
  // the parent's (connections, test framework) is closed or flushed from it.
  explicit ChildProcess(const std::function<int(ChildLink&)>& fn);
  ~ChildProcess();  // kills a child still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool waitReady(int timeoutMs = 20000);
  void release();
  void kill();  // SIGKILL, then waits for it
  int wait();   // the exit code; 128 + signal when killed; 127 when there is no such child

 private:
  pid_t pid_ = -1;
  int fromChild_ = -1, toChild_ = -1;
  int status_ = -1;
};

}  // namespace platform::testing
