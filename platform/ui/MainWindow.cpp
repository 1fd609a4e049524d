// The main window: the list of open windows and the windows it owns until they end.
#include "platform/ui/MainWindow.h"

#include <algorithm>
#include <iterator>

namespace platform {

MainWindow::MainWindow() : Window(nullptr, {1024, 768}, "Księgowość") {}

MainWindow::~MainWindow() {
  // Adopted windows first, while the list they unregister from still exists.
  owned_.clear();
  open_.clear();
}

void MainWindow::opened(Window& window) {
  std::erase(open_, &window);
  open_.push_back(&window);
}

void MainWindow::raised(Window& window) {
  auto it = std::find(open_.begin(), open_.end(), &window);
  if (it == open_.end()) return;
  open_.erase(it);
  open_.push_back(&window);
}

void MainWindow::closed(Window& window) { std::erase(open_, &window); }

void MainWindow::collect() {
  std::erase_if(owned_, [](const std::shared_ptr<Window>& w) { return w->isDestroyed(); });
}

void MainWindow::closeAll() {
  while (!open_.empty()) open_.back()->destroy();
  for (auto& w : owned_) w->destroy();
  owned_.clear();
}

int MainWindow::IloscOkien() const {
  return static_cast<int>(std::count_if(open_.begin(), open_.end(), [](Window* w) { return !w->isModal(); }));
}

void MainWindow::ZamknijOkna() {
  std::vector<Window*> windows;
  std::copy_if(open_.begin(), open_.end(), std::back_inserter(windows), [](Window* w) { return !w->isModal(); });
  for (Window* w : windows) w->destroy();
}

MainWindow& GOkno() {
  static MainWindow mainWindow;
  return mainWindow;
}

}  // namespace platform
