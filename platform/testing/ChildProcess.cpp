// Forked children for cross-process tests, talking to the parent through two pipes.
#include "platform/testing/ChildProcess.h"

#include <errno.h>
#include <libpq-fe.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/data/DataSession.h"
#include "platform/testing/ServerConnection.h"
#include "platform/testing/TestCompany.h"

namespace platform::testing {
namespace {

std::string SessionName(pid_t pid) { return "test child " + std::to_string(pid); }

// The server ends a dead client's session a moment after the client has gone, and its locks with it:
// until then the parent would find the child's locks still held.
void WaitForServerSessionsToEnd(pid_t pid) {
  PGconn* conn = ServerConnection();
  if (!conn) return;
  const std::string name = SessionName(pid);
  const char* params[] = {name.c_str()};
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    PGresult* r = PQexecParams(conn, "SELECT count(*) FROM pg_stat_activity WHERE application_name = $1", 1,
                               nullptr, params, nullptr, nullptr, 0);
    const bool gone = PQresultStatus(r) != PGRES_TUPLES_OK || std::string(PQgetvalue(r, 0, 0)) == "0";
    PQclear(r);
    if (gone) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

void ChildLink::ready() {
  char c = 'r';
  [[maybe_unused]] ssize_t n = ::write(toParent_, &c, 1);
}

void ChildLink::waitForParent() {
  char c;
  [[maybe_unused]] ssize_t n = ::read(fromParent_, &c, 1);
}

ChildProcess::ChildProcess(const std::function<int(ChildLink&)>& fn) {
  ::signal(SIGPIPE, SIG_IGN);  // a child that died must not take the test with it
  int up[2], down[2];
  if (::pipe(up) != 0 || ::pipe(down) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(up[0]);
    ::close(down[1]);
    int code = 99;
    try {
      ::setenv("PGAPPNAME", SessionName(::getpid()).c_str(), 1);  // the child's server sessions, by name
      ForgetDataAfterFork();
      ChildLink link(up[1], down[0]);
      code = fn(link);
    } catch (...) {
      code = 99;
    }
    ::_exit(code);
  }
  ::close(up[1]);
  ::close(down[0]);
  fromChild_ = up[0];
  toChild_ = down[1];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && status_ < 0) kill();
  if (fromChild_ >= 0) ::close(fromChild_);
  if (toChild_ >= 0) ::close(toChild_);
}

bool ChildProcess::waitReady(int timeoutMs) {
  pollfd p{fromChild_, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return false;
  char c;
  return ::read(fromChild_, &c, 1) == 1;
}

void ChildProcess::release() {
  char c = 'g';
  [[maybe_unused]] ssize_t n = ::write(toChild_, &c, 1);
}

void ChildProcess::kill() {
  if (pid_ <= 0 || status_ >= 0) return;
  ::kill(pid_, SIGKILL);
  wait();
}

int ChildProcess::wait() {
  if (pid_ <= 0) return -1;
  if (status_ >= 0) return status_;
  int st = 0;
  pid_t got;
  while ((got = ::waitpid(pid_, &st, 0)) < 0 && errno == EINTR) {
  }
  if (got < 0) return status_ = 127;  // no such child any more: never wait forever for it
  status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  WaitForServerSessionsToEnd(pid_);
  return status_;
}

}  // namespace platform::testing
