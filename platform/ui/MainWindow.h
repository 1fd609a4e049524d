// The main window of the program (the host's public `GOkno`): the windows open in its drawing area,
// the active one last, and the menu the deliverables fill. Windows made by `new` and handed over are
// owned here and freed by collect().
#pragma once

#include <memory>
#include <string>
#include <string_view>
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
  // The adopted window itself, shared (a script sends it messages); none for a window not adopted.
  std::shared_ptr<Window> adopted(const Window* window) const {
    for (const auto& w : owned_) {
      if (w.get() == window) return w;
    }
    return nullptr;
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

  void Aktualizuj();  // repaints the main window

  // The menu: top captions, each with its items ("~" before the accelerator letter, as in captions) and
  // the lines between their groups.
  struct MenuItem {
    std::string caption;
    Block action;
    bool enabled = true;
    bool separator = false;  // a line, neither shown with a caption nor picked
  };
  struct Menu {
    std::string caption;
    std::vector<MenuItem> items;
  };
  const std::vector<Menu>& menu() const { return menu_; }
  // Adds an item under the top caption (made when it is new); the same caption again replaces it.
  void addMenuItem(std::string_view top, std::string caption, Block action);
  // Adds a line after the items the top caption holds so far.
  void addMenuSeparator(std::string_view top);
  // Takes the top caption and its items away (a window building its menus anew).
  void removeMenu(std::string_view top);
  void enableMenuItem(std::string_view top, std::string_view caption, bool enabled);
  // The user picks an item: its action runs. UiError when there is no such item or it is disabled.
  void pickMenuItem(std::string_view top, std::string_view caption);

  // The menu bar drawn in the dark colour scheme.
  void setDarkMenu(bool dark);
  bool darkMenu() const { return darkMenu_; }

  // Window's bookkeeping; raised answers whether the window is one of the open ones.
  void opened(Window& window);
  bool raised(Window& window);
  void closed(Window& window);

 private:
  MenuItem* findMenuItem(std::string_view top, std::string_view caption);
  Menu& topMenu(std::string_view top);  // made when new

  std::vector<Window*> open_;
  std::vector<std::shared_ptr<Window>> owned_;
  std::vector<Menu> menu_;
  bool darkMenu_ = false;
};

MainWindow& GOkno();

}  // namespace platform
