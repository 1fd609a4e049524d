// The main window of the program (the host's public `GOkno`): the windows open in its drawing area,
// the active one last. Windows made by `new` and handed over are owned here and freed by collect().
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Window.h"

namespace platform {

class MainWindow : public Window {
 public:
  MainWindow();
  ~MainWindow() override;
  std::string className() const override { return "GOkno"; }

  const std::vector<Window*>& windows() const { return open_; }  // open windows, active last
  Window* active() const { return open_.empty() ? nullptr : open_.back(); }

  // Takes a window whose creator leaves it to live until it is closed (made by `new`, or by name
  // through the class registry).
  template <class T>
  T& adopt(std::shared_ptr<T> window) {
    T& ref = *window;
    owned_.push_back(std::move(window));
    return ref;
  }
  template <class T>
  T& adopt(std::unique_ptr<T> window) {
    return adopt(std::shared_ptr<T>(std::move(window)));
  }
  // Frees the adopted windows that have ended. Never call it from inside a window's own block.
  void collect();
  // Ends every open window and frees the adopted ones (test tear-down, end of a script).
  void closeAll();
  // The windows of the main window's drawing area: those open and not modal (a modal dialogue asking
  // about them is not one of them).
  int IloscOkien() const;
  // Ends those windows (each runs its end block); modal ones stay.
  void ZamknijOkna();

  void Aktualizuj() { ++updates_; }  // repaints the main window
  int updates() const { return updates_; }

  // Window's bookkeeping.
  void opened(Window& window);
  void raised(Window& window);
  void closed(Window& window);

 private:
  std::vector<Window*> open_;
  std::vector<std::shared_ptr<Window>> owned_;
  int updates_ = 0;
};

MainWindow& GOkno();

}  // namespace platform
