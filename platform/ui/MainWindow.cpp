// The main window: the list of open windows, the windows it owns until they end, and its menu.
#include "platform/ui/MainWindow.h"

#include <algorithm>
#include <iterator>

#include "platform/services/FrontEnd.h"
#include "platform/ui/FokusWyswietlania.h"
#include "platform/ui/UiError.h"

namespace platform {

namespace {

// The display focus of the one main window: the window that got it last, and whether every window is
// being closed (none gets it then).
struct {
  Window* okno = nullptr;
  bool zamykanie = false;
} gFokus;

// The active window, when it is another than the one that got the display focus last, gets it.
void ZmianaFokusuWyswietlania(Window* aktywne) {
  if (gFokus.zamykanie || aktywne == gFokus.okno) return;
  gFokus.okno = aktywne;
  if (auto* odbiorca = dynamic_cast<FokusWyswietlania*>(aktywne)) odbiorca->setDisplayFocus();
}

}  // namespace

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

bool MainWindow::raised(Window& window) {
  auto it = std::find(open_.begin(), open_.end(), &window);
  if (it == open_.end()) return false;
  open_.erase(it);
  open_.push_back(&window);
  ZmianaFokusuWyswietlania(active());
  return true;
}

void MainWindow::closed(Window& window) {
  std::erase(open_, &window);
  if (gFokus.okno == &window) gFokus.okno = nullptr;
  ZmianaFokusuWyswietlania(active());
}

void MainWindow::collect() {
  std::erase_if(owned_, [](const std::shared_ptr<Window>& w) { return w->isDestroyed(); });
}

void MainWindow::closeAll() {
  gFokus.zamykanie = true;
  while (!open_.empty()) open_.back()->destroy();
  gFokus.zamykanie = false;
  for (auto& w : owned_) w->destroy();
  owned_.clear();
}

int MainWindow::IloscOkien() const {
  return static_cast<int>(std::count_if(open_.begin(), open_.end(), [](Window* w) { return !w->isModal(); }));
}

void MainWindow::ZamknijOkna() {
  std::vector<Window*> windows;
  std::copy_if(open_.begin(), open_.end(), std::back_inserter(windows),
               [](Window* w) { return !w->isModal(); });
  for (Window* w : windows) w->destroy();
}

void MainWindow::Aktualizuj() { FrontEnd::current()->controlChanged(*this); }

MainWindow::MenuItem* MainWindow::findMenuItem(std::string_view top, std::string_view caption) {
  for (Menu& menu : menu_) {
    if (ReadCaption(menu.caption) != ReadCaption(top)) continue;
    for (MenuItem& item : menu.items) {
      if (!item.separator && ReadCaption(item.caption) == ReadCaption(caption)) return &item;
    }
  }
  return nullptr;
}

void MainWindow::addMenuItem(std::string_view top, std::string caption, Block action) {
  if (MenuItem* item = findMenuItem(top, caption)) {
    *item = {std::move(caption), std::move(action)};
  } else {
    topMenu(top).items.push_back({std::move(caption), std::move(action)});
  }
  FrontEnd::current()->menuChanged(*this);
}

MainWindow::Menu& MainWindow::topMenu(std::string_view top) {
  auto menu = std::find_if(menu_.begin(), menu_.end(),
                           [&](const Menu& m) { return ReadCaption(m.caption) == ReadCaption(top); });
  if (menu == menu_.end()) menu = menu_.insert(menu_.end(), Menu{std::string(top), {}});
  return *menu;
}

void MainWindow::addMenuSeparator(std::string_view top) {
  topMenu(top).items.push_back({.caption = {}, .action = {}, .separator = true});
  FrontEnd::current()->menuChanged(*this);
}

void MainWindow::removeMenu(std::string_view top) {
  std::erase_if(menu_, [&](const Menu& m) { return ReadCaption(m.caption) == ReadCaption(top); });
  FrontEnd::current()->menuChanged(*this);
}

void MainWindow::setDarkMenu(bool dark) {
  darkMenu_ = dark;
  FrontEnd::current()->menuChanged(*this);
}

void MainWindow::enableMenuItem(std::string_view top, std::string_view caption, bool enabled) {
  MenuItem* item = findMenuItem(top, caption);
  if (!item) throw UiError("Brak pozycji menu „" + std::string(top) + " / " + std::string(caption) + "”");
  item->enabled = enabled;
  FrontEnd::current()->menuChanged(*this);
}

void MainWindow::pickMenuItem(std::string_view top, std::string_view caption) {
  MenuItem* item = findMenuItem(top, caption);
  if (!item) throw UiError("Brak pozycji menu „" + std::string(top) + " / " + std::string(caption) + "”");
  if (!item->enabled) throw UiError("Pozycja menu „" + std::string(caption) + "” jest niedostępna");
  Block action = item->action;  // the action may change the menu
  if (action) action();
}

MainWindow& GOkno() {
  static MainWindow mainWindow;
  return mainWindow;
}

}  // namespace platform
