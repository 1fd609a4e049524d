// The front end in use and the headless behaviour every front end falls back on: nobody looks at the
// windows, nobody works a modal one, a question is answered no, and each is logged so that an
// unattended run never waits for a user and still leaves a trace of what it was asked.
#include "platform/services/FrontEnd.h"

#include <mutex>
#include <vector>

#include "platform/services/Diagnostyka.h"

namespace platform {

namespace {

// Never destroyed: windows still open at exit end from the main window's destructor, which may run after
// these statics would have gone, and still report their end here.
std::mutex& installLock() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

std::shared_ptr<FrontEnd>& installed() {
  static auto* frontEnd = new std::shared_ptr<FrontEnd>(std::make_shared<FrontEnd>());
  return *frontEnd;
}

}  // namespace

namespace {

struct Posted {
  std::mutex mutex;
  std::vector<std::function<void()>> calls;
  std::function<void()> wake;
};

// Never destroyed, as the front end above: a timer may post while the program ends.
Posted& posted() {
  static auto* queue = new Posted;
  return *queue;
}

}  // namespace

void FrontEnd::post(std::function<void()> call) {
  Posted& p = posted();
  std::lock_guard guard(p.mutex);
  p.calls.push_back(std::move(call));
  if (p.wake) p.wake();
}

int FrontEnd::runPosted() {
  std::vector<std::function<void()>> calls;
  {
    Posted& p = posted();
    std::lock_guard guard(p.mutex);
    calls.swap(p.calls);
  }
  for (auto& call : calls) call();
  return static_cast<int>(calls.size());
}

void FrontEnd::setPostWake(std::function<void()> wake) {
  Posted& p = posted();
  std::lock_guard guard(p.mutex);
  p.wake = std::move(wake);
}

std::shared_ptr<FrontEnd> FrontEnd::current() {
  std::lock_guard guard(installLock());
  return installed();
}

void FrontEnd::runModal(Window& modal) {
  if (below_) below_->runModal(modal);
}

void FrontEnd::windowOpened(Window& window) {
  if (below_) below_->windowOpened(window);
}

void FrontEnd::windowActivated(Window& window) {
  if (below_) below_->windowActivated(window);
}

void FrontEnd::windowClosed(Window& window) {
  if (below_) below_->windowClosed(window);
}

void FrontEnd::menuChanged(MainWindow& main) {
  if (below_) below_->menuChanged(main);
}

void FrontEnd::pumpEvents() {
  if (below_) return below_->pumpEvents();
  runPosted();
}

void FrontEnd::controlChanged(Control& control) {
  if (below_) below_->controlChanged(control);
}

void FrontEnd::rowsChanged(Control& browser) {
  if (below_) below_->rowsChanged(browser);
}

void FrontEnd::progressed(OknoPostepu& window) {
  if (below_) below_->progressed(window);
}

bool FrontEnd::answer(const DialogRequest& request, bool& rememberTicked) {
  if (below_) return below_->answer(request, rememberTicked);
  rememberTicked = false;
  switch (request.kind) {
    case DialogKind::Pytanie:
      Diagnostyka::zapisz("Pytanie bez odpowiedzi użytkownika (przyjęto „Nie”): " + request.text);
      break;
    case DialogKind::Niepowodzenie:
      Diagnostyka::zapisz("Niepowodzenie: " + request.text);
      break;
    case DialogKind::Powiadomienie:
      Diagnostyka::zapisz("Powiadomienie: " + request.text);
      break;
  }
  return false;
}

FrontEndScope::FrontEndScope(std::shared_ptr<FrontEnd> frontEnd) {
  std::lock_guard guard(installLock());
  previous_ = installed();
  frontEnd->below_ = previous_;
  installed() = std::move(frontEnd);
}

FrontEndScope::~FrontEndScope() {
  std::lock_guard guard(installLock());
  installed() = std::move(previous_);
}

}  // namespace platform
