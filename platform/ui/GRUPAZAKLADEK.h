// The tab group: tabs added one by one, each a page that is the parent of its contents
// (zakladka[n], counted from 1); one tab is open at a time.
#pragma once

#include <functional>

#include "platform/ui/Control.h"
#include "platform/ui/Slots.h"

namespace platform {

class Zakladka : public Control {
 public:
  Zakladka(Control& parent, std::string caption, std::function<bool()> state);
  std::string className() const override { return "Zakladka"; }
  // The tab's state block: true marks the tab (it holds something worth a look).
  bool marked() const { return state_ && state_(); }

 private:
  std::function<bool()> state_;
};

class GRUPAZAKLADEK : public Control {
 public:
  GRUPAZAKLADEK(Control& parent, Point position, Size size);
  std::string className() const override { return "GRUPAZAKLADEK"; }

  Zakladka& dodaj(std::string caption, std::function<bool()> state = {});
  void ustawAktywna(int tab);  // opens tab 1..count, then runs tabActivate
  int aktywna() const { return active_; }
  // Run with the tab's number each time a tab is opened, by the user or by the program.
  std::function<void(int)> tabActivate;
  // Fits the group to its pages once the window is shown: the group grows to hold what every page
  // carries, and every page takes the group's size.
  void dostosuj();
  Slots<Zakladka> zakladka;

 protected:
  void describeOwn(std::ostream& out) const override;

 private:
  int active_ = 0;
};

}  // namespace platform
